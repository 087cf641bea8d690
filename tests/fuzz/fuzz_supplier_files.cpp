// The supplier orders' files: a firm template, the shared position file and a
// mail waiting in the outbox.
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The addresses left out are written to a debug.txt of the run's own desktop.
    fuzz::program_folder();
    const QByteArray in = fuzz::bytes(data, size);
    static backoffice::SupplierOrderState s;
    backoffice::parse_template(in, true, s);
    fuzz::check(s.order_template_name.size() <= 100 && s.order_mail_subject.size() <= 100);
    for (const QString& r : s.order_recipient)
        fuzz::check(r.isEmpty() || backoffice::mail_address_valid(r));
    fuzz::check(s.order_text.size() <= 10000);
    backoffice::parse_positions(in, false, s);
    for (int k = 0; k <= backoffice::supplier_firm_bound; ++k) {
        fuzz::check(s.supplier_position_count[size_t(k)] >= 0
                    && s.supplier_position_count[size_t(k)] <= backoffice::supplier_position_bound);
        fuzz::check(s.positions[size_t(k)][0].name.isEmpty());
    }
    s.order_template_number = 1;
    (void)backoffice::order_list_text(s);
    (void)backoffice::positions_bytes(s);
    const backoffice::MailMessage m = backoffice::parse_mail_file(in);
    fuzz::check(m.to.size() <= 31);
    for (const QString& r : m.to)
        fuzz::check(backoffice::mail_address_valid(r));
    return 0;
}
