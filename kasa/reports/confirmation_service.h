// A question answered TAK or NIE, with the action code its answer runs.
#pragma once
#include <QString>

namespace reports {

// The action codes that the cash-up, the reports and the yes/no window's own work
// use (the other parts' codes are registered with their work).
namespace action {
inline constexpr int daily_report = 1;          // TAK: the printer's daily report, then the end count
inline constexpr int operation_done = 2;        // "Operacja została wykonana" on either key
inline constexpr int day_end_waiting = 3;       // TAK: on to the daily report past what waits; NIE: back
inline constexpr int information_only = 17;     // nothing more on either key
inline constexpr int print_takings_report = 18; // TAK: the takings report on the page printer
inline constexpr int shut_down = 19;            // the end of the program on either key
inline constexpr int count_differs = 100;       // information only: the till window comes forward
}  // namespace action

class Confirmation {
public:
    virtual ~Confirmation() = default;
    virtual void ask(const QString& question, int action) = 0;
};

// Asks nothing: the question is dropped, and no action runs.
class NoConfirmation final : public Confirmation {
public:
    void ask(const QString&, int) override {}
};

}  // namespace reports
