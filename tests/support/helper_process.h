// Another process of the running test program, running one of its tests as a
// helper: a second till at the same server, for what two processes do at one
// moment. The test gives it commands on its input, one a line, and reads its
// answers: the lines it writes beginning with "@ ". A helper test runs only in
// such a process (its variables set) and is left out of the test list.
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace probe {

class HelperProcess {
public:
    // Starts this program with the tests of filter, its environment and the
    // variables ("NAME=value") added.
    HelperProcess(const QString& filter, const QStringList& variables);
    // Ends the helper's input and waits for it to end (killed after 30 s).
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    void command(const QByteArray& line);
    // The next answer, waited for at most timeout_ms; none when it did not come.
    std::optional<QByteArray> answer(int timeout_ms);
    // What the helper wrote besides its answers (its test's report).
    QByteArray output() const { return output_; }

private:
    void take_lines();

    QProcess process_;
    QByteArray partial_;
    QList<QByteArray> answers_;
    QByteArray output_;
};

// A round of a race between two helpers: which goes first, and how much later
// the other follows.
struct RaceRound {
    int first = 0;
    int offset_ms = 0;
};
// `count` rounds at one moment, then as many with the other helper up to
// max_offset_ms later; from a fixed seed, so that a failed round comes again.
// KASA_RACE_ROUNDS, when set, gives the count of a longer run by hand.
std::vector<RaceRound> race_rounds(int count, int max_offset_ms);
// Gives two helpers their commands of a round: the first's at once, the other's
// when the offset is over or the first has answered already; then both answers
// (each waited for at most timeout_ms), in the helpers' order.
std::array<std::optional<QByteArray>, 2> race(const std::array<HelperProcess*, 2>& helpers,
                                              const std::array<QByteArray, 2>& commands, const RaceRound& round,
                                              int timeout_ms);

// In a helper: the value of one of its variables (empty in the test itself), its
// next command (none once its input has ended), and an answer.
QString helper_variable(const char* name);
std::optional<QByteArray> next_command();
void answer(const QByteArray& line);

}  // namespace probe
