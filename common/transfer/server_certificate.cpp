/*
 * Turns certificate dates reported by libcurl into a daily warning, and finds out whether a silent
 * FTP login has met a port that speaks TLS at once. certificate_end reads a handle's certificate
 * info through certificate_time; announce_certificate_end takes such a moment and uses a small
 * text file as its memory between runs. greeting_watch hands back a callback that polls the
 * login's handle and, after a silent wait, opens one separate probe connection. Its finding goes
 * into the caller's flag, and a false return ends the login.
 */
#include "common/transfer/server_certificate.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/transfer/curl_library.h"
#include "common/transfer/envelope.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace transfer {

namespace {

// How long before its end a certificate is announced.
constexpr int notice_days = 30;
// How long a login waits for the greeting before it asks whether TLS answers on
// the port (scaled as every wait), and how long that question may take.
constexpr int greeting_wait_ms = 3000;
// A long, because libcurl reads this option as one.
constexpr long handshake_limit_ms = 3000;
// The default port of an ftpes:// address.
constexpr int ftp_port = 21;

QString day_text(const QDate& day)
{
    return QString::asprintf("%02d.%02d.%04d", day.day(), day.month(), day.year());
}

// Whether a TLS handshake is answered at once on host's port: the handshake and
// nothing else (no word of HTTP or FTP is sent). A certificate that does not
// verify still answers.
bool answers_tls(const QString& host)
{
    QString address = host;
    if (QUrl(QStringLiteral("ftp://") + host).port() < 0)
        address += QLatin1Char(':') + QString::number(ftp_port);
    CURL* probe = curl::easy_init();
    if (!probe)
        return false;
    const QByteArray url = "https://" + text::to_cp1250(address) + "/";
    const QByteArray trusted = QFile::encodeName(trusted_certificates_file());
    curl::easy_setopt(probe, CURLOPT_URL, url.constData());
    curl::easy_setopt(probe, CURLOPT_CONNECT_ONLY, 1L);
    curl::easy_setopt(probe, CURLOPT_NOSIGNAL, 1L);
    // The question is for the server itself; a proxy set in the environment must not answer in its
    // place.
    curl::easy_setopt(probe, CURLOPT_NOPROXY, "*");
    curl::easy_setopt(probe, CURLOPT_CONNECTTIMEOUT_MS, handshake_limit_ms);
    // No protocol named in the handshake: FTP servers refuse one that is not FTP's.
    curl::easy_setopt(probe, CURLOPT_SSL_ENABLE_ALPN, 0L);
    curl::easy_setopt(probe, CURLOPT_SSL_VERIFYPEER, 1L);
    curl::easy_setopt(probe, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trusted.isEmpty()) {
        curl::easy_setopt(probe, CURLOPT_CAINFO, trusted.constData());
        // Clears libcurl's default certificate folder, so that only the given file decides.
        curl::easy_setopt(probe, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    const CURLcode r = curl::easy_perform(probe);
    curl::easy_cleanup(probe);
    // A refused certificate had to arrive in a handshake, so it proves TLS; other errors, a
    // timeout among them, count as no.
    return r == CURLE_OK || r == CURLE_PEER_FAILED_VERIFICATION;
}

}  // namespace

QDateTime certificate_time(const QString& text)
{
    static const QRegularExpression openssl(
        QStringLiteral("^([A-Z][a-z]{2}) +(\\d{1,2}) (\\d{2}):(\\d{2}):(\\d{2}) (\\d{4}) GMT$"));
    // Open at the end: what follows the seconds is not looked at, and the time is taken as UTC.
    static const QRegularExpression others(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})"));
    static const QString months = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
    const QString t = text.trimmed();
    int year = 0, month = 0, day = 0, h = 0, m = 0, s = 0;
    if (const QRegularExpressionMatch a = openssl.match(t); a.hasMatch()) {
        // "Dec" is found at 33, which gives month 12; a word that is no month gives -1 and an
        // invalid result.
        const qsizetype at = months.indexOf(a.captured(1));
        if (at < 0 || at % 3)
            return {};
        month = int(at / 3) + 1;
        day = a.captured(2).toInt();
        h = a.captured(3).toInt();
        m = a.captured(4).toInt();
        s = a.captured(5).toInt();
        year = a.captured(6).toInt();
    } else if (const QRegularExpressionMatch b = others.match(t); b.hasMatch()) {
        year = b.captured(1).toInt();
        month = b.captured(2).toInt();
        day = b.captured(3).toInt();
        h = b.captured(4).toInt();
        m = b.captured(5).toInt();
        s = b.captured(6).toInt();
    } else {
        return {};
    }
    // The patterns check only digits, so 31 February or hour 25 gets this far and is turned into
    // an invalid time here.
    const QDateTime moment(QDate(year, month, day), QTime(h, m, s), Qt::UTC);
    return moment.isValid() ? moment : QDateTime();
}

QDateTime certificate_end(CURL* handle)
{
    curl_certinfo* info = nullptr;
    if (!handle || curl::easy_getinfo(handle, CURLINFO_CERTINFO, &info) != CURLE_OK || !info)
        return {};
    QDateTime earliest;
    for (int i = 0; i < info->num_of_certs; ++i) {
        for (const curl_slist* field = info->certinfo[i]; field; field = field->next) {
            const QByteArray entry(field->data);
            if (!entry.startsWith("Expire date:"))
                continue;
            const QDateTime end = certificate_time(QString::fromLatin1(entry.mid(int(qstrlen("Expire date:")))));
            // An unreadable date is passed over and does not hide the others.
            if (end.isValid() && (!earliest.isValid() || end < earliest))
                earliest = end;
        }
    }
    return earliest;
}

QString certificate_said_file()
{
    return io::resolve_path(io::program_folder() + QStringLiteral("\\certyfikat.txt"));
}

void announce_certificate_end(const QDateTime& end)
{
    if (!end.isValid())
        return;
    // The day is the user's own: 23:30 UTC on the 6th is the 7th on a machine one hour ahead.
    const QDate last_day = end.toLocalTime().date();
    const QDate today = io::today();
    const qint64 left = today.daysTo(last_day);
    // Day 30 and the last day itself (0) are announced; day 31 and an end already past are not.
    if (left < 0 || left > notice_days)
        return;
    const QString file = certificate_said_file();
    if (read_text_file(file).trimmed() == day_text(today))
        return;
    const QString words = QStringLiteral("Certyfikat serwera wygasa ") + day_text(last_day) + QLatin1Char('.');
    io::notices().message(words);
    io::debug_log(words);
    // Stored after the message, so a program stopped before this line says it again.
    write_text_file(file, day_text(today));
}

// The callback keeps a reference to tls_from_first_byte and the bare handle, so both must outlive
// it. The wait starts with this call, not with the callback's first run.
std::function<bool()> greeting_watch(CURL* handle, const QString& host, bool& tls_from_first_byte)
{
    tls_from_first_byte = false;
    const int wait = qMax(0, qRound(greeting_wait_ms * io::wait_scale()));
    return [handle, host, &tls_from_first_byte, asked = false, deadline = QDeadlineTimer(wait)]() mutable {
        if (asked)
            return true;
        long code = 0;
        // The code stays 0 until the server has sent a reply.
        curl::easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
        if (code != 0) {
            asked = true;  // greeted: an FTP server
            return true;
        }
        if (!deadline.hasExpired())
            return true;
        // Set before the probe, so the port is asked once; if TLS does not answer, the login
        // simply goes on. The probe holds up the caller for as long as it runs.
        asked = true;
        tls_from_first_byte = answers_tls(host);
        return !tls_from_first_byte;
    };
}

void say_tls_from_first_byte(int result)
{
    const QString words = QString::fromUtf8("Serwer oczekuje TLS od początku połączenia: użyj ftps://");
    io::notices().message(words);
    io::debug_log(words + QStringLiteral("  ") + QString::number(result)
                  + QStringLiteral(": no greeting, and a TLS handshake is answered on the port"));
}

}  // namespace transfer
