// The held transaction's file (odlozona.tmp) a till leaves behind: read back
// only whole, and what is read is written again as a file that reads back to
// the same bytes (an earlier form, lines without the set mark, is written in
// today's form).
#include "kasa/order/held_transaction.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const std::optional<order::HeldFile> file = order::read_held_file(in);
    if (file) {
        const QByteArray out = order::held_file_bytes(*file);
        const std::optional<order::HeldFile> again = order::read_held_file(out);
        fuzz::check(again.has_value() && order::held_file_bytes(*again) == out);
    }
    return 0;
}
