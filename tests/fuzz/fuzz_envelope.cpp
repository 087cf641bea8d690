// The scrambled envelope a text file may be stored in, the server-profile file
// serwer.log with its server address (plain, ftpes:// or ftps://) and the URLs
// made of it, and the end date of the server's certificate as the link reads it.
#include "common/io/debug_log.h"
#include "common/text/codec.h"
#include "common/transfer/envelope.h"
#include "common/transfer/ftp_client.h"
#include "common/transfer/server_certificate.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A trace line goes to a debug.txt of the run's own desktop.
    fuzz::program_folder();
    const QByteArray in = fuzz::bytes(data, size);
    io::reset_debug_log();
    transfer::unpack_envelope(text::from_cp1250(in));
    // The same bytes as an envelope, whatever they begin with.
    transfer::unpack_envelope(QStringLiteral("SSD") + text::from_cp1250(in));

    QString host, login, password;
    transfer::server_settings_of(text::from_cp1250(in), host, login, password);
    // The profile's address, and the whole input as one.
    for (const QString& address : {host, text::from_cp1250(in)}) {
        const transfer::ServerAddress a = transfer::server_address(address);
        if (!address.endsWith(a.host))
            __builtin_trap();
        transfer::FtpClient::url(address, QStringLiteral("/a/b"), true);
    }
    const QDateTime end = transfer::certificate_time(QString::fromLatin1(in));
    if (end.isValid() && end.timeSpec() != Qt::UTC)
        __builtin_trap();
    return 0;
}
