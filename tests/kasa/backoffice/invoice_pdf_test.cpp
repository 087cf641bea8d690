// The invoice through the real page printing, to a PDF file read back with
// pdftotext: the page invoice of 45 lines on two pages, and the narrow invoice,
// their letters at the sizes they have always printed in.
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "kasa/fiscal/page_printing.h"
#include "kasa/till.h"
#include "tests/kasa/backoffice/invoice_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace backoffice;

namespace {

// The text of a PDF, pages separated by form feeds, columns kept.
QString pdf_text(const QString& path)
{
    return probe::pdf_text(path, true);
}

}  // namespace

TEST(InvoicePdf, PageAndNarrowInvoicePrinted)
{
    kasa::reset_till();
    probe::TempFolders folders;
    const QString pdf_folder = folders.program() + QStringLiteral("/Wydruki");
    fiscal::PagePrinting printing(pdf_folder);
    struct {
        const char* name;
        InvoiceSheet sheet;
        bool narrow;
        int pages;
        QStringList texts;
        // A word and the height of its box in points, as the sheet has always had it.
        const char* word;
        double height;
    } cases[] = {
        {"page invoice of 45 lines", invoice_fixture::sheet_of(45), false, 2,
         {QStringLiteral("FAKTURA"), QStringLiteral("Nr: FA 015/2026"), QStringLiteral("Razem słownie: "),
          QStringLiteral("strona 1/2"), QStringLiteral("strona 2/2"), QStringLiteral("Pozycja 45"),
          QStringLiteral("WPŁATA NA KONTO")},
         "FAKTURA", 26.11},
        {"narrow invoice", invoice_fixture::sheet(), true, 1,
         {QStringLiteral("FAKTURA VAT"), QStringLiteral("FA 015/2026"), QStringLiteral("Usługa"),
          QStringLiteral("Do zapłaty PLN"), QStringLiteral("trzydzieści"), QStringLiteral("Dziękujemy i zapraszamy ponownie")},
         "Dziękujemy", 8.67},
    };
    int file = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.narrow)
            c.sheet.template_choice = 3;
        InvoiceDocument document(c.sheet, c.narrow);
        ASSERT_TRUE(printing.print_page_document(fiscal::PageOutput::printer, document));
        EXPECT_EQ(kasa::till().fiscal.print_page_number, c.pages);
        const QStringList files = QDir(pdf_folder).entryList(QDir::Files, QDir::Name);
        ASSERT_EQ(files.size(), ++file);
        const QString text = pdf_text(pdf_folder + QLatin1Char('/') + files.last());
        ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
        EXPECT_EQ(text.count(QLatin1Char('\f')), c.pages) << qPrintable(text);
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t)) << qPrintable(t) << "\n" << qPrintable(text);
        double height = 0;
        for (const probe::PdfWord& w : probe::pdf_words(pdf_folder + QLatin1Char('/') + files.last()))
            if (w.text == QString::fromUtf8(c.word) && height == 0)
                height = w.box.height();
        EXPECT_NEAR(height, c.height, 0.05) << c.word;
    }
}
