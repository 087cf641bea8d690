// Checkout and the payment screen as a whole: the payment keypad frm10, the
// collective-order window frm12, the change window frm11 (each in its own file) and
// the keys of the till window that belong to the payment.
#pragma once
#include "kasa/order/payment_screen.h"

namespace order {

// Stores the order being entered as the next order of the receipt (checkout).
void receipt_line_texts();
// Checkout: the order being entered joins the receipt and the payment screen
// shows. Quick items, the held transaction and the scale call it; the checkout
// keys of the till window and of the menu pages (till_screen_keys.h) call it
// unless a payment is under way (touched over the keypad or the change window they
// would store the order being paid a second time).
void start_payment();

// Hides the till window's payment keys (card and account keys, notes, quick keys).
void hide_payment_keys();
// Hides frm10 and frm12 (frm12 first when asked) and the payment keys.
void hide_payment_screen(bool frm12_first);
// The payment screen closes and the group this checkout stored goes back.
void leave_payment();
// Empties the order being entered.
void clear_entered_order();
// The order being paid, taken by a customer's account (its purchase booked or
// kept to be booked): issued as the account's sale, recorded in the journals
// with no fiscal receipt and nothing paid at the till, and the payment screen
// closes as after a payment. A held transaction being paid is paid so.
void issue_order_to_account();

// The YES of the keypad's abort_question (payment_screen.h): the transaction is
// given up.
void abort_transaction();

// The payment screen as checkout shows and hides it, for its windows.
class CheckoutScreen : public PaymentScreen {
public:
    // Shows frm10 with the till window's payment keys: the notes, the card keys, the
    // quick keys whose products exist and the account key when advances are on.
    void show() override;
    void hide(bool frm12_first) override { hide_payment_screen(frm12_first); }
    void hide_payment_keys() override { order::hide_payment_keys(); }
    // Hides the payment keypad frm10 and the payment keys.
    void hide_keypad() override;
    void leave() override { leave_payment(); }
    void clear_entered_order() override { order::clear_entered_order(); }
    void issue_to_account() override { issue_order_to_account(); }
};

}  // namespace order
