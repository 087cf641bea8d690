// The payment screen as its windows (the payment keypad frm10, the change window
// frm11 and the collective-order window frm12) see it: checkout shows it and puts
// it away as a whole, with the till window's payment keys. Checkout implements it
// (payment_form.h) and the program sets it when it is wired; a test keeps the null
// screen, which does nothing.
#pragma once

namespace order {

// The action code of the keypad's question "Czy przerwać transakcje?", whose YES
// gives the transaction up (abort_transaction, payment_form.h).
inline constexpr int abort_question = 16;

class PaymentScreen {
public:
    virtual ~PaymentScreen() = default;
    // Shows frm10 with the till window's payment keys.
    virtual void show() = 0;
    // Hides frm10 and frm12 (frm12 first when asked) and the payment keys.
    virtual void hide(bool frm12_first) = 0;
    // Hides the till window's payment keys alone.
    virtual void hide_payment_keys() = 0;
    // Hides frm10 and the payment keys: the change window takes their place.
    virtual void hide_keypad() = 0;
    // The payment screen closes and the group this checkout stored goes back.
    virtual void leave() = 0;
    // Empties the order being entered.
    virtual void clear_entered_order() = 0;
    // The order being paid is taken by a customer's account: issued as the
    // account's sale, and the payment screen closes.
    virtual void issue_to_account() = 0;
};

// The null screen.
class NoPaymentScreen : public PaymentScreen {
public:
    void show() override {}
    void hide(bool) override {}
    void hide_payment_keys() override {}
    void hide_keypad() override {}
    void leave() override {}
    void clear_entered_order() override {}
    void issue_to_account() override {}
};

// The payment screen as the till is wired (its windows reach checkout through it).
PaymentScreen& payment_screen();

}  // namespace order
