#include "kasa/backoffice/accounts/account_procedures.h"

#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_window_parts.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/order/drawer_cash.h"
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
            QStringLiteral("Zaliczka ") + text::grosze_text(b.advance_amount)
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
        KeyLink link;
        // The ledger as the server holds it now. With the server away (the link's
        // state said) the advance is kept to be booked where the account was
        // last read open; a statement that could not be read since leaves it
        // unread, not locked. "Blokada konta" only for a ledger read locked.
        bool open = false;
        if (link.ready()) {
            open = open_for_entries(link);
        } else {
            const std::optional<bool> read_open = account_read_open(kasa::till());
            open = read_open.value_or(false);
            if (read_open == false)
                io::notices().message(QStringLiteral("Blokada konta"));
        }
        if (open) {
            qint64 kept = 0;
            const KeptBooking r = book_account_operation(link, {LedgerKind::advance}, kept);
            taken = r.done() || kept != 0;
            say_texts(kept_notes_texts(r.notes) + QStringList{booking_text(r.booking)});
        }
        if (taken) {
            b.advance_sum += b.advance_amount;
            order::note_drawer_cash(order::DrawerCashKind::advance, b.advance_amount,
                                    b.account.row(b.account_row).firm.trimmed());
            kasa::services().printer.get().operation(fiscal::PrinterOperation::szuflada);
        }
        // The statement over the same link: the advance is one login.
        show_account_statement(link);
    }
    kasa::services().order_view.get().show_waiting_invoices();
}

void finish_waiting_advance()
{
    {
        KeyLink link;
        if (link.ready())
            finish_kept_operations_said(link);
        show_account_statement(link);
    }
    kasa::services().order_view.get().show_waiting_invoices();
}

}  // namespace backoffice
