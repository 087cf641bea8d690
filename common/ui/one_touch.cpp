#include "common/ui/one_touch.h"

#include "common/ui/built_later.h"
#include "common/ui/kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <limits>

namespace ui::detail {

namespace {

// What the screen shows changes when a window, or a form laid on one, is shown or
// hidden. The windows a builder makes while it builds are not yet seen.
bool changes_screen(QObject* receiver)
{
    if (!receiver->isWidgetType() || building())
        return false;
    auto* w = static_cast<QWidget*>(receiver);
    return w->isWindow() || (!w->objectName().isEmpty() && built_form(w->objectName()) == w);
}

class TouchWatch final : public QObject {
public:
    explicit TouchWatch(QObject* parent) : QObject(parent) { clock_.start(); }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
            if (changes_screen(receiver))
                screen_changed();
            return false;
        case QEvent::MouseButtonPress:
            if (receiver->isWindowType())
                return press(static_cast<QWindow*>(receiver), static_cast<QMouseEvent*>(e));
            take_control(receiver);
            return false;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return receiver->isWindowType() && follow(static_cast<QMouseEvent*>(e));
        default:
            return false;
        }
    }

private:
    // The screen shows the change once the event loop has come round after it.
    void screen_changed()
    {
        change_waits_ = true;
        delivered_since_shown_ = false;
        if (round_posted_)
            return;
        round_posted_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                round_posted_ = false;
                change_waits_ = false;
                shown_at_ = clock_.elapsed();
            },
            Qt::QueuedConnection);
    }

    // Made before the screen showed the last change (or while it still waits to).
    // When a touch was made, on this object's clock: the touch delivered last gives
    // the two clocks' offset (a touch comes after it is made, so the time is, if
    // anything, later than it was). Without a stamp (a platform that gives none),
    // or with one before the last touch's (the clock came round), nothing says.
    bool made_on_old_screen(quint64 stamp) const
    {
        const qint32 since_last = qint32(quint32(stamp) - quint32(last_stamp_));
        if (!delivered_ || stamp == 0 || since_last < 0)
            return false;
        // Made after the touch delivered last, which came when the screen already
        // showed every change and none has come since (the clocks' same
        // millisecond would not say which came first).
        if (delivered_since_shown_)
            return false;
        const qint64 shown = change_waits_ ? clock_.elapsed() : shown_at_;
        return delivered_at_ + since_last <= shown;
    }

    void delivered(quint64 stamp)
    {
        delivered_ = true;
        last_stamp_ = stamp;
        delivered_at_ = clock_.elapsed();
        delivered_since_shown_ = !change_waits_;
    }

    // A touch begins (a further button of a touch under way goes with it).
    bool press(QWindow* window, QMouseEvent* e)
    {
        if (e->buttons() != e->button())
            return ignoring_;
        ignoring_ = !window->isVisible() || made_on_old_screen(e->timestamp());
        control_ = nullptr;
        control_shown_ = false;
        awaiting_control_ = !ignoring_;
        if (!ignoring_)
            delivered(e->timestamp());
        return ignoring_;
    }

    // The control that took the press: the first one Qt gives it to.
    void take_control(QObject* receiver)
    {
        if (!awaiting_control_ || !receiver->isWidgetType())
            return;
        awaiting_control_ = false;
        control_ = static_cast<QWidget*>(receiver);
        control_shown_ = control_->isVisible();
    }

    // Moves, double clicks and the release of a touch under way.
    bool follow(QMouseEvent* e)
    {
        const bool lifted = e->type() == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton;
        if (ignoring_) {
            if (lifted)
                ignoring_ = false;
            return true;
        }
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        delivered(e->timestamp());
        if (!lifted || !control_shown_ || (control_ && control_->isVisible()))
            return false;
        // The control left the screen during the touch: it lets the touch go (a
        // release away from it) and nothing else has the release.
        if (QWidget* gone = control_.data()) {
            QMouseEvent away(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(-1, -1), e->globalPosition(),
                             e->button(), Qt::NoButton, e->modifiers(), e->pointingDevice());
            QCoreApplication::sendEvent(gone, &away);
        }
        control_ = nullptr;
        return true;
    }

    QElapsedTimer clock_;
    // The touch delivered last: its stamp and when it came.
    bool delivered_ = false;
    quint64 last_stamp_ = 0;
    qint64 delivered_at_ = 0;
    // It came when the screen showed every change, and none has come since.
    bool delivered_since_shown_ = false;
    // When the screen last showed a change, and whether one waits to be shown.
    qint64 shown_at_ = std::numeric_limits<qint64>::min();
    bool change_waits_ = false;
    bool round_posted_ = false;
    // The touch under way acts on nothing.
    bool ignoring_ = false;
    bool awaiting_control_ = false;
    QPointer<QWidget> control_;
    bool control_shown_ = false;
};

}  // namespace

void watch_touches()
{
    static QPointer<TouchWatch> watch;
    if (watch || !qApp)
        return;
    watch = new TouchWatch(qApp);
    qApp->installEventFilter(watch);
}

}  // namespace ui::detail
