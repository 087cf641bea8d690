// The PIN keypad frm7: the entry display and four stacked copies of its twelve
// keys. Built once at start-up, hidden; the login form shows it for a slot.
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QString>
#include <functional>

namespace order {

using PinEntered = std::function<void(const QString& pin)>;

// The controls of frm7; keylog holds the keys copy by copy (elements 0..11, then
// 100..111 up to 300..311), the later copies over the earlier ones.
struct PinKeypad {
    QWidget* form = nullptr;
    ui::ClickLabel* keylogdisp = nullptr;
    QList<ui::ClickLabel*> keylog;
};

// Builds frm7 (owned by frm1), hidden, its keys connected to pin_keypad_Click; a
// complete PIN goes to on_pin (the till: check_pin).
const PinKeypad& build_pin_keypad(PinEntered on_pin);
// The controls of the frm7 built last (all null while there is none).
const PinKeypad& pin_keypad();
void show_pin_keypad();

// A key of frm7 (keylog_Click): hides a touched copy above the lowest, takes the
// key from the index, " C " takes the last digit away, every digit shows one "*"
// in keylogdisp. At the fourth digit it waits 440 ms, shows every key copy again,
// hides frm7, empties the entry and hands the typed PIN to the keypad's procedure.
void pin_keypad_Click(int index);

// The digits typed so far on frm7.
QString entered_pin_so_far();

}  // namespace order
