// The settings block ustawienia.dat as the start-up reads it: its shape, the
// unscrambling, the check byte and the layout, and a usable block's settings
// taken into the till.
#include "kasa/startup/settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::fresh_till();
    const startup::SettingsRead r = startup::read_settings_bytes(fuzz::bytes(data, size));
    fuzz::check(!r.usable || r.shaped);
    if (r.usable)
        startup::unpack_settings(r.block);
    return 0;
}
