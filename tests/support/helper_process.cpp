/*
 * Drives a second copy of the test executable through its standard input and output. Commands go
 * out one a line; what comes back is split into lines, the marked ones queued as answers and the
 * rest gathered as output. The parent's methods and the helper's next_command() and answer() are
 * the two ends of this exchange, so neither a command nor an answer may hold a newline. Answers
 * are matched to commands by order alone: one left unread is taken for the answer to the next
 * command.
 */
#include "tests/support/helper_process.h"

#include "tests/support/loopback_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <cstdio>
#include <iostream>
#include <string>

namespace probe {

namespace {
const QByteArray answer_mark = QByteArrayLiteral("@ ");
}  // namespace

HelperProcess::HelperProcess(const QString& filter, const QStringList& variables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : variables) {
        // Splits at the first '=', so "A=b=c" sets A to "b=c"; a variable inherited under the same
        // name is replaced.
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        env.insert(v.left(eq), v.mid(eq + 1));
    }
    process_.setProcessEnvironment(env);
    // Its failures show in the test's own report.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    process_.waitForStarted(10000);
}

HelperProcess::~HelperProcess()
{
    process_.closeWriteChannel();
    if (!process_.waitForFinished(30000))
        end_process(process_);
}

void HelperProcess::command(const QByteArray& line)
{
    process_.write(line + '\n');
    process_.waitForBytesWritten(5000);
}

void HelperProcess::take_lines()
{
    // A read may end inside a line, whose start then waits in partial_: "@ ok\n@ do" gives the
    // answer "ok" and keeps "@ do".
    partial_ += process_.readAllStandardOutput();
    qsizetype end;
    while ((end = partial_.indexOf('\n')) >= 0) {
        const QByteArray line = partial_.left(end);
        partial_.remove(0, end + 1);
        if (line.startsWith(answer_mark))
            answers_ << line.mid(answer_mark.size());
        else
            output_ += line + '\n';
    }
}

std::optional<QByteArray> HelperProcess::answer(int timeout_ms)
{
    QDeadlineTimer deadline(timeout_ms);
    take_lines();
    // One read may bring only report lines or part of an answer, hence the loop. A helper that has
    // ended stops the wait early.
    while (answers_.isEmpty() && process_.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        take_lines();
    }
    if (answers_.isEmpty())
        return std::nullopt;
    return answers_.takeFirst();
}

std::vector<RaceRound> race_rounds(int count, int max_offset_ms)
{
    const int asked = qEnvironmentVariableIntValue("KASA_RACE_ROUNDS");
    if (asked > 0)
        count = asked;
    QRandomGenerator random(20261212);
    std::vector<RaceRound> rounds;
    // With count 3 and max_offset_ms 50, rounds 0 to 2 have offset 0 and rounds 3 to 5 one from 0
    // to 50; bounded() excludes its limit, hence the + 1.
    for (int k = 0; k < 2 * count; ++k) {
        const int first = int(random.bounded(2));
        rounds.push_back({first, k < count ? 0 : int(random.bounded(max_offset_ms + 1))});
    }
    return rounds;
}

std::array<std::optional<QByteArray>, 2> race(const std::array<HelperProcess*, 2>& helpers,
                                              const std::array<QByteArray, 2>& commands, const RaceRound& round,
                                              int timeout_ms)
{
    std::array<std::optional<QByteArray>, 2> answers;
    const int first = round.first;
    const int other = 1 - first;
    helpers[size_t(first)]->command(commands[size_t(first)]);
    // The wait for an answer is itself the offset. An answer that comes within it is kept, and the
    // loop below then skips this helper.
    if (round.offset_ms > 0)
        answers[size_t(first)] = helpers[size_t(first)]->answer(round.offset_ms);
    helpers[size_t(other)]->command(commands[size_t(other)]);
    for (const int k : {first, other}) {
        if (!answers[size_t(k)])
            answers[size_t(k)] = helpers[size_t(k)]->answer(timeout_ms);
    }
    return answers;
}

QString helper_variable(const char* name)
{
    return qEnvironmentVariable(name);
}

std::optional<QByteArray> next_command()
{
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    return QByteArray::fromStdString(line);
}

void answer(const QByteArray& line)
{
    std::fwrite(answer_mark.constData(), 1, size_t(answer_mark.size()), stdout);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    // Output to a pipe is buffered in full, so without the flush the parent could wait for an
    // answer still held here.
    std::fflush(stdout);
}

}  // namespace probe
