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
     .one = &YesNoForm::ptak, .click = &YesNoForm::ptak_Click},
    {.name = "pnie", .rect = {250, 310, 110, 60}, .caption = "NIE", .look = key(QColor(255, 255, 255), QColor(0, 0, 0)),
     .one = &YesNoForm::pnie, .click = &YesNoForm::pnie_Click},
};

// The question window the program shows, for as long as it runs.
YesNoForm& held_window()
{
    static YesNoForm window;
    return window;
}

}  // namespace

void YesNoForm::build(Action yes, Action no, Action lost_focus)
{
    *this = YesNoForm{};
    on_yes = std::move(yes);
    on_no = std::move(no);
    form = make_form(QStringLiteral("frm16"), QStringLiteral("info"), QRect(0, 0, 400, 400));
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    make_controls(form, controls, *this);
    if (lost_focus)
        form->installEventFilter(new LostFocusFilter(form, std::move(lost_focus)));
    form->hide();
    forget_with_form(*this);
}

void YesNoForm::ptak_Click(int)
{
    // A copy: the action may build the window anew, which empties this object.
    if (const Action action = on_yes)
        action();
}

void YesNoForm::pnie_Click(int)
{
    // A copy: the action may build the window anew, which empties this object.
    if (const Action action = on_no)
        action();
}

const YesNoForm& build_yes_no_window(Action on_yes, Action on_no, Action on_lost_focus)
{
    YesNoForm& w = held_window();
    w.build(std::move(on_yes), std::move(on_no), std::move(on_lost_focus));
    return w;
}

const YesNoForm& yes_no_window()
{
    return held_window();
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
