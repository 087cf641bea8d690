// The system's page printer, in a module of its own (kasa_system_printer): Qt's
// printing library comes with it, loaded when the till first prints a page
// rather than at every start.
#pragma once
#include <QString>

#include <memory>

class QPagedPaintDevice;

namespace fiscal {

// One print job: a page device for the painter, A4 at the printer's high
// resolution.
class PrinterSheet {
public:
    virtual ~PrinterSheet() = default;
    virtual QPagedPaintDevice& device() = 0;
    // Device pixels per inch.
    virtual int resolution() const = 0;
    // Cancels the job: nothing more is printed.
    virtual void abort() = 0;
    // The PDF file the job writes; empty on a printer.
    virtual QString output_file() const = 0;
};

class SystemPrinter {
public:
    virtual ~SystemPrinter() = default;
    // A job on the system's default printer, or into the PDF file pdf_path when
    // one is given; null when there is no default printer.
    virtual std::unique_ptr<PrinterSheet> open_job(const QString& doc_name, const QString& pdf_path) = 0;
};

// The module's printer, loaded on the first call (from the program's folder, or
// where the build put it); null when the module cannot be loaded.
SystemPrinter* system_printer();

}  // namespace fiscal
