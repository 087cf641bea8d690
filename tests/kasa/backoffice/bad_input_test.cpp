// The account files' readers over damaged files: nothing crashes or runs away,
// and what is read stays within the format's bounds.
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/damaged_files.h"

using namespace backoffice;

// Feeds the readers damaged variants of a sound file and checks limits instead of exact content,
// since damage may leave any part readable. The readers take bytes directly, so plain tests do
// without the till fixture. The text in what tells which damage broke a limit.
TEST(AccountFilesBadInput, InvoiceRecords)
{
    for (const probe::DamagedFile& d : probe::damaged_files(fixture_bytes("two_receipts.fak"))) {
        const std::optional<InvoiceRecord> r = read_invoice_bytes(d.bytes);
        // Refusing a damaged file is a valid result; the limits below apply to records that were
        // accepted.
        if (!r)
            continue;
        EXPECT_LE(r->items.size(), 999) << d.what.toStdString();
        EXPECT_LE(r->purchases.size(), 999) << d.what.toStdString();
        EXPECT_GE(r->account_row, 0);
        EXPECT_LE(r->account_row, 9);
        for (const InvoiceItem& it : r->items + r->purchases) {
            EXPECT_GE(it.letter_index, -1) << d.what.toStdString();
            EXPECT_LE(it.letter_index, 6) << d.what.toStdString();
        }
    }
}

TEST(AccountFilesBadInput, Ledgers)
{
    for (const probe::DamagedFile& d : probe::damaged_files(fixture_bytes("ledger.knt"))) {
        const LedgerReading r = read_ledger(d.bytes, QStringLiteral("521-000-00-00"), QStringLiteral("3"));
        // Built from blocked readings too, so that the statement is also tried on them and has to
        // carry the block over.
        const Statement s = statement_of(r, 3, 1234000, QDateTime(QDate(2026, 3, 5), QTime(10, 15)));
        // A row has to use up at least one byte, so more rows than bytes would mean the reader
        // stopped advancing.
        EXPECT_LE(r.rows.size(), d.bytes.size()) << d.what.toStdString();
        if (r.outcome == LedgerReading::Outcome::blocked) {
            EXPECT_TRUE(s.blocked) << d.what.toStdString();
        }
        for (const InvoiceItem& it : r.purchases) {
            EXPECT_GE(it.letter_index, -1);
            EXPECT_LE(it.letter_index, 6);
        }
    }
}

TEST(AccountFilesBadInput, CustomerDatabase)
{
    for (const probe::DamagedFile& d : probe::damaged_files(fixture_bytes("konta.dat"))) {
        const QVector<CustomerRecord> accounts = read_customer_file(d.bytes);
        // A record opens with a tilde, so a file with two of them can give two accounts at most.
        EXPECT_LE(accounts.size(), d.bytes.count('~')) << d.what.toStdString();
        for (const CustomerRecord& a : accounts) {
            EXPECT_GE(a.rows.size(), 1);
            EXPECT_LE(a.rows.size(), max_account_rows);
            EXPECT_LE(a.nip.size(), 20);
        }
        // The results are dropped: these calls only have to finish on whatever numbers the damage
        // left.
        highest_account_number(accounts);
        first_free_account_number(accounts);
    }
}

TEST(AccountFilesBadInput, InvoiceList)
{
    const QByteArray sound = "~7= 2025#\r\n~8= 2025#\r\n~1= 2026#Kasa1 0a\r\n";
    // 2025 has the numbers 7 and 8, so 8 is the answer; the 1 belongs to 2026.
    EXPECT_EQ(highest_invoice_of_year(sound, 2025), 8);
    // A damaged list gives one of its numbers or 0, never something made up.
    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        const qint32 highest = highest_invoice_of_year(d.bytes, 2025);
        // The digits may stand anywhere in the bytes: with the 8 line lost, 7 passes.
        EXPECT_TRUE(highest == 0 || d.bytes.contains(QByteArray::number(highest))) << d.what.toStdString() << " " << highest;
    }
}
