// Page documents printed through Qt: to a PDF file in place of the system's
// printer, whose pages are counted, and to the picture kept as Faktura.Bmp and
// shown in the preview; the copy message and a drawing that fails.
#include "common/io/notices.h"
#include "kasa/fiscal/page_layout.h"
#include "kasa/fiscal/page_printing.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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
