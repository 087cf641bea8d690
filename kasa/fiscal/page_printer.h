// Printing a page document (the takings report, an invoice, an account sheet):
// on the system's page printer, or drawn as a picture shown in the preview
// window and kept on the desktop as Faktura.Bmp. A document draws itself in page
// units (a page is 300 x 440 of them) with three primitives.
#pragma once
#include <QSizeF>
#include <QString>
#include <optional>

class QWidget;

namespace fiscal {

enum class PageOutput { printer, picture };

// The output a document draws on, in page units.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    virtual PageOutput output() const = 0;
    // Text at (x, y) with a size code and bold (page_text).
    virtual void page_text(int x, int y, const QString& text, int size, bool bold) = 0;
    // Text at (x, y) in a column whose right line is at `right`: as page_text
    // where it keeps inside the column, in a font just small enough to keep
    // inside it where it would cross the line.
    virtual void page_text_in_column(int x, int y, const QString& text, int size, bool bold, int right)
    {
        (void)right;
        page_text(x, y, text, size, bold);
    }
    // A line from (x, y) to (x + dx, y + dy) with the pen width (page_line).
    virtual void page_line(int x, int y, int dx, int dy, int width) = 0;
    // The outline of the rectangle at (x, y), w wide and h high, drawn as four
    // lines: top, right, bottom, left (page_box).
    virtual void page_box(int x, int y, int w, int h, int width) = 0;
    // Ends the page: the printer starts a new sheet, the picture moves its
    // drawing one page (print_line_pitch) down.
    virtual void next_page() = 0;
    // The room a text takes in page units, as page_text would draw it: its width
    // and the height of one line of its font.
    virtual QSizeF text_size(const QString& text, int size, bool bold) const = 0;
};

// A document laid out on pages.
class PageDocument {
public:
    virtual ~PageDocument() = default;
    // The pages an invoice is laid out on (print_page_number); none for the
    // takings report, a single page.
    virtual std::optional<int> invoice_pages() const = 0;
    // Draws the document (draw_page_document). It may throw: the failure is
    // reported and the output finished as far as it got.
    virtual void draw(PageCanvas& page) = 0;
};

class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Prints the document on the output (print_page_document); false when
    // nothing was printed or kept (no printer, a drawing or saving error).
    virtual bool print_page_document(PageOutput output, PageDocument& document) = 0;
    // Closes the preview window of the picture output.
    virtual void close_preview() = 0;
    // The preview window of the picture output while it is open (null when
    // closed); a document's keys go on it.
    virtual QWidget* preview() const = 0;
};

class NoPagePrinter final : public PagePrinter {
public:
    bool print_page_document(PageOutput, PageDocument&) override { return false; }
    void close_preview() override {}
    QWidget* preview() const override { return nullptr; }
};

}  // namespace fiscal
