// The printed invoice without a printer: the amount in words as a table, the money
// of rows and rates in whole grosze, the narrow invoice's rows and their renderer,
// and the page invoice's calls on a recording canvas, all from one fixture.
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "tests/kasa/backoffice/invoice_fixture.h"
#include "tests/support/recording_canvas.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace backoffice;
using invoice_fixture::item;
using invoice_fixture::sheet;
using invoice_fixture::sheet_of;

namespace {

// Each row as one line of text: tab columns as "{n}" ("{26}20.00"), a row of 12
// points opens with "[12]".
QStringList narrow_texts(const InvoiceSheet& s)
{
    QStringList out;
    for (const NarrowRow& r : narrow_invoice_rows(s)) {
        // Only sizes other than 8 points are marked, so a row that changes size by mistake shows
        // up as a text difference.
        QString line = r.points == 8 ? QString() : QStringLiteral("[%1]").arg(r.points);
        // A negative tab means the text simply follows the one before it. It gets no "{n}" mark,
        // which keeps it distinct from a text placed at tab 0.
        for (const NarrowText& t : r.texts)
            line += (t.tab >= 0 ? QStringLiteral("{%1}").arg(t.tab) : QString()) + t.text;
        out << line;
    }
    return out;
}

// Records each canvas call of the page invoice in drawing order, with no printer or PDF involved;
// the tests below compare that order as well as the texts.
QStringList page_calls(const InvoiceSheet& s)
{
    probe::RecordingCanvas canvas;
    draw_page_invoice(canvas, s);
    return canvas.calls;
}

// The text drawn by a call ("text x y size bold [text]"), empty for other calls.
QString drawn_text(const QString& call)
{
    if (!call.startsWith(QStringLiteral("text ")))
        return {};
    // The numbers before the text hold no bracket, so the first "[" opens it, and any brackets
    // inside the text survive. For "text 5 429 2 0 [107]" the bracket is at 15 of 20 characters,
    // so mid(16, 3) gives "107".
    const qsizetype open = call.indexOf(QLatin1Char('['));
    return call.mid(open + 1, call.size() - open - 2);
}

// Reduces the calls to what a reader would see. Page ends stay in the list as the entry "page", so
// a caller can split it by page; lines, boxes and positions are dropped.
QStringList drawn_texts(const QStringList& calls)
{
    QStringList out;
    for (const QString& c : calls)
        if (c.startsWith(QStringLiteral("text ")))
            out << drawn_text(c);
        else if (c == QStringLiteral("page"))
            out << c;
    return out;
}

// The text drawn right after the first text `head` (the value in a box below it).
QString text_after(const QStringList& texts, const QString& head)
{
    const qsizetype at = texts.indexOf(head);
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QStringLiteral("<none>");
}

}  // namespace

TEST(AmountInWords, TableOfAmounts)
{
    // The noun depends on the whole amount: 1 takes "złoty", 2 and 22 take "złote", but 12, 101
    // and 1001 take "złotych". Grosze stay as two digits, so 7 is "07/100". The texts match to the
    // character, including the two spaces between tens and units and before "gr.". For example
    // 123456789 grosze is 1 234 567 zł and 89 gr.
    const struct {
        qint64 grosze;
        const char* words;
    } cases[] = {
        {0, "zero złotych 00/100  gr."},
        {7, "zero złotych 07/100  gr."},
        {50, "zero złotych 50/100  gr."},
        {1230, "dwanaście złotych 30/100  gr."},
        {2510, "dwadzieścia  pięć złotych 10/100  gr."},
        {10000, "sto złotych 00/100  gr."},
        {21599, "dwieście piętnaście złotych 99/100  gr."},
        {100000, "jeden tysiąc złotych 00/100  gr."},
        {2100000, "dwadzieścia  jeden tysięcy złotych 00/100  gr."},
        {200000000, "dwa miliony złotych 00/100  gr."},
        // The noun and the spelling as Polish has them.
        {100, "jeden złoty 00/100  gr."},
        {200, "dwa złote 00/100  gr."},
        {2200, "dwadzieścia  dwa złote 00/100  gr."},
        {5000, "pięćdziesiąt złotych 00/100  gr."},
        {9000, "dziewięćdziesiąt złotych 00/100  gr."},
        {10100, "sto jeden złotych 00/100  gr."},
        {11200, "sto dwanaście złotych 00/100  gr."},
        {100100, "jeden tysiąc jeden złotych 00/100  gr."},
        {1000000, "dziesięć tysięcy złotych 00/100  gr."},
        {1400000, "czternaście tysięcy złotych 00/100  gr."},
        {2200000, "dwadzieścia  dwa tysiące złotych 00/100  gr."},
        {3000000, "trzydzieści tysięcy złotych 00/100  gr."},
        {10100000, "sto jeden tysięcy złotych 00/100  gr."},
        {500000000, "pięć milionów złotych 00/100  gr."},
        {123456789,
         "jeden milion dwieście trzydzieści  cztery tysiące pięćset sześćdziesiąt  siedem złotych 89/100  gr."},
        {99999999999,
         "dziewięćset dziewięćdziesiąt  dziewięć milionów dziewięćset dziewięćdziesiąt  dziewięć tysięcy "
         "dziewięćset dziewięćdziesiąt  dziewięć złotych 99/100  gr."},
        {-1230, "minus dwanaście złotych 30/100  gr."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(amount_in_words_grosze(c.grosze), QString::fromUtf8(c.words)) << c.grosze;
}

TEST(InvoiceMoney, WholeNumbersRoundedHalvesToEven)
{
    // An exact half goes to the even neighbour on both sides of zero: 1.5 and 2.5 both give 2, and
    // -2.5 gives -2. Past the half it rounds away as usual, so 2.6 gives 3.
    const struct {
        qint64 a, b, q;
    } divisions[] = {{15, 10, 2}, {25, 10, 2}, {26, 10, 3}, {-15, 10, -2}, {-25, 10, -2}, {-26, 10, -3}, {4, 10, 0}};
    for (const auto& d : divisions)
        EXPECT_EQ(divide_rounded(d.a, d.b), d.q) << d.a << "/" << d.b;

    // The minus must survive when the whole złote are 0, as in -50, and the last amount needs more
    // than 32 bits.
    const struct {
        qint64 grosze;
        const char* text;
    } money[] = {{0, "0.00"}, {5, "0.05"}, {3000000, "30000.00"}, {-50, "-0.50"}, {123456789012, "1234567890.12"}};
    for (const auto& m : money)
        EXPECT_EQ(money_text(m.grosze), QString::fromUtf8(m.text));
    // The second argument is the number of decimal places held in the integer. Trailing zeros are
    // dropped, and the point with them when nothing follows: 2300 with 2 places is 23.00 and
    // prints as "23".
    EXPECT_EQ(decimal_text(2300, 2), QStringLiteral("23"));
    EXPECT_EQ(decimal_text(550, 2), QStringLiteral("5.5"));
    EXPECT_EQ(decimal_text(1250, 3), QStringLiteral("1.25"));
    EXPECT_EQ(decimal_text(-1500, 3), QStringLiteral("-1.5"));

    // A row: the gross rounded once, the net of it, VAT the difference.
    const struct {
        qint64 gross, rate;
        RowMoney m;
    } rows[] = {{2000, 2300, {2000, 1626, 374}}, {1800, 800, {1800, 1667, 133}}, {3000000, 2300, {3000000, 2439024, 560976}}};
    for (const auto& r : rows)
        EXPECT_EQ(split_gross(r.gross, r.rate), r.m) << r.gross;
    // The price is in grosze and the quantity in thousandths: 1000 × 2000 / 1000 is 2 pieces at
    // 10.00, a gross of 20.00.
    EXPECT_EQ(item_money(item(QStringLiteral("Kawa"), 1000, 2000, 0, 2300)), (RowMoney{2000, 1626, 374}));
}

// Per rate the summed exact gross is rounded once; net + VAT is that gross and
// the total is the sum of the rates' gross, even where the rows round apart.
TEST(InvoiceMoney, RatesAddUpToTheirGross)
{
    const InvoiceSheet s = sheet();
    // One entry per rate used, holding the index of the rate, the rate and its money. Kawa gives
    // 20.00 at 23% and Obiad dnia 18.00 at 8%, together 38.00.
    const QVector<RateMoney> rates = rate_money(s.items, s.rates);
    ASSERT_EQ(rates.size(), 2);
    EXPECT_EQ(rates[0], (RateMoney{0, 2300, {2000, 1626, 374}}));
    EXPECT_EQ(rates[1], (RateMoney{1, 800, {1800, 1667, 133}}));
    EXPECT_EQ(invoice_gross_total(rates), 3800);

    // Three halves of a grosz: each row rounds to 0, the rate to 2 grosze.
    const QVector<InvoiceItem> halves(3, item(QStringLiteral("Sól"), 1, 500, 0, 2300));
    // 1 grosz × 500 thousandths is half a grosz, which goes to the even 0. Three of them make 1.5,
    // which goes to 2, so adding up rounded rows would lose the whole amount.
    EXPECT_EQ(item_money(halves[0]).gross, 0);
    const QVector<RateMoney> half_rates = rate_money(halves, s.rates);
    ASSERT_EQ(half_rates.size(), 1);
    // The net of 2 grosze at 23% is 1.63, rounded to 2, which leaves no VAT.
    EXPECT_EQ(half_rates[0].money, (RowMoney{2, 2, 0}));

    // Far above the 32-bit range: 30 lines of 999 999.99 zł.
    const QVector<InvoiceItem> big(30, item(QStringLiteral("Sala"), 99999999, 1000, 0, 2300));
    // 30 × 99 999 999 grosze is 2 999 999 970, past the 2 147 483 647 a signed 32-bit number can
    // hold. The sums behind it are larger still, as they count thousandths of a grosz.
    EXPECT_EQ(invoice_gross_total(rate_money(big, s.rates)), 2999999970);
}

TEST(InvoiceNumber, PrefixFromTheHeaderOrTheTill)
{
    // A prefix in the header wins over the till's name. Without one the first two characters of
    // the name serve, and a name of one character is used as it is.
    EXPECT_EQ(invoice_prefix(QStringLiteral("FA"), QStringLiteral("Kasa1")), QStringLiteral("FA"));
    EXPECT_EQ(invoice_prefix(QString(), QStringLiteral("Kasa1")), QStringLiteral("Ka"));
    EXPECT_EQ(invoice_prefix(QString(), QStringLiteral("K")), QStringLiteral("K"));
}

TEST(NarrowInvoice, RowsOfTheFixture)
{
    // The comparison is exact, so leading spaces, blank rows and spelling all count. The buyer's
    // firm takes three rows because it wraps after every two words. Kawa shows how an item's rows
    // tie together: 2 × 10.00 = 20.00, split into 16.26 net and 3.74 VAT, the same figures its
    // rate repeats further down.
    const QStringList expected = {
        QStringLiteral("    FAKTURA VAT    FA 015/2026"),
        QStringLiteral("         ORYGINAL/KOPIA"),
        QString(),
        QStringLiteral("    Data sprzedaży: 12.03.2026"),
        QStringLiteral("    Data wystawienia: 12.03.2026"),
        QString(),
        QStringLiteral("Sprzedawca:"),
        QStringLiteral("Bar Pod Lipą"),
        QStringLiteral("Anna Lipowa"),
        QStringLiteral("ul.: Lipowa 1, 00-001 Lipno"),
        QStringLiteral("NIP: 1234567890"),
        QString(),
        QStringLiteral("Nabywca:"),
        QStringLiteral("Hurtownia Smaków"),
        QStringLiteral("Polskich Sp."),
        QStringLiteral("zoo"),
        QStringLiteral("Jan Kowalski"),
        QStringLiteral("ul.: Długa 5"),
        QStringLiteral("00-950 Warszawa"),
        QStringLiteral("NIP: 5260250274"),
        QString(),
        QStringLiteral("Forma płatnosci: Przelew"),
        QStringLiteral("Termin płatności: 26.03.2026"),
        QString(),
        QStringLiteral("-------------------- Lp. 1 ------------------"),
        QStringLiteral("Kawa"),
        QStringLiteral("         2 szt. x {13}10.00       {26}20.00"),
        QStringLiteral("{6}VAT {13}23%{26}3.74"),
        QStringLiteral("Wartość netto{26}16.26"),
        QStringLiteral("-------------------- Lp. 2 ------------------"),
        QStringLiteral("Obiad dnia"),
        QStringLiteral("         1 szt. x {13}18.00       {26}18.00"),
        QStringLiteral("{6}VAT {13}8%{26}1.33"),
        QStringLiteral("Wartość netto{26}16.67"),
        QString(45, QLatin1Char('-')),
        QStringLiteral("Stawka VAT  23%"),
        QStringLiteral("Wartość netto:{26}16.26"),
        QStringLiteral("Wartość PTU:{26}3.74"),
        QStringLiteral("Wartość brutto:{26}20.00"),
        QString(45, QLatin1Char('-')),
        QStringLiteral("Stawka VAT  8%"),
        QStringLiteral("Wartość netto:{26}16.67"),
        QStringLiteral("Wartość PTU:{26}1.33"),
        QStringLiteral("Wartość brutto:{26}18.00"),
        QString(45, QLatin1Char('-')),
        QStringLiteral("[12]Do zapłaty PLN    38.00"),
        QStringLiteral("Słownie:"),
        QStringLiteral("trzydzieści  osiem złotych 00/100  gr."),
        QString(),
        QString(),
        QStringLiteral("Kasa 1             12.03.2026"),
        QStringLiteral("Dziękujemy i zapraszamy ponownie"),
    };
    const QStringList rows = narrow_texts(sheet());
    EXPECT_EQ(rows, expected) << qPrintable(rows.join(QLatin1Char('\n')));
}

// What changes with the sheet: the prefix from the till, paid on the spot, a
// row per rate named after the template, a line above 21 474 zł, a long buyer.
TEST(NarrowInvoice, RowsThatFollowTheSheet)
{
    InvoiceSheet s = sheet();
    s.prefix = invoice_prefix(QString(), QStringLiteral("Kasa1"));
    // A term of 0 days means paid at once: the due date gives way to "Zapłacono na miejscu". The
    // payment method is printed from header entry 9 as it stands and does not follow from the
    // term.
    s.payment_term = 0;
    s.header[9] = QStringLiteral("Gotówka");
    QStringList rows = narrow_texts(s);
    EXPECT_EQ(rows[0], QStringLiteral("    FAKTURA VAT    Ka 015/2026"));
    EXPECT_TRUE(rows.contains(QStringLiteral("Forma płatnosci: Gotówka")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Termin płatności: Zapłacono na miejscu")));

    s = sheet();
    // Template 3 drops the item names and prints one line per VAT rate, with quantity 1 and the
    // rate's whole gross as price. Kawa's 2 × 10.00 therefore becomes 1 × 20.00, while net and VAT
    // stay the same.
    s.template_choice = 3;
    rows = narrow_texts(s);
    // The block is found by its text, so rows added to the heading don't upset the check. The
    // assertion stops the test before a -1 could be used as a start position.
    const qsizetype first = rows.indexOf(QStringLiteral("-------------------- Lp. 1 ------------------"));
    ASSERT_GE(first, 0);
    const QStringList expected = {
        QStringLiteral("-------------------- Lp. 1 ------------------"),
        QStringLiteral("Usługa gastronomiczna VAT 23%"),
        QStringLiteral("         1 szt. x {13}20.00       {26}20.00"),
        QStringLiteral("{6}VAT {13}23%{26}3.74"),
        QStringLiteral("Wartość netto{26}16.26"),
        QStringLiteral("-------------------- Lp. 2 ------------------"),
        QStringLiteral("Usługa gastronomiczna VAT 8%"),
        QStringLiteral("         1 szt. x {13}18.00       {26}18.00"),
        QStringLiteral("{6}VAT {13}8%{26}1.33"),
        QStringLiteral("Wartość netto{26}16.67"),
        QString(45, QLatin1Char('-')),
    };
    EXPECT_EQ(rows.mid(first, expected.size()), expected);

    s = sheet();
    // Price times quantity is 3 000 000 × 1000 = 3 000 000 000 thousandths of a grosz, too much
    // for a signed 32-bit number although the amount itself would fit. The row, the rate, the
    // total and the words must each come through unharmed.
    s.items = {item(QStringLiteral("Catering"), 3000000, 1000, 0, 2300)};
    rows = narrow_texts(s);
    EXPECT_TRUE(rows.contains(QStringLiteral("         1 szt. x {13}30000.00       {26}30000.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Wartość brutto:{26}30000.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("[12]Do zapłaty PLN    30000.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("trzydzieści tysięcy złotych 00/100  gr.")));

    // Buyer texts wrap whole, two words a row, however long.
    s = sheet();
    QStringList words;
    // An odd number of words leaves the last one alone on its row: twelve pairs up to "w23 w24",
    // then "w25".
    for (int k = 1; k <= 25; ++k)
        words << QStringLiteral("w%1").arg(k);
    s.buyer_firm = words.join(QLatin1Char(' '));
    rows = narrow_texts(s);
    EXPECT_TRUE(rows.contains(QStringLiteral("w23 w24")));
    // If the pair were missing, indexOf would give -1 and this would read row 0, so the check
    // fails without leaving the list.
    EXPECT_EQ(rows[rows.indexOf(QStringLiteral("w23 w24")) + 1], QStringLiteral("w25"));
}

// The renderer: tab n at n widths of "0" from the left margin, a text already
// past its tab straight after the text before, a new page at the foot.
TEST(NarrowInvoice, RendererPlacesTabsAndPages)
{
    const InvoiceSheet s = sheet();
    QVector<NarrowRow> rows = narrow_invoice_rows(s);
    probe::RecordingCanvas canvas;
    // Rows 26 and 27 are Kawa's quantity row and its VAT row, so a row added higher up in the
    // fixture moves these indexes. In the first, 18 characters of 2 units end at 5 + 36 = 41, past
    // tab 13 at 31, so the price follows directly; its 12 characters end at 65, past tab 26 at 57.
    // The VAT row is short enough to reach its tabs: 5 + 6 × 2 = 17, then 31 and 57.
    draw_narrow_rows(canvas, rows.mid(26, 2));
    // 8 points is size code 2: "0" is 2 units wide, a row 4 high, the margin 5.
    EXPECT_EQ(canvas.calls, (QStringList{
                                QStringLiteral("text 5 5 2 0 [         2 szt. x ]"),
                                QStringLiteral("text 41 5 2 0 [10.00       ]"),
                                QStringLiteral("text 65 5 2 0 [20.00]"),
                                QStringLiteral("text 17 9 2 0 [VAT ]"),
                                QStringLiteral("text 31 9 2 0 [23%]"),
                                QStringLiteral("text 57 9 2 0 [3.74]"),
                            }));

    // 120 rows of one text: 107 fit on a page of 440 units.
    QVector<NarrowRow> many;
    // Row k of the first page stands at 5 + 4 × (k - 1), so row 107 is at 429. Row 108 starts
    // again at 5, row 120 is the 13th there at 53, and the 12-point row after it lands at 57 with
    // size code 3.
    for (int k = 1; k <= 120; ++k)
        many << NarrowRow{8, {{-1, QString::number(k)}}};
    many << NarrowRow{12, {{-1, QStringLiteral("Do zapłaty")}}};
    // The canvas keeps adding to its list, so the calls of the first drawing have to go before the
    // second is counted.
    canvas.calls.clear();
    draw_narrow_rows(canvas, many);
    // One "page" for two pages: the call stands between pages and does not follow the last one.
    ASSERT_EQ(canvas.calls.count(QStringLiteral("page")), 1);
    const qsizetype page = canvas.calls.indexOf(QStringLiteral("page"));
    EXPECT_EQ(canvas.calls[page - 1], QStringLiteral("text 5 429 2 0 [107]"));
    EXPECT_EQ(canvas.calls[page + 1], QStringLiteral("text 5 5 2 0 [108]"));
    EXPECT_EQ(canvas.calls.last(), QStringLiteral("text 5 57 3 0 [Do zapłaty]"));
}

TEST(PageInvoice, FixtureEqualsTheGoldenCallList)
{
    const QStringList calls = page_calls(sheet());
    // The file is read without text mode, so it needs plain "\n" line ends; a carriage return
    // would stay in the line and count as a difference. Empty lines are skipped, including the one
    // after a final line end.
    QFile golden(QStringLiteral(INVOICE_TEST_DATA "/page_invoice.calls"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Both lists are joined into one string, so a change in the order of calls fails just as a
    // changed call does.
    EXPECT_EQ(calls.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// The payment boxes and the transfer block follow the term and the bank data.
TEST(PageInvoice, PaymentBoxesAndTransferBlock)
{
    // The term decides which box gets the total: with 0 days it is "ZAPŁACONO", otherwise "DO
    // ZAPŁATY", and the other box shows the text "0,00", with a comma where amounts have a point.
    // The transfer block needs a term, a long enough bank name and an account with digits; the
    // last three cases vary the bank data alone.
    const struct {
        const char* name;
        qint32 term;
        const char* bank;
        const char* account;
        const char* paid;
        const char* due;
        bool transfer;
    } cases[] = {
        {"term with bank data", 14, "Bank Lipowy", "PL61 1090 1014 0000 0712 1981 2874", "0,00", "38.00", true},
        {"paid on the spot", 0, "Bank Lipowy", "PL61 1090 1014 0000 0712 1981 2874", "38.00", "0,00", false},
        {"bank name too short", 14, "Bank ", "PL61 1090", "0,00", "38.00", false},
        {"account without digits", 14, "Bank Lipowy", "brak", "0,00", "38.00", false},
        {"account of digits only", 14, "Bank Lipowy", "61109010140000071219812874", "0,00", "38.00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sheet for each case, so no term or bank data carries over from the one before.
        InvoiceSheet s = sheet();
        s.payment_term = c.term;
        s.header[12] = QString::fromUtf8(c.bank);
        s.header[13] = QString::fromUtf8(c.account);
        // The decision is checked here by itself and below in what is drawn, so the two cannot
        // drift apart unnoticed.
        EXPECT_EQ(shows_transfer_block(s), c.transfer);
        const QStringList texts = drawn_texts(page_calls(s));
        EXPECT_EQ(text_after(texts, QStringLiteral("ZAPŁACONO")), QString::fromUtf8(c.paid));
        EXPECT_EQ(text_after(texts, QStringLiteral("DO ZAPŁATY")), QString::fromUtf8(c.due));
        EXPECT_EQ(text_after(texts, QStringLiteral("WALUTA")), QStringLiteral("PLN"));
        EXPECT_EQ(texts.contains(QStringLiteral("WPŁATA NA KONTO")), c.transfer);
        if (c.transfer) {
            EXPECT_EQ(text_after(texts, QStringLiteral("WPŁATA NA KONTO")), QStringLiteral("Bank Lipowy"));
        }
    }
}

// Rows per page (40, then 51), the head again above a continued table, the
// closing blocks on a page of their own when they do not fit, and "strona k/n"
// matching the pages drawn and the page count given to page printing.
TEST(PageInvoice, PagesFromTheLayout)
{
    // The closing blocks need room too. 39 rows fit on the first page, but the blocks no longer
    // fit below them and move to a second page without rows, hence {39, 0}. With 41 lines the last
    // row goes over and the blocks follow it. 91 is 40 + 51, both pages full, so the blocks take a
    // third page.
    const struct {
        int lines;
        QVector<int> rows;  // table rows on each page drawn
    } cases[] = {
        {1, {1}}, {2, {2}}, {39, {39, 0}}, {40, {40, 0}}, {41, {40, 1}}, {45, {40, 5}}, {91, {40, 51, 0}}, {92, {40, 51, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const InvoiceSheet s = sheet_of(c.lines);
        const PageInvoiceLayout layout = layout_page_invoice(s);
        const int pages = int(c.rows.size());
        ASSERT_EQ(layout.pages.size(), pages);
        EXPECT_EQ(InvoiceDocument(s, false).invoice_pages(), pages);

        // Split the drawn texts at the page ends.
        QVector<QStringList> drawn(1);
        for (const QString& t : drawn_texts(page_calls(s))) {
            if (t == QStringLiteral("page"))
                drawn << QStringList{};
            else
                drawn.last() << t;
        }
        // Page ends lie between pages, so splitting at them gives exactly one list per page. The
        // test stops here if the count differs, because the loop below indexes the lists by page.
        ASSERT_EQ(drawn.size(), pages);
        // Counts the rows of the pages before, so numbering must run on across the break: with 45
        // lines the second page has to open with "Pozycja 41".
        int line = 0;
        for (int p = 0; p < pages; ++p) {
            const QStringList& texts = drawn[p];
            // The page mark is drawn before everything else on its page and only once, with the
            // total already known, so the layout has to be complete before drawing starts.
            EXPECT_EQ(texts.first(), QStringLiteral("strona %1/%2").arg(p + 1).arg(pages));
            EXPECT_EQ(texts.count(QStringLiteral("strona %1/%2").arg(p + 1).arg(pages)), 1);
            const int rows = int(texts.filter(QStringLiteral("Pozycja ")).size());
            EXPECT_EQ(rows, c.rows[p]) << "page " << p + 1;
            // The head belongs to the first page and to pages that carry rows; a page holding just
            // the closing blocks goes without it.
            EXPECT_EQ(texts.contains(QStringLiteral("Nazwa towaru")), p == 0 || c.rows[p] > 0) << "page " << p + 1;
            if (rows > 0) {
                // Thirteen texts lie between this heading and the first item's name, the last of
                // them the row's number, which is drawn before the name. Adding or splitting a
                // column heading changes the 14.
                EXPECT_EQ(texts.indexOf(QStringLiteral("Pozycja %1").arg(line + 1)),
                          texts.indexOf(QStringLiteral("Nazwa towaru")) + 14);
            }
            line += rows;
        }
        EXPECT_EQ(drawn.first().count(QStringLiteral("FAKTURA")), 1);
        // Every closing block once, the last on the last page.
        const QStringList all = drawn_texts(page_calls(s));
        EXPECT_EQ(all.filter(QStringLiteral("Razem słownie: ")).size(), 1);
        EXPECT_EQ(all.count(QStringLiteral("Razem:")), 1);
        EXPECT_EQ(all.count(QStringLiteral("ZAPŁACONO")), 1);
        EXPECT_EQ(all.count(QStringLiteral("WPŁATA NA KONTO")), 1);
        EXPECT_TRUE(drawn.last().contains(QStringLiteral("WPŁATA NA KONTO")));
    }
}

TEST(PageInvoice, TemplateGivesOneRowPerRate)
{
    InvoiceSheet s = sheet();
    // Ciasto shares Kawa's rate, so three items still make two rows: 20.00 + 12.00 = 32.00 at 23%,
    // and 18.00 at 8%.
    s.items << item(QStringLiteral("Ciasto"), 1200, 1000, 0, 2300);
    s.template_choice = 3;
    EXPECT_EQ(page_invoice_rows(s), 2);
    const QStringList texts = drawn_texts(page_calls(s));
    const qsizetype a = texts.indexOf(QStringLiteral("Usługa gastronomiczna VAT 23%"));
    const qsizetype b = texts.indexOf(QStringLiteral("Usługa gastronomiczna VAT 8%"));
    // The row number is drawn just before the name, so a position of at least 1 keeps a - 1 inside
    // the list. The second assertion also holds the rates to their order on the sheet.
    ASSERT_GE(a, 1);
    ASSERT_GT(b, a);
    // Nine texts make a row: number, name, price, quantity, unit, net, rate, VAT and gross. The
    // net is 3200 / 1.23 = 2601.6, rounded to 26.02, and the VAT is the remaining 5.98.
    EXPECT_EQ(texts.mid(a - 1, 9), (QStringList{QStringLiteral("1"), QStringLiteral("Usługa gastronomiczna VAT 23%"),
                                                QStringLiteral("32.00"), QStringLiteral("1"), QStringLiteral("szt."),
                                                QStringLiteral("26.02"), QStringLiteral("23%"), QStringLiteral("5.98"),
                                                QStringLiteral("32.00")}));
    EXPECT_EQ(texts.mid(b - 1, 9), (QStringList{QStringLiteral("2"), QStringLiteral("Usługa gastronomiczna VAT 8%"),
                                                QStringLiteral("18.00"), QStringLiteral("1"), QStringLiteral("szt."),
                                                QStringLiteral("16.67"), QStringLiteral("8%"), QStringLiteral("1.33"),
                                                QStringLiteral("18.00")}));
    // 32.00 + 18.00 = 50.00, so the words follow the sum of the rates' gross.
    EXPECT_TRUE(texts.contains(QStringLiteral("Razem słownie: pięćdziesiąt złotych 00/100  gr.")));
}
