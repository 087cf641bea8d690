// A real FTP server for tests: Debian's pyftpdlib on 127.0.0.1, on a port it
// chooses, with a temporary root folder and one user who may write. It runs from
// the constructor (which returns once the server listens) to the destructor, or
// is stopped and started again over the same root folder. Over TLS it shows a
// certificate made for it at its start (subject alternative name 127.0.0.1), which
// no system store trusts: a program folder trusts it through serwer.pem.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace probe {

class FtpServer {
public:
    // How the server lists a symbolic link: as a link, or as what it leads to (a
    // link to a folder above then makes a folder that lists itself).
    enum class Links { as_links, followed };
    // A second user, refused_user(), who may list and store but not retrieve.
    enum class Users { one, with_refused_downloads };

    // Plain FTP; TLS required on the control connection before the login and on
    // every data connection (AUTH TLS, PROT P: "ftpes://"); or TLS from the first
    // byte, data connections protected too ("ftps://"); or explicit TLS of
    // version 1.3 alone, or of 1.2 alone.
    enum class Tls { none, explicit_required, implicit, explicit_tls13_only, explicit_tls12_only };

    explicit FtpServer(QString user = QStringLiteral("kasa"), QString password = QStringLiteral("haslo"),
                       Links links = Links::as_links, Users users = Users::one, Tls tls = Tls::none);
    ~FtpServer();
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    // Whether it listens: started, and not ended by stop() or by an end_at rule.
    bool running() const;
    // Whether it has ended by an end_at rule (or stop()), waiting up to wait_ms for
    // its process to be gone: a client sees the connection drop a moment before
    // the process has ended.
    bool ended(int wait_ms = 10000) const;
    // Ends the server; its root folder stays.
    void stop();
    // Starts it again over the same root, on a port of its own choosing (profiles
    // written before name the old one), without an end_at rule; true once it listens.
    bool start();
    // Makes its certificate anew, ending days days from now, and starts again with
    // it over the same root (profiles written before name the old port); true once
    // it listens.
    bool renew_certificate(int days);
    // Answers every command only after delay_ms from now on (0: at once), as a
    // distant server would: started again over the same root (profiles written
    // before name the old port); true once it listens.
    bool set_reply_delay(int delay_ms);
    // Downloads whole; or cut short as a broken link cuts them: half the file
    // sent, the data connection ended without TLS's close_notify and the transfer
    // said complete (226), the file's size told where asked (SIZE) or not.
    enum class Downloads { whole, cut_short, cut_short_without_size };
    // From now on serves downloads so: started again over the same root
    // (profiles written before name the old port); true once it listens.
    bool set_downloads(Downloads downloads);

    // Where the server ends at a command: before it runs it, or after it ran it,
    // in place of its final reply (the client never hears that it ran).
    enum class EndAt { before, after };
    // From now on the server ends at the occurrence-th command `command` (RNTO,
    // STOR, RMD, ...) whose argument ends with argument_end (ASCII).
    void end_at(EndAt when, const QString& command, const QString& argument_end, int occurrence = 1);
    int port() const { return port_; }
    // "127.0.0.1:port".
    QString host() const;
    // The address a server profile names it by: host() with the scheme of its TLS.
    QString address() const;
    // The certificate it shows over TLS (PEM), as serwer.pem would hold it.
    QString certificate() const;
    QString user() const { return user_; }
    QString refused_user() const { return user_ + QStringLiteral("_bez_r"); }
    QString password() const { return password_; }
    // The server's root folder on this machine.
    QString root() const { return root_.path(); }
    QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }

    // Writes serwer.log into folder with this server as the first profile
    // (a password different from the server's gives a refused login), by its
    // address() unless another address is given.
    void write_profile(const QString& folder, const QString& password = {}, const QString& user = {},
                       const QString& address = {}) const;

    // Leaves a lock as a till stopped while holding it would: the folder `lock`
    // (below the root) holding the folder `holder` (an empty lock without one),
    // both dated minutes_old minutes back; false when it cannot be made.
    bool leave_lock(const QString& lock, const QString& holder = {}, int minutes_old = 0) const;

    // The server's own log (one line per session opened, login, the commands
    // USER and PASS as "command USER", ...), read until it holds text at least
    // count times; what there is after 10 s otherwise.
    QByteArray log_until(const QByteArray& text, int count = 1);
    // The server's log as it stands.
    QByteArray log() const;

private:
    QString log_path() const;
    QString rule_path() const;
    // The port the started server names in its log once it listens (0 when it
    // ends or names none within 15 s).
    int listening_port();

    QTemporaryDir root_;
    QTemporaryDir log_dir_;
    mutable QProcess process_;
    QString user_, password_;
    Links links_;
    Users users_;
    Tls tls_;
    int reply_delay_ms_ = 0;
    Downloads downloads_ = Downloads::whole;
    int port_ = 0;
    bool ready_ = false;
};

// Writes serwer.log into folder with one server profile: its address ("host:port",
// or with its scheme), user and password.
void write_server_profile(const QString& folder, const QString& address, const QString& user,
                          const QString& password);

// Makes a self-signed certificate for 127.0.0.1 (subject alternative name
// IP:127.0.0.1) and its key with openssl, valid from now for days days (by
// default far beyond any date the tests set, so that its end is never near);
// false when it cannot.
bool make_certificate(const QString& certificate, const QString& key, int days = 36500);
// When a certificate (PEM) ends, as openssl reads it; invalid when it cannot.
QDateTime certificate_end(const QString& certificate);

}  // namespace probe
