// The price tag on screen and on paper: the tag document of an A4 page, its
// preview aamini on the main window, the tag file and the print job.
#pragma once
#include "ceny/price_services.h"
#include "ceny/price_tags.h"

#include <QPointer>
#include <QTextDocument>
#include <QTextEdit>

#include <QString>

class QWidget;

namespace ceny {

class PriceList;

// The tag view: the tag as laid out, its page document and its preview; it gives
// the price table its price tags.
class PriceTagView final : public PriceTags {
public:
    explicit PriceTagView(PriceList& list);

    // Runs one layout command on the tag document and the preview; plik saves the
    // tag file a, wydruk prints the document.
    void command(const TagCommand& command);
    // Builds the tag of a row of the price list (a product or a set), saves it and
    // marks the row as the selected one.
    void build(int row);
    // Prints the tag document on A4: to the PDF file that CENY_PRINTER_PDF names, to
    // the default printer, or, without one, to cenowka.pdf on the desktop.
    void print();

    // The tag as laid out, the page document and the preview (null before "start").
    const TagDocument& document() const { return tag_; }
    QTextDocument* page() const { return page_; }
    QTextEdit* preview() const { return preview_; }

    void start() override;
    void take_control(int control) override;

private:
    void show_tag();
    void make_preview();

    PriceList& list_;
    TagDocument tag_;
    QPointer<QTextDocument> page_;
    QPointer<QTextEdit> preview_;
};

}  // namespace ceny
