// The painters of the till window's key groups: the deferred-transaction keys
// kasadwa (main window and the four menu pages), the checkout keys and the main
// keys. Each takes a state word; an unknown word changes nothing.
#pragma once
#include <QString>

namespace screen {

// "puls" arms the blinking (pulsdelay on), "stop" ends it (pulsdelay and puls
// off), "red" and "on" show the keys red or plain, "off" hides them.
void paint_deferred_keys(const QString& state);
// "on": kasa, akasa .. dkasa black on light grey; "off": greyed on white.
void paint_checkout_keys(const QString& state);
// "on" shows the main keys, the order-list arrows and indicator, the register
// caption and the customer card on the yellow order panel; "off" hides them and
// turns the panel white while an order is being taken.
void set_main_keys(const QString& state);

}  // namespace screen
