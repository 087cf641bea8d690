// The cash-up's windows as the till's service: the count frm28 and its keypads
// frm29 (coin weighing), frm30 (denominations) and frm31 (amounts), held here,
// each built once the login form is on screen or first when it is needed
// (built_later.h), and reached by the others through this holder.
#pragma once
#include "kasa/reports/cash_count_form.h"
#include "kasa/reports/cash_keypads.h"
#include "kasa/reports/cash_up.h"
#include "kasa/services.h"

#include <QObject>

namespace cashup {

class CashUpWindows final : public reports::CashUp {
public:
    void outlook_express_setup() override {}
    void build_cash_count_form() override;
    void build_coin_weighing_form() override;
    void build_denomination_keypad_form() override;
    void build_cash_box_keypad_form() override;
    void find_last_settlement() override;
    void open_section(int section) override;

    // The windows, each first built when its build still waits.
    CashCountForm& count();
    CoinWeighingForm& coins();
    DenominationKeypadForm& denominations();
    AmountKeypadForm& amounts();

    // Keeps a window as its builder made it: when its form is destroyed (by a
    // builder that makes it anew, or with the window that owns it) its controls
    // and state are emptied, so that users see null controls rather than dangling
    // ones, and it stays held here.
    template <typename Window>
    void keep(Window& window)
    {
        window.windows = this;
        QWidget* form = window.form;
        if (!form)
            return;
        QObject::connect(form, &QObject::destroyed, &lifetime_, [this, &window, form] {
            if (window.form != form)
                return;
            window = Window{};
            window.windows = this;
        });
    }

private:
    CashCountForm count_;
    CoinWeighingForm coins_;
    DenominationKeypadForm denominations_;
    AmountKeypadForm amounts_;
    // The connections above end with this holder.
    QObject lifetime_;
};

// A window of the till's cash-up service; an empty one while the service is not
// these windows.
template <typename Window>
Window& held_window(Window& (CashUpWindows::*window)())
{
    static Window none;
    if (auto* windows = dynamic_cast<CashUpWindows*>(&kasa::services().cash_up.get()))
        return (windows->*window)();
    none = Window{};
    return none;
}

}  // namespace cashup
