// The pending sale record (sprzedaz.tmp) a stopped till leaves: read back only
// whole, and then exactly the record it spells.
#include "kasa/order/pending_sale.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const std::optional<order::PendingSale> sale = order::read_pending_sale(in);
    if (sale)
        fuzz::check(order::pending_sale_bytes(*sale) == in);
    return 0;
}
