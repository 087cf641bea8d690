// The receipt file paragon.txt: its records split into blocks, each block read
// as the station that takes the payment reads it. A record read whole is written
// again as the writer writes it and read back to the same orders and positions.
#include "kasa/fiscal/receipt_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QStringList blocks = fiscal::receipt_file_blocks(fuzz::bytes(data, size));
    for (int b = 0; b < blocks.size() && b < 8; ++b) {
        const fiscal::ReceiptFileRead read = fiscal::read_receipt_record(blocks[b], b);
        fuzz::check(!read.trace.isEmpty());
        if (read.status != fiscal::ReceiptFileStatus::read)
            continue;
        const QStringList again = fiscal::receipt_file_blocks(fiscal::receipt_file_record(read.record));
        fuzz::check(again.size() == 1);
        const fiscal::ReceiptFileRead back = fiscal::read_receipt_record(again.value(0), b);
        fuzz::check(back.status == fiscal::ReceiptFileStatus::read);
        fuzz::check(back.record.orders.size() == read.record.orders.size());
        for (int i = 0; i < read.record.orders.size() && i < back.record.orders.size(); ++i) {
            const order::StoredOrder& o = read.record.orders[i];
            const order::StoredOrder& p = back.record.orders[i];
            fuzz::check(o.number == p.number && o.positions.size() == p.positions.size());
            for (int k = 0; k < o.positions.size() && k < p.positions.size(); ++k)
                fuzz::check(o.positions[k].product == p.positions[k].product);
        }
    }
    return 0;
}
