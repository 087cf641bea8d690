/*
 * Gathers in the till's back-office state what an invoice shows, and reads it back for the preview
 * and the printout. For a new invoice, prepare_invoice copies the seller's file into
 * invoice_header, then fills in the dates, payment form and number; invoice_sheet later builds the
 * sheet from that same state, so it has to come second. In office mode prepare_invoice changes
 * nothing. The template keys and the check for an invoice still waiting to print only read the
 * state.
 */
#include "kasa/backoffice/invoices/invoice_issue.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_finish.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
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

}  // namespace

QString seller_file_path(const kasa::Till& t)
{
    return io::resolve_path(t.startup.company_name + QStringLiteral("/sprzedawca.txt"));
}

QVector<std::pair<int, QString>> read_seller_bytes(const QByteArray& bytes)
{
    // The text has to end in "#" once trimmed, which also drops the "\r" of a Windows line end.
    // The match is greedy, so "~ 1=A#B#" gives "A#B".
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
    // Only entries present in the file are overwritten; the others keep their earlier text, and of
    // two lines for one entry the later wins.
    for (const auto& [k, text] : read_seller_bytes(bytes))
        t.backoffice.invoice_header[k] = text;
    return true;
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
    // A blank or non-numeric term reads as 0, which makes the invoice payable today and in cash. A
    // term of 14 gives a date two weeks ahead and "Przelew".
    const int term = b.account.row(b.account_row).payment_term.trimmed().toInt();
    b.invoice_header[8] = date_text(today.addDays(term));
    b.invoice_header[9] = term == 0 ? QString::fromUtf8("Gotówka") : QStringLiteral("Przelew");
    b.invoice_header[10] = date_text(today);
    b.invoice_header[11] = date_text(today);
    // The invoice whose number is taken already shows it; another the next one
    // after the till's copy of the list.
    if (b.shown_invoice.isEmpty() || b.invoice_number == 0)
        b.invoice_number = highest_issued_invoice(t, today.year()) + 1;
    b.invoice_number_text = invoice_number_text(b.invoice_number, today.year());
}

InvoiceSheet invoice_sheet(const kasa::Till& t)
{
    return invoice_sheet_of(t, current_invoice(t), t.backoffice.invoice_number_text, io::today());
}

QVector<TemplateKey> template_keys(const kasa::Till& t)
{
    const kasa::BackofficeState& b = t.backoffice;
    QVector<TemplateKey> keys;
    for (int i = 0; i < b.template_key_count; ++i) {
        const Rgb c = key_colours[i % std::size(key_colours)];
        // Element indexes start at 2 while templates count from 1: the third key (i = 2) has index
        // 4, template 3 and top edge 109 + 130 = 239. Steps of 65 leave 5 between keys 60 high.
        keys.append(TemplateKey{i + 2, b.invoice_item_template(i + 1), QRect(360, 109 + 65 * i, 300, 60), c.r, c.g,
                                c.b});
    }
    return keys;
}

bool invoice_waits_for_print()
{
    const kasa::Till& t = kasa::till();
    const QString& path = t.backoffice.shown_invoice;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    // A file that exists but gives no invoice still counts as waiting; the message then goes out
    // without a number.
    const std::optional<PendingInvoice> p = pending_invoice(path);
    io::notices().message(invoice_waiting_text(t, p ? &*p : nullptr));
    return true;
}

}  // namespace backoffice
