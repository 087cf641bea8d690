// The bookkeeping of a page print job, apart from the drawing: the page count
// and pitch the job leaves in the state, the numbered PDF files of a folder for
// printed pages, the picture kept on the desktop, and a failed drawing reported.
#pragma once
#include "kasa/fiscal/page_printer.h"

#include <QString>
#include <optional>

namespace fiscal {

// The folder for printed pages that the environment names (KASA_PRINTER_PDF);
// empty: the system's printer.
QString printer_pdf_folder();

// The next free "wydruk-NNN.pdf" of the folder, from 001 on.
QString next_pdf_path(const QString& folder);

// The picture of the last preview, kept on the desktop (Faktura.Bmp).
QString page_picture_path();

// Starts a job: the document's page count (at least 1) into print_page_number and
// the preview's page height into print_line_pitch. The pages of an invoice, none
// for the takings report.
std::optional<int> start_page_job(const PageDocument& document);

// Runs the document's drawing; false when it failed, reported in the debug log
// and the message window.
bool draw_reported(PageDocument& document, PageCanvas& canvas);

// A step of the job that failed, reported as a failed drawing is.
void report_page_error(const QString& statement, int line, const QString& detail);

}  // namespace fiscal
