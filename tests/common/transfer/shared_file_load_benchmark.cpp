// Run by hand, not a test: tills at once changing one shared file on vsftpd (the
// firm's daily reports, changed under the file's lock as the tills change it),
// over plain FTP and over FTP with TLS required ("ftpes://"). Every till is a
// program of its own (this one, started again as a till), making its changes one
// after another, each on a session of its own. For 20, 50 and 100 tills of 5
// changes each it prints the changes a second through the one file plain and over
// TLS side by side, their ratio (the goal: TLS takes at most 1.5 times plain's
// time), and the changes that were refused ("busy", "failed") or not made exactly
// once (the goal: none).
//   bench_shared_file_load [TILLS...]
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/shared_file.h"
#include "common/transfer/transfer_state.h"
#include "tests/support/temp_folders.h"
#include "tests/support/vsftpd_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int changes_per_till = 5;
const QString folder = QStringLiteral("Firma");
const QString file = QStringLiteral("raport.txt");

QByteArray change_line(const QString& till, int change)
{
    return till.toUtf8() + ' ' + QByteArray::number(change) + "\r\n";
}

const char* result_word(transfer::SharedFileResult r)
{
    switch (r) {
    case transfer::SharedFileResult::replaced:
        return "replaced";
    case transfer::SharedFileResult::busy:
        return "busy";
    case transfer::SharedFileResult::failed:
        return "failed";
    default:
        return "other";
    }
}

// One till: its changes one after another, each on a session of its own; a line
// for each with its result.
int run_till(const QString& program, const QString& till)
{
    io::set_program_folder(program);
    transfer::TransferState state;
    for (int change = 0; change < changes_per_till; ++change) {
        transfer::FtpSession ftp(state);
        ftp.open();
        const QByteArray line = change_line(till, change);
        const int opened = ftp.error_count();
        const transfer::SharedFileResult r =
            ftp.error_count() != 0 || !ftp.move_to(folder)
                ? transfer::SharedFileResult::failed
                : transfer::change_shared_file(
                      ftp, file, till, program + QStringLiteral("/raport.txt"),
                      [&](const std::optional<QByteArray>& current) { return current.value_or(QByteArray()) + line; },
                      [&](const QByteArray& read_back, const QByteArray&) { return read_back.contains(line); });
        ftp.close();
        if (qEnvironmentVariableIsSet("KASA_BENCH_WHY") && r != transfer::SharedFileResult::replaced)
            std::fprintf(stderr, "%s %d: %s (login %d)\n%s\n", qPrintable(till), change, result_word(r), opened,
                         io::read_file(io::debug_log_path()).right(600).constData());
        std::printf("%s\n", result_word(r));
        std::fflush(stdout);
    }
    return 0;
}

struct Round {
    double seconds = 0;
    int made_once = 0;
    int refused = 0;
};

// Every till at once against a fresh server of the kind.
Round run_round(const char* self, probe::VsftpdServer::Tls tls, int tills)
{
    probe::VsftpdServer server(tls);
    Round round;
    if (!server.running()) {
        std::fprintf(stderr, "vsftpd did not start.\n");
        round.refused = tills * changes_per_till;
        return round;
    }
    QDir().mkpath(server.path(folder));
    QTemporaryDir programs;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int k = 1; k <= tills; ++k) {
        const QString program = programs.path() + QStringLiteral("/kasa") + QString::number(k);
        QDir().mkpath(program);
        server.write_profile(program);
    }
    QElapsedTimer timer;
    timer.start();
    for (int k = 1; k <= tills; ++k) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QString::fromLocal8Bit(self),
                 {QStringLiteral("--till"), programs.path() + QStringLiteral("/kasa") + QString::number(k),
                  QStringLiteral("Kasa") + QString::number(k)});
        processes.push_back(std::move(p));
    }
    QByteArray results;
    for (auto& p : processes) {
        p->waitForFinished(-1);
        results += p->readAllStandardOutput();
    }
    round.seconds = timer.nsecsElapsed() / 1e9;
    if (qEnvironmentVariableIsSet("KASA_BENCH_WHY"))
        for (const QByteArray& line : server.log().split('\n'))
            if (line.contains("FTP response") && (line.contains("\"4") || line.contains("\"5")))
                std::fprintf(stderr, "%s\n", line.constData());
    const QByteArray report = probe::read_bytes(server.path(folder + QLatin1Char('/') + file));
    for (int k = 1; k <= tills; ++k)
        for (int change = 0; change < changes_per_till; ++change)
            round.made_once += report.count(change_line(QStringLiteral("Kasa") + QString::number(k), change)) == 1;
    round.refused = int(results.count("busy") + results.count("failed") + results.count("other"));
    return round;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--till")
        return run_till(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(QByteArray(argv[i]).toInt());
    if (counts.empty())
        counts = {20, 50, 100};
    probe::TempFolders folders;
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("Tills at once, %d changes each, through one shared file on vsftpd:\n", changes_per_till);
    std::printf("  tills   plain: changes/s  made once  refused   TLS: changes/s  made once  refused   TLS time / plain\n");
    bool all_made = true;
    for (int tills : counts) {
        const Round plain = run_round(self.toLocal8Bit().constData(), probe::VsftpdServer::Tls::none, tills);
        const Round tls = run_round(self.toLocal8Bit().constData(), probe::VsftpdServer::Tls::required, tills);
        const int all = tills * changes_per_till;
        std::printf("  %5d   %15.1f  %5d/%-4d %7d   %13.1f  %5d/%-4d %7d   %.2f\n", tills, all / plain.seconds,
                    plain.made_once, all, plain.refused, all / tls.seconds, tls.made_once, all, tls.refused,
                    tls.seconds / plain.seconds);
        std::fflush(stdout);
        all_made = all_made && plain.made_once == all && tls.made_once == all && plain.refused == 0 && tls.refused == 0;
    }
    std::printf("Goal: every change made once, none refused, TLS time / plain 1.5 or less.\n");
    return all_made ? 0 : 1;
}
