// The day's order journal (.par): the day's order numbers and a cashier's count,
// and a past order read back onto the order screen.
#include "kasa/order/order_journal.h"
#include "kasa/order/order_model.h"
#include "kasa/order/sale_records.h"
#include "common/io/clock.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const order::DayOrders d = order::read_day_orders(in, QStringLiteral("Welkor"));
    fuzz::check(d.last_order_number >= 0 && d.cashier_receipt_count >= 0);
    kasa::Till& t = fuzz::fresh_till();
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    t.order.current_cashier = QStringLiteral("Welkor");
    if (!fuzz::till_file(QStringLiteral("Zamowienia/12.12.2026.par"), in))
        return 0;
    for (int offset : {-1, 0, 1, 7})
        order::read_past_order(t, offset);
    return 0;
}
