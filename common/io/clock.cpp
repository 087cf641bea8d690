#include "common/io/clock.h"

#include "common/io/clock_timer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace io {

namespace {
QDateTime g_fixed;
double g_wait_scale = 1.0;
}  // namespace

QDateTime now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

QTime time_now()
{
    return now().time();
}

void set_clock(const QDateTime& moment)
{
    g_fixed = moment;
    clock_timers::clock_changed(moment);
}

bool clock_is_set()
{
    return g_fixed.isValid();
}

void advance_clock(qint64 ms)
{
    if (!g_fixed.isValid())
        return;
    const QDateTime until = g_fixed.addMSecs(ms);
    // A tick may start or stop timers; each round takes the first one due.
    while (ClockTimer* next = clock_timers::next_due(until)) {
        g_fixed = clock_timers::due_of(next);
        clock_timers::tick(next);
        if (!g_fixed.isValid())
            return;
    }
    g_fixed = until;
}

void wait_ms(int ms)
{
    const qint64 total = qint64(ms * g_wait_scale);
    if (total <= 0)
        return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < total) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        const qint64 left = total - t.elapsed();
        if (left > 0)
            QThread::msleep(quint64(qMin<qint64>(left, 10)));
    }
    // The input that waited is the caller's to take when it goes on. The platform
    // may have set it aside without waking the event loop again: the loop is woken,
    // so that it takes the input at its next turn and no touch is lost.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        loop->wakeUp();
}

void set_wait_scale(double factor)
{
    g_wait_scale = factor;
}

double wait_scale()
{
    return g_wait_scale;
}

void set_wait_scale_from_environment()
{
    if (qEnvironmentVariableIsSet("KASA_WAIT_SCALE"))
        set_wait_scale(qEnvironmentVariable("KASA_WAIT_SCALE").toDouble());
}

}  // namespace io
