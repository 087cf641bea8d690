// A second real FTP server for tests: Debian's vsftpd on 127.0.0.1, requiring TLS
// on the control connection and on every data connection, with its default that a
// data connection reuses the control connection's TLS session (require_ssl_reuse),
// offering TLS 1.2 and 1.3. It runs in the foreground as the user who starts the
// test (root or not), on a port held for it, from the constructor (which returns
// once it greets) to the destructor, over a temporary root folder. Its one user,
// "anonymous", may list, fetch, store, make folders, rename and delete; its login
// folder is the root folder's own path on this machine (no chroot).
#pragma once
#include "tests/support/loopback_process.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace probe {

class VsftpdServer {
public:
    // TLS required on every connection, or plain FTP alone; or TLS required and
    // capped at TLS 1.2 (Debian's vsftpd 3.0.3 has no setting of its own for the
    // version: the OpenSSL configuration it starts with caps it).
    enum class Tls { required, none, required_tls12 };
    // max_per_ip: the connections it takes at once from one address (0: as many
    // as come); one more is refused at its greeting (421).
    explicit VsftpdServer(Tls tls = Tls::required, int max_per_ip = 0);
    ~VsftpdServer();
    VsftpdServer(const VsftpdServer&) = delete;
    VsftpdServer& operator=(const VsftpdServer&) = delete;

    bool running() const;
    int port() const { return port_.port(); }
    // The server as a profile names it: explicit TLS ("ftpes://"), or a bare host.
    QString address() const;
    QString user() const { return QStringLiteral("anonymous"); }
    QString password() const { return QStringLiteral("kasa@"); }
    QString root() const { return root_.path(); }
    QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    // The certificate it shows (PEM), made for it at its start.
    QString certificate() const;

    // The server's log: each transfer, and each TLS connection's version and
    // whether it resumed a session ("SSL version: TLSv1.3, ..., reused").
    QByteArray log() const;

    // Writes serwer.log into folder with this server as the first profile, and
    // over TLS its certificate as serwer.pem beside it.
    void write_profile(const QString& folder) const;

private:
    bool start();
    QString key() const;
    QString log_path() const;

    QTemporaryDir root_;
    QTemporaryDir config_dir_;
    Tls tls_;
    int max_per_ip_;
    HeldPort port_;
    QProcess process_;
    bool ready_ = false;
};

}  // namespace probe
