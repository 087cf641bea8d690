// The fiscal printer's replies as the receivers leave them in the reply table:
// the ESC-P decoders ("wkasie", "readrekord", "stankasy") and the STX reply
// parser, for every field name the till asks for.
#include "common/io/debug_log.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/fiscal/reply_decoders.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kasa::Till& t = fuzz::fresh_till();
    io::reset_debug_log();
    io::Table<qint32>& r = t.fiscal.printer_reply_bytes;
    // Element 0 is the index of the reply's last byte, the bytes from 1 on.
    const int last = int(qMin<size_t>(size, 298));
    r[0] = last;
    for (int i = 0; i < last; ++i)
        r[i + 1] = data[i];
    fiscal::decode_wkasie_reply();
    fiscal::decode_record_reply();
    fiscal::decode_cash_state_reply();
    for (const char* name : {"trinit", "shiftrep", "ds", "opendrwr", ""}) {
        QString result;
        fiscal::parse_stx_reply(result, QString::fromLatin1(name));
    }
    return 0;
}
