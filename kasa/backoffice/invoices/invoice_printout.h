// The printed invoice: the sheet of everything it shows, gathered from the till
// before drawing, the amount in words, the page invoice and the narrow invoice of
// the mini printer. Window-free: it draws through the page canvas.
#pragma once
#include "kasa/backoffice/account_server/account_records.h"
#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/fiscal/page_printer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

// What one invoice shows. The caller fills it; the printouts only read it.
struct InvoiceSheet {
    // The invoice lines (merged), then the purchases of the account: one list.
    QVector<InvoiceItem> items;
    // 1 the items one by one; k >= 2 one row per VAT rate named after template k.
    qint32 template_choice = 1;
    // The template names, template k at templates[k - 1].
    QStringList templates;
    // The number as printed: prefix (invoice_header 0, or the first two characters
    // of the till's name: invoice_prefix) and the number text (" 015/2026").
    QString prefix;
    QString number_text;
    // invoice_header: 1-5 the seller (firm, second line, street, NIP, e-mail),
    // 7 place of issue, 8 payment date, 9 payment form, 10 issue date, 11 date of
    // delivery, 12 bank name, 13 bank account. An empty 10 or 11 prints today.
    std::array<QString, 20> header;
    // The buyer (the open account's row).
    QString buyer_nip, buyer_firm, buyer_person, buyer_address, buyer_email;
    // The buyer's payment term in days (0: paid on the spot).
    qint32 payment_term = 0;
    // VAT rates of "A".."G" in hundredths of a percent.
    VatRates rates{};
    // The day the invoice is printed (the narrow invoice's dates and its foot).
    QDate today;
};

// The number's prefix: invoice_header element 0, or when it is empty the first
// two characters of the till's name ("Kasa1" gives "Ka").
QString invoice_prefix(const QString& header_prefix, const QString& till_name);
// " 015/2026": a blank, the counter as "000", "/" and the year.
QString invoice_number_text(qint32 counter, int year);
// "FA 015/2026", as the invoice of this number prints it.
QString printed_number(const kasa::Till& t, qint32 number, int year);

// A date of the sheet: invoice_header element 10 (issue) or 11 (delivery), or
// when that is empty the sheet's today as dd.mm.yyyy.
QString invoice_date(const InvoiceSheet& sheet, int header_element);

// The amount in words of whole grosze: the złoty in words with the noun, the
// grosze as n/100 and "  gr." (3000000 gives "trzydzieści tysięcy złotych 00/100  gr.").
QString amount_in_words_grosze(qint64 grosze);

// Money texts: grosze in the picture "0.00" ("30000.00", "-0.50"), and a whole
// number of hundredths or thousandths as the shortest decimal text ("23", "5.5",
// "1.25") without a leading blank.
QString money_text(qint64 grosze);
QString decimal_text(qint64 value, int decimals);

// a / b rounded to the nearest whole number, halves to even (b > 0).
qint64 divide_rounded(qint64 a, qint64 b);

// The money of one row of an invoice: the gross rounded once to whole grosze, the
// net of that gross at the rate and the VAT as their difference.
struct RowMoney {
    qint64 gross = 0, net = 0, vat = 0;
    bool operator==(const RowMoney&) const = default;
};
// Gross to net and VAT at a rate in hundredths of a percent.
RowMoney split_gross(qint64 gross, qint64 rate);
// An item's row: unit price x quantity in thousandths, rounded once.
RowMoney item_money(const InvoiceItem& item);

// One VAT rate of an invoice: its letter (0..6 for "A".."G"; 7 for items of any
// other letter), its rate and its money, the gross being the rate's summed exact
// gross rounded once.
struct RateMoney {
    int letter = 0;
    qint64 rate = 0;
    RowMoney money;
    bool operator==(const RateMoney&) const = default;
};
// The rates the items use, in letter order, each with a non-zero exact gross; the
// rate of a letter is the sheet's rate of that letter.
QVector<RateMoney> rate_money(const QVector<InvoiceItem>& items, const VatRates& rates);
// The invoice's total: the sum of the rates' gross.
qint64 invoice_gross_total(const QVector<RateMoney>& rates);

// The narrow invoice of the mini printer as rows of text: each row in a font size
// of 8 or 12 points, its texts one after another, a text with a tab column
// starting no further left than that column (tab n: n widths of "0").
struct NarrowText {
    int tab = -1;  // -1: straight after the text before
    QString text;
    bool operator==(const NarrowText&) const = default;
};
struct NarrowRow {
    int points = 8;
    QVector<NarrowText> texts;
    bool operator==(const NarrowRow&) const = default;
};
QVector<NarrowRow> narrow_invoice_rows(const InvoiceSheet& sheet);
// Draws the rows on the canvas in the page printing's font, one below the other
// from the page's top left, starting a new page where a row would pass its foot.
void draw_narrow_rows(fiscal::PageCanvas& page, const QVector<NarrowRow>& rows);

// The page invoice laid out on pages: the table's rows (40 on the first page, 51
// on each further one) and the closing blocks after them, each block moved on to
// a new page when it does not fit below the last.
enum class ClosingBlock { words, vat_summary, payment, transfer };
struct InvoicePage {
    QVector<int> rows;  // indexes of the table's rows on this page
    QVector<std::pair<ClosingBlock, int>> blocks;  // each block and the y it starts at
};
struct PageInvoiceLayout {
    QVector<InvoicePage> pages;
};
PageInvoiceLayout layout_page_invoice(const InvoiceSheet& sheet);
// The table rows: one per item with template 1, else one per rate.
int page_invoice_rows(const InvoiceSheet& sheet);
// Whether the transfer block is drawn: a payment term, a bank name longer than
// five characters and an account number that holds a digit.
bool shows_transfer_block(const InvoiceSheet& sheet);
// Draws the page invoice as laid out, "strona k/n" heading every page.
void draw_page_invoice(fiscal::PageCanvas& page, const InvoiceSheet& sheet);

// The invoice as a page document: the page invoice, or with narrow set (the mini
// printer on, printing rather than previewing) the narrow text invoice.
class InvoiceDocument final : public fiscal::PageDocument {
public:
    InvoiceDocument(InvoiceSheet sheet, bool narrow);
    std::optional<int> invoice_pages() const override;
    void draw(fiscal::PageCanvas& page) override;
    const InvoiceSheet& sheet() const { return sheet_; }

private:
    InvoiceSheet sheet_;
    bool narrow_;
};

}  // namespace backoffice
