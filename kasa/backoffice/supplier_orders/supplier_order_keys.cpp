// The letter keys of the supplier-order window: the boxes of the position entry
// line, the subject box and the order text are typed into on them, as a till has
// no keyboard.
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/ui/kit.h"
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"
#include "kasa/screen/main_window.h"
#include "kasa/till.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace backoffice {

using supplier_window::order_text_rect;

namespace {

// The keys and a margin round them.
constexpr int keyboard_margin = 5;
constexpr QSize keyboard_size = ui::letter_keys_size + QSize(2 * keyboard_margin, 2 * keyboard_margin);
// The order text ends this far above its keys.
constexpr int order_text_gap = 2;

// The till's screen, where the till window lies.
QRect till_screen()
{
    const kasa::ScreenState& design = kasa::till().screen;
    const QWidget* main = screen::till_window().form;
    return QRect(main ? main->pos() : QPoint(0, 0), QSize(design.till_screen_width, design.till_screen_height));
}

QRect on_screen(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The order text's keys: across the foot of the screen, below as much of the
// text as the screen leaves.
QRect foot_of(const QRect& screen)
{
    return QRect(QPoint(screen.x() + (screen.width() - keyboard_size.width()) / 2,
                        screen.y() + screen.height() - keyboard_size.height()),
                 keyboard_size);
}

// The order text ends above the keys at `keys`, its caret in sight; with no keys
// it has its whole height back.
void fit_order_text(QPlainTextEdit* text, const QRect& keys)
{
    if (!text)
        return;
    QRect place = order_text_rect;
    if (!keys.isNull()) {
        const int room = keys.top() - order_text_gap - text->mapToGlobal(QPoint(0, 0)).y();
        place.setHeight(qBound(0, room, order_text_rect.height()));
    }
    if (text->geometry() != place)
        text->setGeometry(place);
    if (!keys.isNull())
        text->ensureCursorVisible();
}

bool within(const QWidget* outer, const QWidget* w)
{
    return outer && (w == outer || outer->isAncestorOf(w));
}

}  // namespace

void OrderWindow::build_letter_keys()
{
    // A window that never takes the focus from the box it types into: a touch on
    // a key leaves the box's caret and selection as they were.
    order_keyboard = ui::make_form(QStringLiteral("order_keyboard"), QString(), QRect(QPoint(), keyboard_size), frm23);
    order_keyboard->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    order_keyboard->setAttribute(Qt::WA_ShowWithoutActivating);
    ui::set_colours(order_keyboard, QColor(255, 210, 210), Qt::black);
    letter_keys.build(order_keyboard, "order_key", QPoint(keyboard_margin, keyboard_margin),
                      [this] { return typing_box(); });
    order_keyboard->hide();
    // A touch on the window anywhere but on the order text or on the keys takes
    // the order text's keys down, as the text box's hiding does.
    frm23->installEventFilter(events);
    for (QWidget* c : frm23->findChildren<QWidget*>()) {
        if (!within(order_keyboard, c) && (c == tlotekst || !within(tlotekst, c)))
            c->installEventFilter(events);
    }
}

QWidget* OrderWindow::typing_box() const
{
    if (temattext && temattext->isVisible())
        return temattext;
    if (frm26 && frm26->isVisible()) {
        const QWidget* focus = frm23 ? frm23->focusWidget() : nullptr;
        for (QLineEdit* box : {pozycjatm, pozycjato}) {
            if (box && focus == box)
                return box;
        }
        return pozycjatl;
    }
    if (order_text_keys && tlotekst && tlotekst->isVisible())
        return tlotekst;
    return nullptr;
}

void OrderWindow::show_order_text_keys(bool up)
{
    if (order_text_keys == up)
        return;
    order_text_keys = up;
    place_letter_keys();
}

void OrderWindow::place_letter_keys()
{
    if (!order_keyboard)
        return;
    const QWidget* box = typing_box();
    const bool order_text = box && box == tlotekst;
    QRect place;
    if (order_text) {
        place = foot_of(till_screen());
    } else if (box) {
        // The whole entry line stays uncovered, with its "Dodaj".
        const QWidget* field = box == temattext ? box : frm26.data();
        place = ui::letter_keys_place(keyboard_size, on_screen(field), till_screen());
    }
    fit_order_text(tlotekst, order_text ? place : QRect());
    if (place.isNull()) {
        order_keyboard->hide();
        return;
    }
    order_keyboard->setGeometry(place);
    if (order_keyboard->isHidden()) {
        letter_keys.reset();
        order_keyboard->show();
        order_keyboard->raise();
    }
}

}  // namespace backoffice
