#include "kasa/backoffice/accounts/account_procedures.h"

#include "common/io/notices.h"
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
    kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.advance_amount == 0)
        return;
    b.advance_sum += b.advance_amount;
    const AccountLink link;
    // The ledger as the server holds it now: a statement that could not be read
    // before leaves the account counted locked, which would drop the advance
    // unsaid.
    if (account_open_for_booking()) {
        const BookingResult r = book_account_operation({LedgerKind::advance});
        if (!booking_text(r).isEmpty())
            io::notices().message(booking_text(r));
    }
    show_account_statement();
}

}  // namespace backoffice
