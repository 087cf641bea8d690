// The FTP server's listing (FTPLOG.LOG): its lines one by one, the listing
// table the folder copy walks, and the existence test's look-up.
#include "common/transfer/listing.h"
#include "common/transfer/transfer_state.h"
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

    static transfer::TransferState state;
    transfer::use_state(&state);
    state.listing_file_path = fuzz::program_folder() + QStringLiteral("/FTPLOG.LOG");
    // The look-ups read the listing file; a disk that cannot take it leaves
    // nothing to look up.
    if (!io::write_file(state.listing_file_path, in))
        return 0;
    transfer::load_listing_table();
    for (const char* wanted : {"produkty.baz", "Potrawy", ""}) {
        QString n = QString::fromLatin1(wanted);
        transfer::find_in_listing(n, 1);
        transfer::find_in_listing(n, 2);
    }
    transfer::parent_folder(text::FieldChannel(in).read_line());
    return 0;
}
