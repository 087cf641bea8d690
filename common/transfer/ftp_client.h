// The FTP client under the FTP session (ftp_session.h), over libcurl. One handle lives from
// init to release, so the connection is reused; the client keeps the current
// server folder itself; transfers are passive and binary; names go out as
// Windows-1250 bytes, percent-encoded in URLs. Every call blocks until the server
// exchange is over and returns 0 on success.
// The server address's form (envelope.h: server_address) chooses plain FTP or FTP
// over TLS; over TLS the server's certificate is checked, host name included,
// against serwer.pem where the program folder has one and the system's store
// otherwise, and nothing goes out before the TLS handshake holds. The data
// connections take up the control connection's TLS session again, as servers
// that require it ask, over TLS 1.2 or 1.3 (tls_sessions.h).
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

typedef void CURL;
typedef void CURLM;

namespace transfer {

class FtpClient {
public:
    FtpClient() = default;
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Makes the libcurl handle: passive, binary, the given time limits.
    int init(long connect_timeout_ms, long response_timeout_ms);
    // Starts a connection that names no server: there is nobody to log in to, so
    // the library (libcurl with the few dozen libraries it brings) is not loaded
    // for it; the login and every call after it fail as after init, and release
    // succeeds.
    int init_without_server();
    // Connects to host (a server address: "host", "host:port", "ftpes://..." or
    // "ftps://...") and logs in; the login folder becomes the current folder.
    // Until a login succeeds, and after a new connection was refused its login,
    // every other call fails at once instead of trying to log in again. A login
    // that fails for want of a trusted certificate or of encryption, for a
    // serwer.pem that cannot be read, or at an ftpes:// address whose server
    // speaks TLS from the first byte, says so in the message window. A login over
    // TLS announces the end of the server's certificate (server_certificate.h). A
    // server that takes no more connections for now (421) is tried again for as
    // long as a connection may take.
    int login(const QString& host, const QString& user, const QString& password);
    // Creates a folder; one that is there already counts as made.
    int mkd(const QString& path);
    // Creates a folder that is not there yet: refused when it is, so that of
    // several callers making the same folder exactly one succeeds (a lock).
    int mkd_new(const QString& path);
    // Removes an empty folder.
    int rmd(const QString& path);
    QString pwd() const { return current_; }
    // Enters a folder after the server has accepted it.
    int cwd(const QString& path);
    // The long listing of a folder (empty path: the current one) as the server sent it.
    int dir(const QString& path, QByteArray& listing);
    // Downloads into local_file through a temporary file, so that a failed
    // download leaves what was there. A download is whole or fails: its length
    // is checked against the size the server gives (SIZE) and, where the caller
    // has the folder's listing, against the size listed (expected_size; -1: none),
    // and over TLS its data connection must end with the server's close_notify.
    int recv_file(const QString& server_file, const QString& local_file, qint64 expected_size = -1);
    // Whether the last download's length was checked against a size the server
    // gave for the file itself (its answer to SIZE, or to the download).
    bool size_given() const { return size_given_; }
    int send_file(const QString& local_file, const QString& server_file);
    int delete_file(const QString& server_file);
    // Renames (or moves) a server file in one step (RNFR, RNTO); a file of the new
    // name is replaced where the server allows it.
    int rename(const QString& from, const QString& to);
    // Ends the connection and frees the handle; release fails when there was none.
    void close_connection();
    int release();
    // Whether the result of a command (mkd, mkd_new, rmd, cwd, rename,
    // delete_file) is the server's refusal: it answered, and said no.
    static bool refused(int result);

    // An absolute, normalised server path: relative paths start at the current
    // folder; "\" separates folders too; "." and ".." are resolved.
    QString absolute(const QString& path) const;
    // The URL of a server path on host, each name's Windows-1250 bytes
    // percent-encoded; a folder URL ends with "/".
    static QByteArray url(const QString& host, const QString& absolute_path, bool folder);
    // The user's text for a failure of the link's encryption ("" for any other result).
    static QString encryption_failure(int result);

private:
    // One exchange: commands on the connection, no transfer; the server's answer
    // to the last one decides.
    int command(const QList<QByteArray>& lines);
    QByteArray root_url() const;
    // The server's last reply code (0 before any).
    long last_reply() const;
    // One transfer; go_on, where given, is asked while it runs and may end it.
    int perform(const std::function<bool()>& go_on = {});
    bool connected() const { return handle_ && logged_in_; }
    // Ends the connection that a failed listing leaves; the next exchange makes a
    // new one and logs in again with the same settings.
    void drop_connection();

    CURL* handle_ = nullptr;
    long connect_timeout_ms_ = 0;
    // Runs the handle's transfers and keeps its connection between them.
    CURLM* multi_ = nullptr;
    bool started_ = false;
    bool logged_in_ = false;
    // Whether the close_notify that ends each TLS data connection is watched for
    // (tls_sessions.h).
    bool closes_watched_ = false;
    bool size_given_ = false;
    QString host_;
    // libcurl's own words on the last failure (its error buffer, CURL_ERROR_SIZE).
    char reason_[256] = {};
    QString current_ = QStringLiteral("/");
};

}  // namespace transfer
