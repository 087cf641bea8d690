// The letter keys of the supplier-order window: the boxes of the position entry
// line, the subject box, a firm's name box, a row's step box and the order text
// are typed into on them, as a till has no keyboard.
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/ui/control_table.h"
#include "common/ui/kit.h"
#include "common/ui/look.h"
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"
#include "kasa/screen/main_window.h"
#include "kasa/till.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace backoffice {

using supplier_window::order_text_rect;

namespace {

// The keys at this share of their size on the other windows: the keyboard fits
// beside the firm keys and the mode icons, which stay in reach while it is up,
// and its keys still take a finger (about 60 x 49 pixels).
constexpr double key_share = 0.7;
// Their captions, a little smaller than on the larger keys.
constexpr double key_points = 14;
// A margin round the keys.
constexpr int keyboard_margin = 5;
// The order text ends this far above the keys.
constexpr int keys_gap = 2;

QRect shrunk(const QRect& r)
{
    return QRect(qRound(r.x() * key_share), qRound(r.y() * key_share), qRound(r.width() * key_share),
                 qRound(r.height() * key_share));
}

// Key k on the keyboard window; the close key after the last key of the lowest
// row, which is set in by half a key and leaves room for it.
QRect key_rect(int k)
{
    const QPoint margin(keyboard_margin, keyboard_margin);
    return shrunk(ui::letter_key_rect(k, QPoint())).translated(margin);
}
QRect close_key_rect()
{
    const QRect last = ui::letter_key_rect(ui::letter_key_count - 1, QPoint());
    return shrunk(last.translated(ui::letter_key_step)).translated(keyboard_margin, keyboard_margin);
}
QSize keyboard_size()
{
    const QRect keys = key_rect(0).united(key_rect(ui::letter_key_count - 1)).united(close_key_rect());
    return QSize(keys.right() + 1 + keyboard_margin, keys.bottom() + 1 + keyboard_margin);
}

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

// The order text ends above the keys at `keys`, its caret in sight; with no keys
// it has its whole height back.
void fit_order_text(QPlainTextEdit* text, const QRect& keys)
{
    if (!text)
        return;
    QRect place = order_text_rect;
    if (!keys.isNull()) {
        const int room = keys.top() - keys_gap - text->mapToGlobal(QPoint(0, 0)).y();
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
    order_keyboard = ui::make_form(QStringLiteral("order_keyboard"), QString(), QRect(QPoint(), keyboard_size()), frm23);
    order_keyboard->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    order_keyboard->setAttribute(Qt::WA_ShowWithoutActivating);
    ui::set_colours(order_keyboard, QColor(255, 210, 210), Qt::black);
    letter_keys.build(order_keyboard, "order_key", QPoint(keyboard_margin, keyboard_margin),
                      [this] { return typing_box(); });
    for (int k = 0; k < letter_keys.keys().size(); ++k) {
        letter_keys.keys()[k]->setGeometry(key_rect(k));
        ui::set_font(letter_keys.keys()[k], QString(), key_points, true);
    }
    const ui::Control<OrderWindow> close_key[] = {
        {.name = "order_keys_close", .rect = close_key_rect(), .caption = "X", .look = ui::close_key_look(),
         .one = &OrderWindow::order_keys_close, .click = &OrderWindow::order_keys_close_Click},
    };
    ui::make_controls(order_keyboard, close_key, *this);
    order_keyboard->hide();
    // A touch on the window anywhere but on the order text or on the keys takes
    // the order text's keys down, as the text box's hiding does.
    frm23->installEventFilter(events);
    for (QWidget* c : frm23->findChildren<QWidget*>()) {
        if (!within(order_keyboard, c) && (c == tlotekst || !within(tlotekst, c)))
            c->installEventFilter(events);
    }
}

QLineEdit* OrderWindow::open_step_box() const
{
    for (QLineEdit* m : listmulti) {
        if (m->isVisible())
            return m;
    }
    return nullptr;
}

QWidget* OrderWindow::typing_box() const
{
    for (QLineEdit* box : {temattext, nazwaszablonu, open_step_box()}) {
        if (box && box->isVisible())
            return box;
    }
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

QRect OrderWindow::keys_place() const
{
    // At the foot of the screen, beside the firm keys and the mode icons, to the
    // screen's right edge: always the same place, so that a finger that finds a
    // row's key there now finds it there the next time too.
    const QRect screen = till_screen();
    const int left = tlofirm ? on_screen(tlofirm).right() + 1 : screen.left();
    const QSize size = keyboard_size();
    return QRect(QPoint(left + (screen.right() + 1 - left - size.width()) / 2, screen.bottom() + 1 - size.height()),
                 size);
}

void OrderWindow::place_letter_keys()
{
    // Moving and hiding the list's rows sends events that would place them again.
    if (!order_keyboard || placing_keys)
        return;
    placing_keys = true;
    // The whole page first: the box typed into may be on a row scrolled off.
    show_whole_page();
    const QRect place = typing_box() ? keys_place() : QRect();
    fit_order_text(tlotekst, place);
    if (place.isNull()) {
        order_keyboard->hide();
    } else {
        order_keyboard->setGeometry(place);
        if (order_keyboard->isHidden()) {
            // A box's keys open in capitals, over no address list.
            letter_keys.reset();
            close_address_list();
            order_keyboard->show();
            order_keyboard->raise();
        }
    }
    fit_rows_above_keys(place);
    placing_keys = false;
}

void OrderWindow::order_keys_close_Click(int)
{
    QWidget* box = typing_box();
    if (box == temattext) {
        subject_done();
    } else if (box == nazwaszablonu) {
        rename_done();
    } else if (box && box == open_step_box()) {
        box->hide();
    } else if (frm26 && frm26->isVisible()) {
        frm24_Click();
    } else {
        show_order_text_keys(false);
    }
}

}  // namespace backoffice
