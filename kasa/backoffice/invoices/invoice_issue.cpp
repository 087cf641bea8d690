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
#include "kasa/backoffice/accounts/ledger.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QRegularExpression>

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

// A new invoice over the open account files. The number is taken on the
// server's invoice list before anything is booked or printed, so that no invoice
// is printed under a number the list lacks and no sale is booked twice when the
// invoice is tried again. Where it stops, its text said, the sale stays to be
// invoiced.
void issue_new_invoice(kasa::Till& t)
{
    kasa::BackofficeState& b = t.backoffice;
    // Without the connection (which has said so) nothing can be checked or taken.
    if (b.account_link_ok != 1 || !account_open_for_booking())
        return;
    const int mode = b.account_operation_mode;
    // The database's print key (82) prints the account's purchases only; the
    // other layouts invoice the receipt just rung up, from its held copy (the
    // sale's own receipt stays closed).
    if (mode != 2) {
        const QVector<order::StoredOrder> receipt = b.held_receipt;
        receipt_to_invoice_lines(t, receipt);
    }
    if (b.invoice_items.isEmpty() && b.purchase_items.isEmpty()) {
        say("Brak pozycji na fakturze");
        return;
    }
    const std::optional<qint32> number = reserve_invoice_number(io::today().year());
    if (!number)
        return;
    if (!b.invoice_items.isEmpty()) {
        if (mode == 1)
            write_ledger_entry(QStringLiteral("wplata"));
        if (mode == 1 || mode == 3)
            write_ledger_entry(QStringLiteral("zakup"));
    }
    prepare_invoice(t, *number);
    prints().print_invoice(false);
    prints().print_invoice(false);
    prints().close_preview();
    write_ledger_entry(QStringLiteral("faktura"));
    write_invoice_file();
    b.invoice_mode = 0;
    b.invoice_items.clear();
    if (mode == 1 || mode == 3) {
        show_account_form(QStringLiteral("close"));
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
    account_transfer(QString(), QStringLiteral("open"));
    issue_new_invoice(t);
    account_transfer(QString(), QStringLiteral("close"));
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

void prepare_invoice(kasa::Till& t, std::optional<qint32> number)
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
    if (!number) {
        qint32 last = today.year();
        invoice_counter_file(QStringLiteral("odczyt"), last);
        number = last + 1;
    }
    b.invoice_number = *number;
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
