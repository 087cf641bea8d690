// Page printing through Qt, the drawing side (page_jobs keeps the job's
// bookkeeping): a print job on the system's default printer (or, when a folder
// for printed pages is given, a PDF file there per job), or a picture drawn off
// screen, kept on the desktop as Faktura.Bmp and shown in the preview window
// Win_6, a scroll area over the picture.
#pragma once
#include "kasa/fiscal/page_jobs.h"
#include "kasa/fiscal/page_printer.h"
#include "kasa/fiscal/page_preview_window.h"

#include <QImage>
#include <QString>

class QWidget;

namespace fiscal {

class PagePrinting final : public PagePrinter {
public:
    // pdf_folder: every print job becomes a new PDF file there ("wydruk-001.pdf"
    // and on); empty for the system's default printer.
    explicit PagePrinting(QString pdf_folder = {});
    ~PagePrinting() override;

    bool print_page_document(PageOutput output, PageDocument& document) override;
    void close_preview() override;

    // The preview window of the last picture (null when closed) and the picture.
    QWidget* preview() const override { return preview_.form; }
    const QImage& picture() const { return picture_; }

private:
    bool print_on_printer(PageDocument& document);
    bool draw_picture(PageDocument& document, std::optional<int> pages);
    void show_preview(std::optional<int> pages);

    QString pdf_folder_;
    QImage picture_;
    PagePreview preview_;  // the window this printing opened
};

}  // namespace fiscal
