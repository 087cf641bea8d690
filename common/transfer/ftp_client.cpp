#include "common/transfer/ftp_client.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/transfer/envelope.h"
#include "common/transfer/server_certificate.h"
#include "common/transfer/tls_sessions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStringList>
#include "common/transfer/curl_library.h"

namespace transfer {

namespace {

// Failure of a step that never reached the server (no handle, bad name, local file).
constexpr int local_failure = -1;
// A command the server answered with a refusal.
constexpr int refused_code = int(CURLE_QUOTE_ERROR);

// A listing goes over the data connection in ASCII mode, in which libcurl turns
// CR LF into LF before the write callback; the raw bytes it received reach the
// debug callback unchanged, so the listing is kept from there.
int keep_received_data(CURL*, curl_infotype type, char* data, size_t size, void* target)
{
    if (type == CURLINFO_DATA_IN)
        static_cast<QByteArray*>(target)->append(data, qsizetype(size));
    return 0;
}

size_t discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

size_t write_to_file(char* data, size_t size, size_t count, void* target)
{
    const qint64 n = static_cast<QSaveFile*>(target)->write(data, qint64(size * count));
    return n < 0 ? 0 : size_t(n);
}

size_t read_from_file(char* data, size_t size, size_t count, void* source)
{
    const qint64 n = static_cast<QFile*>(source)->read(data, qint64(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

// The scheme and server of a URL on the server named by a profile's address.
QByteArray origin(const QString& host)
{
    const ServerAddress a = server_address(host);
    return (a.security == LinkSecurity::implicit_tls ? "ftps://" : "ftp://") + text::to_cp1250(a.host);
}

// A name or command that would end the FTP command line early is never sent.
bool sendable(const QByteArray& bytes)
{
    return !bytes.contains('\r') && !bytes.contains('\n') && !bytes.contains('\0');
}

}  // namespace

FtpClient::~FtpClient()
{
    close_connection();
}

int FtpClient::init(long connect_timeout_ms, long response_timeout_ms)
{
    close_connection();
    current_ = QStringLiteral("/");
    handle_ = curl::easy_init();
    multi_ = handle_ ? curl::multi_init() : nullptr;
    started_ = handle_ && multi_;
    if (!started_) {
        close_connection();
        return local_failure;
    }
    curl::easy_setopt(handle_, CURLOPT_NOSIGNAL, 1L);
    connect_timeout_ms_ = connect_timeout_ms;
    curl::easy_setopt(handle_, CURLOPT_CONNECTTIMEOUT_MS, connect_timeout_ms);
    curl::easy_setopt(handle_, CURLOPT_SERVER_RESPONSE_TIMEOUT, qMax(1L, response_timeout_ms / 1000));
    // A transfer that stalls for as long ends as a failure instead of blocking for good.
    curl::easy_setopt(handle_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl::easy_setopt(handle_, CURLOPT_LOW_SPEED_TIME, qMax(1L, response_timeout_ms / 1000));
    // Paths go out whole from the root, so the server's own working folder never matters.
    curl::easy_setopt(handle_, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    curl::easy_setopt(handle_, CURLOPT_TRANSFERTEXT, 0L);
    // A data connection goes to the server of the control connection, whatever
    // address a passive reply names (an older libcurl would follow it).
    curl::easy_setopt(handle_, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    static_assert(sizeof(reason_) >= CURL_ERROR_SIZE);
    curl::easy_setopt(handle_, CURLOPT_ERRORBUFFER, reason_);
    return 0;
}

int FtpClient::init_without_server()
{
    close_connection();
    current_ = QStringLiteral("/");
    started_ = true;
    return 0;
}

int FtpClient::login(const QString& host, const QString& user, const QString& password)
{
    host_ = host;
    if (!handle_)
        return local_failure;
    const QByteArray u = text::to_cp1250(user);
    const QByteArray p = text::to_cp1250(password);
    const ServerAddress address = server_address(host);
    if (address.host.isEmpty() || !sendable(text::to_cp1250(host)) || !sendable(u) || !sendable(p))
        return local_failure;
    if (address.security != LinkSecurity::plain) {
        // Everything over TLS, or nothing at all: a server that cannot is left
        // before the login. The certificate is always checked.
        curl::easy_setopt(handle_, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl::easy_setopt(handle_, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl::easy_setopt(handle_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl::easy_setopt(handle_, CURLOPT_SSL_VERIFYHOST, 2L);
        const QString trusted_file = trusted_certificates_file();
        // TLS 1.2 or 1.3, the best the server offers, where the link keeps the
        // sessions itself (tls_sessions.h); TLS 1.2 otherwise: over TLS 1.3 this
        // libcurl's own cache gives a data connection after the first a session
        // of its own, which servers that require the control connection's
        // session there (vsftpd) refuse.
        closes_watched_ = tls::take_sessions(handle_, origin(host), trusted_file);
        if (closes_watched_)
            curl::easy_setopt(handle_, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        else
            curl::easy_setopt(handle_, CURLOPT_SSLVERSION,
                              long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        const QByteArray trusted = QFile::encodeName(trusted_file);
        if (!trusted.isEmpty()) {
            // The office's own certificates, in place of the system's store.
            curl::easy_setopt(handle_, CURLOPT_CAINFO, trusted.constData());
            curl::easy_setopt(handle_, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
        }
    }
    curl::easy_setopt(handle_, CURLOPT_USERNAME, u.constData());
    curl::easy_setopt(handle_, CURLOPT_PASSWORD, p.constData());
    curl::easy_setopt(handle_, CURLOPT_URL, root_url().constData());
    curl::easy_setopt(handle_, CURLOPT_NOBODY, 1L);
    // Over TLS libcurl keeps the certificates the server shows: their end is
    // announced ahead.
    curl::easy_setopt(handle_, CURLOPT_CERTINFO, long(address.security != LinkSecurity::plain));
    bool tls_from_first_byte = false;
    const std::function<bool()> watch = address.security == LinkSecurity::explicit_tls
                                            ? greeting_watch(handle_, address.host, tls_from_first_byte)
                                            : std::function<bool()>();
    int r = perform(watch);
    // A server that takes no more connections for now (421 at the greeting: too
    // many from this address, or in all) is tried again after a random pause of
    // 100 to 500 ms, for as long as a connection may take.
    QElapsedTimer waited;
    waited.start();
    while (r != 0 && last_reply() == 421 && waited.elapsed() < connect_timeout_ms_) {
        io::wait_ms(int(QRandomGenerator::global()->bounded(100, 500)));
        r = perform(watch);
    }
    logged_in_ = r == 0;
    if (tls_from_first_byte)
        say_tls_from_first_byte(r);
    if (!encryption_failure(r).isEmpty())
        io::notices().message(encryption_failure(r));
    if (r == 0 && address.security != LinkSecurity::plain)
        announce_certificate_end(certificate_end(handle_));
    curl::easy_setopt(handle_, CURLOPT_CERTINFO, 0L);
    if (r == 0) {
        char* entry = nullptr;
        curl::easy_getinfo(handle_, CURLINFO_FTP_ENTRY_PATH, &entry);
        current_ = entry && *entry ? absolute(QStringLiteral("/") + text::from_cp1250(QByteArray(entry)))
                                   : QStringLiteral("/");
    }
    return r;
}

int FtpClient::mkd(const QString& path)
{
    const QByteArray target = text::to_cp1250(absolute(path));
    // A refused MKD passes; the CWD then tells whether the folder is there.
    return command({"MKD " + target, "CWD " + target});
}

int FtpClient::mkd_new(const QString& path)
{
    return command({"MKD " + text::to_cp1250(absolute(path))});
}

int FtpClient::rmd(const QString& path)
{
    return command({"RMD " + text::to_cp1250(absolute(path))});
}

int FtpClient::cwd(const QString& path)
{
    const QString target = absolute(path);
    const int r = command({"CWD " + text::to_cp1250(target)});
    if (r == 0)
        current_ = target;
    return r;
}

int FtpClient::dir(const QString& path, QByteArray& listing)
{
    listing.clear();
    if (!connected())
        return local_failure;
    const QByteArray enter = "CWD " + text::to_cp1250(path.isEmpty() ? current_ : absolute(path));
    if (!sendable(enter))
        return local_failure;
    // The folder is entered first and then listed without an argument: every server
    // refuses to enter a folder that is not there, while some list a missing path
    // as empty, and a LIST argument may be taken as a pattern or as options.
    // A folder other than the current one is tried on its own first, so that its
    // refusal keeps the connection; the listing enters it again, since a new
    // connection starts elsewhere.
    if (!path.isEmpty()) {
        const int entered = command({enter});
        if (entered != 0)
            return entered;
    }
    curl_slist* quote = curl::slist_append(nullptr, enter.constData());
    curl::easy_setopt(handle_, CURLOPT_URL, root_url().constData());
    curl::easy_setopt(handle_, CURLOPT_QUOTE, quote);
    curl::easy_setopt(handle_, CURLOPT_NOBODY, 0L);
    curl::easy_setopt(handle_, CURLOPT_WRITEFUNCTION, discard);
    curl::easy_setopt(handle_, CURLOPT_DEBUGFUNCTION, keep_received_data);
    curl::easy_setopt(handle_, CURLOPT_DEBUGDATA, &listing);
    curl::easy_setopt(handle_, CURLOPT_VERBOSE, 1L);
    const int r = perform();
    if (r != 0)
        drop_connection();
    curl::easy_setopt(handle_, CURLOPT_VERBOSE, 0L);
    curl::easy_setopt(handle_, CURLOPT_DEBUGFUNCTION, nullptr);
    curl::easy_setopt(handle_, CURLOPT_DEBUGDATA, nullptr);
    curl::easy_setopt(handle_, CURLOPT_QUOTE, nullptr);
    curl::slist_free_all(quote);
    return r;
}

int FtpClient::recv_file(const QString& server_file, const QString& local_file, qint64 expected_size)
{
    size_given_ = false;
    if (!connected())
        return local_failure;
    const QString source = absolute(server_file);
    if (!sendable(text::to_cp1250(source)))
        return local_failure;
    QSaveFile out(local_file);
    if (!out.open(QIODevice::WriteOnly))
        return local_failure;
    curl::easy_setopt(handle_, CURLOPT_URL, url(host_, source, false).constData());
    curl::easy_setopt(handle_, CURLOPT_NOBODY, 0L);
    curl::easy_setopt(handle_, CURLOPT_WRITEFUNCTION, write_to_file);
    curl::easy_setopt(handle_, CURLOPT_WRITEDATA, &out);
    const quint64 closes = tls::close_notices();
    int r = perform();
    // libcurl fails a download whose length differs from the size the server gave.
    curl_off_t given = -1;
    curl::easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &given);
    size_given_ = given >= 0;
    // Over TLS the server ends a whole file with close_notify: a data connection
    // that ends without it was cut, whatever the server then says.
    if (r == 0 && closes_watched_ && tls::close_notices() == closes)
        r = int(CURLE_PARTIAL_FILE);
    // Not the length the listing gives: cut short, or changed since it was listed.
    if (r == 0 && expected_size >= 0 && out.pos() != expected_size)
        r = int(CURLE_PARTIAL_FILE);
    if (r != 0) {
        out.cancelWriting();
        return r;
    }
    return io::commit_save(out) ? 0 : local_failure;
}

int FtpClient::send_file(const QString& local_file, const QString& server_file)
{
    if (!connected())
        return local_failure;
    const QString target = absolute(server_file);
    QFile in(local_file);
    if (!sendable(text::to_cp1250(target)) || !in.open(QIODevice::ReadOnly))
        return local_failure;
    curl::easy_setopt(handle_, CURLOPT_URL, url(host_, target, false).constData());
    curl::easy_setopt(handle_, CURLOPT_NOBODY, 0L);
    curl::easy_setopt(handle_, CURLOPT_UPLOAD, 1L);
    curl::easy_setopt(handle_, CURLOPT_READFUNCTION, read_from_file);
    curl::easy_setopt(handle_, CURLOPT_READDATA, &in);
    curl::easy_setopt(handle_, CURLOPT_INFILESIZE_LARGE, curl_off_t(in.size()));
    const int r = perform();
    curl::easy_setopt(handle_, CURLOPT_UPLOAD, 0L);
    curl::easy_setopt(handle_, CURLOPT_READDATA, nullptr);
    return r;
}

int FtpClient::delete_file(const QString& server_file)
{
    return command({"DELE " + text::to_cp1250(absolute(server_file))});
}

int FtpClient::rename(const QString& from, const QString& to)
{
    // A refused RNFR passes the quote list; the RNTO after it is then refused.
    return command({"RNFR " + text::to_cp1250(absolute(from)), "RNTO " + text::to_cp1250(absolute(to))});
}

void FtpClient::close_connection()
{
    if (handle_)
        curl::easy_cleanup(handle_);
    if (multi_)
        curl::multi_cleanup(multi_);  // says QUIT on a live connection
    handle_ = nullptr;
    multi_ = nullptr;
    logged_in_ = false;
    closes_watched_ = false;
}

void FtpClient::drop_connection()
{
    // A listing the server refused after its data connection was made (its folder
    // gone in between, as a lock released by another till) may be answered once
    // more when that connection closes (pyftpdlib says "226" after its "550"): on
    // the same connection every later command would read the answer meant for the
    // one before. The connections are kept by the multi handle, and end with it.
    if (!multi_)
        return;
    curl::multi_cleanup(multi_);
    multi_ = curl::multi_init();
    if (!multi_)
        logged_in_ = false;
}

int FtpClient::release()
{
    const int r = started_ ? 0 : local_failure;
    close_connection();
    started_ = false;
    current_ = QStringLiteral("/");
    return r;
}

QString FtpClient::encryption_failure(int result)
{
    switch (CURLcode(result)) {
    case CURLE_SSL_CACERT_BADFILE:
        // The program folder's serwer.pem, where it has one, is what could not be read.
        if (const QString file = trusted_certificates_file(); !file.isEmpty())
            return QString::fromUtf8("Nie można odczytać pliku serwer.pem: ") + QDir::toNativeSeparators(file);
        return QString::fromUtf8("Certyfikat serwera nie jest zaufany.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QString::fromUtf8("Certyfikat serwera nie jest zaufany.");
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
        return QString::fromUtf8("Serwer nie obsługuje szyfrowania.");
    default:
        return {};
    }
}

bool FtpClient::refused(int result)
{
    return result == refused_code;
}

QString FtpClient::absolute(const QString& path) const
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1Char('/')))
        p = current_ + QLatin1Char('/') + p;
    QStringList parts;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (part != QLatin1String("."))
            parts.append(part);
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QByteArray FtpClient::url(const QString& host, const QString& absolute_path, bool folder)
{
    // "%2F" starts the path at the server's root rather than at the login folder.
    QByteArray u = origin(host) + "/%2F";
    const QStringList parts = absolute_path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i)
        u += (i ? "/" : "") + text::to_cp1250(parts[i]).toPercentEncoding();
    if (folder && !parts.isEmpty())
        u += '/';
    return u;
}

int FtpClient::command(const QList<QByteArray>& lines)
{
    if (!connected())
        return local_failure;
    for (const QByteArray& line : lines)
        if (!sendable(line))
            return local_failure;
    // libcurl drops the connection after a refused quote command; marked with "*"
    // a refusal passes, and the answer to the last line decides.
    curl_slist* quote = nullptr;
    for (const QByteArray& line : lines)
        quote = curl::slist_append(quote, QByteArray('*' + line).constData());
    curl::easy_setopt(handle_, CURLOPT_URL, root_url().constData());
    curl::easy_setopt(handle_, CURLOPT_NOBODY, 1L);
    curl::easy_setopt(handle_, CURLOPT_QUOTE, quote);
    int r = perform();
    curl::easy_setopt(handle_, CURLOPT_QUOTE, nullptr);
    curl::slist_free_all(quote);
    const long code = last_reply();
    if (r == 0 && (code < 200 || code > 299))
        r = refused_code;
    return r;
}

long FtpClient::last_reply() const
{
    long code = 0;
    curl::easy_getinfo(handle_, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

QByteArray FtpClient::root_url() const
{
    return origin(host_) + "/";
}

int FtpClient::perform(const std::function<bool()>& go_on)
{
    reason_[0] = '\0';
    const CURLcode r = curl::perform(multi_, handle_, go_on);
    const QString encryption = encryption_failure(int(r));
    if (!encryption.isEmpty()) {
        // libcurl's words on this failure, or its general text for the code.
        const char* reason = reason_[0] ? reason_ : curl::easy_strerror(r);
        io::debug_log(encryption + QStringLiteral("  ") + QString::number(int(r)) + QStringLiteral(": ")
                      + QString::fromLocal8Bit(reason));
    }
    // A new connection that cannot find the host or log in: the connection is over.
    // (A failed connect may be the data connection's alone, so it does not end it.)
    if (r == CURLE_COULDNT_RESOLVE_HOST || r == CURLE_LOGIN_DENIED)
        logged_in_ = false;
    // Anything a later exchange receives unasked is dropped: libcurl's own writer
    // would be handed no file to write into.
    curl::easy_setopt(handle_, CURLOPT_WRITEFUNCTION, discard);
    curl::easy_setopt(handle_, CURLOPT_WRITEDATA, nullptr);
    return int(r);
}

}  // namespace transfer
