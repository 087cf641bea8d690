#include "kasa/backoffice/accounts/account_actions.h"

#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_procedures.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/backoffice/accounts/invoice_keys.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/backoffice/invoices/invoice_finish.h"
#include "kasa/backoffice/invoices/invoice_issue.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/order/drawer_cash.h"
#include "kasa/order/sale_records.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFile>

namespace backoffice::account_actions {

namespace {

void save_new_account()
{
    kasa::BackofficeState& b = office();
    say("Zapis nowego konta");
    // The number comes from the copy of konta.dat fetched with the last account
    // read (a firm without accounts has none, and a failed fetch would stop the
    // writes that follow). Without the server (the link's state said) the
    // customer stays unsaved: a database and ledger kept only here would be lost
    // with the next fetch, and the next touch tries, and says, again.
    with_transfer([&](AccountLink& link) {
        if (!link.ready())
            return;
        const qint32 number = first_free_account_number();
        b.selected_account_number = number;
        current_row().number = QString::number(number);
        if (save_account(link, number).outcome != SaveOutcome::saved) {
            b.selected_account_number = 0;
            current_row().number.clear();
            return;
        }
        write_ledger_entry(link, LedgerKind::registration);
        load_account(link, number);
        show_account_statement(link);
    });
}

void save_changes()
{
    kasa::BackofficeState& b = office();
    const qint32 number = b.selected_account_number;
    current_row().number = QString::number(number);
    with_transfer([&](AccountLink& link) {
        save_account(link, number);
        load_account(link, number);
        show_account_statement(link);
    });
}

// Needs a valid record, then a saved account.
bool needs_saved_record()
{
    if (!validate_account_record())
        return false;
    if (office().selected_account_number == 0)
        save_new_account();
    return office().selected_account_number != 0;
}

// What the cashier reads of a booking that did not go through, after what came
// of the kept operations on the way.
void say_booking(const KeptBooking& r)
{
    say_texts(kept_notes_texts(r.notes) + booking_texts(r.booking));
}

// The account pays when its credit covers the invoice: the balance of its ledger
// as last read, with what this till has taken for it and keeps to book; else
// action 17 reports what is missing.
bool funds_check()
{
    const kasa::Till& t = kasa::till();
    const kasa::BackofficeState& b = t.backoffice;
    const qint64 balance = b.ledger_total.balance + kept_credit(t, open_ledger_account(t));
    if (balance * 1000 >= b.invoice_total)
        return true;
    const double missing = double(b.invoice_total) / 100000.0 - double(balance) / 100.0;
    kasa::services().confirmation.get().ask(
        QString::fromUtf8("Brak wystarczających środków aby zakonczyć transakcje.\r\n") + QStringLiteral("Brakujaca kwota: ")
            + text::picture(missing, QStringLiteral("0.00")) + QStringLiteral("\r\n")
            + QStringLiteral(" Wpłata lub anulowanie transakcji"),
        reports::action::information_only);
    return false;
}

// The account's ledger read over the link after what this till keeps for it is
// booked (the rest counts in its credit): a sale paid from the credit is weighed
// against what the account holds. False, said, when it cannot be read: the till
// never asks for a payment it cannot know is owed.
bool read_credit(AccountLink& link)
{
    if (!link.ready())
        return false;
    finish_kept_operations_said(link);
    if (fetch_account_ledger(link).outcome != LedgerFetch::Outcome::failed)
        return true;
    say("Brak połączenia.");
    return false;
}

// "Drukuj" of a sale the account pays: its credit read now and weighed.
bool credit_covers_sale()
{
    bool covered = false;
    with_transfer([&](AccountLink& link) { covered = read_credit(link) && funds_check(); });
    return covered;
}

// What a refund pays out: the refund kept from a touch whose booking stopped
// (its entry is found on the server's ledger or booked now), else the credit on
// the account.
std::optional<qint64> refund_amount()
{
    if (const std::optional<qint64> kept = kept_refund())
        return kept;
    if (office().ledger_total.balance > 0)
        return office().ledger_total.balance;
    say("Brak nadpłaty na koncie");
    return std::nullopt;
}

// Back to the till where a kept invoice or a kept operation holds the window's
// sale (said): its own key finishes it there. True then.
bool leave_for_kept_sale()
{
    if (invoice_waits_for_print()) {
        leave_waiting_invoice();
        return true;
    }
    if (!window_sale_held())
        return false;
    // Booked since, the window has let it go already.
    if (office().window_sale.state == SaleState::kept)
        leave_waiting_invoice();
    return true;
}

// The card's sale given back to the window by a damaged kept "Zachowaj": issued
// to the account already, it is paid at the till no more, and is not dropped
// either (said); "Zachowaj" or "Drukuj" puts it on its document.
bool sale_issued_to_account()
{
    const kasa::Till& t = kasa::till();
    const WindowSale& s = t.backoffice.window_sale;
    if (s.state != SaleState::open || s.on_payment_screen)
        return false;
    io::notices().message(QString::fromUtf8("Sprzedaż ") + sale_amount_text(t)
                          + QString::fromUtf8(" zł dla ") + t.backoffice.account.row(0).firm.trimmed()
                          + QString::fromUtf8(" nie jest zapisana na koncie."));
    return true;
}

// Whether the kept operation that held the window's sale was finished since.
bool sale_booked_since()
{
    const WindowSale& s = office().window_sale;
    return s.state == SaleState::kept && !kept_operation(kasa::till(), s.operation);
}

void leave_invoice()
{
    kasa::BackofficeState& b = office();
    sale_let_go(kasa::till());
    close_account_form();
    b.invoice_mode = 0;
    kasa::services().function_menu.get().registration_keys();
}

void end_invoice()
{
    kasa::BackofficeState& b = office();
    kasa::services().order_view.get().show_basket();
    b.invoice_items.clear();
    b.purchase_items.clear();
    b.invoice_total = 0;
}

void purchase(int index)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    // The sale kept by an operation is booked by that operation, on the account
    // it was kept for, and by no other touch.
    const bool retry = b.window_sale.state == SaleState::kept;
    if (retry) {
        const std::optional<KeptOperation> k = kept_operation(t, b.window_sale.operation);
        if (k && k->account != open_ledger_account(t)) {
            say("Operacja konta czeka na zapis.");
            return;
        }
    }
    // A customer typed and not saved yet is saved first, so that the purchase
    // has a ledger to go to.
    if (!needs_saved_record())
        return;
    // No sale: no purchase of nothing.
    if (!retry && b.invoice_items.isEmpty()) {
        say("Brak pozycji na fakturze");
        return;
    }
    // The purchase is booked on the ledger as the server holds it now, and said
    // kept only once booked; where it stops (its text said) the sale stays on the
    // account window, held by the operation kept on the disk.
    bool booked = false;
    // The sale kept by an operation goes on from where it stopped, under its number.
    qint64 kept = retry ? b.window_sale.operation : 0;
    with_transfer([&](AccountLink& link) {
        // A settlement's purchase is paid from the credit as the server's ledger
        // holds it, what this till keeps for the account finished first.
        const bool from_credit = !retry && index == account_key::settle_keep;
        if (!link.ready())
            return;
        if (from_credit)
            finish_kept_operations_said(link);
        if (!open_for_entries(link))
            return;
        if (from_credit && !funds_check())
            return;
        // The payment at the till and the purchase are one operation, booked in
        // one change, kept under a number of its own; the account pays a
        // settlement's purchase from its balance. The sale kept by an operation is
        // booked by that operation only; another sale, however alike, is an
        // operation of its own.
        const KeptBooking r =
            book_account_operation(link,
                                   index == account_key::open_keep
                                       ? QVector<LedgerKind>{LedgerKind::payment, LedgerKind::purchase}
                                       : QVector<LedgerKind>{LedgerKind::purchase},
                                   kept);
        booked = r.done();
        say_booking(r);
    });
    if (!booked) {
        if (kept != 0)
            sale_kept(t, kept);
        return;
    }
    sale_booked(t);
    say("Faktura zachowana");
    leave_invoice();
    end_invoice();
}

void print_invoice(int index)
{
    kasa::BackofficeState& b = office();
    if ((index == account_key::open_invoice || index == account_key::settle_print) && window_sale_held())
        return;
    if (!needs_saved_record())
        return;
    if (index == account_key::office_print || index == account_key::base_print)
        b.invoice_items.clear();
    if (b.invoice_items.isEmpty() && b.purchase_items.isEmpty()) {
        say("Brak pozycji do wydruku");
        return;
    }
    // The settlement's "Drukuj" makes an invoice too: its preview is the
    // invoice's, not the takings report.
    if (index == account_key::office_print || index == account_key::base_print || index == account_key::settle_print)
        b.invoice_mode = 1;
    kasa::services().account_prints.get().print_invoice(true);
}

void add_address()
{
    kasa::BackofficeState& b = office();
    if (!needs_account() || !validate_account_record())
        return;
    int k = 0;
    while (k <= 9 && !b.account.row(k).number.isEmpty())
        ++k;
    if (k > 8) {
        say("Nie mozna więcej dodać!!");
        return;
    }
    say("Dodaj firmę, adres.");
    b.account_row = k;
    // The new row takes the customer's number, NIP and firm; its person and
    // address are typed.
    const CustomerAccountRow& first = b.account.row(0);
    CustomerAccountRow& row = b.account.row(k);
    row.number = first.number;
    row.nip = first.nip;
    row.firm = first.firm;
    row.person.clear();
    row.address.clear();
    row.email.clear();
    account_form().account_edit_mode = 1;
    choose_field(account_key::person_field);
}

// Whatever the till keeps to finish on the open account stops its deletion:
// said, with the invoice's number.
bool account_has_kept_items()
{
    const kasa::Till& t = kasa::till();
    const QVector<PendingInvoice> invoices = pending_invoices_of(t, open_ledger_account(t));
    if (!invoices.isEmpty()) {
        io::notices().message(invoice_waiting_text(t, &invoices.front()));
        return true;
    }
    if (account_has_kept_operation()) {
        say("Operacja konta czeka na zapis.");
        return true;
    }
    return false;
}

void ask_delete()
{
    kasa::BackofficeState& b = office();
    if (!needs_account() || !validate_account_record())
        return;
    if (account_has_kept_items()) {
        say("Nie można usunąć konta");
        return;
    }
    kasa::services().confirmation.get().ask(
        QStringLiteral("Czy usunąć konto nr: ") + b.account.row(0).number + QStringLiteral("\r\n")
            + QString::fromUtf8("Konto może być usunięte tylko w tym samym dniu co jego rejestracja."),
        account_question::delete_account);
}

void delete_account()
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    refresh_fields();
    const QDate today = io::today();
    // The registration stamp's day, month and year lie in rows 1, 2 and 3.
    const CustomerAccount& a = b.account;
    if (b.selected_account_number == 0 || a.row(1).registration.toInt() != today.day()
        || a.row(2).registration.toInt() != today.month() || a.row(3).registration.toInt() != today.year()) {
        say("Nie można usunąć konta");
        return;
    }
    if (account_has_kept_items()) {
        say("Nie można usunąć konta");
        return;
    }
    say("Usuwanie konta...");
    const QString nip = b.account.row(0).nip.trimmed();
    const QString ledger = nip + QStringLiteral(".knt");
    const qint32 number = b.selected_account_number;
        bool deleted = false;
    with_transfer([&](AccountLink& link) {
        // The ledger is kept first: fetched, stamped and sent to the backup folder.
        const QString local = io::resolve_path(ledger_path(t));
        QFile::remove(local);
        if (!fetch_ledger_copy(link, ledger) || !QFile::exists(local))
            return;
        if (!back_up_ledger_copy(link, ledger, io::now()))
            return;
        if (save_account(link, -number).outcome != SaveOutcome::saved || link.error_count() != 0)
            return;
        deleted = remove_account_file(link, ledger);
        if (!deleted)
            return;
        // The window without the account, over the same link.
        clear_all_fields();
        b.selected_account_number = 0;
        b.account_row = 0;
        account_form().account_edit_mode = 0;
        load_account(link, 0);
        show_account_statement(link);
    });
    if (!deleted) {
        say("Nie można usunąć konta");
        return;
    }
    say("Konto zostało usunięte");
    choose_field(account_key::number_field);
}

// Asks the refund's second question for the amount it pays out.
void ask_refund_payment(qint64 amount)
{
    office().refund_asked = amount;
    kasa::services().confirmation.get().ask(QStringLiteral("Wypłać klientowi kwotę: ") + text::grosze_text(amount)
                                                + QString::fromUtf8(" zł.\r\n")
                                                + QStringLiteral("Potwierdź operacje naciskając TAK \r\n")
                                                + QStringLiteral("lub anuluj naciskając NIE."),
                                            account_question::pay_refund);
}

// The refund of the amount asked, booked before the drawer opens: what is paid
// out is what is booked. Where the account no longer holds that much (another
// till booked on it since), nothing is booked or paid, and what it holds now is
// asked again.
void refund_booking()
{
    KeptBooking r;
    with_transfer([&](AccountLink& link) {
        // On the ledger as the server holds it now: a statement that could not be
        // read before leaves the account counted locked.
        if (link.ready() && open_for_entries(link) && refund_amount()) {
            r = book_refund(link, office().refund_asked);
            say_texts(kept_notes_texts(std::exchange(r.notes, {})));
        }
        show_account_statement(link);
    });
    if (r.done()) {
        const kasa::BackofficeState& b = office();
        order::note_drawer_cash(order::DrawerCashKind::refund, b.refund_asked,
                                b.account.row(b.account_row).firm.trimmed());
        kasa::services().printer.get().operation(fiscal::PrinterOperation::szuflada);
        return;
    }
    if (r.booking.outcome == Booking::short_of_funds && r.booking.totals.balance > 0) {
        ask_refund_payment(r.booking.totals.balance);
        return;
    }
    say_booking(r);
}

void click_field(int element)
{
    kasa::BackofficeState& b = office();
    highlight(0);
    if (b.selected_account_number != 0 && account_form().account_edit_mode == 0) {
        // The sale held by a kept operation stays with its customer.
        if ((element == 2 || element == 3) && window_sale_held())
            return;
        if (element == 2 || element == 3) {
            say(element == 2 ? "Wprowadź numer klienta" : "Wprowadź NIP");
            b.selected_account_number = 0;
            b.account_row = 0;
            clear_all_fields();
            account_form().entry_field = element - 1;
            highlight(element);
            show_no_account_statement();
            if (element == 2)
                account_form().search_box = true;
            return;
        }
        say("Edycja");
        account_form().account_edit_mode = 1;
    }
    account_form().entry_field = element - 1;
    if (account_form().entry_field == 1) {
        account_form().search_box = true;
        account_form().entry_text.clear();
    } else {
        account_form().search_box = false;
    }
    if ((account_form().account_edit_mode == 0 && account_form().entry_field > 0)
        || (account_form().account_edit_mode == 1 && account_form().entry_field > 2))
        highlight(element);
    save_check();
}

}  // namespace

// Clicking the number field of a complete record saves it.
void save_check()
{
    if (!nip_valid(current_row().nip) || account_form().entry_field != 1)
        return;
    if (account_form().account_edit_mode == 0) {
        if (validate_account_record() && office().selected_account_number == 0)
            save_new_account();
    } else {
        say("Zapisanie zmian");
        if (validate_account_record()) {
            save_changes();
            account_form().account_edit_mode = 0;
        }
    }
}

std::optional<bool> run_account_button(int index)
{
    kasa::BackofficeState& b = office();
    const bool idle = account_form().account_edit_mode == 0;
    using namespace account_key;
    switch (index) {
    case base_back:
        b.invoice_mode = 0;
        view().close();
        return false;
    case office_settings:
        view().open_settings();
        return false;
    case settle_advance:
    case base_advance:
    case office_advance:
        if (!idle)
            return true;
        if (!needs_setting() || !needs_account())
            return false;
        b.keypad_hold_flag = 0;
        view().open_advance_keypad();
        return false;
    case office_refund:
    case settle_refund:
    case base_refund:
        if (!idle)
            return true;
        ask_refund();
        return false;
    case open_add_address:
    case office_add_address:
    case base_add_address:
        if (idle)
            add_address();
        return false;
    case open_delete:
    case base_delete:
    case office_delete:
        if (idle)
            ask_delete();
        return false;
    default:
        return std::nullopt;
    }
}

std::optional<bool> run_invoice_button(int index)
{
    const bool idle = account_form().account_edit_mode == 0;
    using namespace account_key;
    switch (index) {
    case open_test:
        say("test");
        with_transfer([](AccountLink& link) { show_account_statement(link); });
        return true;
    case office_print:
    case open_invoice:
    case base_print:
        if (idle)
            print_invoice(index);
        return true;
    case settle_print:
        if (idle && !window_sale_held() && credit_covers_sale())
            print_invoice(settle_print);
        return true;
    case settle_cancel: {
        if (!idle)
            return true;
        if (leave_for_kept_sale())
            return false;
        if (sale_issued_to_account())
            return false;
        // An order still on the payment screen stays there to be paid as before
        // the card, on the document chosen for it: "Faktura" stays chosen.
        const bool paying = office().window_sale.on_payment_screen;
        const qint32 document = office().invoice_mode;
        say("Anulowanie transakcji");
        leave_invoice();
        end_invoice();
        if (paying && document == 1) {
            office().invoice_mode = document;
            office().account_operation_mode = 1;
        }
        return false;
    }
    case open_receipt:
        if (!idle)
            return true;
        if (leave_for_kept_sale())
            return false;
        io::wait_ms(165);
        kasa::services().confirmation.get().ask(
            QString::fromUtf8("Czy chcesz zrezygnować z tworzenia faktury i wydrukować tylko paragon?"),
            account_question::receipt_in_place_of_invoice);
        kasa::services().function_menu.get().registration_keys();
        return false;
    case settle_keep:
    case open_keep:
        if (!idle)
            return true;
        if (invoice_waits_for_print() || (sale_booked_since() && window_sale_held()))
            return false;
        purchase(index);
        return false;
    default:
        return std::nullopt;
    }
}

}  // namespace backoffice::account_actions

namespace backoffice {

using namespace account_actions;

void ask_kept_refund(const LedgerAccount& account)
{
    // The window, the account and its statement over one link.
    bool found = false;
    with_transfer([&](AccountLink& link) {
        kasa::services().accounts.get().show(AccountsMode::database, link);
        found = load_account(link, account.number.toInt()) && open_ledger_account(kasa::till()) == account;
        if (!found)
            return;
        refresh_fields();
        show_account_statement(link);
    });
    if (!found) {
        say("Wybierz konto");
        return;
    }
    ask_refund();
}

void ask_refund()
{
    if (!needs_setting() || !needs_account() || !refund_amount())
        return;
    kasa::services().confirmation.get().ask(
        QString::fromUtf8("Pieniądze może otrzymać tylko właściciel konta na podstawie dokumentu tożsamości. "
                          "Czy wykonać zwrot?"),
        account_question::refund);
}

void confirm_refund()
{
    if (const std::optional<qint64> amount = refund_amount())
        ask_refund_payment(*amount);
}

void pay_out_refund()
{
    refund_booking();
    refresh_fields();
}

void confirm_account_delete()
{
    delete_account();
}

void new_advance_answered(bool new_payment)
{
    if (new_payment)
        take_advance();
    else
        finish_waiting_advance();
    refresh_fields();
}

void take_typed_advance()
{
    book_advance();
    refresh_fields();
}

void give_up_invoice()
{
    kasa::Till& t = kasa::till();
    // The sale held by a kept operation or invoice is not printed on a receipt
    // as well: back to the till, where its own key finishes it.
    if (leave_for_kept_sale())
        return;
    kasa::services().function_menu.get().registration_keys();
    say("Drukowanie paragonu...");
    close_account_form();
    t.backoffice.invoice_mode = 0;
    copy_receipt_to_account(t);
    order::print_receipt(order::issue_receipt(), kasa::services().printer.get());
    kasa::services().order_view.get().show_basket();
}

void choose_field(int field)
{
    click_field(field);
    refresh_fields();
}

}  // namespace backoffice
