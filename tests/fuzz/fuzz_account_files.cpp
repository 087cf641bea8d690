// The customer-account files the till fetches from the server: the invoice
// record y.fak, the ledger x.knt, the customer database konta.dat and the
// invoice list faktury.lst; the invoice kept until it is printed and the account
// operation kept until booked (and the invoice a till of the version before kept);
// and the firm's seller data sprzedawca.txt. The invoice record and the database are written
// back from what was read, and that reads back the same.
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_issue.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);

    if (const std::optional<backoffice::InvoiceRecord> record = backoffice::read_invoice_bytes(in)) {
        const QByteArray written = backoffice::invoice_file_bytes(*record, record->header[0]);
        // The writer refuses texts that hold a mark of the record, and writes
        // entry 0 as the first two characters of the till's name it is given.
        backoffice::InvoiceRecord expected = *record;
        expected.header[0] = expected.header[0].left(2);
        if (!written.isEmpty())
            fuzz::check(backoffice::read_invoice_bytes(written) == expected);
    }

    const backoffice::LedgerReading ledger =
        backoffice::read_ledger(in, QStringLiteral("521-000-00-00"), QStringLiteral("3"));
    for (const int mode : {1, 2, 3, 4})
        backoffice::statement_of(ledger, mode, 123456, QDateTime(QDate(2026, 3, 5), QTime(12, 0)));

    const QVector<backoffice::CustomerRecord> accounts = backoffice::read_customer_file(in);
    for (const backoffice::CustomerRecord& a : accounts)
        fuzz::check(a.rows.size() >= 1 && a.rows.size() <= backoffice::max_account_rows);
    backoffice::highest_account_number(accounts);
    backoffice::first_free_account_number(accounts);
    const QByteArray file = backoffice::customer_file_bytes(accounts);
    if (!file.isEmpty()) {
        const QVector<backoffice::CustomerRecord> back = backoffice::read_customer_file(file);
        fuzz::check(back.size() == accounts.size());
        fuzz::check(backoffice::customer_file_bytes(back) == file);
    }

    const qsizetype damaged = backoffice::line_that_may_hide_a_number(in, 2026);
    fuzz::check(damaged >= 0 && damaged <= in.count('\n') + 1);
    const qint32 highest = backoffice::highest_invoice_of_year(in, 2026);
    fuzz::check(highest == 0 || in.contains(QByteArray::number(highest)));
    for (const backoffice::InvoiceListLine& l : backoffice::read_invoice_list(in))
        fuzz::check(l.number >= 0 && l.number <= backoffice::last_invoice_number && !l.mark.contains('\n'));

    // The invoice kept until it is printed: what is read is written and read back
    // the same.
    if (const std::optional<backoffice::PendingInvoice> pending = backoffice::read_pending_invoice(in))
        fuzz::check(backoffice::read_pending_invoice(backoffice::pending_invoice_bytes(*pending)) == pending);
    // The one a till of the version before kept: taken up, it is written and read
    // back as this version keeps it.
    if (const std::optional<backoffice::PendingInvoice> earlier = backoffice::read_earlier_pending_invoice(in))
        fuzz::check(backoffice::read_pending_invoice(backoffice::pending_invoice_bytes(*earlier)) == earlier);
    // An account operation kept until booked, likewise.
    if (const std::optional<backoffice::KeptOperation> kept = backoffice::read_kept_operation(in))
        fuzz::check(backoffice::read_kept_operation(backoffice::kept_operation_bytes(*kept)) == kept);
    // What a damaged one still names: never more entries than the file holds lines.
    const backoffice::DamagedOperation named = backoffice::read_damaged_operation(in);
    fuzz::check(named.entries.size() <= in.count('\n'));

    for (const auto& [k, text] : backoffice::read_seller_bytes(in)) {
        fuzz::check(std::find(std::begin(backoffice::seller_entries), std::end(backoffice::seller_entries), k)
                    != std::end(backoffice::seller_entries));
        fuzz::check(!text.contains(QLatin1Char('\n')));
    }
    return 0;
}
