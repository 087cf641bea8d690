// The records of the customer accounts: the customer file's record, the account
// open in the back office, an invoice item (the lines of an invoice and the
// purchases booked on an account), the ledger's running totals and the office
// period of the downloads.
#pragma once
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>

namespace backoffice {

// A row of the customer file: one firm or address of the customer.
struct AccountRow {
    QString firm;
    QString person;
    QString address;
    // The further text of the address: the invoice prints it as the buyer's e-mail.
    QString email;
    bool operator==(const AccountRow&) const = default;
};

// A customer's record in the customer file konta.dat.
struct CustomerRecord {
    qint32 number = 0;
    QString nip;
    QVector<AccountRow> rows;  // 1..9
    bool operator==(const CustomerRecord&) const = default;
};

inline constexpr int max_account_rows = 9;

// A row of the open account: one firm or address of the customer. The number and
// the NIP are repeated in every row; a row is in use when its number is a number
// above 0.
struct CustomerAccountRow {
    QString number;
    QString nip;
    QString firm;
    QString person;
    QString address;
    // The further text of the address: the invoice prints it as the buyer's e-mail.
    QString email;
    // Not in the customer file: the ledger statement keeps here the ledger's lock
    // flag (row 0) and its registration stamp's day, month, year, hour, minute and
    // second (rows 1 to 6).
    QString registration;
    // The payment term in days (not in the customer file).
    QString payment_term;
    bool operator==(const CustomerAccountRow&) const = default;
};

// The customer account open in the back office: rows 0..9, row 0 the customer's
// own; account_row names the row in use.
class CustomerAccount {
public:
    static constexpr int last_row = 9;
    // Row r; a row outside 0..9 reads empty, and what is written into it is kept
    // nowhere (a row number from a file cannot reach past the rows).
    const CustomerAccountRow& row(int r) const { return in_range(r) ? rows_[size_t(r)] : empty_; }
    CustomerAccountRow& row(int r)
    {
        if (in_range(r))
            return rows_[size_t(r)];
        scratch_ = {};
        return scratch_;
    }
    void clear() { rows_ = {}; }

private:
    static bool in_range(int r) { return r >= 0 && r <= last_row; }
    std::array<CustomerAccountRow, last_row + 1> rows_{};
    CustomerAccountRow scratch_{};
    static inline const CustomerAccountRow empty_{};
};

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

// The ledger's running totals (ledger_total), grosze: the amount of the entry
// just written or read (signed), the advances still to be booked, the balance
// (positive credit, negative debt), and the amount purchased and not yet invoiced.
struct LedgerTotals {
    qint64 entry = 0;
    qint64 advances = 0;
    qint64 balance = 0;
    qint64 to_invoice = 0;
    bool operator==(const LedgerTotals&) const = default;
};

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
