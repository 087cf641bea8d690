/*
 * Runs the customer accounts window: keys and buttons arrive as numbered indexes, which dispatch()
 * turns into searches, edits, bookings, prints and deletions. The form's own state sits in g_form,
 * while the record shown, its address rows and the invoice sit in the till's back-office state. A
 * typed record passes validate_account_record() before it is saved or printed, and transfers are
 * wrapped by with_transfer(), which opens and closes them around the work. When dispatch() returns
 * true, fpole_Click() redraws the fields. The office page has its own index handler,
 * fbiuro_Click(), for dates, lists and prints.
 */
#include "kasa/backoffice/account_form.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/transfer_state.h"
#include "kasa/backoffice/account_procedures.h"
#include "kasa/backoffice/account_transfer.h"
#include "kasa/backoffice/customer_file.h"
#include "kasa/backoffice/invoice_file.h"
#include "kasa/backoffice/invoice_lines.h"
#include "kasa/order/sale_records.h"
#include "kasa/backoffice/ledger.h"
#include "kasa/screen/letter_keys.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFile>
#include <cmath>

namespace backoffice {

namespace {

// The one form of the program. account_form() hands out this same object, so holders of that
// reference also see a reset.
AccountForm g_form;

kasa::BackofficeState& office()
{
    return kasa::till().backoffice;
}

void say(const char* utf8)
{
    io::notices().message(QString::fromUtf8(utf8));
}

AccountsWindow& view()
{
    return kasa::services().accounts.get();
}

// The record fields a typed text may not hold (they close the fields of
// konta.dat), and the lengths the reader keeps of firm, person, address, e-mail.
const QString record_marks = QStringLiteral("~*<>#");
// Indexed by entry_field - 3, as the four text entries are numbered 3 to 6.
constexpr int field_limit[] = {45, 45, 60, 60};

// Gives the live cell of the address row shown now, so a write changes the record at once. A
// reference already taken does not follow a later change of account_row.
QString& field(int k)
{
    kasa::BackofficeState& b = office();
    return b.account_field.at(k, b.account_row);
}

// Ten characters that parse to a number above zero, so ten zeros fail. The value needs 64 bits,
// since 9999999999 does not fit into 32.
bool nip_valid(const QString& nip)
{
    bool ok = false;
    const qint64 value = nip.toLongLong(&ok);
    return nip.size() == 10 && ok && value > 0;
}

bool is_digit(const QString& c)
{
    return c.size() == 1 && c.at(0) >= QLatin1Char('0') && c.at(0) <= QLatin1Char('9');
}

// Empties all ten address rows, and with them the cells (6, 1) to (6, 3) that delete_account()
// compares with today's date.
void clear_all_fields()
{
    kasa::BackofficeState& b = office();
    for (int slot = 0; slot <= 9; ++slot) {
        for (int k = 0; k <= 7; ++k) {
            b.account_field.at(k, slot).clear();
            b.account_address.at(k, slot).clear();
        }
    }
}

// Like needs_account() and has_credit(), tells the operator why it refuses, so that the caller
// only has to return.
bool needs_setting()
{
    if (kasa::till().startup.advances_promotions != 0)
        return true;
    say("Funkcja nieaktywna");
    return false;
}

bool needs_account()
{
    if (office().selected_account_number != 0)
        return true;
    say("Wybierz konto");
    return false;
}

// The NIP in groups of 3, 3, 2 and 2 digits joined by "-".
QString nip_caption(const QString& nip)
{
    // The dotted pattern shows only while the NIP is the entry being typed.
    if (nip.isEmpty())
        return g_form.entry_field == 2 ? QStringLiteral("...-...-..-..") : QString();
    QString out;
    int pos = 0;
    // A partly typed number is grouped as far as it goes: 12345 becomes 123-45, and 1234567890
    // becomes 123-456-78-90.
    for (const int len : {3, 3, 2, 2}) {
        if (pos >= nip.size())
            break;
        if (!out.isEmpty())
            out += QLatin1Char('-');
        out += nip.mid(pos, len);
        pos += len;
    }
    if (pos < nip.size())
        out += nip.mid(pos);
    return out;
}

// Redraws the data fields from the record of the current slot.
void refresh_fields()
{
    kasa::BackofficeState& b = office();
    const bool open = b.selected_account_number != 0;
    // Caption 0 doubles as the save key. Without an account it reads Zapisz once the NIP is valid;
    // with one it reads Zapisz during an edit and the account number otherwise. A click on it
    // arrives as element 2 and ends in save_check().
    if (!open)
        g_form.field_caption[0] = nip_valid(field(1)) ? QStringLiteral("Zapisz") : field(0);
    else
        g_form.field_caption[0] = g_form.account_edit_mode == 1 ? QStringLiteral("Zapisz")
                                                                : QString::number(b.selected_account_number);
    g_form.field_caption[1] = nip_caption(field(1));
    for (int k = 2; k <= 5; ++k)
        g_form.field_caption[k] = field(k);
    // Only the caption gets this hint. The record stays empty, so validation still finds the
    // address missing.
    if (field(4).isEmpty() && g_form.entry_field == 5)
        g_form.field_caption[4] = QStringLiteral("ul.");
    g_form.address_name = QStringLiteral("Adres ");
    view().redraw_fields();
}

// Only stores the element, 0 for none; it takes a redraw to show it.
void highlight(int element)
{
    g_form.highlighted = element;
}

// Opens, runs and closes the account transfer around a piece of work.
template <typename Work>
void with_transfer(Work work)
{
    // A return inside the work leaves only the lambda, so the close below still runs.
    account_transfer(QString(), QStringLiteral("open"));
    work();
    account_transfer(QString(), QStringLiteral("close"));
}

void save_new_account()
{
    kasa::BackofficeState& b = office();
    say("Zapis nowego konta");
    // The number comes from the copy of konta.dat fetched with the last account
    // read (a firm without accounts has none, and a failed fetch would stop the
    // writes that follow). Without the server (the connection has said so) the
    // customer stays unsaved: a database and ledger kept only here would be lost
    // with the next fetch, and the next touch tries, and says, again.
    with_transfer([&] {
        if (b.account_link_ok != 1)
            return;
        const qint32 number = first_free_account_number();
        // The number and field 0 are set before the save and both taken back when it fails,
        // because needs_saved_record() reads a nonzero selected number as a saved account.
        b.selected_account_number = number;
        field(0) = QString::number(number);
        if (save_account(number).outcome != SaveOutcome::saved) {
            b.selected_account_number = 0;
            field(0).clear();
            return;
        }
        // The registration entry is written only for a stored record; the account is then loaded
        // again under its new number.
        write_ledger_entry(QStringLiteral("rejestracja"));
        load_account(number);
        show_account_statement();
    });
}

void save_changes()
{
    kasa::BackofficeState& b = office();
    const qint32 number = b.selected_account_number;
    // Puts the account's number into the row being edited, whichever address row that is.
    field(0) = QString::number(number);
    with_transfer([&] {
        save_account(number);
        load_account(number);
        show_account_statement();
    });
}

// Clicking the number field of a complete record saves it.
void save_check()
{
    // This test has to come first, because validate_account_record() sets entry_field to 0. Entry
    // 1 is reached by a click on the number field or by Enter after the last field.
    if (!nip_valid(field(1)) || g_form.entry_field != 1)
        return;
    if (g_form.account_edit_mode == 0) {
        if (validate_account_record() && office().selected_account_number == 0)
            save_new_account();
    } else {
        say("Zapisanie zmian");
        // A refused record leaves the edit mode on, so the operator can correct it and save again.
        if (validate_account_record()) {
            save_changes();
            g_form.account_edit_mode = 0;
        }
    }
}

// Needs a valid record, then a saved account.
bool needs_saved_record()
{
    if (!validate_account_record())
        return false;
    if (office().selected_account_number == 0)
        save_new_account();
    // The number is read again because save_new_account() returns nothing and leaves 0 when the
    // customer was not stored.
    return office().selected_account_number != 0;
}

void no_such_account()
{
    kasa::BackofficeState& b = office();
    say("Nie ma takiego konta.");
    b.selected_account_number = 0;
    b.account_row = 0;
    g_form.account_edit_mode = 0;
    show_account_statement();
}

void search_by_number()
{
    kasa::BackofficeState& b = office();
    g_form.entry_field = 0;
    // An empty entry converts to 0, which loads nothing and ends as an unknown account.
    b.selected_account_number = qint32(std::lround(g_form.entry_text.toDouble()));
    g_form.entry_text.clear();
    view().search_key_down(true);
    with_transfer([&] {
        const qint32 wanted = b.selected_account_number;
        if (wanted > 0)
            load_account(wanted);
        else
            clear_all_fields();
        // An account is missing when its first row has no NIP or the number is above the highest
        // in use. Both ways set the selection back to 0, which the test after the transfer relies
        // on.
        if (b.account_field(1, 0).isEmpty())
            no_such_account();
        else if (highest_account_number() < wanted)
            no_such_account();
        else
            show_account_statement();
    });
    view().search_key_down(false);
    if (b.selected_account_number == 0) {
        say("Wprowadź Numer klienta");
        fpole_Click(2);
    }
}

// Looks through the local copy of konta.dat for the typed NIP and opens the first account that has
// it. Without the file or a match it returns silently, and the NIP stays in the record for a new
// customer.
void search_by_nip()
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    bool ok = false;
    const QByteArray bytes = io::read_file(io::resolve_path(accounts_folder(t) + QStringLiteral("konta.dat")), &ok);
    if (!ok)
        return;
    const QString nip = field(1);
    for (const CustomerAccount& a : read_customer_file(bytes)) {
        if (a.nip.trimmed() != nip)
            continue;
        say("Szukanie w bazie...");
        b.selected_account_number = a.number;
        with_transfer([&] {
            load_account(a.number);
            show_account_statement();
        });
        return;
    }
}

// A character typed into the current entry field.
void type_character(const QString& c)
{
    // dispatch() passes an empty text for a key that has no caption.
    if (c.isEmpty())
        return;
    // The account number gathers in entry_text, apart from the record, while the other entries
    // write straight into the current row. Entry 0 means that nothing is being typed, and the
    // character is dropped.
    switch (g_form.entry_field) {
    case 1:
        if (is_digit(c))
            g_form.entry_text += c;
        else
            say("Numer - TYLKO CYFRY !!!");
        return;
    case 2:
        if (!is_digit(c)) {
            say("NIP - TYLKO CYFRY !!!");
            return;
        }
        if (field(1).size() < 10)
            field(1) += c;
        // Tested apart from the append, so a digit after the tenth adds nothing but runs the
        // search again. The redraw comes first, so that the full NIP is handed to the view before
        // the search starts.
        if (field(1).size() == 10) {
            refresh_fields();
            search_by_nip();
        }
        return;
    case 3:
    case 4:
    case 5:
    case 6: {
        QString clean = c;
        // literki_key() can deliver marks such as < and *. They are taken out before they reach
        // the record, and a text made only of them changes nothing.
        for (const QChar m : record_marks)
            clean.remove(m);
        if (clean.isEmpty())
            return;
        QString& f = field(g_form.entry_field - 1);
        // A text that would pass the limit is refused whole, not cut: a firm name stops at 45
        // characters, an address at 60.
        if (f.size() + clean.size() > field_limit[g_form.entry_field - 3]) {
            say("Przekroczono limit znaków");
            return;
        }
        f += clean;
        return;
    }
    default:
        return;
    }
}

// Elements 2 to 7 stand for entries 1 to 6: account number, NIP, firm, person, address and e-mail.
// With an account open and no edit under way, the first two start a new search and the others
// start an edit. Otherwise the click moves the entry and may save.
void click_field(int element)
{
    kasa::BackofficeState& b = office();
    highlight(0);
    if (b.selected_account_number != 0 && g_form.account_edit_mode == 0) {
        if (element == 2 || element == 3) {
            say(element == 2 ? "Wprowadź numer klienta" : "Wprowadź NIP");
            // The old record has to go first, or the digits of a new NIP would be refused by the
            // full field of the old one.
            b.selected_account_number = 0;
            b.account_row = 0;
            clear_all_fields();
            g_form.entry_field = element - 1;
            highlight(element);
            show_account_statement();
            if (element == 2)
                g_form.search_box = true;
            return;
        }
        say("Edycja");
        g_form.account_edit_mode = 1;
    }
    g_form.entry_field = element - 1;
    if (g_form.entry_field == 1) {
        g_form.search_box = true;
        g_form.entry_text.clear();
    } else {
        g_form.search_box = false;
    }
    // During an edit the number and the NIP are not highlighted; a click on element 2 then means
    // save, which the call below carries out.
    if ((g_form.account_edit_mode == 0 && g_form.entry_field > 0)
        || (g_form.account_edit_mode == 1 && g_form.entry_field > 2))
        highlight(element);
    save_check();
}

void next_field()
{
    // Enter in the number entry searches instead of moving on. After the e-mail entry the count
    // wraps to 1, the value save_check() demands, so Enter on the last field saves a valid record.
    if (g_form.entry_field == 1) {
        search_by_number();
        return;
    }
    ++g_form.entry_field;
    if (g_form.entry_field > 6) {
        g_form.entry_field = 1;
        highlight(0);
        save_check();
    } else {
        highlight(g_form.entry_field + 1);
    }
}

// Cuts from the same place that type_character() writes to; with entry 0 neither branch applies.
void backspace()
{
    if (g_form.entry_field == 1)
        g_form.entry_text.chop(1);
    else if (g_form.entry_field >= 2)
        field(g_form.entry_field - 1).chop(1);
}

void relabel(const QString& layout)
{
    g_form.layout = layout;
    view().relabel_keys();
}

void switch_size()
{
    // The toggle becomes 0 or 2, and the hint adds 0 or 1. Sums up to 1 give duze and higher ones
    // speca: switching on in the firm entry makes 2 + 1 = 3, so speca shows.
    g_form.size_toggle = g_form.size_toggle == 0 ? 2 : 0;
    if (g_form.entry_field == 3)
        g_form.size_hint = 1;
    else if (g_form.entry_field >= 4 && g_form.entry_field <= 6)
        g_form.size_hint = 0;
    relabel(g_form.size_toggle + g_form.size_hint <= 1 ? QStringLiteral("duze") : QStringLiteral("speca"));
}

void back_to_large_keys()
{
    // Follows a character from the on-screen keys. A toggle of 2 drops to 0, the sum is then at
    // most 1 and duze returns, so the speca chosen by switch_size() lasts for one character.
    if (g_form.size_toggle == 2)
        g_form.size_toggle = 0;
    else if (g_form.size_hint == 0)
        g_form.size_hint = 1;
    relabel(g_form.size_toggle + g_form.size_hint <= 1 ? QStringLiteral("duze") : QStringLiteral("speca"));
}

QString money(qint64 grosze)
{
    return text::picture(double(grosze) / 100.0, QStringLiteral("0.00"));
}

// The account pays when its balance covers the invoice; else action 17 reports
// what is missing.
bool funds_check()
{
    const kasa::BackofficeState& b = office();
    const qint64 balance = b.ledger_total[total::balance];
    // The balance is in grosze, the invoice total in thousandths of a grosz. A balance of 10000
    // counts as 10000000; against a total of 12300000 it falls short, and the missing amount is
    // 123.00 - 100.00 = 23.00.
    if (balance * 1000 >= b.invoice_total)
        return true;
    const double missing = double(b.invoice_total) / 100000.0 - double(balance) / 100.0;
    kasa::services().confirmation.get().ask(
        QString::fromUtf8("Brak wystarczających środków aby zakonczyć transakcje.\r\n") + QStringLiteral("Brakujaca kwota: ")
            + text::picture(missing, QStringLiteral("0.00")) + QStringLiteral("\r\n")
            + QStringLiteral(" Wpłata lub anulowanie transakcji"),
        17);
    return false;
}

bool has_credit()
{
    if (office().ledger_total[total::balance] > 0)
        return true;
    say("Brak nadpłaty na koncie");
    return false;
}

void leave_invoice()
{
    kasa::BackofficeState& b = office();
    // Closing this way also zeroes selected_account_number, while the record in account_field
    // stays.
    show_account_form(QStringLiteral("close"));
    b.invoice_mode = 0;
    kasa::services().function_menu.get().registration_keys();
}

void end_invoice()
{
    kasa::BackofficeState& b = office();
    kasa::services().order_view.get().show_basket();
    // Both lists and the total are emptied, so that print_invoice() finds nothing left over from
    // this sale.
    b.invoice_items.clear();
    b.purchase_items.clear();
    b.invoice_total = 0;
}

void purchase(int index)
{
    kasa::BackofficeState& b = office();
    // Index 73 draws on the existing balance and needs the funds. Index 66 books a payment of its
    // own first, so it skips this check.
    if (index == 73 && !funds_check())
        return;
    // A customer typed and not saved yet is saved first, so that the purchase
    // has a ledger to go to.
    if (!needs_saved_record())
        return;
    // Any text other than 0, an empty one included, stops the purchase. print_invoice() does not
    // test this flag.
    if (b.account_lock_flag != QLatin1String("0")) {
        say("Blokada konta");
        say("Tylko WYDRUK ");
        return;
    }
    say("Faktura zachowana");
    leave_invoice();
    // The payment is entered before the purchase it covers. The invoice rows and the total are
    // still filled at this point; end_invoice() empties them afterwards.
    with_transfer([&] {
        if (index == 66)
            write_ledger_entry(QStringLiteral("wplata"));
        write_ledger_entry(QStringLiteral("zakup"));
    });
    end_invoice();
}

void print_invoice(int index)
{
    kasa::BackofficeState& b = office();
    if (!needs_saved_record())
        return;
    // For 101 and 82 the invoice rows go before the test, so only purchase_items can supply
    // something to print. Index 65 keeps both lists.
    if (index == 101 || index == 82)
        b.invoice_items.clear();
    if (b.invoice_items.isEmpty() && b.purchase_items.isEmpty()) {
        say("Brak pozycji do wydruku");
        return;
    }
    if (index == 101 || index == 82)
        b.invoice_mode = 1;
    kasa::services().account_prints.get().print_invoice(true);
}

void add_address()
{
    kasa::BackofficeState& b = office();
    if (!needs_account() || !validate_account_record())
        return;
    int k = 0;
    // Finds the first row without a number. Row 8 is the last one that can be filled, so 9 is
    // refused, as is 10 when no row is free.
    while (k <= 9 && !b.account_field(0, k).isEmpty())
        ++k;
    if (k > 8) {
        say("Nie mozna więcej dodać!!");
        return;
    }
    say("Dodaj firmę, adres.");
    b.account_row = k;
    // The new row shares number, NIP and firm with row 0; person, address and e-mail start empty.
    for (int f = 0; f <= 2; ++f)
        b.account_field.at(f, k) = b.account_field(f, 0);
    for (int f = 3; f <= 5; ++f)
        b.account_field.at(f, k).clear();
    // With the edit mode already on, click_field() skips its own announcement and opens element 5,
    // the person.
    g_form.account_edit_mode = 1;
    fpole_Click(5);
}

void ask_delete()
{
    kasa::BackofficeState& b = office();
    if (!needs_account() || !validate_account_record())
        return;
    // Nothing is removed here: the question goes out under code 12, and delete_account() runs from
    // index 999.
    kasa::services().confirmation.get().ask(
        QStringLiteral("Czy usunąć konto nr: ") + b.account_field(0, 0) + QStringLiteral("\r\n")
            + QString::fromUtf8("Konto może być usunięte tylko w tym samym dniu co jego rejestracja."),
        12);
}

QString n(int v)
{
    return QString::number(v);
}

void delete_account()
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    refresh_fields();
    const QDate today = io::today();
    // The three cells are compared with today's day, month and year, so an account can go only on
    // the day it was registered. An empty cell reads as 0 and therefore refuses.
    if (b.selected_account_number == 0 || b.account_field(6, 1).toInt() != today.day()
        || b.account_field(6, 2).toInt() != today.month() || b.account_field(6, 3).toInt() != today.year()) {
        say("Nie można usunąć konta");
        return;
    }
    say("Usuwanie konta...");
    const QString nip = b.account_field(1, 0).trimmed();
    const QString ledger = nip + QStringLiteral(".knt");
    const qint32 number = b.selected_account_number;
    // A reference, so each test below sees the count as the latest transfer left it.
    qint32& errors = transfer::state().ftp_error_count;
    bool deleted = false;
    with_transfer([&] {
        // The ledger is kept first: fetched, stamped and sent to the backup folder.
        const QString local = io::resolve_path(ledger_path(t));
        // Any older local ledger goes first, so that a file found after the fetch comes from that
        // fetch.
        QFile::remove(local);
        account_transfer(ledger, QStringLiteral("rdx"));
        if (errors != 0 || !QFile::exists(local))
            return;
        const QDateTime m = io::now();
        const QString kept = ledger + QLatin1Char('-') + n(m.date().day()) + QLatin1Char('-') + n(m.date().month())
                             + QLatin1Char('-') + n(m.date().year()) + QLatin1Char('-') + n(m.time().hour())
                             + QLatin1Char('-') + n(m.time().minute()) + QLatin1Char('-') + n(m.time().second())
                             + QStringLiteral(".bak");
        const QString kept_path = io::resolve_path(accounts_folder(t) + kept);
        // QFile::rename() does not replace an existing file, so a leftover of the same name has to
        // go.
        QFile::remove(kept_path);
        if (!QFile::rename(local, kept_path))
            return;
        account_transfer(kept, QStringLiteral("wrbackup"));
        if (errors != 0)
            return;
        // The order matters: the ledger is deleted only after its backup was sent and the record
        // change, requested with the negated number, was accepted. A failure before that leaves
        // the ledger undeleted.
        if (save_account(-number).outcome != SaveOutcome::saved || errors != 0)
            return;
        account_transfer(ledger, QStringLiteral("del"));
        deleted = errors == 0;
    });
    // Covers an early return from any step of the work above; the form then stays on the account.
    if (!deleted) {
        say("Nie można usunąć konta");
        return;
    }
    clear_all_fields();
    b.selected_account_number = 0;
    b.account_row = 0;
    g_form.account_edit_mode = 0;
    load_account(0);
    show_account_statement();
    say("Konto zostało usunięte");
    fpole_Click(2);
}

void refund_booking()
{
    if (!has_credit())
        return;
    bool booked = false;
    with_transfer([&] {
        booked = write_ledger_entry(QStringLiteral("zwrot"));
        show_account_statement();
    });
    // The drawer operation follows the closed transfer, and only for a refund that was really
    // written.
    if (booked)
        kasa::services().printer.get().operation(QStringLiteral("szuflada"));
}

// Runs one index; false when the dispatch stops before the field refresh.
bool dispatch(int index)
{
    kasa::BackofficeState& b = office();
    // During an edit, the keys that start a booking, a print, a new address or a deletion are
    // passed over, so that they do not act on a half-changed record.
    const bool idle = g_form.account_edit_mode == 0;
    switch (index) {
    case -1:
        load_account(b.selected_account_number);
        return true;
    case 90:
        return false;
    case 87:
        b.invoice_mode = 0;
        view().close();
        return false;
    case 106:
        view().open_settings();
        return false;
    case 74:
    case 83:
    case 102:
        if (!idle)
            return true;
        if (!needs_setting() || !needs_account())
            return false;
        b.keypad_hold_flag = 0;
        view().open_advance_keypad();
        return false;
    case 97:
        book_advance();
        return true;
    // A refund takes three indexes: this one asks under code 14, 998 asks again with the amount
    // under code 15, and 997 books it. The credit is tested here and once more at the booking.
    case 103:
    case 75:
    case 84:
        if (!idle)
            return true;
        if (!needs_setting() || !needs_account() || !has_credit())
            return false;
        kasa::services().confirmation.get().ask(
            QString::fromUtf8("Pieniądze może otrzymać tylko właściciel konta na podstawie dokumentu tożsamości. "
                              "Czy wykonać zwrot?"),
            14);
        return false;
    case 998:
        kasa::services().confirmation.get().ask(QStringLiteral("Wypłać klientowi kwotę: ")
                                                    + money(b.ledger_total[total::balance]) + QString::fromUtf8(" zł.\r\n")
                                                    + QStringLiteral("Potwierdź operacje naciskając TAK \r\n")
                                                    + QStringLiteral("lub anuluj naciskając NIE."),
                                                15);
        return false;
    case 997:
        refund_booking();
        return true;
    case 69:
        say("test");
        show_account_statement();
        return true;
    case 67:
    case 104:
    case 85:
        if (idle)
            add_address();
        return false;
    case 68:
    case 86:
    case 105:
        if (idle)
            ask_delete();
        return false;
    case 999:
        delete_account();
        return false;
    case 101:
    case 65:
    case 82:
        if (idle)
            print_invoice(index);
        return true;
    // The same print as index 65, but only when the balance covers the invoice.
    case 72:
        if (idle && funds_check())
            print_invoice(65);
        return true;
    // Drops the invoice without calling write_ledger_entry(): the window closes, then the rows and
    // the total are cleared.
    case 77:
        if (!idle)
            return true;
        say("Anulowanie transakcji");
        leave_invoice();
        end_invoice();
        return false;
    case 70:
        if (!idle)
            return true;
        io::wait_ms(165);
        kasa::services().confirmation.get().ask(
            QString::fromUtf8("Czy chcesz zrezygnować z tworzenia faktury i wydrukować tylko paragon?"), 13);
        kasa::services().function_menu.get().registration_keys();
        return false;
    case 73:
    case 66:
        if (!idle)
            return true;
        purchase(index);
        return false;
    case 42:
        switch_size();
        return true;
    // Leaves an edit without saving: back to the first address row, no highlight, and the account
    // is loaded again.
    case 92:
        b.account_row = 0;
        g_form.account_edit_mode = 0;
        highlight(0);
        load_account(b.selected_account_number);
        return true;
    case 50:
        // The number and the NIP take digits only, so a space is passed on for the text entries
        // alone.
        if (g_form.entry_field >= 3)
            type_character(QStringLiteral(" "));
        return true;
    case 20:
        backspace();
        return true;
    case 1000:
        next_field();
        return true;
    case 99:
        type_character(g_form.typed_key_text);
        return true;
    case 56:
        // Moves on only to a row that has a NIP. The test against 9 comes first and keeps
        // account_row + 1 within the ten rows.
        if (b.selected_account_number != 0 && b.account_row < 9 && !b.account_field(1, b.account_row + 1).isEmpty())
            ++b.account_row;
        return true;
    case 55:
        if (b.selected_account_number != 0)
            b.account_row = qBound(0, b.account_row - 1, 9);
        return true;
    case 91:
        if (g_form.entry_field == 1)
            search_by_number();
        else if (b.selected_account_number == 0)
            say("Wprowadź Numer klienta");
        return true;
    default:
        break;
    }
    if (index >= 2 && index <= 7) {
        click_field(index);
        return true;
    }
    // Index 10 is the first caption of the current layout. Indexes 20, 42 and 50 lie in this range
    // too, but the switch above has already taken them for erasing, key size and space.
    if (index >= 10 && index <= 53) {
        const QStringList keys = screen::letter_key_captions(g_form.layout);
        const int k = index - 10;
        if (k < keys.size() && keys[k] == screen::enter_caption) {
            next_field();
            return true;
        }
        // An index past the captions gives an empty text, which type_character() ignores.
        type_character(k < keys.size() ? keys[k] : QString());
        back_to_large_keys();
        return true;
    }
    return true;
}

}  // namespace

AccountForm& account_form()
{
    return g_form;
}

void reset_account_form()
{
    g_form = AccountForm{};
}

// A layout word only relabels the keys. Any other word, even an unknown one, first drops the
// selected account and the operation mode; close then closes the window, while open, baza, rozlicz
// and biuro show it in modes 1 to 4.
void show_account_form(const QString& word)
{
    static const QStringList layouts = {QStringLiteral("duze"), QStringLiteral("male"), QStringLiteral("speca"),
                                        QStringLiteral("specb")};
    if (layouts.contains(word)) {
        relabel(word);
        return;
    }
    kasa::BackofficeState& b = office();
    b.selected_account_number = 0;
    b.account_operation_mode = 0;
    if (word == QLatin1String("close")) {
        view().close();
        return;
    }
    static const std::pair<const char*, AccountsMode> modes[] = {
        {"open", AccountsMode::open}, {"baza", AccountsMode::database},
        {"rozlicz", AccountsMode::settle}, {"biuro", AccountsMode::office}};
    static const int numbers[] = {1, 2, 3, 4};
    for (int k = 0; k < 4; ++k) {
        if (word == QLatin1String(modes[k].first)) {
            b.account_operation_mode = numbers[k];
            view().show(modes[k].second);
            return;
        }
    }
}

void start_account_form()
{
    kasa::BackofficeState& b = office();
    // Only the two key size values survive the reset; entries, captions and the edit mode start
    // afresh.
    const AccountForm keep = g_form;
    reset_account_form();
    g_form.size_toggle = keep.size_toggle;
    g_form.size_hint = keep.size_hint;
    clear_all_fields();
    b.selected_account_number = 0;
    b.account_row = 0;
    with_transfer([] {
        // Fetched at the start because search_by_nip() reads the local copy of this file.
        account_transfer(QStringLiteral("konta.dat"), QStringLiteral("rd"));
        load_account(0);
        show_account_statement();
    });
    fpole_Click(3);
}

// The way in for touches and typed keys. It is also entered again from inside dispatch(), as
// search_by_number() does, so the form's state must be complete before such a call.
void fpole_Click(int index)
{
    if (dispatch(index))
        refresh_fields();
}

void give_up_invoice()
{
    kasa::Till& t = kasa::till();
    kasa::services().function_menu.get().registration_keys();
    say("Drukowanie paragonu...");
    show_account_form(QStringLiteral("close"));
    t.backoffice.invoice_mode = 0;
    // The receipt is copied to the account before issue_receipt() runs, and the basket is shown
    // last. This path makes no check of funds or of the customer's record.
    copy_receipt_to_account(t);
    order::print_receipt(order::issue_receipt(), kasa::services().printer.get());
    kasa::services().order_view.get().show_basket();
}

// Checks the current address row and reports each failed check, not just the first. A firm or a
// person is enough for the name. It also ends the entry: highlight and entry_field go to 0 even
// when the record passes.
bool validate_account_record()
{
    io::wait_ms(275);
    highlight(0);
    g_form.entry_field = 0;
    const bool nip_ok = nip_valid(field(1));
    const bool name_ok = !(field(2).isEmpty() && field(3).isEmpty());
    const bool address_ok = field(4).size() >= 5;
    if (!nip_ok)
        say("Nieprawidłowy NIP");
    if (!name_ok)
        say("Brak nazwy firmy");
    if (!address_ok)
        say("Brak adresu firmy");
    // In the order NIP, firm, person, address. Firm and person are marked together, since filling
    // either one is enough.
    g_form.marker = {!nip_ok, !name_ok, !name_ok, !address_ok};
    const bool ok = nip_ok && name_ok && address_ok;
    if (!ok)
        g_form.search_box = false;
    view().redraw_fields();
    return ok;
}

// Turns a Windows virtual key code into an index for fpole_Click(): 20 erases, 1000 is Enter and
// 99 carries a character. An empty result means that the key is ignored.
TypedKey literki_key(int code, int shift)
{
    if (code == 8 || code == 46)
        return {20, {}};
    if (code == 13)
        return {1000, {}};
    // Without this test the navigation keys would reach the fallback below and type a character:
    // the left arrow, 37, would give %.
    if ((code >= 33 && code <= 40) || code == 12 || code == 45)
        return {};
    QString c;
    if (shift == 6) {
        static const std::pair<int, const char*> pl[] = {{'E', "Ę"}, {'O', "Ó"}, {'A', "Ą"}, {'S', "Ś"}, {'L', "Ł"},
                                                         {'Z', "Ż"}, {'X', "Ź"}, {'C', "Ć"}, {'N', "Ń"}};
        for (const auto& [key, text] : pl)
            if (code == key)
                c = QString::fromUtf8(text);
    } else if (shift == 1) {
        // The digit is the position in the text: 0 gives ), 2 gives @.
        static const char digits[] = ")!@#$%^&*(";
        if (code >= '0' && code <= '9')
            c = QLatin1Char(digits[code - '0']);
        static const std::pair<int, const char*> marks[] = {{222, "\""}, {191, "?"}, {188, "<"}, {190, ">"},
                                                            {189, "_"},  {187, "+"}, {186, ":"}, {220, "`"}};
        for (const auto& [key, text] : marks)
            if (code == key)
                c = QLatin1String(text);
    } else {
        static const std::pair<int, const char*> marks[] = {{220, "\\"}, {186, ";"}, {188, ","}, {190, "."},
                                                            {110, "."},  {191, "/"}, {189, "-"}, {187, "="},
                                                            {111, "/"},  {106, "*"}, {109, "-"}, {107, "+"}};
        for (const auto& [key, text] : marks)
            if (code == key)
                c = QLatin1String(text);
        // Digits of the number pad: 101 gives 5.
        if (code >= 96 && code <= 105)
            c = QString::number(code - 96);
    }
    // Used when no table matched. Letter codes equal their capitals, so 65 gives A with or without
    // shift, and shift 6 on a letter without an entry in its table gives the plain capital.
    if (c.isEmpty() && code >= 32 && code <= 90)
        c = QChar(code);
    if (c.isEmpty())
        return {};
    return {99, c};
}

void literki_KeyDown(int key_code, int shift)
{
    const TypedKey key = literki_key(key_code, shift);
    if (key.index == 0)
        return;
    // Stored before the click, because index 99 takes its character from there.
    if (key.index == 99)
        g_form.typed_key_text = key.text;
    fpole_Click(key.index);
}

QDate office_step(const QDate& date, int days, int months, int years)
{
    // Counts from 1 January and adds months before days, so surplus days run on into the next
    // month instead of being cut. 31 January plus one month is 1 February plus 30 days: 3 March in
    // a common year.
    return QDate(date.year() + years, 1, 1).addMonths(date.month() - 1 + months).addDays(date.day() - 1 + days);
}

namespace {

QDate office_date()
{
    const kasa::BackofficeState& b = office();
    // The day is added to the first of the month, so day 31 in a month of 30 days gives the first
    // of the next.
    return QDate(b.office_year, b.office_month, 1).addDays(b.office_day - 1);
}

void set_office_date(const QDate& d)
{
    kasa::BackofficeState& b = office();
    b.office_day = d.day();
    b.office_month = d.month();
    b.office_year = d.year();
}

}  // namespace

QString office_day_caption()
{
    return text::picture(office().office_day, QStringLiteral("00"));
}

QString office_month_caption()
{
    static const char* const names[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                                        "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    const int m = office().office_month;
    // A month outside 1 to 12 gives an empty caption instead of an access outside the names.
    return m >= 1 && m <= 12 ? QString::fromUtf8(names[m - 1]) : QString();
}

QString office_year_caption()
{
    return QStringLiteral("Rok ") + text::picture(office().office_year, QStringLiteral("0000"));
}

void fbiuro_Click(int index)
{
    kasa::BackofficeState& b = office();
    // A choice outside the list, such as the -1 set after each fetch, gives an empty text, which
    // the prints below test for.
    const QString chosen = g_form.office_list.value(g_form.office_choice);
    switch (index) {
    case 32:
        set_office_date(io::today());
        b.office_period_kind = 0;
        break;
    case 22:
    case 23:
        set_office_date(office_step(office_date(), index == 22 ? -1 : 1, 0, 0));
        break;
    case 26:
    case 27:
        set_office_date(office_step(office_date(), 0, index == 26 ? -1 : 1, 0));
        break;
    case 30:
    case 31:
        set_office_date(office_step(office_date(), 0, 0, index == 30 ? -1 : 1));
        break;
    case 20:
    case 24:
    case 28:
        // Indexes 20, 24 and 28 give the period kinds 0, 1 and 2.
        b.office_period_kind = (index - 20) / 4;
        break;
    case 11:
        g_form.office_list = download_settlements();
        // The kind goes with the list, 0 for settlements and 1 for invoices, and decides what 36
        // and 37 print. The choice is dropped because it pointed into the previous list.
        g_form.office_list_kind = 0;
        g_form.office_choice = -1;
        break;
    case 12:
        g_form.office_list = download_invoices();
        g_form.office_list_kind = 1;
        g_form.office_choice = -1;
        break;
    case 36:
    case 37:
        if (g_form.office_list_kind == 0) {
            if (chosen.isEmpty()) {
                say("Wybierz pozycje");
                break;
            }
            kasa::services().account_prints.get().print_settlement(QStringLiteral("Rozliczenia/") + chosen,
                                                                   index == 36);
        } else {
            // A stored invoice: "Pokaż" previews it, "Drukuj" prints a copy with
            // its own number and dates.
            if (chosen.isEmpty()) {
                say("Wybierz pozycje");
                break;
            }
            b.invoice_mode = 1;
            // Printing follows only when the chosen file could be read.
            if (read_invoice_file(chosen))
                kasa::services().account_prints.get().print_invoice(index == 36);
        }
        break;
    default:
        break;
    }
    view().redraw_fields();
}

}  // namespace backoffice
