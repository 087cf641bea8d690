// The back office's invoice service for the sale: after a receipt is recorded its
// lines become the lines of an invoice that may follow.
#pragma once
#include "kasa/backoffice/backoffice_services.h"

namespace backoffice {

// The answer of the question whether an item kept by the version before is
// this till's (earlier_item_question): TAK finishes it here, NIE puts it aside;
// then the key that asked goes on.
void earlier_item_answered(bool ours);

class TillInvoices final : public Invoices {
public:
    void receipt_to_invoice_lines(const order::IssuedReceipt& receipt) override;
    QString waiting_caption() override;
    QStringList waiting_kinds() override;
    void print_waiting() override;
};

}  // namespace backoffice
