/*
 * Downloads the listed dish photos within one FTP session and leaves the session's error count in
 * the till's start-up state.
 */
#include "kasa/order/server_photos.h"

#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/ftp_session.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

namespace order {

void ServerPhotos::fetch(const QList<MissingPhoto>& missing)
{
    kasa::StartupState& s = kasa::till().startup;
    transfer::FtpSession ftp(s.transfer);
    ftp.open();
    int index = 0;
    for (const auto& [local, name] : missing) {
        if (QFileInfo::exists(local))
            continue;
        // The download writes into this folder, so it is made first.
        QDir().mkpath(QFileInfo(local).absolutePath());
        const QString server = QStringLiteral("/Potrawy_jpg/") + name;
        // The number counts the photos tried, not list positions, because files already present
        // are skipped above.
        io::notices().output_line(text::number_text(index++) + QLatin1Char(' ') + server + QLatin1Char(' ') + local);
        ftp.download_replacing(server, local);
    }
    ftp.close();
    s.ftp_error_count = ftp.error_count();
}

}  // namespace order
