/*
 * Builds the number pad from two tables of controls and turns touches and keyboard presses into
 * the same key indexes. A touch goes straight to unikey_Click; a key press passes through the
 * form's event filter and frm33_KeyDown, which finds the matching index and calls unikey_Click
 * too. That handler swaps the key's look, has press_key work on the entry kept in the till's
 * back-office state, and then redraws the labels or hands the finished amount on. build has to
 * come first: it makes the form and fills in the selected customer and the sum of advances.
 */
#include "kasa/backoffice/universal_keypad.h"

#include "common/text/numbers.h"
#include "common/ui/window_tables.h"
#include "kasa/backoffice/keypad_entry.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QEvent>
#include <QKeyEvent>

namespace backoffice {

namespace {

using W = UniversalKeypad;

const ui::Look digit{.font = "arial black", .size = 24, .frame = ui::frame::key, .placement = ui::placement::centre};
const ui::Look wide{.font = "arial black", .size = 16, .frame = ui::frame::key, .placement = ui::placement::centre};
const ui::Look amount{.font = "arial black", .size = 56, .align = Qt::AlignRight | Qt::AlignVCenter,
                      .frame = ui::frame::row};
const ui::Look sum{.font = "arial black", .size = 20, .align = Qt::AlignRight | Qt::AlignVCenter};
const ui::Look note{.font = "arial black", .size = 20};
const ui::Look mark{.font = "arial black", .size = 28, .fore = QColor(255, 0, 0)};
const ui::Look customer{.font = "arial black", .size = 12, .align = Qt::AlignLeft};
const ui::Look sum_label{.font = "arial", .size = 18, .align = Qt::AlignLeft};

// A key in column c and row r stands at x = 100 c + 10 + 90 x offset, y = 100 r + 210,
// 90 x width wide and 90 high; its caption is followed by one blank.
constexpr QRect key_at(int c, int r, double width = 1, double offset = 0)
{
    // The 100 pixel pitch leaves 10 pixels between keys of width 1. " DODAJ " is key_at(3, 0,
    // 1.3): x = 310, y = 210, 117 wide, so it ends at 427, inside the form's 445.
    return {int(100 * c + 10 + 90 * offset), 100 * r + 210, int(90 * width), 90};
}

// The labels the keypad writes: the amount typed, the sum of advances, the customer.
constexpr int amount_label = 20;
constexpr int advances_label = 21;
constexpr int customer_label = 25;
// Each key's other look stands at its index + 100.
constexpr int pressed_look = 100;

// The index is not the digit: 0 to 8 carry 1 to 9, and the digit 0 sits at index 10. press_key is
// given these indexes, so a key may move on the pad but must keep its number.
const ui::Control<W> keys[] = {
    {.name = "unikey", .index = 0, .rect = key_at(0, 0), .caption = " 1 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 1, .rect = key_at(1, 0), .caption = " 2 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 2, .rect = key_at(2, 0), .caption = " 3 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 3, .rect = key_at(0, 1), .caption = " 4 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 4, .rect = key_at(1, 1), .caption = " 5 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 5, .rect = key_at(2, 1), .caption = " 6 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 6, .rect = key_at(0, 2), .caption = " 7 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 7, .rect = key_at(1, 2), .caption = " 8 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 8, .rect = key_at(2, 2), .caption = " 9 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 9, .rect = key_at(0, 3), .caption = " C ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 10, .rect = key_at(1, 3), .caption = " 0 ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 11, .rect = key_at(2, 3), .caption = " , ", .look = digit, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 12, .rect = key_at(3, 0, 1.3), .caption = " DODAJ ", .look = wide, .many = &W::unikey, .click = &W::unikey_Click},
    {.name = "unikey", .index = 13, .rect = key_at(3, 2, 1.3), .caption = " ZAPISZ ", .look = wide, .many = &W::unikey, .click = &W::unikey_Click},
};

// Labels have no click handler and no second look, so nothing stands at their index + 100. Label
// 25 has no caption here because build writes the customer into it.
const ui::Control<W> labels[] = {
    {.name = "unikey", .index = 20, .rect = {10, 110, 425, 90}, .caption = "0,00", .look = amount, .many = &W::unikey},
    {.name = "unikey", .index = 21, .rect = {230, 70, 130, 34}, .caption = "0.00", .look = sum, .many = &W::unikey},
    {.name = "unikey", .index = 22, .rect = {365, 70, 70, 34}, .caption = "(0)", .look = note, .many = &W::unikey},
    {.name = "unikey", .index = 23, .rect = {400, 0, 40, 45}, .caption = "x", .look = mark, .many = &W::unikey},
    {.name = "unikey", .index = 24, .rect = {10, 5, 380, 36}, .caption = "Wpłata zaliczki", .look = note,
     .many = &W::unikey},
    {.name = "unikey", .index = 25, .rect = {10, 44, 425, 24}, .look = customer, .many = &W::unikey},
    {.name = "unikey", .index = 26, .rect = {10, 70, 220, 34}, .caption = "Suma zaliczek :", .look = sum_label,
     .many = &W::unikey},
};

// The keyboard of frm33.
class KeyboardWatch : public QObject {
public:
    KeyboardWatch(UniversalKeypad& keypad, QObject* parent) : QObject(parent), keypad_(keypad) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        keypad_.frm33_KeyDown(k->key(), k->text(), k->modifiers().testFlag(Qt::KeypadModifier));
        // Each key press ends here, even one that matches no key of the pad, so the form's own key
        // handling does not see it.
        return true;
    }

private:
    // Held by reference: the keypad object must stay where it is while the form can still receive
    // keys. The watch itself is a child of the form and is deleted with it.
    UniversalKeypad& keypad_;
};

}  // namespace

QWidget* UniversalKeypad::element(int index) const
{
    return ui::element(unikey, index);
}

void UniversalKeypad::set_caption(int index, const QString& caption) const
{
    if (QWidget* w = element(index))
        ui::set_caption(w, caption);
}

void UniversalKeypad::build(const KeypadPlacement& placement)
{
    *this = UniversalKeypad{};
    // The handle was emptied just above, so no control pointer of an earlier build is left in
    // unikey when the new ones are added.
    UniversalKeypad& w = *this;
    w.form = ui::make_form(QStringLiteral("frm33"), QStringLiteral("klawiatura uniwersalna"),
                           QRect(placement.at, QSize(445, 615)), placement.over);
    ui::set_colours(w.form, QColor(200, 240, 255), Qt::black);
    ui::make_controls(w.form, ui::joined<W>({ui::repeat_rows(keys, 2, pressed_look), std::span<const ui::Control<W>>(labels)}),
                      w);
    // The filter sits on the form, so keys arrive only while the form has the focus; that is why
    // build ends by activating the window and focusing it.
    w.form->installEventFilter(new KeyboardWatch(w, w.form));
    w.form->setFocusPolicy(Qt::StrongFocus);
    ui::keep_window(*this, w);

    const kasa::BackofficeState& b = kasa::till().backoffice;
    const CustomerAccountRow& customer = b.account.row(b.account_row);
    set_caption(customer_label, customer.firm.left(38) + QLatin1Char(' ') + customer.person);
    // advance_sum is in grosze and the picture takes zloty: 5200 is written as 52.00.
    set_caption(advances_label, text::picture(double(b.advance_sum) / 100, QStringLiteral("0.00")));
    w.form->show();
    w.form->raise();
    w.form->activateWindow();
    w.form->setFocus();
}

void UniversalKeypad::unikey_Click(int index)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    // The pressed look gives way to the other.
    if (index >= pressed_look) {
        if (QWidget* k = element(index))
            k->hide();
        // Both looks of a key must enter the same thing, so the index is brought back below 100
        // before press_key sees it. A touch on 4 hides 4 and shows 104; the next touch lands on
        // 104, swaps them back and again counts as 4.
        index -= pressed_look;
        if (QWidget* k = element(index))
            k->show();
    } else if (index >= 0 && index <= unikey::save) {
        if (QWidget* k = element(index))
            k->hide();
        if (QWidget* k = element(index + pressed_look))
            k->show();
    }
    const text::MoneyKeys entry{b.keypad_amount, b.keypad_stage};
    qint64 amount = 0;
    const KeypadStep step = press_key(entry, index, amount);
    if (step == KeypadStep::accepted) {
        if (form)
            form->hide();
        // Stored before the call below, since take_typed_advance is given no argument and finds
        // the amount here.
        b.advance_amount = amount;
        // The accounts window opens the drawer for an advance it booked or kept.
        if (b.keypad_hold_flag == 0)
            kasa::services().accounts.get().take_typed_advance();
        else
            kasa::services().printer.get().operation(fiscal::PrinterOperation::szuflada);
        return;
    }
    // A closed entry does not return early as an accepted one does: the form is hidden, and the
    // labels are still brought up to date below.
    if (step == KeypadStep::closed && form)
        form->hide();
    set_caption(advances_label, text::picture(double(b.advance_sum) / 100, QStringLiteral("0.00")));
    set_caption(amount_label, entry.display());
}

void UniversalKeypad::frm33_KeyDown(int key_code, const QString& text, bool number_block)
{
    KeyboardKey key = KeyboardKey::other;
    switch (key_code) {
    case Qt::Key_Backspace:
        key = KeyboardKey::backspace;
        break;
    case Qt::Key_Delete:
        key = KeyboardKey::del;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = KeyboardKey::enter;
        break;
    case Qt::Key_Plus:
        // Only the number block's plus is a key of its own. The plus of the main keyboard stays
        // KeyboardKey::other and is judged by its character alone.
        if (number_block)
            key = KeyboardKey::keypad_plus;
        break;
    default:
        break;
    }
    // Keys such as Shift come with an empty text, for which a null character is passed instead of
    // reading past the end. A negative index means that the pad has no such key, and the press is
    // dropped.
    const int index = keyboard_to_unikey(text.isEmpty() ? QChar() : text.at(0), key);
    if (index >= 0)
        unikey_Click(index);
}

}  // namespace backoffice
