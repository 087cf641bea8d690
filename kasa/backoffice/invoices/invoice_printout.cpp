#include "kasa/backoffice/invoices/invoice_printout.h"

namespace backoffice {

QString invoice_prefix(const QString& header_prefix, const QString& till_name)
{
    return header_prefix.isEmpty() ? till_name.left(2) : header_prefix;
}

InvoiceDocument::InvoiceDocument(InvoiceSheet sheet, bool narrow) : sheet_(std::move(sheet)), narrow_(narrow) {}

std::optional<int> InvoiceDocument::invoice_pages() const
{
    // The narrow invoice pages itself by its rows' height on the printer; the
    // page count serves only the preview, which always shows the page invoice.
    if (narrow_)
        return 1;
    return static_cast<int>(layout_page_invoice(sheet_).pages.size());
}

void InvoiceDocument::draw(fiscal::PageCanvas& page)
{
    if (narrow_)
        draw_narrow_rows(page, narrow_invoice_rows(sheet_));
    else
        draw_page_invoice(page, sheet_);
}

}  // namespace backoffice
