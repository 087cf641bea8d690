#include "common/ui/yes_no.h"

#include "common/ui/window_tables.h"

#include <QEvent>
#include <QFontMetrics>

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

// The window's first size; the text stands above the keys, which keep a gap
// under it and a foot under them.
constexpr int first_width = 400;
constexpr int first_text_height = 300;
constexpr int key_width = 110;
constexpr int key_height = 60;
constexpr int key_inset = 30;
constexpr int text_gap = 10;
constexpr int foot = 30;
const QColor text_back(150, 255, 255);

// The text first, above the keys.
const Control<YesNoForm> controls[] = {
    {.name = "ptekst",
     .rect = {0, 0, first_width, first_text_height},
     .look = {.font = "Arno pro", .size = 26, .bold = true, .back = text_back, .fore = QColor(0, 0, 0),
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
    form = make_form(QStringLiteral("frm16"), QStringLiteral("info"),
                     QRect(0, 0, first_width, first_text_height + text_gap + key_height + foot));
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    set_colours(form, text_back, Qt::black);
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

void YesNoForm::set_question(const QString& question) const
{
    if (!ptekst || !form)
        return;
    const QString text = confirmation_text(question);
    set_caption(ptekst, text);
    // The room the label keeps round its caption (frame, margin, indent).
    const QRect area = caption_area(ptekst);
    const QSize margins = ptekst->size() - area.size();
    const QFontMetrics fm(ptekst->font());
    const int flags = int(ptekst->alignment()) | Qt::TextWordWrap;
    const QRect screen = design_screen();
    // As wide as the window first was, wider only where the text's lines would
    // not fit the screen's height in it.
    int width = first_width;
    int text_height = first_text_height;
    for (;; width += 100) {
        width = qMin(width, screen.width());
        const int need = fm.boundingRect(QRect(0, 0, width - margins.width(), 100000), flags, text).height();
        text_height = qMax(first_text_height, need + margins.height());
        if (text_height + text_gap + key_height + foot <= screen.height() || width >= screen.width())
            break;
    }
    const int height = qMin(text_height + text_gap + key_height + foot, screen.height());
    text_height = height - text_gap - key_height - foot;
    ptekst->setGeometry(0, 0, width, text_height);
    ptak->setGeometry(key_inset, text_height + text_gap, key_width, key_height);
    pnie->setGeometry(width - key_inset - key_width - 10, text_height + text_gap, key_width, key_height);
    // Where the window stands, moved only as far as the screen asks.
    form->resize(width, height);
    QRect placed = form->geometry();
    placed.moveLeft(qBound(screen.left(), placed.left(), screen.right() + 1 - width));
    placed.moveTop(qBound(screen.top(), placed.top(), screen.bottom() + 1 - height));
    if (placed != form->geometry())
        form->setGeometry(placed);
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
