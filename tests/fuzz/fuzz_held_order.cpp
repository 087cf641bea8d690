// The held transaction's file (odlozona.tmp) a till leaves behind: read back
// only whole, and then exactly the file it spells.
#include "kasa/order/held_transaction.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const std::optional<order::HeldFile> file = order::read_held_file(in);
    if (file)
        fuzz::check(order::held_file_bytes(*file) == in);
    return 0;
}
