// The universal keypad frm33 ("klawiatura uniwersalna"): the on-screen number pad
// with which the cashier enters an advance paid into a customer account. Its
// digits count grosze until the comma, as on every money keypad of the till
// (5 2 0 0 is 52.00). Every key exists twice (element i and i + 100 at the same
// place); a press shows the other look. On " ZAPISZ" (or " DODAJ") the amount is stored in advance_amount,
// handed to the accounts window (take_typed_advance), which opens the drawer
// for an advance it booked or kept; with keypad_hold_flag set the drawer opens
// at once.
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QPoint>

namespace backoffice {

// Where the keypad stands: over the window that opens it (its owner), at a place
// on the screen.
struct KeypadPlacement {
    QWidget* over = nullptr;
    QPoint at{250, 100};
};

// The keypad's controls and handlers, held by the window that opens it.
struct UniversalKeypad {
    QWidget* form = nullptr;
    QList<ui::ClickLabel*> unikey;  // keys 0..13 and 100..113, labels 20..26

    // Builds frm33 for an advance paid into the selected account (its firm,
    // person and advances shown) and shows it.
    void build(const KeypadPlacement& placement = {});
    void unikey_Click(int index);
    // A key of the keyboard (a Qt key code and its text): digits, "." and ",",
    // Backspace and Delete, the number block's "+", Enter.
    void frm33_KeyDown(int key_code, const QString& text = {}, bool number_block = false);

private:
    QWidget* element(int index) const;
    void set_caption(int index, const QString& caption) const;
};

}  // namespace backoffice
