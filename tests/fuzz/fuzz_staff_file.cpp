// The staff file pracownicy.baz and the day's staff journal (.lgw) from which a
// start restores who stands in which slot.
#include "kasa/order/staff.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QVector<order::Employee> staff = order::read_employees(in);
    for (const order::Employee& e : staff)
        fuzz::check(e.name.size() <= 20 && e.pin.size() <= 20 && e.card.size() <= 40);
    order::find_employee_by_pin(staff, QStringLiteral("7942"));
    order::find_employee_by_name(staff, QStringLiteral("Welkor"));
    order::restore_staff_slots(in);
    return 0;
}
