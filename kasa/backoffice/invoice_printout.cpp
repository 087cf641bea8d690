/*
 * Takes over an invoice's sheet with the choice of the narrow form, and gives its number of items
 * as the line count.
 */
#include "kasa/backoffice/invoice_printout.h"

namespace backoffice {

QString amount_in_words(const QString&)
{
    return {};
}

InvoiceDocument::InvoiceDocument(InvoiceSheet sheet, bool narrow) : sheet_(std::move(sheet)), narrow_(narrow) {}

std::optional<int> InvoiceDocument::invoice_lines() const
{
    return static_cast<int>(sheet_.items.size());
}

void InvoiceDocument::draw(fiscal::PageCanvas&) {}

}  // namespace backoffice
