// Printing a page document (the takings report, an invoice, an account sheet):
// on the system's page printer, or drawn as a picture for the preview window.
#pragma once

namespace fiscal {

enum class PageOutput { printer, picture };

class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // Prints the document the caller has prepared.
    virtual void print_page_document(PageOutput output) = 0;
};

class NoPagePrinter final : public PagePrinter {
public:
    void print_page_document(PageOutput) override {}
};

}  // namespace fiscal
