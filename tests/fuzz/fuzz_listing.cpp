// The FTP server's listing (as FTPLOG.LOG keeps it): its lines one by one, the
// typed entries the folder copy walks, and the existence test's look-up.
#include "common/transfer/listing.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    text::FieldChannel file(in);
    QString permissions, owner, date_time, name;
    qint32 links = 0, group = 0, month = 0, day = 0;
    qint64 file_size = 0;
    while (transfer::parse_listing_line(file, permissions, links, owner, group, file_size, month, day, date_time,
                                        name)) {
        fuzz::check(file_size >= 0);
        transfer::listing_kind(permissions, links);
    }

    const transfer::Listing listing = transfer::parse_listing(in);
    for (const transfer::ListingEntry& e : listing)
        fuzz::check(e.size >= 0 && !e.name.isEmpty());
    for (const char* wanted : {"produkty.baz", "Potrawy", ""}) {
        const QString n = QString::fromLatin1(wanted);
        transfer::find_entry(listing, n, transfer::EntryKind::file);
        transfer::find_entry(listing, n, transfer::EntryKind::folder);
    }
    transfer::parent_folder(text::FieldChannel(in).read_line());
    return 0;
}
