// The fiscal printer's replies as the receivers leave them in the reply buffer:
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
    fiscal::PrinterReply& r = t.fiscal.printer_reply;
    const int count = int(qMin<size_t>(size, 298));
    r.bytes = fuzz::bytes(data, size_t(count));
    r.count = count;
    fiscal::decode_wkasie_reply();
    fiscal::decode_record_reply();
    fiscal::decode_cash_state_reply();
    for (const char* name : {"trinit", "shiftrep", "ds", "opendrwr", ""}) {
        QString result;
        fiscal::parse_stx_reply(result, QString::fromLatin1(name));
    }
    return 0;
}
