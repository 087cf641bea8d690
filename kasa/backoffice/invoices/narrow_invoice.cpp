// The narrow invoice of the mini printer: receipt-style rows of text with tab
// columns (the seller, the buyer, a block per line or per rate, a summary per rate,
// the amount due in figures and in words), and the one renderer that writes such
// rows on a page canvas.
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "kasa/fiscal/page_layout.h"

#include <algorithm>
#include <cmath>

namespace backoffice {

namespace {

const QString dashes = QString(45, QLatin1Char('-'));

NarrowRow row(const QString& text = {})
{
    NarrowRow r;
    if (!text.isEmpty())
        r.texts << NarrowText{-1, text};
    return r;
}

NarrowRow row(std::initializer_list<NarrowText> texts)
{
    NarrowRow r;
    r.texts = QVector<NarrowText>(texts);
    return r;
}

// A number as the runtime writes it: a blank before it unless it is negative.
QString number_with_blank(qint64 value, int decimals)
{
    const QString text = decimal_text(value, decimals);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

QString rate_text(qint64 rate)
{
    return decimal_text(rate, 2) + QLatin1Char('%');
}

QString item_header(int k)
{
    return QStringLiteral("-------------------- Lp.") + number_with_blank(k, 0) + QStringLiteral(" ------------------");
}

// A buyer text in rows of two words (split at single blanks, so an empty word
// adds only its joining blank); an empty text gives no row.
QStringList word_pairs(const QString& text)
{
    QStringList rows;
    if (text.isEmpty())
        return rows;
    const QStringList words = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); i += 2)
        rows << (i + 1 < words.size() ? words[i] + QLatin1Char(' ') + words[i + 1] : words[i]);
    return rows;
}

}  // namespace

QString invoice_date(const InvoiceSheet& sheet, int header_element)
{
    const QString& stored = sheet.header[size_t(header_element)];
    return stored.isEmpty() ? sheet.today.toString(QStringLiteral("dd.MM.yyyy")) : stored;
}

QVector<NarrowRow> narrow_invoice_rows(const InvoiceSheet& sheet)
{
    const auto& h = sheet.header;
    QVector<NarrowRow> rows;
    rows << row(QStringLiteral("    FAKTURA VAT    ") + sheet.prefix + sheet.number_text)
         << row(QStringLiteral("         ORYGINAL/KOPIA")) << row()
         << row(QStringLiteral("    Data sprzedaży: ") + invoice_date(sheet, 11))
         << row(QStringLiteral("    Data wystawienia: ") + invoice_date(sheet, 10)) << row()
         << row(QStringLiteral("Sprzedawca:")) << row(h[1]) << row(h[2]) << row(QStringLiteral("ul.: ") + h[3])
         << row(QStringLiteral("NIP: ") + h[4]) << row() << row(QStringLiteral("Nabywca:"));
    for (const QString& r : word_pairs(sheet.buyer_firm))
        rows << row(r);
    for (const QString& r : word_pairs(sheet.buyer_person))
        rows << row(r);
    const QStringList address = word_pairs(sheet.buyer_address);
    for (qsizetype i = 0; i < address.size(); ++i)
        rows << row(i == 0 ? QStringLiteral("ul.: ") + address[i] : address[i]);
    rows << row(QStringLiteral("NIP: ") + sheet.buyer_nip) << row()
         << row(QStringLiteral("Forma płatnosci: ") + h[9])
         << row(sheet.payment_term > 0 ? QStringLiteral("Termin płatności: ") + h[8]
                                       : QStringLiteral("Termin płatności: Zapłacono na miejscu"))
         << row();

    const QVector<RateMoney> rates = rate_money(sheet.items, sheet.rates);
    auto block = [&](int k, const QString& name, const QString& quantity, qint64 unit_price, const RowMoney& m,
                     qint64 rate) {
        rows << row(item_header(k)) << row(name)
             << row({{-1, quantity}, {13, money_text(unit_price) + QStringLiteral("       ")}, {26, money_text(m.gross)}})
             << row({{6, QStringLiteral("VAT ")}, {13, rate_text(rate)}, {26, money_text(m.vat)}})
             << row({{-1, QStringLiteral("Wartość netto")}, {26, money_text(m.net)}});
    };
    if (sheet.template_choice <= 1) {
        int k = 0;
        for (const InvoiceItem& item : sheet.items)
            block(++k, item.name, QStringLiteral("        ") + number_with_blank(item.quantity, 3) + QStringLiteral(" szt. x "),
                  item.unit_price, item_money(item), item.vat_rate);
    } else {
        const QString name = sheet.templates.value(sheet.template_choice - 1);
        int k = 0;
        for (const RateMoney& r : rates) {
            if (r.money.gross <= 0)
                continue;
            block(++k, name + QStringLiteral(" VAT ") + rate_text(r.rate), QStringLiteral("         1 szt. x "),
                  r.money.gross, r.money, r.rate);
        }
    }

    for (const RateMoney& r : rates) {
        rows << row(dashes) << row(QStringLiteral("Stawka VAT  ") + rate_text(r.rate))
             << row({{-1, QStringLiteral("Wartość netto:")}, {26, money_text(r.money.net)}})
             << row({{-1, QStringLiteral("Wartość PTU:")}, {26, money_text(r.money.vat)}})
             << row({{-1, QStringLiteral("Wartość brutto:")}, {26, money_text(r.money.gross)}});
    }

    const qint64 total = invoice_gross_total(rates);
    NarrowRow due = row(QStringLiteral("Do zapłaty PLN    ") + money_text(total));
    due.points = 12;
    rows << row(dashes) << due << row(QStringLiteral("Słownie:")) << row(amount_in_words_grosze(total)) << row()
         << row() << row(QStringLiteral("Kasa 1             ") + invoice_date(sheet, 10))
         << row(QStringLiteral("Dziękujemy i zapraszamy ponownie"));
    return rows;
}

void draw_narrow_rows(fiscal::PageCanvas& page, const QVector<NarrowRow>& rows)
{
    // The rows start a few units in from the page's edge and end as far above its foot.
    constexpr double margin = 5;
    const double foot = fiscal::page::height - margin;
    double y = margin;
    for (const NarrowRow& r : rows) {
        const int size = fiscal::page::size_code_for_points(r.points);
        const QSizeF zero = page.text_size(QStringLiteral("0"), size, false);
        // Rows stand a whole number of page units apart, so that they keep even gaps.
        const double height = std::ceil(zero.height());
        if (y + height > foot && y > margin) {
            page.next_page();
            y = margin;
        }
        double x = margin;
        for (const NarrowText& t : r.texts) {
            if (t.tab >= 0)
                x = std::max(x, margin + t.tab * zero.width());
            if (t.text.isEmpty())
                continue;
            page.page_text(int(std::lround(x)), int(std::lround(y)), t.text, size, false);
            x += page.text_size(t.text, size, false).width();
        }
        y += height;
    }
}

}  // namespace backoffice
