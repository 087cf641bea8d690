// The procedures of the cash-up window frm28 and its keypads: the totals and
// their drawing, the day file, the last settlement, the pages, the counting and
// weighing, the keypads' keys, the commands, the expense and person lists; and
// the cash-up as the service the start-up sequence and the start of day use.
#pragma once
#include "kasa/reports/cash_up.h"
#include "kasa/reports/cashup/day_files.h"

#include <QString>

namespace cashup {

// Totals, balance, redraw and save (every change ends here).
void cash_count_totals();
void show_cash_count();
void ezamknij_Click(int index = -1);

// Reads the shown day's file and the last settlement into the count, and shows
// which it is on frm28 (the office side chooses its day from its own list).
void find_last_settlement();

// Pages and entry on frm28.
void selrozlicz_Click(int index);
void rozl_Click(int index);
void podsuma_Click(int index);
void kasgot_Click(int index);
void kaswd_Click(int index);
void ostatnierozliczenie_Click(int index = -1);
void monetytara_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
void rszuflada_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
void bilon_Click(int index);

// Weighing and the cash box.
void monety_MouseDown(int index, int button = 1, int shift = 0, int x = 0, int y = 0);
void kasetka_MouseDown(int index, int button = 1, int shift = 0, int x = 0, int y = 0);
void dtytul_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
void show_coin_weighing();

// The keypads.
void fkeylog_Click(int index);
void gkeylog_Click(int index);
void xgkeylog_Click(int index);
void podkaskeydisp_Click(int index = -1);
void kaskeydisp_Click(int index = -1);
void pzamknijwage_Click(int index = -1);

// Expenses and persons.
void wydatki_Click(int index);
void wydatkilist_Click(int row);
void wydatkilista_Click(int row);
void wpe_Click(int index = -1);
void wpd_KeyDown(int key_code, int shift);
void rnazwisko_Click(int index = -1);
void rnazwiskoB_Click(int index = -1);
void nazwiskolist_Click(int row);
void nazwiskolista_Click(int row);
void rwpe_Click(int index = -1);
void rwpd_KeyDown(int key_code, int shift);
// A letter key under the entry box shown: types into it, or is its Enter.
void rklawisz_Click(int index);
void frm28_Click();
// The save routines reached through the key handlers.
inline constexpr int save_shift = 5;
inline constexpr int enter_key = 13;

// The cash-up's windows as the till's service.
class CashUpWindows final : public reports::CashUp {
public:
    void outlook_express_setup() override {}
    void build_cash_count_form() override;
    void build_coin_weighing_form() override;
    void build_denomination_keypad_form() override;
    void build_cash_box_keypad_form() override;
    void find_last_settlement() override;
    void open_section(int section) override;
};

}  // namespace cashup
