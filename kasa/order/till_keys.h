// The till window's fixed keys and timers that are neither product nor basket
// keys: the clock and the receipt/invoice sign, the held transaction (hold, pay
// later, the blinking of its keys), the terminal key that pays the amount due and
// issues at once, the quick items that sell one product straight to payment, the
// banknote, drawer and cash-state keys, the switch between till and price-editor
// mode, and the end of the program with its background form. The till window's
// keys and timers are members of the till screen's keys (till_screen_keys.h).
#pragma once

namespace order {

// The settings form's mode keys: price-editor mode (nothing reaches the fiscal
// printer) and back to till mode (only for a till that found its printer).
void edceny_Click(int index = -1);
void edxceny_Click(int index = -1);

}  // namespace order
