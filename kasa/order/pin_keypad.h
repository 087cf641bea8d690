// The PIN keypad frm7: the entry display and four stacked copies of its twelve
// keys. Built once at start-up, hidden; the login form shows it for a slot.
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QString>
#include <functional>

namespace order {

using PinEntered = std::function<void(const QString& pin)>;

// The keypad's controls, the digits typed so far and what a complete PIN goes to.
// keylog holds the keys copy by copy (elements 0..11, then 100..111 up to
// 300..311), the later copies over the earlier ones.
struct PinKeypad {
    QWidget* form = nullptr;
    ui::ClickLabel* keylogdisp = nullptr;
    QList<ui::ClickLabel*> keylog;
    QString entry;
    PinEntered on_pin;

    // Makes frm7 over its owner, hidden; a complete PIN goes to on_pin.
    void build(QWidget* owner, PinEntered pin_entered);
    void show() const;
    // A key: hides a touched copy above the lowest, takes the key from the index,
    // " C " takes the last digit away, every digit shows one "*" in keylogdisp. At
    // the fourth digit it waits 440 ms, closes the keypad and hands the typed PIN
    // to on_pin.
    void keylog_Click(int index);
    // Ends an entry: every key copy shown again, frm7 hidden, the entry and its
    // display emptied.
    void close();
};

// Builds frm7 (owned by owner, the till's background form), hidden; a complete
// PIN goes to on_pin (the till: check_pin).
const PinKeypad& build_pin_keypad(QWidget* owner, PinEntered on_pin);
// The keypad built last (all null while there is none); a build still waiting
// (built_later.h) is done first.
const PinKeypad& pin_keypad();
void show_pin_keypad();
// Closes the keypad when it is built (PinKeypad::close): the digits typed so far
// are given up.
void close_pin_keypad();

}  // namespace order
