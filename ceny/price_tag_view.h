// The price tag on screen and on paper: the tag document of an A4 page, its
// preview aamini on the main window, the tag file and the print job.
#pragma once
#include "ceny/price_tags.h"

#include <QString>

class QTextDocument;
class QTextEdit;
class QWidget;

namespace ceny {

class PriceList;

// Runs one layout command on the tag document and the preview; "plik" saves the
// tag file a, "wydruk" prints the document.
void price_tag_command(const TagCommand& command);
// Builds the tag of a row of the price list (a product or a set), saves it and
// marks the row as the selected one.
void build_price_tag(int row);
// Prints the tag document on A4: to the PDF file that CENY_PRINTER_PDF names, to
// the default printer, or, without one, to cenowka.pdf on the desktop.
void print_price_tag();

// The tag as laid out, the page document and the preview (null before "start").
const TagDocument& price_tag_document();
QTextDocument* price_tag_page();
QTextEdit* price_tag_preview();

// Gives the price tags to the price table, and the tag view the price list.
void provide_price_tags(PriceList& list);

}  // namespace ceny
