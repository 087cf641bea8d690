#include "common/ui/yes_no.h"

#include "common/ui/kit.h"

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

ClickLabel* key(QWidget* form, const QString& name, const QRect& geometry, const QString& caption,
                const QColor& background, const QColor& text, Action action)
{
    ClickLabel* k = make_label(form, name, -1, geometry, caption);
    set_font(k, QString(), 32, true);
    set_colours(k, background, text);
    k->setAlignment(Qt::AlignCenter);
    k->setWordWrap(true);
    on_click(k, [action](int) {
        if (action)
            action();
    });
    return k;
}

}  // namespace

QWidget* build_yes_no_window(Action on_yes, Action on_no, Action on_lost_focus)
{
    QWidget* form = make_form(QStringLiteral("frm16"), QStringLiteral("info"), QRect(0, 0, 400, 400));
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    ClickLabel* text = make_label(form, QStringLiteral("ptekst"), -1, QRect(0, 0, 400, 400));
    set_font(text, QStringLiteral("Arno pro"), 26, true);
    set_colours(text, QColor(150, 255, 255), QColor(0, 0, 0));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    key(form, QStringLiteral("ptak"), QRect(30, 310, 110, 60), QStringLiteral("TAK"), QColor(255, 0, 0),
        QColor(255, 255, 255), std::move(on_yes));
    key(form, QStringLiteral("pnie"), QRect(250, 310, 110, 60), QStringLiteral("NIE"), QColor(255, 255, 255),
        QColor(0, 0, 0), std::move(on_no));
    if (on_lost_focus)
        form->installEventFilter(new LostFocusFilter(form, std::move(on_lost_focus)));
    form->hide();
    return form;
}

}  // namespace ui
