#include "kasa/backoffice/invoices/invoice_printout.h"

#include "common/text/numbers.h"
#include "kasa/till.h"

namespace backoffice {

QString invoice_prefix(const QString& header_prefix, const QString& till_name)
{
    return header_prefix.isEmpty() ? till_name.left(2) : header_prefix;
}

QString invoice_number_text(qint32 counter, int year)
{
    return QLatin1Char(' ') + text::picture(counter, QStringLiteral("000")) + QLatin1Char('/')
           + text::picture(year, QStringLiteral("0000"));
}

QString printed_number(const kasa::Till& t, qint32 number, int year)
{
    return invoice_prefix(t.backoffice.invoice_header(0), t.startup.till_name) + invoice_number_text(number, year);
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
