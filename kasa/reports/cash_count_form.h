// The cash-up window frm28: the opening and closing counts, the cash box, the
// expenses and the settlement against the daily reports. Built once at start-up
// from its control table, hidden; other windows (the keypads, the back office's
// keypad) open over it. Its handlers are defined beside what they do: the pages
// and command keys (cash_up_pages.cpp), the coin pictures, the cash box and the
// day (cash_weighing.cpp), the totals' drawing (cash_count_drawing.cpp), the
// expense and person lists (cash_up_lists.cpp).
#pragma once
#include "common/ui/kit.h"
#include "common/ui/letter_keyboard.h"
#include "kasa/reports/cash_up_form.h"

#include <QList>
#include <QStringList>

class QListWidget;
class QLineEdit;

namespace cashup {

// The shift state with which an entry box's key saves its list
// (save_expense_kinds, save_person_names), and Enter.
inline constexpr int save_shift = 5;
inline constexpr int enter_key = 13;

struct CashCountForm : CashUpForm {
    ui::ClickLabel* rtytul = nullptr;
    ui::ClickLabel* dtytul = nullptr;
    ui::ClickLabel* monetytara = nullptr;
    ui::ClickLabel* monetytarb = nullptr;
    ui::ClickLabel* monetytarc = nullptr;
    ui::ClickLabel* ezamknij = nullptr;
    QList<ui::ClickLabel*> selrozlicz;
    ui::ClickLabel* rszuflada = nullptr;
    ui::ClickLabel* ptytul = nullptr;
    ui::ClickLabel* kasetke = nullptr;
    ui::ClickLabel* kasetkb = nullptr;
    ui::ClickLabel* kasetkc = nullptr;
    ui::ClickLabel* kasetkd = nullptr;
    // Denomination lines 0..11.
    QList<ui::ClickLabel*> monety, razy, ilerazy, rowna, rozl, wczoraj, zl, kasgot, kasetka;
    // bilon 0..9, wydatki 0..17, kaswd 0..7, podsum / podsuma / podsumpar 0..10: by index.
    QList<ui::ClickLabel*> bilon, wydatki, kaswd, podsum, podsuma, podsumpar;
    ui::ClickLabel* tnazwisko = nullptr;
    ui::ClickLabel* rnazwisko = nullptr;
    ui::ClickLabel* tnazwiskoB = nullptr;
    ui::ClickLabel* rnazwiskoB = nullptr;
    ui::ClickLabel* ostatnierozliczenie = nullptr;
    // The pop-up lists and entry boxes, made when a list opens (null until then).
    QListWidget* wydatkilist = nullptr;
    QListWidget* wydatkilista = nullptr;
    ui::ClickLabel* wpe = nullptr;
    QLineEdit* wpd = nullptr;
    QListWidget* nazwiskolist = nullptr;
    QListWidget* nazwiskolista = nullptr;
    ui::ClickLabel* rwpe = nullptr;
    QLineEdit* rwpd = nullptr;
    // The letter keys that type into wpd and rwpd (rklawisz 0..41): a form laid
    // on frm28's foot, made when an entry box first opens.
    QWidget* rklawiatura = nullptr;
    ui::LetterKeyboard letter_keys;
    // Whether the scale's own tare is in use (its mark "X" over the container).
    bool scale_tare = false;
    // Watches frm28 and its entry boxes (PopupEvents).
    QObject* popup_watch = nullptr;

    // Builds frm28 on its owner, hidden; pictures come from "Ikonki" in the
    // program folder, a missing one leaves its control empty.
    void build(QWidget* owner, CashUpWindows& holder);

    // Totals, balance, redraw and save (every change ends here).
    void cash_count_totals();
    void show_cash_count();
    // Reads the shown day's file and the last settlement into the count, and shows
    // which it is (the office side chooses its day from its own list).
    void find_last_settlement();

    // Pages and entry.
    void ezamknij_Click(int index = -1);
    void selrozlicz_Click(int index);
    void rozl_Click(int index);
    void podsuma_Click(int index);
    void kasgot_Click(int index);
    void kaswd_Click(int index);
    void ostatnierozliczenie_Click(int index = -1);
    void monetytara_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
    void bilon_Click(int index);
    // Weighing, the cash box and the day shown.
    void monety_MouseDown(int index, int button = 1, int shift = 0, int x = 0, int y = 0);
    void kasetka_MouseDown(int index, int button = 1, int shift = 0, int x = 0, int y = 0);
    void dtytul_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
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
    void frm28_Click();
    // The lists' own rows written to their files (the expense kinds, the names
    // of the settling persons), and the totals counted again; what the entry
    // boxes' keys with save_shift run.
    void save_expense_kinds();
    void save_person_names();
    // Hides an entry box; the letter keys go with the last box shown.
    void hide_entry(QLineEdit* box);

private:
    // The pages.
    void hide_sections();
    void show_count_page(bool start);
    bool names_filled();
    bool preview_takings_report();
    // The pop-up lists and entry boxes.
    void open_expense_list(int slot);
    void open_amount_keypad(int slot);
    void open_person_list();
    void hide_expense_lists();
    void hide_person_lists();
    QLineEdit* typing_box() const;
    void build_letter_keys();
    QLineEdit* make_entry(const char* name, QListWidget* over, void (CashCountForm::*key_down)(int, int));
    void place_name(int line, const QString& chosen);
    void choose_kind(int row);
    void advance_route();
    void watch_popups(QObject* watched);
};

// The frm28 of the till's cash-up service (null controls while there is none).
CashCountForm& cash_count_form();

// The element of an array of frm28 by its index (nullptr when there is none).
ui::ClickLabel* at(const QList<ui::ClickLabel*>& controls, int index);

}  // namespace cashup
