// The cash-up as the start-up sequence and the start of the day use it: its
// windows (the count frm28 and its three keypads, the coin weighing), the mail
// program's settings, the last settlement and the sections of the count.
#pragma once

namespace reports {

class CashUp {
public:
    virtual ~CashUp() = default;
    // Locates the mail program's settings for the report mail (start-up).
    virtual void outlook_express_setup() = 0;
    // The windows, built once and hidden, each where start-up builds it.
    virtual void build_cash_count_form() = 0;
    virtual void build_coin_weighing_form() = 0;
    virtual void build_denomination_keypad_form() = 0;
    virtual void build_cash_box_keypad_form() = 0;
    // Looks back for the last settlement and shows its time and amount.
    virtual void find_last_settlement() = 0;
    // Switches the count to a section (selrozlicz_Click) and shows frm28.
    virtual void open_section(int section) = 0;
};

class NoCashUp final : public CashUp {
public:
    void outlook_express_setup() override {}
    void build_cash_count_form() override {}
    void build_coin_weighing_form() override {}
    void build_denomination_keypad_form() override {}
    void build_cash_box_keypad_form() override {}
    void find_last_settlement() override {}
    void open_section(int) override {}
};

// The function menu frm15 ("FUNKCJE"), built once at start-up.
class FunctionMenu {
public:
    virtual ~FunctionMenu() = default;
    virtual void build() = 0;
    // The till screen's "FUNKCJE" key: shows the menu.
    virtual void show() = 0;
    // The till screen's basket key logkosz.
    virtual void basket() = 0;
    // Back from the receipt-or-invoice choice to the sale (registration_keys).
    virtual void registration_keys() {}
    // Hides the menu (a question window comes in front of it).
    virtual void hide() {}
};

class NoFunctionMenu final : public FunctionMenu {
public:
    void build() override {}
    void show() override {}
    void basket() override {}
};

}  // namespace reports
