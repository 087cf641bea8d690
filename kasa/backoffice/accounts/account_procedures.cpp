#include "kasa/backoffice/accounts/account_procedures.h"

#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/backoffice/accounts/kept_booking.h"
#include "kasa/backoffice/accounts/ledger.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace backoffice {

void choose_document(int index)
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    io::Notices& n = io::notices();
    switch (index) {
    case document_key::database:
        b.invoice_mode = 0;
        n.message(QStringLiteral("Baza danych"));
        b.account_operation_mode = 2;
        kasa::services().accounts.get().show(AccountsMode::database);
        break;
    case document_key::receipt:
        b.invoice_mode = 0;
        n.message(QStringLiteral("Paragon"));
        break;
    case document_key::invoice:
        b.invoice_mode = 1;
        n.message(QStringLiteral("Faktura"));
        b.account_operation_mode = 1;
        break;
    default:
        break;
    }
}

bool settle_on_account()
{
    kasa::Till& t = kasa::till();
    // The order being paid stays on the payment screen, held nowhere else: the
    // account takes it as the window's sale, or "Anuluj" leaves it to be paid.
    take_payment_screen_sale(t);
    t.backoffice.account_operation_mode = 3;
    kasa::services().accounts.get().show(AccountsMode::settle);
    io::notices().message(QString::fromUtf8("Wprowadź NIP"));
    return true;
}

void book_advance()
{
    const kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.advance_amount == 0)
        return;
    if (const std::optional<KeptOperation> waiting = kept_operation_like({LedgerKind::advance})) {
        kasa::services().confirmation.get().ask(
            QStringLiteral("Zaliczka ") + text::picture(double(b.advance_amount) / 100.0, QStringLiteral("0.00"))
                + QString::fromUtf8(" zł dla ") + waiting->customer
                + QString::fromUtf8(" czeka na zapis. Czy to nowa wpłata?"),
            account_question::new_advance);
        return;
    }
    take_advance();
}

void take_advance()
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.advance_amount == 0)
        return;
    bool taken = false;
    {
        AccountLink link;
        // The ledger as the server holds it now: a statement that could not be
        // read before leaves the account counted locked, which would drop the
        // advance unsaid. With the server away the advance is kept to be booked,
        // unless the account was read locked.
        if (link.ready())
            account_open_for_booking(link);
        else if (b.account_lock_flag != QLatin1String("0"))
            io::notices().message(QStringLiteral("Blokada konta"));
        if (b.account_lock_flag == QLatin1String("0")) {
            qint64 kept = 0;
            const BookingResult r = book_account_operation(link, {LedgerKind::advance}, kept);
            taken = r.done() || kept != 0;
            if (!booking_text(r).isEmpty())
                io::notices().message(booking_text(r));
        }
    }
    if (taken) {
        b.advance_sum += b.advance_amount;
        kasa::services().printer.get().operation(fiscal::PrinterOperation::szuflada);
    }
    show_account_statement();
    kasa::services().order_view.get().show_waiting_invoices();
}

void finish_waiting_advance()
{
    {
        AccountLink link;
        if (link.ready())
            finish_kept_operations(link);
    }
    show_account_statement();
    kasa::services().order_view.get().show_waiting_invoices();
}

}  // namespace backoffice
