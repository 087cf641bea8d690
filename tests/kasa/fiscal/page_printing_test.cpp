// Page documents printed through Qt: to a PDF file in place of the system's
// printer, whose pages are counted, and to the picture kept as Faktura.Bmp and
// shown in the preview; the copy message and a drawing that fails.
#include "common/io/notices.h"
#include "kasa/fiscal/page_layout.h"
#include "kasa/fiscal/page_printing.h"
#include "kasa/reports/takings_report.h"
#include "kasa/till.h"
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

// The output's own canvas that notes each text's room and each line, in page units.
class NotingCanvas final : public PageCanvas {
public:
    explicit NotingCanvas(PageCanvas& out) : out_(out) {}
    PageOutput output() const override { return out_.output(); }
    void page_text(int x, int y, const QString& text, int size, bool bold) override
    {
        texts.push_back({text, QRectF(QPointF(x, y), out_.text_size(text, size, bold))});
        out_.page_text(x, y, text, size, bold);
    }
    void page_line(int x, int y, int dx, int dy, int width) override
    {
        lines.push_back(QLineF(x, y, x + dx, y + dy));
        out_.page_line(x, y, dx, dy, width);
    }
    void page_box(int x, int y, int w, int h, int width) override
    {
        lines << QLineF(x, y, x + w, y) << QLineF(x + w, y, x + w, y + h) << QLineF(x, y + h, x + w, y + h)
              << QLineF(x, y, x, y + h);
        out_.page_box(x, y, w, h, width);
    }
    void next_page() override { out_.next_page(); }
    QSizeF text_size(const QString& text, int size, bool bold) const override { return out_.text_size(text, size, bold); }

    struct Text {
        QString text;
        QRectF room;
    };
    QList<Text> texts;
    QList<QLineF> lines;

private:
    PageCanvas& out_;
};

// The takings report of a long day, drawn through a noting canvas.
struct TakingsDocument final : PageDocument {
    reports::TakingsInputs in;
    QList<NotingCanvas::Text> texts;
    QList<QLineF> lines;
    std::optional<int> invoice_pages() const override { return std::nullopt; }
    void draw(PageCanvas& page) override
    {
        NotingCanvas noting(page);
        reports::draw_takings_report(noting, in);
        texts = noting.texts;
        lines = noting.lines;
    }
};

reports::TakingsInputs long_day()
{
    reports::TakingsInputs in;
    for (int i = 0; i < int(in.descriptions.size()); ++i) {
        in.descriptions[size_t(i)] = reports::settlement_description(i, QStringLiteral("Manko/Superata"));
        in.amounts[size_t(i)] = QStringLiteral("12345.67 zł.");
    }
    in.expense_kinds[0] = QStringLiteral("Premia");
    in.expense_amounts[0] = QStringLiteral("150.00 zł.");
    in.expenses_total = QStringLiteral("150.00 zł.");
    in.start_amounts.fill(123456);
    in.end_amounts.fill(1234567);
    in.start_total = 1481472;
    in.end_total = 14814804;
    in.person = QStringLiteral("Anna Nowak");
    in.year = 2024;
    in.month = 9;
    in.day = 25;
    in.clock = QTime(21, 45);
    return in;
}

// The texts that a line of the page runs through.
QStringList texts_crossing_lines(const TakingsDocument& doc)
{
    QStringList crossing;
    for (const NotingCanvas::Text& t : doc.texts) {
        const QRectF& r = t.room;
        for (const QLineF& l : doc.lines) {
            const bool vertical = l.x1() == l.x2();
            const bool through = vertical ? r.left() < l.x1() && l.x1() < r.right() &&
                                                r.top() < std::max(l.y1(), l.y2()) && std::min(l.y1(), l.y2()) < r.bottom()
                                          : r.top() < l.y1() && l.y1() < r.bottom() &&
                                                r.left() < std::max(l.x1(), l.x2()) && std::min(l.x1(), l.x2()) < r.right();
            if (through) {
                crossing << QStringLiteral("%1 (%2..%3 x %4..%5) by line at %6")
                                .arg(t.text)
                                .arg(r.left())
                                .arg(r.right())
                                .arg(r.top())
                                .arg(r.bottom())
                                .arg(vertical ? l.x1() : l.y1());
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

// Every text of the takings report stays inside its column and row, on the
// printed sheet as in the preview: the printer's font takes the same room in
// page units as the picture's.
TEST_F(PagePrintingTest, TakingsReportTextsStayInsideTheirColumns)
{
    PagePrinting printing(pdf_folder);
    for (const PageOutput output : {PageOutput::picture, PageOutput::printer}) {
        TakingsDocument report;
        report.in = long_day();
        ASSERT_TRUE(printing.print_page_document(output, report));
        ASSERT_GT(report.texts.size(), 100);
        const QStringList crossing = texts_crossing_lines(report);
        EXPECT_TRUE(crossing.isEmpty()) << (output == PageOutput::printer ? "printer: " : "picture: ")
                                        << qPrintable(crossing.join(QStringLiteral("\n")));
    }
    printing.close_preview();
}
