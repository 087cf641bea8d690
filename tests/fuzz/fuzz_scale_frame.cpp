// The scale's reply frame as the link reads it (up to its LF, at most the reply
// buffer), decoded into weight, tare and flags and into the fields of a reading.
#include "kasa/fiscal/scale_link.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray reply = fuzz::bytes(data, qMin<size_t>(size, fiscal::scale_reply_capacity));
    const fiscal::ScaleFrame f = fiscal::decode_scale_frame(reply);
    // Six digits of weight, five of tare, a digit that is none counting 0.
    fuzz::check(f.weight >= -1 && f.weight <= 999999);
    fuzz::check(f.tare >= 0 && f.tare <= 99999);
    fuzz::check((f.tare_set == 0 || f.tare_set == 1) && (f.negative == 0 || f.negative == 1));
    const fiscal::ScaleFields r = fiscal::reading_of(f);
    fuzz::check(r.reading == f.status_valid);
    if (!r.reading)
        fuzz::check(r.weight == 0 && r.tare == 0 && r.tare_set == 0 && r.negative == 0);
    else
        fuzz::check(r.weight == r.weight_previous + r.tare);
    return 0;
}
