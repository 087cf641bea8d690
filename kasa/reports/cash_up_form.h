// What every window of the cash-up holds: the service that holds it and its form
// (CashUpWindows::keep empties both with the form); a money keypad also holds the
// amount typed on it, read as every money keypad of the till reads its digits.
#pragma once
#include "kasa/reports/cash_entry.h"

#include <QtGlobal>

class QWidget;

namespace cashup {

class CashUpWindows;

struct CashUpForm {
    // The cash-up service that holds this window.
    CashUpWindows* windows = nullptr;
    QWidget* form = nullptr;
};

struct MoneyKeypadForm : CashUpForm {
    // The money typed (grosze) and its stage (MoneyEntry).
    qint64 typed = 0;
    qint32 stage = 0;

    MoneyEntry entry() { return MoneyEntry{typed, stage}; }
};

}  // namespace cashup
