/*
 * Sets the page count and pitch of a print job in the till's state, finds its file names and turns
 * a failed drawing into a logged and shown error. start_page_job has to run before the drawing,
 * since the picture canvas moves down by print_line_pitch at a page end.
 */
#include "kasa/fiscal/page_jobs.h"

#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "kasa/fiscal/page_layout.h"
#include "kasa/till.h"

#include <QFile>
#include <algorithm>
#include <exception>

namespace fiscal {

namespace {
const char* const procedure = "print_page_document";
}

QString printer_pdf_folder()
{
    return qEnvironmentVariable("KASA_PRINTER_PDF");
}

QString next_pdf_path(const QString& folder)
{
    for (int n = 1;; ++n) {
        const QString path = folder + QStringLiteral("/wydruk-") + QString::number(n).rightJustified(3, QLatin1Char('0'))
                             + QStringLiteral(".pdf");
        // The first gap is taken, so a deleted 002 is used again; from 1000 on the number has four
        // digits.
        if (!QFile::exists(path))
            return path;
    }
}

QString page_picture_path()
{
    return io::desktop_folder() + QStringLiteral("/Faktura.Bmp");
}

std::optional<int> start_page_job(const PageDocument& document)
{
    kasa::FiscalState& f = kasa::till().fiscal;
    const std::optional<int> pages = document.invoice_pages();
    // A document without invoice pages leaves the earlier number in place; an invoice reporting 0
    // counts as 1.
    if (pages)
        f.print_page_number = std::max(1, *pages);
    f.print_line_pitch = page::line_pitch;
    return pages ? std::optional<int>(f.print_page_number) : std::nullopt;
}

void report_page_error(const QString& statement, int line, const QString& detail)
{
    io::debug_log_error(statement, QLatin1String(procedure), line, {detail});
    io::notices().message(QStringLiteral("error ") + statement + QStringLiteral(" w ") + QLatin1String(procedure)
                          + QStringLiteral("   ") + QString::number(line));
}

bool draw_reported(PageDocument& document, PageCanvas& canvas)
{
    // An exception becomes false here, so the caller can still cancel the sheet or drop the
    // picture.
    try {
        document.draw(canvas);
        return true;
    } catch (const std::exception& e) {
        report_page_error(QStringLiteral("draw"), __LINE__, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report_page_error(QStringLiteral("draw"), __LINE__, QString());
    }
    return false;
}

}  // namespace fiscal
