// The printer test monitor: a developer's window that shows the debug log in a
// large text box, and a column of ten coloured keys at the screen's right edge
// that show or hide it, clear the log and send the printer two test frames of the
// STX framing. The program builds it only when its flag test_monitor_enabled is
// 1, which nothing sets: a till as shipped never shows it.
#pragma once
#include "common/io/debug_log.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer.h"

#include <QList>
#include <QPointer>
#include <functional>

class QPlainTextEdit;

namespace fiscal {

// The keys of the key column by their index, as T_key_Click takes them.
namespace test_key {
inline constexpr int go_to = 0;          // "GoTo": nothing
inline constexpr int display = 1;        // "Disp": shows or hides the monitor
inline constexpr int clear = 2;          // "Cls": empties the monitor and debug.txt
inline constexpr int reset_printer = 3;  // "Reset drukarki": a cancelling test frame
inline constexpr int open_receipt = 4;   // "": a receipt-opening test frame
}  // namespace test_key

struct TestMonitor {
    QWidget* form = nullptr;  // monitortesty
    QPlainTextEdit* tk_monitor = nullptr;
    QPointer<QWidget> keys;  // klawiszetesty
    QList<ui::ClickLabel*> T_key;
    // What closing the key column does after closing the monitor.
    std::function<void()> on_close;

    // Makes both windows into this object.
    void build(std::function<void()> close);
    // 0 "GoTo": nothing (the development environment's source backup it looked a
    // procedure up in is no part of this till); 1 "Disp" shows or hides the
    // monitor; 2 "Cls" empties it and debug.txt; 3 "Reset drukarki" sends
    // prncancel and reports "Błąd interfejsu.2" without a reply; 4 sends trinit;
    // 5 to 9 nothing.
    void T_key_Click(int index);
};

// The monitor as the till's service: it holds both windows, and while they are
// there the debug log shows in tk_monitor.
class TestMonitorWindows final : public PrinterTestMonitor, private io::DebugLogView {
public:
    ~TestMonitorWindows() override;
    void build(std::function<void()> on_close) override;
    // The monitor as last built (all null while there is none).
    TestMonitor& monitor() { return monitor_; }

private:
    void show(const QString& whole_log) override;

    TestMonitor monitor_;
};

}  // namespace fiscal
