/*
 * Keeps a list of the living ClockTimers and drives them from one of two sources: the real QTimer
 * while the system clock runs, or a due moment while the clock is set. arm() picks the source, so
 * a change of clock has to re-arm the active timers through clock_changed. advance_clock then
 * alternates next_due and tick until nothing more is due.
 */
#include "common/io/clock_timer.h"

#include "common/io/clock.h"

#include <QList>
#include <algorithm>

namespace io {

namespace {

QList<ClockTimer*>& timers()
{
    static QList<ClockTimer*> all;
    return all;
}

}  // namespace

class ClockTimers {
public:
    static const QDateTime& due(const ClockTimer* t) { return t->due_; }
    static void tick(ClockTimer* t)
    {
        // Moved on before the signal, so that a slot calling stop() or start() has the last word.
        // The step is at least 1 ms: at interval 0 the due moment would stand still and
        // advance_clock would never finish.
        t->due_ = t->due_.addMSecs(std::max(1, t->interval_));
        emit t->timeout();
    }
    static void restart(ClockTimer* t)
    {
        if (t->active_)
            t->arm();
    }
};

ClockTimer::ClockTimer(QObject* parent) : QObject(parent)
{
    connect(&real_, &QTimer::timeout, this, [this] {
        if (!clock_is_set())
            emit timeout();
    });
    timers().append(this);
}

ClockTimer::~ClockTimer()
{
    timers().removeOne(this);
}

void ClockTimer::setInterval(int ms)
{
    interval_ = std::max(0, ms);
    if (active_)
        arm();
}

void ClockTimer::start()
{
    active_ = true;
    arm();
}

void ClockTimer::start(int ms)
{
    interval_ = std::max(0, ms);
    start();
}

void ClockTimer::stop()
{
    active_ = false;
    real_.stop();
    due_ = QDateTime();
}

int ClockTimer::remainingTime() const
{
    if (!active_)
        return -1;
    if (!clock_is_set())
        return real_.remainingTime();
    return int(std::max<qint64>(0, now().msecsTo(due_)));
}

void ClockTimer::arm()
{
    if (clock_is_set()) {
        real_.stop();
        due_ = now().addMSecs(std::max(1, interval_));
    } else {
        due_ = QDateTime();
        real_.start(interval_);
    }
}

namespace clock_timers {

void clock_changed(const QDateTime&)
{
    for (ClockTimer* t : timers())
        ClockTimers::restart(t);
}

ClockTimer* next_due(const QDateTime& until)
{
    ClockTimer* first = nullptr;
    for (ClockTimer* t : timers()) {
        if (!t->isActive() || !ClockTimers::due(t).isValid() || ClockTimers::due(t) > until)
            continue;
        // The comparison is strict: of timers due at the same moment, the one constructed first
        // ticks first.
        if (!first || ClockTimers::due(t) < ClockTimers::due(first))
            first = t;
    }
    return first;
}

QDateTime due_of(const ClockTimer* timer)
{
    return ClockTimers::due(timer);
}

void tick(ClockTimer* timer)
{
    ClockTimers::tick(timer);
}

}  // namespace clock_timers

}  // namespace io
