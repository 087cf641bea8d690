// The three keypads of the cash count, built once at start-up from their tables
// and hidden: the coin weighing frm29, the denomination keypad frm30 and the
// amount keypad frm31. Each key is nine stacked elements (index i + 100 k). Their
// keys' handlers are in cash_keypad_keys.cpp.
#pragma once
#include "common/ui/kit.h"
#include "kasa/reports/cash_up_form.h"

#include <QList>

namespace cashup {

struct CoinWeighingForm : CashUpForm {
    ui::ClickLabel* pwagatlo = nullptr;
    ui::ClickLabel* pwagatotal = nullptr;
    ui::ClickLabel* pekeydisp = nullptr;
    ui::ClickLabel* pewtkeydisp = nullptr;
    ui::ClickLabel* pwagamasa = nullptr;
    ui::ClickLabel* fktkeydisp = nullptr;
    ui::ClickLabel* pwagacena = nullptr;
    ui::ClickLabel* fetkeydisp = nullptr;
    ui::ClickLabel* pwagatalerz = nullptr;
    ui::ClickLabel* grnominal = nullptr;
    ui::ClickLabel* grtara = nullptr;
    ui::ClickLabel* grtarb = nullptr;
    ui::ClickLabel* grtarc = nullptr;
    ui::ClickLabel* pzamknijwage = nullptr;
    QList<ui::ClickLabel*> fkeylog;

    void build(QWidget* owner, CashUpWindows& holder);
    void fkeylog_Click(int index);
    void pzamknijwage_Click(int index = -1);
    // The container's picture and the scale's tare mark switch the tare as frm28's do.
    void grtara_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
    // The weight, pieces and amount of the line counted, and the tare.
    void show_coin_weighing();
};

struct DenominationKeypadForm : MoneyKeypadForm {
    ui::ClickLabel* skeydisp = nullptr;
    ui::ClickLabel* swkeydisp = nullptr;
    ui::ClickLabel* swtkeydisp = nullptr;
    ui::ClickLabel* stkeydisp = nullptr;
    ui::ClickLabel* podkeydisp = nullptr;
    ui::ClickLabel* podkaskeydisp = nullptr;
    QList<ui::ClickLabel*> gkeylog;

    void build(QWidget* owner, CashUpWindows& holder);
    // DODAJ and ZAPISZ store the typed amount on the denomination's line; one that
    // is no whole number of pieces says "błędna kwota", and the keypad stays open
    // for the right amount.
    void gkeylog_Click(int index);
    void podkaskeydisp_Click(int index = -1);
    // The amount typed starts again from 0, as the keypad opens on a line.
    void start_entry();
    // The amount typed, the denomination and what its line holds.
    void show_entry();
};

struct AmountKeypadForm : MoneyKeypadForm {
    ui::ClickLabel* xskeydisp = nullptr;
    ui::ClickLabel* xswkeydisp = nullptr;
    ui::ClickLabel* yswkeydisp = nullptr;
    ui::ClickLabel* kaskeydisp = nullptr;
    ui::ClickLabel* xswtkeydisp = nullptr;
    QList<ui::ClickLabel*> xgkeylog;
    // What the keypad fills (cash_entry.h: target), its title, and while it is
    // open the amounts added to that line and their sum (grosze).
    int fills = 0;
    QString title;
    qint32 entries = 0;
    qint64 running_sum = 0;

    void build(QWidget* owner, CashUpWindows& holder);
    // Opens the keypad on the line it fills, which holds `count` amounts making `sum`.
    void open(int what, const QString& caption, qint64 sum, qint32 count);
    void xgkeylog_Click(int index);
    void kaskeydisp_Click(int index = -1);
    // The amount typed starts again from 0, as the key of the line's sum does.
    void start_entry();
};

inline constexpr int keypad_copies = 9;

}  // namespace cashup
