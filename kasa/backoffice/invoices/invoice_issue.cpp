#include "kasa/backoffice/invoices/invoice_issue.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/accounts/account_procedures.h"
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "kasa/backoffice/accounts/ledger.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace backoffice {

namespace {

QString date_text(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The template key colours in key order; past the tenth they repeat.
struct Rgb {
    int r, g, b;
};
constexpr Rgb key_colours[] = {{255, 255, 150}, {150, 255, 255}, {150, 200, 255}, {150, 255, 150}, {200, 150, 255},
                               {150, 255, 220}, {220, 200, 150}, {250, 100, 180}, {120, 255, 180}, {200, 200, 200}};

void say(const char* utf8)
{
    io::notices().message(QString::fromUtf8(utf8));
}

AccountPrints& prints()
{
    return kasa::services().account_prints.get();
}

// An invoice read in office mode printed again: its own number and dates, and
// nothing stored.
void reprint_invoice()
{
    const kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.invoice_items.isEmpty() && b.purchase_items.isEmpty()) {
        say("Brak pozycji na fakturze");
        return;
    }
    prints().print_invoice(false);
    prints().print_invoice(false);
    prints().close_preview();
}

// "FA 015/2026", as the invoice of this number text (" 015/2026") prints it.
QString printed_number(const kasa::Till& t, const QString& number_text)
{
    return invoice_prefix(t.backoffice.invoice_header(0), t.startup.till_name) + number_text;
}

// Said while an invoice whose number is taken waits to be finished by the next
// "WYDRUK".
void say_waiting(const kasa::Till& t, const QString& number_text)
{
    io::notices().message(QStringLiteral("Faktura ") + printed_number(t, number_text) + QStringLiteral(" czeka na wydruk."));
}

// A file on the till's disk that could not be written.
void say_unsaved(const QString& path)
{
    io::notices().message(QStringLiteral("Nie można zapisać pliku ") + QFileInfo(path).fileName()
             + QStringLiteral(". Faktura nie wydrukowana."));
}

// The ledger entries an invoice books in this account operation: a payment of
// the receipt (the invoice for it, mode 1) and its purchase (modes 1 and 3),
// then the invoice.
QVector<PendingEntry> invoice_entries(const kasa::BackofficeState& b, int mode)
{
    QVector<PendingEntry> entries;
    if (!b.invoice_items.isEmpty()) {
        if (mode == 1)
            entries.append({LedgerKind::payment, false, {}});
        if (mode == 1 || mode == 3)
            entries.append({LedgerKind::purchase, false, {}});
    }
    entries.append({LedgerKind::invoice, false, {}});
    return entries;
}

// The invoice of a pending record put in the till's state, which its bookings,
// record and printouts read: its buyer (the account's other rows stay when the
// window holds that account), header, items, number and the payment it books.
void take_up(kasa::Till& t, const PendingInvoice& p)
{
    kasa::BackofficeState& b = t.backoffice;
    const InvoiceRecord& r = p.record;
    CustomerAccount& account = b.account;
    if (account.row(0).nip.trimmed() != r.buyer.nip.trimmed()
        || account.row(0).number.trimmed() != r.buyer.number.trimmed()) {
        account.clear();
        account.row(0).number = r.buyer.number;
        account.row(0).nip = r.buyer.nip;
    }
    account.row(r.account_row) = r.buyer;
    b.account_row = r.account_row;
    b.selected_account_number = r.buyer.number.trimmed().toInt();
    for (int k = 1; k <= 13; ++k)
        b.invoice_header[k] = r.header[size_t(k)];
    b.invoice_items = r.items;
    b.purchase_items = r.purchases;
    b.invoice_total = 0;
    for (const InvoiceItem& it : r.items)
        b.invoice_total += it.value;
    b.invoice_template_choice = r.template_choice;
    b.invoice_number = p.number;
    b.invoice_number_text = p.number > 0 ? invoice_number_text(p.number, p.day.year()) : QString();
    t.order.payment.due = p.payment_due;
}

// The invoice the accounts window holds, kept aside while an invoice left from
// before is finished over the same state.
struct InvoiceOnScreen {
    CustomerAccount account;
    qint32 account_row = 0, selected_account_number = 0;
    QString lock_flag;
    LedgerTotals totals;
    QVector<InvoiceItem> items, purchases;
    qint64 total = 0;
    io::Table<QString> header;
    qint32 number = 0, template_choice = 0;
    QString number_text;
    qint64 payment_due = 0;

    explicit InvoiceOnScreen(kasa::Till& t)
    {
        each(t, [](auto& kept, auto& held) { kept = held; });
    }
    void put_back(kasa::Till& t)
    {
        each(t, [](auto& kept, auto& held) { held = kept; });
    }

private:
    // Each part kept beside the till's part it keeps.
    template <typename Step>
    void each(kasa::Till& t, Step step)
    {
        kasa::BackofficeState& b = t.backoffice;
        step(account, b.account);
        step(account_row, b.account_row);
        step(selected_account_number, b.selected_account_number);
        step(lock_flag, b.account_lock_flag);
        step(totals, b.ledger_total);
        step(items, b.invoice_items);
        step(purchases, b.purchase_items);
        step(total, b.invoice_total);
        step(header, b.invoice_header);
        step(number, b.invoice_number);
        step(number_text, b.invoice_number_text);
        step(template_choice, b.invoice_template_choice);
        step(payment_due, t.order.payment.due);
    }
};

// Books the entries of the invoice not booked for certain yet. Each ledger goes
// into the pending record before it is sent, so that an entry whose answer never
// came is found on the server's ledger by the next try and not booked again.
// An invoice taken up from the disk checks first that the ledger as the server
// holds it now lets them be booked (a new one was checked before its number).
bool book_entries(kasa::Till& t, PendingInvoice& p, bool account_checked)
{
    if (std::all_of(p.entries.begin(), p.entries.end(), [](const PendingEntry& e) { return e.booked; }))
        return true;
    if (!account_checked) {
        if (!account_open_for_booking())
            return false;
        // Its purchases since the last invoice are the record's.
        t.backoffice.purchase_items = p.record.purchases;
    }
    const auto keep = [&] {
        if (save_pending_invoice(t, p))
            return true;
        say_unsaved(pending_invoice_path(t));
        return false;
    };
    switch (book_kept_entries(p.entries, keep)) {
    case Booking::booked:
    case Booking::found:
        return true;
    case Booking::no_connection:
        say("Brak połączenia.");
        return false;
    case Booking::not_booked:
        return false;
    }
    return false;
}

// Finishes the invoice of a pending record: its number taken on the server's
// list (unless it holds one), its ledger entries booked, its record stored in
// the firm's faktury folder, and only then both copies printed. True once
// printed (the record is gone from the disk); where it stops before, its reason
// said, the record stays for the next "WYDRUK", which does again only what is
// not done for certain (a record stored again replaces itself).
bool finish_invoice(kasa::Till& t, PendingInvoice& p, bool account_checked)
{
    kasa::BackofficeState& b = t.backoffice;
    take_up(t, p);
    if (p.number == 0) {
        const NumberTaking taking = take_invoice_number(p.day.year(), p.mark);
        if (!taking.number) {
            // A number the list cannot hold under this mark leaves nothing to finish.
            if (!taking.maybe_taken) {
                remove_pending_invoice(t);
                b.pending_invoice_shown = false;
            }
            return false;
        }
        p.number = *taking.number;
        take_up(t, p);
        // Not kept: the list's line with the mark gives the number again.
        if (!save_pending_invoice(t, p)) {
            say_unsaved(pending_invoice_path(t));
            return false;
        }
    }
    if (!book_entries(t, p, account_checked)) {
        say_waiting(t, t.backoffice.invoice_number_text);
        return false;
    }
    switch (write_invoice_file(p.day)) {
    case RecordStore::stored:
        break;
    case RecordStore::unwritten:
        say_unsaved(QStringLiteral("y.fak"));
        say_waiting(t, t.backoffice.invoice_number_text);
        return false;
    case RecordStore::unsent:
        say("Brak połączenia.");
        say_waiting(t, t.backoffice.invoice_number_text);
        return false;
    }
    prints().print_invoice(false);
    prints().print_invoice(false);
    prints().close_preview();
    remove_pending_invoice(t);
    b.pending_invoice_shown = false;
    return true;
}

// A new invoice for what the accounts window holds: the account must be open for
// booking on the server, and the invoice is kept on the disk before its number
// is taken. True once printed.
bool issue_new_invoice(kasa::Till& t)
{
    kasa::BackofficeState& b = t.backoffice;
    if (!account_open_for_booking())
        return false;
    // The database's print key (82) prints the account's purchases only; the
    // other layouts invoice the receipt just rung up, from its held copy (the
    // sale's own receipt stays closed).
    if (b.account_operation_mode != 2) {
        const QVector<order::StoredOrder> receipt = b.held_receipt;
        receipt_to_invoice_lines(t, receipt);
    }
    if (b.invoice_items.isEmpty() && b.purchase_items.isEmpty()) {
        say("Brak pozycji na fakturze");
        return false;
    }
    prepare_invoice(t);
    PendingInvoice p;
    p.mark = new_invoice_mark(t.startup.till_name);
    p.day = io::today();
    p.payment_due = t.order.payment.due;
    p.entries = invoice_entries(b, b.account_operation_mode);
    p.record = current_invoice(t);
    p.record.header[0] = t.startup.till_name.left(2);
    p.record.number_text.clear();
    // A text that the record cannot hold would stop the invoice after its number.
    // The invoice goes on as the disk gives it back.
    const std::optional<PendingInvoice> kept = read_pending_invoice(pending_invoice_bytes(p));
    if (!kept) {
        io::debug_log(QStringLiteral("issue_new_invoice: znak ~ = # < > ( ) [ ] w polu faktury"));
        say("Niedozwolony znak w danych faktury. Faktura nie wydrukowana.");
        return false;
    }
    p = *kept;
    if (!save_pending_invoice(t, p)) {
        say_unsaved(pending_invoice_path(t));
        return false;
    }
    b.pending_invoice_shown = true;
    return finish_invoice(t, p, true);
}

// "WYDRUK" over the open account connection. An invoice left on the disk is
// finished first: when it is the invoice the window holds, its sale then closes
// as any invoice's; one left from before (a restart) is printed on its own, and
// the window's invoice waits for the next touch, shown again.
void issue_on_connection(kasa::Till& t)
{
    kasa::BackofficeState& b = t.backoffice;
    // Without the connection (which has said so) nothing can be checked or taken.
    if (!b.account_link_ok)
        return;
    PendingLoad left = load_pending_invoice(t);
    if (left.outcome == PendingLoad::Outcome::damaged)
        return;
    const bool pending = left.outcome == PendingLoad::Outcome::loaded;
    if (pending && !b.pending_invoice_shown) {
        InvoiceOnScreen screen(t);
        const bool printed = finish_invoice(t, left.invoice, false);
        const QString number = printed_number(t, t.backoffice.invoice_number_text);
        screen.put_back(t);
        if (!printed)
            return;
        io::notices().message(QString::fromUtf8("Wydrukowano zaległą fakturę ") + number + QLatin1Char('.'));
        prints().print_invoice(true);
        return;
    }
    const int mode = b.account_operation_mode;
    if (!(pending ? finish_invoice(t, left.invoice, false) : issue_new_invoice(t)))
        return;
    b.invoice_mode = 0;
    b.invoice_items.clear();
    if (mode == 1 || mode == 3) {
        close_account_form();
        kasa::services().order_view.get().refresh_order_screen();
    } else if (mode == 2 || mode == 4) {
        show_account_statement();
    }
}

void issue_invoice()
{
    kasa::Till& t = kasa::till();
    say("Drukowanie faktury");
    kasa::services().function_menu.get().registration_keys();
    if (!new_invoice(t)) {
        reprint_invoice();
        return;
    }
    const AccountLink link;
    issue_on_connection(t);
}

void toggle_template_keys()
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.template_key_count == 0) {
        b.template_key_count = qMax(0, b.invoice_item_template(0).trimmed().toInt());
        b.template_keys_shown = false;
    }
    b.template_keys_shown = !b.template_keys_shown;
    prints().show_template_keys();
}

void preview_in_template(int index)
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    prints().close_preview();
    b.invoice_template_choice = index - 1;
    prints().print_invoice(true);
}

}  // namespace

QString seller_file_path(const kasa::Till& t)
{
    return io::resolve_path(t.startup.company_name + QStringLiteral("/sprzedawca.txt"));
}

QVector<std::pair<int, QString>> read_seller_bytes(const QByteArray& bytes)
{
    static const QRegularExpression line(QStringLiteral("^~\\s*(\\d{1,2})\\s*=(.*)#$"));
    QVector<std::pair<int, QString>> entries;
    for (const QString& l : text::from_cp1250(bytes).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l.trimmed());
        if (!m.hasMatch())
            continue;
        const int k = m.captured(1).toInt();
        if (std::find(std::begin(seller_entries), std::end(seller_entries), k) != std::end(seller_entries))
            entries.append({k, m.captured(2).trimmed()});
    }
    return entries;
}

bool read_seller_file(kasa::Till& t)
{
    bool ok = false;
    const QByteArray bytes = io::read_file(seller_file_path(t), &ok);
    if (!ok) {
        io::debug_log(QStringLiteral("read_seller_file: brak pliku sprzedawca.txt"));
        return false;
    }
    for (const auto& [k, text] : read_seller_bytes(bytes))
        t.backoffice.invoice_header[k] = text;
    return true;
}

QString invoice_number_text(qint32 counter, int year)
{
    return QLatin1Char(' ') + text::picture(counter, QStringLiteral("000")) + QLatin1Char('/')
           + text::picture(year, QStringLiteral("0000"));
}

bool new_invoice(const kasa::Till& t)
{
    return t.startup.office_mode != 1;
}

void prepare_invoice(kasa::Till& t)
{
    if (!new_invoice(t))
        return;
    kasa::BackofficeState& b = t.backoffice;
    read_seller_file(t);
    const QDate today = io::today();
    const int term = b.account.row(b.account_row).payment_term.trimmed().toInt();
    b.invoice_header[8] = date_text(today.addDays(term));
    b.invoice_header[9] = term == 0 ? QString::fromUtf8("Gotówka") : QStringLiteral("Przelew");
    b.invoice_header[10] = date_text(today);
    b.invoice_header[11] = date_text(today);
    // The invoice whose number is taken already shows it; another the next one
    // after the till's copy of the list.
    if (!b.pending_invoice_shown || b.invoice_number == 0)
        b.invoice_number = highest_issued_invoice(t, today.year()) + 1;
    b.invoice_number_text = invoice_number_text(b.invoice_number, today.year());
}

InvoiceSheet invoice_sheet(const kasa::Till& t)
{
    const kasa::BackofficeState& b = t.backoffice;
    InvoiceSheet s;
    s.items = b.invoice_items + b.purchase_items;
    s.template_choice = qMax(1, b.invoice_template_choice);
    const int templates = b.invoice_item_template(0).trimmed().toInt();
    for (int k = 1; k <= templates; ++k)
        s.templates << b.invoice_item_template(k);
    s.prefix = invoice_prefix(b.invoice_header(0), t.startup.till_name);
    // The number text begins with its blank ("FA" + " 015/2026"); the invoice
    // file's reader trims it away.
    s.number_text = b.invoice_number_text;
    if (!s.number_text.isEmpty() && !s.number_text.startsWith(QLatin1Char(' ')))
        s.number_text.prepend(QLatin1Char(' '));
    for (int k = 0; k < int(s.header.size()); ++k)
        s.header[size_t(k)] = b.invoice_header(k);
    const CustomerAccountRow& buyer = b.account.row(b.account_row);
    s.buyer_nip = buyer.nip;
    s.buyer_firm = buyer.firm;
    s.buyer_person = buyer.person;
    s.buyer_address = buyer.address;
    s.buyer_email = buyer.email;
    s.payment_term = buyer.payment_term.trimmed().toInt();
    for (size_t k = 0; k < s.rates.size(); ++k)
        s.rates[k] = t.fiscal.vat_totals.rates[k];
    s.today = io::today();
    return s;
}

QVector<TemplateKey> template_keys(const kasa::Till& t)
{
    const kasa::BackofficeState& b = t.backoffice;
    QVector<TemplateKey> keys;
    for (int i = 0; i < b.template_key_count; ++i) {
        const Rgb c = key_colours[i % std::size(key_colours)];
        keys.append(TemplateKey{i + 2, b.invoice_item_template(i + 1), QRect(360, 109 + 65 * i, 300, 60), c.r, c.g,
                                c.b});
    }
    return keys;
}

bool invoice_waits_for_print()
{
    const kasa::Till& t = kasa::till();
    const QString path = pending_invoice_path(t);
    if (!t.backoffice.pending_invoice_shown || !QFileInfo::exists(path))
        return false;
    const std::optional<PendingInvoice> p = read_pending_invoice(io::read_file(path));
    if (p && p->number > 0)
        say_waiting(t, invoice_number_text(p->number, p->day.year()));
    else
        say("Faktura czeka na wydruk.");
    return true;
}

void fakturakey_Click(int index)
{
    if (index == 0)
        issue_invoice();
    else if (index == 1)
        toggle_template_keys();
    else if (index == 99)
        prints().close_preview();
    else if (index >= 2)
        preview_in_template(index);
}

}  // namespace backoffice
