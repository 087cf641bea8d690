// The page invoice: laid out on pages once (the table's rows and the closing
// blocks), then drawn page by page with "strona k/n" from the same layout, so the
// page count printed is always the number of pages drawn.
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "kasa/fiscal/page_layout.h"

#include <QRegularExpression>

namespace backoffice {

namespace {

// Geometry in page units. A page of the invoice is as high as a page in the
// preview (line_pitch), so that the preview's pages do not overlap, and no wider
// than the preview's picture.
constexpr int left = 10;
constexpr int right = 250;
constexpr int foot = fiscal::page::line_pitch - 5;
constexpr int row_height = 5;
constexpr int text_offset = 1;  // a text's top below the top of its row
constexpr int head_height = 10;
constexpr int first_table_top = 85;
constexpr int further_table_top = 10;
// The row counts are fixed and not worked out from foot: a full first page ends its table at 85 +
// 10 + 40 * 5 = 295, a full further page at 10 + 10 + 51 * 5 = 275. Whoever changes a row height,
// the head height or a table top has to set the counts anew.
constexpr int first_page_rows = 40;
constexpr int further_page_rows = 51;
constexpr int block_gap = 4;
constexpr int text_size = 2;
constexpr int page_number_x = 205;
constexpr int page_number_y = 3;

// Both the layout and the painter ask here for the table's top, so that the rows drawn and the y
// worked out for the blocks below them agree. Pages count from 0; the first one leaves room for
// the invoice's head.
int table_top(int page)
{
    return page == 0 ? first_table_top : further_table_top;
}

// The height the layout reserves for a block, the space below it included. Nothing is measured
// while drawing, so these numbers must follow what closing_block draws.
int block_height(ClosingBlock block, int rates)
{
    switch (block) {
    case ClosingBlock::words:
        return 8;
    case ClosingBlock::vat_summary:
        // A heading row, one row per rate and the sum row: two rates take 5 * (2 + 2) + 4 = 24
        // units.
        return row_height * (rates + 2) + block_gap;
    case ClosingBlock::payment:
        return 2 * row_height + block_gap;
    case ClosingBlock::transfer:
        return 18;
    }
    // A new kind of block needs a case above: with a height of 0 the next block would start at the
    // same y.
    return 0;
}

// A column of the item table: its left edge, its width and its head in one or two lines.
struct Column {
    int x, w;
    const char16_t* head;
    const char16_t* head_2;  // the head's second line, or null
};
// The columns join without gaps, each x being the x and w before it added up (10 + 8 = 18, 18 + 80
// = 98), and the last ends at 213 + 37 = 250, the right edge. A change of one width moves every
// column after it.
constexpr std::array<Column, 9> columns{{{10, 8, u"Lp", nullptr},
                                         {18, 80, u"Nazwa towaru", nullptr},
                                         {98, 26, u"Cena", u"brutto [zł]"},
                                         {124, 14, u"Ilość", nullptr},
                                         {138, 11, u"JM", nullptr},
                                         {149, 26, u"Wartość", u"netto [zł]"},
                                         {175, 12, u"Vat", u"[%]"},
                                         {187, 26, u"Wartość", u"vat [zł]"},
                                         {213, 37, u"Wartość", u"brutto [zł]"}}};

// The texts of one row of the item table, column by column.
using TableRow = std::array<QString, columns.size()>;

// The rate comes in hundredths of a percent: 2300 gives "23%", 550 gives "5.5%".
QString rate_text(qint64 rate)
{
    return decimal_text(rate, 2) + QLatin1Char('%');
}

// The texts of the whole table before it is split into pages, so the "Lp" numbers run on from page
// to page. The texts stand in the order of columns, and there must be as many rows as
// page_invoice_rows counts, since the layout refers to them by index.
QVector<TableRow> table_rows(const InvoiceSheet& sheet, const QVector<RateMoney>& rates)
{
    QVector<TableRow> rows;
    if (sheet.template_choice <= 1) {
        for (const InvoiceItem& item : sheet.items) {
            // Each item is rounded by itself, while the total rounds the summed gross of a rate
            // once, so the two can differ: two items of 333 grosze x 1.5 print 5.00 each (499.5
            // goes to the even 500), yet their rate sums to 9.99.
            const RowMoney m = item_money(item);
            rows << TableRow{QString::number(rows.size() + 1), item.name, money_text(item.unit_price), decimal_text(item.quantity, 3),
                             QStringLiteral("szt."), money_text(m.net), rate_text(item.vat_rate), money_text(m.vat),
                             money_text(m.gross)};
        }
    } else {
        // value() gives an empty text for a template number outside the list, and the row is then
        // named by its rate alone.
        const QString name = sheet.templates.value(sheet.template_choice - 1);
        for (const RateMoney& r : rates) {
            rows << TableRow{QString::number(rows.size() + 1),
                             name + QStringLiteral(" VAT ") + rate_text(r.rate),
                             money_text(r.money.gross),
                             QStringLiteral("1"),
                             QStringLiteral("szt."),
                             money_text(r.money.net),
                             rate_text(r.rate),
                             money_text(r.money.vat),
                             money_text(r.money.gross)};
        }
    }
    return rows;
}

// Draws the sheet along a finished layout and decides no page breaks itself. It keeps references
// to the canvas and the sheet, so both must outlive it.
class PageInvoicePainter {
public:
    PageInvoicePainter(fiscal::PageCanvas& page, const InvoiceSheet& sheet)
        : page_(page), sheet_(sheet), rates_(rate_money(sheet.items, sheet.rates)),
          total_(invoice_gross_total(rates_)), rows_(table_rows(sheet, rates_))
    {
    }

    void draw(const PageInvoiceLayout& layout)
    {
        const int pages = int(layout.pages.size());
        for (int p = 0; p < pages; ++p) {
            const InvoicePage& plan = layout.pages[p];
            // The canvas already stands on its first page, so a new one is asked for from the
            // second on.
            if (p > 0)
                page_.next_page();
            text(page_number_x, page_number_y, QStringLiteral("strona %1/%2").arg(p + 1).arg(pages));
            if (p == 0)
                head();
            // The first page shows the table head even for an invoice without rows; a further page
            // holding nothing but closing blocks goes without.
            if (p == 0 || !plan.rows.isEmpty())
                table_head(table_top(p));
            // The same sum as in layout_page_invoice, which places the blocks below the last row;
            // the two must change together.
            int y = table_top(p) + head_height;
            for (int r : plan.rows) {
                table_row(y, rows_[r]);
                y += row_height;
            }
            // A table going on over the page is closed by a rule.
            if (p + 1 < pages && !layout.pages[p + 1].rows.isEmpty())
                page_.page_line(left, y, right - left, 0, 2);
            for (const auto& [block, at] : plan.blocks)
                closing_block(block, at);
        }
    }

private:
    void text(int x, int y, const QString& s, bool bold = false, int size = text_size)
    {
        page_.page_text(x, y, s, size, bold);
    }

    // The fixed upper part of the first page. Its last line of text starts at 78 and has to stay
    // above first_table_top.
    void head()
    {
        const auto& h = sheet_.header;
        text(left, 6, QStringLiteral("FAKTURA"), true, 6);
        text(130, 9, QStringLiteral("Nr: ") + sheet_.prefix + sheet_.number_text, true, 3);
        page_.page_line(left, 21, right - left, 0, 2);

        page_.page_box(left, 25, 117, 38, 1);
        text(left + 2, 27, QStringLiteral("SPRZEDAWCA"), true);
        text(left + 2, 33, h[1], true);
        text(left + 2, 39, h[2]);
        text(left + 2, 45, QStringLiteral("ul. ") + h[3]);
        text(left + 2, 51, QStringLiteral("NIP: ") + h[4]);
        text(left + 2, 57, QStringLiteral("email: ") + h[5]);

        page_.page_box(133, 25, 117, 38, 1);
        text(135, 27, QStringLiteral("NABYWCA"), true);
        text(135, 33, sheet_.buyer_firm, true);
        text(135, 39, sheet_.buyer_person);
        text(135, 45, QStringLiteral("ul.: ") + sheet_.buyer_address);
        text(135, 51, QStringLiteral("NIP: ") + sheet_.buyer_nip);
        text(135, 57, QStringLiteral("email: ") + sheet_.buyer_email);

        text(left, 66, QStringLiteral("Miejsce wystawienia: ") + h[7]);
        text(left, 72, QStringLiteral("Termin płatności: ") + h[8]);
        text(left, 78, QStringLiteral("Forma płatności: ") + h[9]);
        text(133, 66, QStringLiteral("Data wystawienia: ") + invoice_date(sheet_, 10));
        text(133, 72, QStringLiteral("Data zakończenia dostawy/usług: ") + invoice_date(sheet_, 11));
    }

    void table_head(int y)
    {
        for (const Column& c : columns) {
            page_.page_box(c.x, y, c.w, head_height, 1);
            if (c.head_2) {
                text(c.x + 1, y + 1, QString::fromUtf16(c.head), true);
                text(c.x + 1, y + 5, QString::fromUtf16(c.head_2), true);
            } else {
                text(c.x + 1, y + 3, QString::fromUtf16(c.head), true);
            }
        }
    }

    void table_row(int y, const TableRow& row)
    {
        for (size_t k = 0; k < columns.size(); ++k)
            text(columns[k].x + 1, y + text_offset, row[k]);
        page_.page_line(left, y + row_height, right - left, 0, 1);
    }

    // Draws a block from the y the layout gave it and must keep within block_height for that
    // block.
    void closing_block(ClosingBlock block, int y)
    {
        switch (block) {
        case ClosingBlock::words:
            text(left, y + 2, QStringLiteral("Razem słownie: ") + amount_in_words_grosze(total_));
            break;
        case ClosingBlock::vat_summary:
            vat_summary(y);
            break;
        case ClosingBlock::payment:
            payment(y);
            break;
        case ClosingBlock::transfer:
            text(left, y + 1, QStringLiteral("WPŁATA NA KONTO"), true);
            text(left, y + 7, sheet_.header[12]);
            text(left, y + 12, sheet_.header[13]);
            break;
        }
    }

    // A row of boxes holding texts, from x 125 to the right edge.
    void summary_row(int y, const std::array<QString, 4>& texts, bool bold)
    {
        static constexpr std::array<int, 4> xs{125, 153, 185, 215};
        static constexpr std::array<int, 4> ws{28, 32, 30, 35};
        for (size_t k = 0; k < xs.size(); ++k) {
            page_.page_box(xs[k], y, ws[k], row_height, 1);
            // An empty text still gets its box, which the sum row uses for its rate column.
            if (!texts[k].isEmpty())
                text(xs[k] + 2, y + text_offset, texts[k], bold);
        }
    }

    void vat_summary(int y)
    {
        summary_row(y, {QStringLiteral("Stawka vat"), QStringLiteral("Netto"), QStringLiteral("Vat"),
                        QStringLiteral("Brutto")},
                    true);
        // Summed from the rounded money of the rates, so net and VAT add up to the gross here too,
        // and the gross equals total_, the amount written in words.
        RowMoney sum;
        for (const RateMoney& r : rates_) {
            y += row_height;
            summary_row(y, {rate_text(r.rate), money_text(r.money.net), money_text(r.money.vat), money_text(r.money.gross)},
                        false);
            sum.net += r.money.net;
            sum.vat += r.money.vat;
            sum.gross += r.money.gross;
        }
        y += row_height;
        text(100, y + text_offset, QStringLiteral("Razem:"), true);
        summary_row(y, {QString(), money_text(sum.net), money_text(sum.vat), money_text(sum.gross)}, false);
    }

    void payment(int y)
    {
        // The whole total goes into one of the two boxes: without a payment term it counts as paid
        // on the spot, with one it is still due.
        const bool paid = sheet_.payment_term <= 0;
        const QString none = QStringLiteral("0,00");
        const struct {
            int x, w;
            QString head, value;
        } boxes[] = {
            {left, 55, QStringLiteral("ZAPŁACONO"), paid ? money_text(total_) : none},
            {70, 55, QStringLiteral("DO ZAPŁATY"), paid ? none : money_text(total_)},
            {130, 35, QStringLiteral("WALUTA"), QStringLiteral("PLN")},
        };
        for (const auto& b : boxes) {
            page_.page_box(b.x, y, b.w, row_height, 1);
            text(b.x + 2, y + text_offset, b.head, true);
            page_.page_box(b.x, y + row_height, b.w, row_height, 1);
            text(b.x + 2, y + row_height + text_offset, b.value);
        }
    }

    fiscal::PageCanvas& page_;
    const InvoiceSheet& sheet_;
    // The order of these members matters: they are initialised as declared, total_ and rows_ being
    // worked out from rates_.
    QVector<RateMoney> rates_;
    qint64 total_;
    QVector<TableRow> rows_;
};

}  // namespace

// Must count exactly the rows table_rows builds: a higher count would make the painter read past
// the end of rows_, a lower one would leave rows out.
int page_invoice_rows(const InvoiceSheet& sheet)
{
    if (sheet.template_choice <= 1)
        return int(sheet.items.size());
    return int(rate_money(sheet.items, sheet.rates).size());
}

bool shows_transfer_block(const InvoiceSheet& sheet)
{
    // One digit anywhere is enough, so blanks or letters in the account number do no harm.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    return sheet.payment_term > 0 && sheet.header[12].size() > 5 && sheet.header[13].contains(digit);
}

// Needs no canvas, just the sheet, so the page count can be asked for before anything is drawn,
// and the same sheet gives the same layout each time.
PageInvoiceLayout layout_page_invoice(const InvoiceSheet& sheet)
{
    PageInvoiceLayout layout;
    // There is a page even without rows, which the calls of last() below rely on.
    layout.pages << InvoicePage{};
    const int rows = page_invoice_rows(sheet);
    for (int r = 0; r < rows; ++r) {
        const int room = layout.pages.size() == 1 ? first_page_rows : further_page_rows;
        // A page is added when a row needs it, not when the last one fills up: 40 rows stay on one
        // page, the 41st opens the second and the 92nd the third.
        if (layout.pages.last().rows.size() == room)
            layout.pages << InvoicePage{};
        layout.pages.last().rows << r;
    }
    const int last = int(layout.pages.size()) - 1;
    // With three rows on the first page this is 85 + 10 + 15 + 4 = 114. While they fit, the words
    // then start at 114, the summary at 122 and, with one rate (19 units), the payment at 141.
    int y = table_top(last) + head_height + row_height * int(layout.pages.last().rows.size()) + block_gap;

    QVector<ClosingBlock> blocks{ClosingBlock::words, ClosingBlock::vat_summary, ClosingBlock::payment};
    if (shows_transfer_block(sheet))
        blocks << ClosingBlock::transfer;
    const int rates = int(rate_money(sheet.items, sheet.rates).size());
    for (ClosingBlock b : blocks) {
        const int h = block_height(b, rates);
        // A block may end exactly at foot. One that would pass it moves whole, and the blocks
        // after it follow on the new page, as y goes on from there.
        if (y + h > foot) {
            layout.pages << InvoicePage{};
            y = further_table_top + 2;
        }
        layout.pages.last().blocks << std::pair{b, y};
        y += h;
    }
    return layout;
}

void draw_page_invoice(fiscal::PageCanvas& page, const InvoiceSheet& sheet)
{
    PageInvoicePainter(page, sheet).draw(layout_page_invoice(sheet));
}

}  // namespace backoffice
