// The day's record of cash through the drawer outside fiscal receipts: an
// advance paid into a customer account, a refund paid out of one, and a sale paid
// at the till that goes on an account or an invoice instead of a fiscal receipt.
// The printer's daily report holds none of them; the cash count's
// "Wpłaty/Zaliczki" starts from their sum. One line each in the day file
// Zamowienia\dd.mm.yyyy.szu, appended with one flushed write as the drawer opens
// for it:
//   "~" kind "=" hh:mm:ss "*" grosze into the drawer (a refund's negative) "#"
//   customer, CR LF
// with the kind words of the ledger ("Zaliczka", "Zwrot", "Wplata"),
// Windows-1250.
#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

namespace order {

enum class DrawerCashKind { advance, refund, sale };

struct DrawerCash {
    DrawerCashKind kind = DrawerCashKind::advance;
    qint64 amount = 0;  // grosze, as it moves: into the drawer (a refund: out of it)
    QTime time;
    QString customer;
};
// The record's line; a refund's amount is written negative.
QByteArray drawer_cash_line(const DrawerCash& cash);

// What a day's record holds: the sum into the drawer and the number of entries.
// Lines that are not records are passed over.
struct DrawerCashDay {
    qint64 amount = 0;
    qint64 entries = 0;
    friend bool operator==(const DrawerCashDay&, const DrawerCashDay&) = default;
};
DrawerCashDay read_drawer_cash(const QByteArray& bytes);

// Appends the cash to today's record; false (logged and said) when it cannot be
// written. Nothing for an amount of 0.
bool note_drawer_cash(DrawerCashKind kind, qint64 amount, const QString& customer);
// The record of a day of this till.
DrawerCashDay drawer_cash_of_day(const QDate& day);

}  // namespace order
