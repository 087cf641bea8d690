// A window timer on the suite's one clock. In the programs it ticks as a QTimer
// does, every interval of real time. Once a test has set the clock
// (io::set_clock) it ticks only as the set clock moves on (io::advance_clock):
// each time one of its intervals has passed, with the clock standing at that
// moment, so that timers run at the test's pace and no test waits for one.
// Its interface is QTimer's as far as the till uses it.
#pragma once
#include <QDateTime>
#include <QObject>
#include <QTimer>

namespace io {

class ClockTimer : public QObject {
    Q_OBJECT
public:
    explicit ClockTimer(QObject* parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms);
    int interval() const { return interval_; }
    // Starts, or starts again, counting one interval from now.
    void start();
    void start(int ms);
    void stop();
    bool isActive() const { return active_; }
    // Milliseconds to the next tick; -1 while stopped.
    int remainingTime() const;

signals:
    void timeout();

private:
    friend class ClockTimers;
    void arm();

    QTimer real_;
    int interval_ = 0;
    bool active_ = false;
    QDateTime due_;  // the next tick on a set clock
};

// What the clock tells the timers (clock.cpp).
namespace clock_timers {
// The clock was set at a moment, or given back to the system (an invalid moment):
// every running timer counts its interval afresh from there.
void clock_changed(const QDateTime& moment);
// The running timer whose tick on the set clock comes first and not after until;
// null when none does.
ClockTimer* next_due(const QDateTime& until);
// That timer's due moment; its tick, its next interval counted on.
QDateTime due_of(const ClockTimer* timer);
void tick(ClockTimer* timer);
}  // namespace clock_timers

}  // namespace io
