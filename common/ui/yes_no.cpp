#include "common/ui/yes_no.h"

#include "common/ui/window_tables.h"

#include <QEvent>

namespace ui {

namespace {

// Reports the window's loss of the focus.
class LostFocusFilter : public QObject {
public:
    LostFocusFilter(QObject* parent, Action action) : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowDeactivate && action_)
            action_();
        return QObject::eventFilter(watched, e);
    }

private:
    Action action_;
};

Look key(const QColor& back, const QColor& fore)
{
    return {.size = 32, .bold = true, .back = back, .fore = fore, .multi_line = true, .placement = placement::centre};
}

// The text first: the keys lie over it.
const Control<YesNoForm> controls[] = {
    {.name = "ptekst",
     .rect = {0, 0, 400, 400},
     .look = {.font = "Arno pro", .size = 26, .bold = true, .back = QColor(150, 255, 255), .fore = QColor(0, 0, 0),
              .multi_line = true, .placement = placement::centre},
     .one = &YesNoForm::ptekst},
    {.name = "ptak", .rect = {30, 310, 110, 60}, .caption = "TAK", .look = key(QColor(255, 0, 0), QColor(255, 255, 255)),
     .one = &YesNoForm::ptak},
    {.name = "pnie", .rect = {250, 310, 110, 60}, .caption = "NIE", .look = key(QColor(255, 255, 255), QColor(0, 0, 0)),
     .one = &YesNoForm::pnie},
};

YesNoForm g_window;

void connect_key(ClickLabel* key, Action action)
{
    on_click(key, [action = std::move(action)](int) {
        if (action)
            action();
    });
}

}  // namespace

const YesNoForm& build_yes_no_window(Action on_yes, Action on_no, Action on_lost_focus)
{
    YesNoForm w;
    w.form = make_form(QStringLiteral("frm16"), QStringLiteral("info"), QRect(0, 0, 400, 400));
    w.form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    make_controls(w.form, controls, w);
    connect_key(w.ptak, std::move(on_yes));
    connect_key(w.pnie, std::move(on_no));
    if (on_lost_focus)
        w.form->installEventFilter(new LostFocusFilter(w.form, std::move(on_lost_focus)));
    w.form->hide();
    return keep_window(g_window, w);
}

const YesNoForm& yes_no_window()
{
    return g_window;
}

QString confirmation_text(const QString& question)
{
    QString text = question;
    if (text.size() < 48)
        text.prepend(QStringLiteral("\r\n"));
    if (text.size() < 24)
        text.prepend(QStringLiteral("\r\n"));
    return text;
}

}  // namespace ui
