// The back office's invoice service for the sale: after a receipt is recorded its
// lines become the lines of an invoice that may follow.
#pragma once
#include "kasa/backoffice/backoffice_services.h"

namespace backoffice {

// The question window's action asking whether an operation kept by the version
// before (no till named) is this till's: TAK finishes it here, NIE puts it aside.
inline constexpr int earlier_operation_question = 32;
void answer_earlier_operation(bool ours);

class TillInvoices final : public Invoices {
public:
    void receipt_to_invoice_lines(const order::IssuedReceipt& receipt) override;
    QString waiting_caption() override;
    QStringList waiting_kinds() override;
    void print_waiting() override;
};

}  // namespace backoffice
