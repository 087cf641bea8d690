#include "common/ui/one_touch.h"

#include "common/ui/built_later.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

namespace ui::detail {

namespace {

// A control on a screen and the part of the screen it takes (global pixels), cut
// to the forms it lies in.
struct Spot {
    QPointer<QWidget> control;
    QRect area;
};

// A screen as it was shown: its controls from the bottom up (each window, then what
// lies on it, a form before the controls on it), and when it was shown.
struct Screen {
    std::vector<Spot> spots;
    qint64 shown_at = std::numeric_limits<qint64>::min();
};

// The shown controls of a widget whose top left corner is at `origin`, from the
// bottom up, within `clip`. A control that lets touches through (and what lies on
// it) takes none, as Qt gives it none.
void add_spots(QWidget* w, QPoint origin, const QRect& clip, std::vector<Spot>& spots)
{
    const QRect area = QRect(origin, w->size()) & clip;
    if (area.isEmpty())
        return;
    spots.push_back({w, area});
    for (QObject* child : w->children()) {
        if (!child->isWidgetType())
            continue;
        auto* c = static_cast<QWidget*>(child);
        if (!c->isWindow() && c->isVisible() && !c->testAttribute(Qt::WA_TransparentForMouseEvents))
            add_spots(c, origin + c->pos(), area, spots);
    }
}

// The control on top at a point: the last one drawn there.
QWidget* on_top(const std::vector<Spot>& spots, QPoint at)
{
    for (auto it = spots.rbegin(); it != spots.rend(); ++it) {
        if (it->area.contains(at))
            return it->control.data();
    }
    return nullptr;
}

// Screens kept while no touch is delivered (a till left alone while its screen
// changes); a touch made before the oldest kept one acts on nothing.
constexpr std::size_t kept_screens = 32;

class TouchWatch final : public QObject {
public:
    explicit TouchWatch(QObject* parent) : QObject(parent)
    {
        clock_.start();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                windows_.push_back(w);
        }
        screens_.push_back({screen_now()});
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::ZOrderChange:
            if (receiver->isWidgetType()) {
                on_top_of_windows(static_cast<QWidget*>(receiver));
                screen_changed();
            }
            return false;
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ChildRemoved:
            // (A widget moved or resized while hidden shows where it is when shown.)
            if (receiver->isWidgetType() && (e->type() == QEvent::Hide || static_cast<QWidget*>(receiver)->isVisible()))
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
    // A window shown or raised lies over the others (the kit's windows are raised,
    // never lowered).
    void on_top_of_windows(QWidget* w)
    {
        if (!w->isWindow())
            return;
        std::erase_if(windows_, [w](const QPointer<QWidget>& kept) { return !kept || kept == w; });
        windows_.push_back(w);
    }

    // The screen as it is now.
    std::vector<Spot> screen_now() const
    {
        std::vector<Spot> spots;
        for (const QPointer<QWidget>& w : windows_) {
            if (w && w->isWindow() && w->isVisible()) {
                const QPoint origin = w->mapToGlobal(QPoint(0, 0));
                add_spots(w, origin, QRect(origin, w->size()), spots);
            }
        }
        return spots;
    }

    // The screen shows the change once the event loop has come round after it. The
    // windows a builder makes while it builds are not yet seen.
    void screen_changed()
    {
        if (building())
            return;
        change_waits_ = true;
        if (round_posted_)
            return;
        round_posted_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                round_posted_ = false;
                change_waits_ = false;
                screens_.push_back({screen_now(), clock_.elapsed()});
                if (screens_.size() > kept_screens)
                    screens_.pop_front();
            },
            Qt::QueuedConnection);
    }

    // When a touch was made, on this object's clock: the touch delivered last gives
    // the two clocks' offset (a touch comes after it is made, so the time is, if
    // anything, later than it was). Without a stamp (a platform that gives none),
    // or with one before the last touch's (the clock came round), nothing says.
    std::optional<qint64> made_at(quint64 stamp) const
    {
        const qint32 since_last = qint32(quint32(stamp) - quint32(last_stamp_));
        if (!delivered_ || stamp == 0 || since_last < 0)
            return std::nullopt;
        return delivered_at_ + since_last;
    }

    // What lay under the finger on the screen shown when the touch was made is not
    // what lies there now, in the window the touch came to.
    bool changed_under_finger(QWindow* window, const QMouseEvent* e) const
    {
        const std::optional<qint64> made = made_at(e->timestamp());
        if (!made)
            return false;
        // The screen the finger saw: the last one shown before the touch was made
        // (one shown in the same millisecond counts as not yet seen: the two clocks
        // would not say which came first).
        const Screen* seen = nullptr;
        for (const Screen& s : screens_) {
            if (s.shown_at < *made)
                seen = &s;
        }
        if (seen == &screens_.back() && !change_waits_)
            return false;
        if (!seen)
            return true;
        const QPoint at = e->globalPosition().toPoint();
        QWidget* then = on_top(seen->spots, at);
        return !then || then != on_top(screen_now(), at) || then->window()->windowHandle() != window;
    }

    void delivered(quint64 stamp)
    {
        delivered_ = true;
        last_stamp_ = stamp;
        delivered_at_ = clock_.elapsed();
        // Every touch made from now on is made on the screen shown last, or on one
        // shown later.
        while (screens_.size() > 1)
            screens_.pop_front();
        screens_.front().shown_at = std::numeric_limits<qint64>::min();
    }

    // A touch begins (a further button of a touch under way goes with it).
    bool press(QWindow* window, QMouseEvent* e)
    {
        if (e->buttons() != e->button())
            return ignoring_;
        ignoring_ = !window->isVisible() || changed_under_finger(window, e);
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
    // The windows shown, from the bottom up.
    std::vector<QPointer<QWidget>> windows_;
    // The screens shown since the touch delivered last (the one it was made on
    // first), and whether a change waits to be shown.
    std::deque<Screen> screens_;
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
