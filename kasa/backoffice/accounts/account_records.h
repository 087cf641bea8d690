// The records of the customer-account files: an invoice item (the lines of an
// invoice and the purchases booked on an account), the ledger's running totals and
// the office period of the downloads.
#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

namespace backoffice {

// One item of an invoice: the unit price after discount in grosze, the quantity
// in thousandths, a number carried through the invoice file unchanged, the line
// value in thousandths of a grosz (unit price x quantity), the VAT rate of the
// letter (as the printer gives it), and the letter's index 0..6 for "A".."G" (-1
// for any other letter).
struct InvoiceItem {
    QString name;
    qint64 unit_price = 0;
    qint64 quantity = 0;
    qint64 carried = 0;
    qint64 value = 0;
    qint64 vat_rate = 0;
    qint32 letter_index = 0;
    bool operator==(const InvoiceItem&) const = default;
};

// The ledger's running totals (ledger_total), grosze, by element: the amount of
// the entry just written or read (signed), the advances still to be booked, the
// balance (positive credit, negative debt), and the amount purchased and not yet
// invoiced.
using LedgerTotals = std::array<qint64, 4>;
namespace total {
inline constexpr int entry = 0;
inline constexpr int advances = 1;
inline constexpr int balance = 2;
inline constexpr int to_invoice = 3;
}  // namespace total

// The statement's columns and balance label, and the question asked when a
// settlement lacks funds (empty when none).
struct Statement {
    QString dates, kinds, amounts, balance;
    QString question;
    bool blocked = false;
    bool operator==(const Statement&) const = default;
};
// The office downloads' period.
enum class OfficePeriod { day = 0, month = 1, year = 2 };

}  // namespace backoffice
