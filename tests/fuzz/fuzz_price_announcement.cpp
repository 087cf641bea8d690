// The files of a till's server folder that the price-list program and the till
// read of each other: the price announcement aktualizacja.baz (written back from
// what was read, and that reads back the same) and the folder markers cs.s and
// ds.x.
#include "common/catalog/announcement.h"
#include "common/transfer/markers.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const catalog::Announcement a = catalog::read_announcement(in);
    if (a.status != catalog::announcement_status::unreadable) {
        fuzz::check(a.status >= catalog::announcement_status::sent && a.status <= catalog::announcement_status::activated);
        const catalog::Announcement back = catalog::read_announcement(catalog::write_announcement(a));
        fuzz::check(back.status == a.status && back.files == a.files);
        if (a.status != catalog::announcement_status::sent)
            fuzz::check(back.date == a.date && back.time == a.time);
    }
    const double marker = transfer::marker_number(in);
    fuzz::check(marker == 0 || (marker > 0 && !std::isnan(marker)));
    return 0;
}
