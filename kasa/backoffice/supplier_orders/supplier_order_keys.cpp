// The letter keys of the supplier-order window: the boxes of the position entry
// line and the subject box are typed into on them, as a till has no keyboard.
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/ui/kit.h"
#include "kasa/screen/main_window.h"
#include "kasa/till.h"

#include <QLineEdit>

namespace backoffice {

namespace {

// The keys and a margin round them.
constexpr int keyboard_margin = 5;
constexpr QSize keyboard_size = screen::letter_keys_size + QSize(2 * keyboard_margin, 2 * keyboard_margin);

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
}

QLineEdit* OrderWindow::typing_box() const
{
    if (temattext && temattext->isVisible())
        return temattext;
    if (!frm26 || !frm26->isVisible())
        return nullptr;
    const QWidget* focus = frm23 ? frm23->focusWidget() : nullptr;
    for (QLineEdit* box : {pozycjatm, pozycjato}) {
        if (box && focus == box)
            return box;
    }
    return pozycjatl;
}

void OrderWindow::place_letter_keys()
{
    if (!order_keyboard)
        return;
    const QLineEdit* box = typing_box();
    if (!box) {
        order_keyboard->hide();
        return;
    }
    // The whole entry line stays uncovered, with its "Dodaj".
    const QWidget* field = box == temattext ? static_cast<const QWidget*>(box) : frm26.data();
    order_keyboard->setGeometry(screen::letter_keys_place(keyboard_size, on_screen(field), till_screen()));
    if (order_keyboard->isHidden()) {
        letter_keys.reset();
        order_keyboard->show();
        order_keyboard->raise();
    }
}

}  // namespace backoffice
