// The loyalty customer file baza.dat, looked up by the numbers a cashier types.
#include "kasa/order/customers.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    for (const char* number : {"1", "123", "0007", "", "~", "99999999999999999999"}) {
        const order::Customer c = order::find_customer(in, QString::fromLatin1(number));
        fuzz::check(c.points >= 0 && c.points <= 999);
    }
    return 0;
}
