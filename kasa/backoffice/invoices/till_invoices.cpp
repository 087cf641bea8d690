#include "kasa/backoffice/invoices/till_invoices.h"

#include "kasa/backoffice/invoices/invoice_lines.h"
#include "kasa/till.h"

namespace backoffice {

void TillInvoices::receipt_to_invoice_lines(const order::IssuedReceipt& receipt)
{
    backoffice::receipt_to_invoice_lines(kasa::till(), receipt.orders);
}

}  // namespace backoffice
