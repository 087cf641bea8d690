// Page documents printed through Qt: to a PDF file in place of the system's
// printer, whose pages are counted, and to the picture kept as Faktura.Bmp and
// shown in the preview; the copy message and a drawing that fails; the takings
// report of a long day on the sheet, every word inside its column.
#include "common/io/notices.h"
#include "kasa/fiscal/page_layout.h"
#include "kasa/fiscal/page_printing.h"
#include "kasa/reports/daily_report.h"
#include "kasa/reports/takings_report.h"
#include "kasa/till.h"
#include "tests/support/pdf_text.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/temp_folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineF>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace fiscal;
using kasa::till;

namespace {

// An invoice laid out on `pages` pages (none: the takings report) that heads
// each of its pages, boxes its first and draws a rule of 10 units at (100, 200);
// it throws after its first page when told to.
struct SampleDocument final : PageDocument {
    std::optional<int> pages;
    bool fail = false;
    std::optional<int> invoice_pages() const override { return pages; }
    void draw(PageCanvas& page) override
    {
        const int count = pages ? till().fiscal.print_page_number : 1;
        for (int p = 1; p <= count; ++p) {
            if (p > 1)
                page.next_page();
            page.page_text(10, 15, QStringLiteral("strona %1/%2").arg(p).arg(count), 3, true);
            if (p == 1) {
                page.page_box(10, 40, 50, 5, 1);
                page.page_line(100, 200, 10, 0, 1);
            }
            if (fail)
                throw std::runtime_error("no room");
        }
    }
};

// The takings report as the cash-up's print draws it.
struct TakingsDocument final : PageDocument {
    reports::TakingsInputs in;
    std::optional<int> invoice_pages() const override { return std::nullopt; }
    void draw(PageCanvas& page) override { reports::draw_takings_report(page, in); }
};

// A long day: every settlement line and count in the millions, long expense kinds.
reports::TakingsInputs long_day()
{
    reports::TakingsInputs in;
    for (int i = 0; i < int(in.descriptions.size()); ++i) {
        in.descriptions[size_t(i)] = reports::settlement_description(i, QStringLiteral("Manko/Superata"));
        in.amounts[size_t(i)] = reports::decimal_amount(123456789 + i) + QStringLiteral(" zł.");
    }
    in.expense_kinds[0] = QStringLiteral("Środki czystości i papier");
    in.expense_amounts[0] = QStringLiteral("123456.78 zł.");
    in.expense_kinds[1] = QStringLiteral("Zaliczka\r\nna towar dla hurtowni");
    in.expense_amounts[1] = QStringLiteral("98765.43 zł.");
    in.expenses_total = QStringLiteral("222222.21 zł.");
    in.start_amounts.fill(123456789);
    in.end_amounts.fill(987654321);
    in.start_total = 1481481468;
    in.end_total = 11851851852;
    in.person = QStringLiteral("Anna Nowak");
    in.year = 2026;
    in.month = 9;
    in.day = 25;
    in.clock = QTime(21, 45);
    return in;
}

// The column lines of the report: the upright sides of its boxes, in page units.
QList<QLineF> column_lines(const reports::TakingsInputs& in)
{
    probe::RecordingCanvas recording;
    reports::draw_takings_report(recording, in);
    QList<QLineF> lines;
    for (const QString& call : recording.calls) {
        const QStringList p = call.split(QLatin1Char(' '));
        if (p.value(0) != QLatin1String("box"))
            continue;
        const int x = p[1].toInt(), y = p[2].toInt(), w = p[3].toInt(), h = p[4].toInt();
        lines << QLineF(x, y, x, y + h) << QLineF(x + w, y, x + w, y + h);
    }
    return lines;
}

// The words of the printed report whose box a column line runs through. The PDF's
// points become page units by two headings whose left edges are known: "POZ." at
// (11, 41) and "WYDATKI" at 161.
QStringList words_crossing_columns(const QList<probe::PdfWord>& words, const QList<QLineF>& lines)
{
    const auto find = [&](const QString& text) {
        for (const probe::PdfWord& w : words)
            if (w.text == text)
                return w.box;
        return QRectF();
    };
    const QRectF poz = find(QStringLiteral("POZ.")), expenses = find(QStringLiteral("WYDATKI"));
    if (poz.isNull() || expenses.isNull())
        return {QStringLiteral("no heading found")};
    const double points = (expenses.left() - poz.left()) / (161 - 11);
    const auto page_units = [&](const QRectF& box) {
        return QRectF(11 + (box.left() - poz.left()) / points, 41 + (box.top() - poz.top()) / points,
                      box.width() / points, box.height() / points);
    };
    QStringList crossing;
    for (const probe::PdfWord& w : words) {
        const QRectF r = page_units(w.box);
        for (const QLineF& l : lines) {
            // A word's line height reaches a little into the rows above and below.
            const bool through = r.left() + 0.05 < l.x1() && l.x1() < r.right() - 0.05 && r.top() + 1 < l.y2() &&
                                 l.y1() < r.bottom() - 1;
            if (through) {
                crossing << QStringLiteral("%1 (%2..%3 x %4..%5) by the line at %6")
                                .arg(w.text)
                                .arg(r.left(), 0, 'f', 1)
                                .arg(r.right(), 0, 'f', 1)
                                .arg(r.top(), 0, 'f', 1)
                                .arg(r.bottom(), 0, 'f', 1)
                                .arg(l.x1());
                break;
            }
        }
    }
    return crossing;
}

struct NotedMessages final : io::Notices {
    QStringList texts;
    void message(const QString& text) override { texts << text; }
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

// The pages of a PDF file, as its page tree counts them.
int pdf_pages(const QString& path)
{
    const QByteArray pdf = probe::read_bytes(path);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/Type\\s*/Pages\\b[^>]*/Count\\s+(\\d+)")).match(QString::fromLatin1(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class PagePrintingTest : public ::testing::Test {
protected:
    probe::TempFolders folders;
    NotedMessages messages;
    QString pdf_folder;
    void SetUp() override
    {
        kasa::reset_till();
        io::set_notices(&messages);
        pdf_folder = folders.program() + QStringLiteral("/Wydruki");
    }
    void TearDown() override { io::set_notices(nullptr); }
    QStringList pdf_files() const { return QDir(pdf_folder).entryList(QDir::Files, QDir::Name); }
    QString picture_file() const { return folders.desktop() + QStringLiteral("/Faktura.Bmp"); }
};

}  // namespace

TEST_F(PagePrintingTest, PrinterPagesWrittenToPdf)
{
    PagePrinting printing(pdf_folder);
    const struct {
        std::optional<int> laid_out;
        int pages;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {std::nullopt, 1}};
    int file = 0;
    for (const auto& c : cases) {
        SampleDocument doc;
        doc.pages = c.laid_out;
        ASSERT_TRUE(printing.print_page_document(PageOutput::printer, doc));
        const QStringList files = pdf_files();
        ASSERT_EQ(files.size(), ++file);
        EXPECT_EQ(files.last(), QStringLiteral("wydruk-%1.pdf").arg(file, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(pdf_pages(pdf_folder + QLatin1Char('/') + files.last()), c.pages) << c.laid_out.value_or(0);
        EXPECT_EQ(till().fiscal.print_line_pitch, 340);
    }
    // The takings report leaves the invoice's page count as it was.
    EXPECT_EQ(till().fiscal.print_page_number, 3);
    // No picture was kept, so no copy is announced.
    EXPECT_EQ(messages.texts, QStringList());
}

TEST_F(PagePrintingTest, PictureKeptOnTheDesktopAndPreviewed)
{
    PagePrinting printing;
    SampleDocument report;
    ASSERT_TRUE(printing.print_page_document(PageOutput::picture, report));
    ASSERT_TRUE(QFile::exists(picture_file()));
    const QImage saved(picture_file());
    EXPECT_EQ(saved.size(), QSize(1010, 740 + 270 * 4));
    // Page units times 4: the rule from (100, 200) and the box's top-left corner.
    EXPECT_EQ(saved.pixelColor(420, 800), QColor(Qt::black));
    EXPECT_EQ(saved.pixelColor(40, 160), QColor(Qt::black));
    EXPECT_EQ(saved.pixelColor(420, 810), QColor(Qt::white));

    QWidget* preview = printing.preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->size(), QSize(1010, 740));
    auto* area = preview->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0);
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    // The wheel moves the page 10 units (40 pixels) a turn, up to 180 units for
    // the takings report, and back to the top.
    const auto wheel = [&](int turn, int times) {
        for (int k = 0; k < times; ++k) {
            const QPointF at(100, 100);
            QWheelEvent e(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(area->viewport(), &e);
        }
        return area->verticalScrollBar()->value();
    };
    EXPECT_EQ(wheel(-120, 1), 40);
    EXPECT_EQ(wheel(-120, 30), 180 * 4);
    EXPECT_EQ(wheel(120, 2), 160 * 4);
    EXPECT_EQ(wheel(120, 30), 0);

    // An invoice of two pages: the second drawn one page (340 units) further down.
    SampleDocument invoice;
    invoice.pages = 2;
    ASSERT_TRUE(printing.print_page_document(PageOutput::picture, invoice));
    EXPECT_EQ(printing.picture().size(), QSize(1010, 740 + 2 * 340 * 4));
    printing.close_preview();
    EXPECT_EQ(printing.preview(), nullptr);
}

// The printer announces the copy on the desktop only when one is there; a
// drawing that fails is reported and leaves no copy and no page behind.
TEST_F(PagePrintingTest, CopyAnnouncedWhenKeptAndDrawingErrorsReported)
{
    PagePrinting printing(pdf_folder);
    SampleDocument failing;
    failing.pages = 3;
    failing.fail = true;
    EXPECT_FALSE(printing.print_page_document(PageOutput::picture, failing));
    EXPECT_FALSE(QFile::exists(picture_file()));
    EXPECT_EQ(printing.preview(), nullptr);
    EXPECT_FALSE(printing.print_page_document(PageOutput::printer, failing));
    ASSERT_EQ(messages.texts.size(), 2);
    for (const QString& m : messages.texts)
        EXPECT_TRUE(m.startsWith(QStringLiteral("error draw w print_page_document"))) << m.toStdString();
    EXPECT_EQ(pdf_files(), QStringList());

    messages.texts.clear();
    SampleDocument invoice;
    invoice.pages = 1;
    ASSERT_TRUE(printing.print_page_document(PageOutput::picture, invoice));
    ASSERT_TRUE(printing.print_page_document(PageOutput::printer, invoice));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Kopia faktury jest na pulpicie")});
}

// The takings report of a long day printed: every word of the sheet lies between
// its column's lines, the long ones ("RÓŻNICA", "Gotówka do kasetki",
// "1+2+3-4-5-6", "Kwota Zamknięcie", the amounts) in a smaller font where the
// column is too narrow for them, and each is still there to read.
TEST_F(PagePrintingTest, TakingsReportWordsStayInsideTheirColumnsOnTheSheet)
{
    PagePrinting printing(pdf_folder);
    TakingsDocument report;
    report.in = long_day();
    ASSERT_TRUE(printing.print_page_document(PageOutput::printer, report));
    ASSERT_EQ(pdf_files().size(), 1);
    const QList<probe::PdfWord> words = probe::pdf_words(pdf_folder + QLatin1Char('/') + pdf_files().last());
    ASSERT_FALSE(words.isEmpty()) << "pdftotext (poppler-utils) is needed";
    QStringList texts;
    for (const probe::PdfWord& w : words)
        texts << w.text;
    for (const char* word : {"RÓŻNICA", "KASETKA", "Gotówka", "kasetki", "pozostało", "początkowy", "1+2+3-4-5-6",
                             "Zamknięcie", "Otwarcie", "1234567.89", "9876543.21", "118518518.52", "Środki"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(word))) << word << "\n" << qPrintable(texts.join(QLatin1Char(' ')));
    const QStringList crossing = words_crossing_columns(words, column_lines(report.in));
    EXPECT_TRUE(crossing.isEmpty()) << qPrintable(crossing.join(QLatin1Char('\n')));
}
