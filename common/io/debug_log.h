// The debug log debug.txt on the desktop: the first line of a run empties it.
#pragma once
#include <QString>
#include <QStringList>

namespace io {

void debug_log(const QString& line);
// The block an error handler writes: a rule, "error <statement> w <procedure><line>",
// the files concerned, a rule.
void debug_log_error(const QString& statement, const QString& procedure, int line,
                     const QStringList& files = {});
// A window that shows the whole log after each line written (the printer test
// monitor).
class DebugLogView {
public:
    virtual ~DebugLogView() = default;
    virtual void show(const QString& whole_log) = 0;
};
class NoDebugLogView final : public DebugLogView {
public:
    void show(const QString&) override {}
};
// Sets the view; nullptr: no view (the log is not read back).
void set_debug_log_view(DebugLogView* view);

// Starts a new run of the log (tests).
void reset_debug_log();
QString debug_log_path();

}  // namespace io
