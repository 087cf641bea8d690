#include "kasa/screen/background_form.h"

#include "common/ui/kit.h"
#include "kasa/screen/pickup_display.h"
#include "kasa/till.h"

#include <QEvent>

namespace screen {

namespace {

// The pick-up display on the second screen goes with the background form: it only
// mirrors the till's order, and a display left open would keep the run going with
// no till screen.
class BackgroundCloseWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Close) {
            auto* form = static_cast<QWidget*>(watched);
            for (QObject* child : form->children()) {
                auto* w = qobject_cast<QWidget*>(child);
                if (w && w->isWindow())
                    w->hide();
            }
            // (A pick-up display still waiting to be built is hidden.)
            hide_pickup_display();
        }
        return false;
    }
};

}  // namespace

QWidget* build_background_form()
{
    const kasa::ScreenState& s = kasa::till().screen;
    QWidget* background = ui::make_form(QStringLiteral("frm1"), QStringLiteral("kasa"),
                                        QRect(0, 0, s.till_screen_width, s.till_screen_height));
    background->installEventFilter(new BackgroundCloseWatch(background));
    ui::set_main_form(background);
    return background;
}

}  // namespace screen
