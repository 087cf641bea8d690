// The module kasa_system_printer: the system's printer through QPrinter.
#include "kasa/fiscal/system_printer.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace fiscal {

namespace {

class QtPrinterSheet final : public PrinterSheet {
public:
    QPagedPaintDevice& device() override { return printer_; }
    int resolution() const override { return printer_.resolution(); }
    void abort() override { printer_.abort(); }
    QString output_file() const override { return printer_.outputFileName(); }

    // Public so that open_job can set the job up before handing the sheet out as a PrinterSheet.
    QPrinter printer_{QPrinter::HighResolution};
};

class QtSystemPrinter final : public SystemPrinter {
public:
    std::unique_ptr<PrinterSheet> open_job(const QString& doc_name, const QString& pdf_path) override
    {
        auto sheet = std::make_unique<QtPrinterSheet>();
        QPrinter& printer = sheet->printer_;
        printer.setDocName(doc_name);
        printer.setPageSize(QPageSize(QPageSize::A4));
        if (!pdf_path.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_path);
        } else if (QPrinterInfo::defaultPrinter().isNull()) {
            // A PDF job needs no printer, so a missing default printer ends only a paper job. The
            // sheet made above is freed on return.
            return nullptr;
        }
        return sheet;
    }
};

}  // namespace

}  // namespace fiscal

// C linkage keeps the exported name unmangled, as the loader looks it up by the string
// "kasa_system_printer".
extern "C" Q_DECL_EXPORT fiscal::SystemPrinter* kasa_system_printer()
{
    // The module owns this one object; callers must not delete it.
    static fiscal::QtSystemPrinter printer;
    return &printer;
}
