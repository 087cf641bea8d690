// The painters of the till window's key groups: the deferred-transaction keys
// kasadwa (main window and the four menu pages), the checkout keys and the main
// keys. Each takes the state to paint (key_states.h).
#pragma once
#include "kasa/screen/key_states.h"

namespace screen {

struct MenuPage;

// blink arms the blinking (pulsdelay on), stop ends it (pulsdelay and puls off),
// red and on show the keys red or plain, off hides them.
void paint_deferred_keys(DeferredKeys state);
// on: kasa, akasa .. dkasa black on light grey; off: greyed on white.
void paint_checkout_keys(Shown state);
// A menu page built after the keys were painted: its checkout and deferred keys
// take the looks last painted.
void paint_page_keys(const MenuPage& page);
// on shows the main keys, the order-list arrows and indicator, the register
// caption and the customer card on the yellow order panel; off hides them and
// turns the panel white while an order is being taken.
void set_main_keys(Shown state);

}  // namespace screen
