// The guarded touches of the supplier-order window: a touch that changes a
// template or a position counts as meant with a modifier key held or with the
// finger held about a second; a short touch alone is the control's plain touch.
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"

#include <QEvent>
#include <QMouseEvent>

namespace backoffice::supplier_window {

namespace {

// Notes on a control when its touch began and ended and which keys its press
// held; the control's click (a release on the control that took the press) then
// tells how the touch was meant.
class TouchTimes final : public QObject {
public:
    TouchTimes(ui::ClickLabel* control, std::function<void(int, int)> touch)
        : QObject(control), touch_(std::move(touch))
    {
        control->installEventFilter(this);
        const int index = ui::index_of(control);
        connect(control, &ui::ClickLabel::pressed, this, [this](int, int shift, int, int) { keys_ = shift; });
        connect(control, &ui::ClickLabel::clicked, this, [this, index] {
            const bool held = released_at_ >= pressed_at_ + quint64(held_touch_ms);
            touch_(index, keys_ | (held ? held_finger : 0));
        });
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            pressed_at_ = static_cast<QMouseEvent*>(e)->timestamp();
        else if (e->type() == QEvent::MouseButtonRelease)
            released_at_ = static_cast<QMouseEvent*>(e)->timestamp();
        return false;
    }

private:
    std::function<void(int, int)> touch_;
    quint64 pressed_at_ = 0;
    quint64 released_at_ = 0;
    int keys_ = 0;
};

}  // namespace

bool modifier(int shift)
{
    return shift > 0;
}

void on_guarded_touch(ui::ClickLabel* control, std::function<void(int index, int shift)> touch)
{
    if (control)
        new TouchTimes(control, std::move(touch));
}

}  // namespace backoffice::supplier_window
