#include "tests/support/vsftpd_server.h"

#include "tests/support/ftp_server.h"
#include "tests/support/temp_folders.h"

#include <QDeadlineTimer>
#include <QFile>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace probe {

namespace {

// Whether a server on the port greets with banner within wait_ms: a connection is
// accepted and its first line is "220 " and the banner.
bool greets(int port, const QByteArray& banner, int wait_ms)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QByteArray line;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        QDeadlineTimer deadline(wait_ms);
        pollfd p{fd, POLLIN, 0};
        char buffer[256];
        while (!line.contains('\n') && ::poll(&p, 1, int(deadline.remainingTime())) == 1) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            line.append(buffer, qsizetype(n));
        }
    }
    ::close(fd);
    return line.startsWith("220 " + banner);
}

}  // namespace

VsftpdServer::VsftpdServer(Tls tls, int max_per_ip) : tls_(tls), max_per_ip_(max_per_ip)
{
    start();
}

VsftpdServer::~VsftpdServer()
{
    // The sessions are processes of their own, in the server's process group.
    if (process_.state() == QProcess::Running)
        ::kill(-pid_t(process_.processId()), SIGTERM);
    end_process(process_);
}

bool VsftpdServer::start()
{
    if (port() == 0 || !make_certificate(certificate(), key()))
        return false;
    // Greeting with a banner of its own, the server shows that it is this one.
    const QByteArray banner = "kasa-test-" + QByteArray::number(port()) + '-' + QByteArray::number(::getpid());
    const QString empty = config_dir_.filePath(QStringLiteral("empty"));
    write_bytes(empty + QStringLiteral("/.keep"), {});
    const QString config = config_dir_.filePath(QStringLiteral("vsftpd.conf"));
    // Run as the user who starts it, with no privileges to change to: only the
    // anonymous login works so, and its files are this user's. Every login and
    // every data connection over TLS.
    write_bytes(config, "listen=YES\n"
                        "listen_ipv6=NO\n"
                        "listen_address=127.0.0.1\n"
                        "listen_port=" + QByteArray::number(port()) + "\n"
                        "background=NO\n"
                        "run_as_launching_user=YES\n"
                        "secure_chroot_dir=" + QFile::encodeName(empty) + "\n"
                        "ftpd_banner=" + banner + "\n"
                        "local_enable=NO\n"
                        "anonymous_enable=YES\n"
                        "anon_root=" + QFile::encodeName(root()) + "\n"
                        "write_enable=YES\n"
                        "anon_upload_enable=YES\n"
                        "anon_mkdir_write_enable=YES\n"
                        "anon_other_write_enable=YES\n"
                        "anon_world_readable_only=NO\n"
                        "anon_umask=022\n"
                        + (tls_ == Tls::none ? QByteArray("ssl_enable=NO\n") : QByteArray(
                        "ssl_enable=YES\n"
                        "allow_anon_ssl=YES\n"
                        "force_anon_logins_ssl=YES\n"
                        "force_anon_data_ssl=YES\n"
                        // Its own default offers TLS 1.2 with triple DES alone, which
                        // OpenSSL 3 refuses.
                        "ssl_ciphers=HIGH\n"
                        "rsa_cert_file=" + QFile::encodeName(certificate()) + "\n"
                        "rsa_private_key_file=" + QFile::encodeName(key()) + "\n")) +
                        "max_per_ip=" + QByteArray::number(max_per_ip_) + "\n"
                        "pasv_enable=YES\n"
                        "pasv_address=127.0.0.1\n"
                        "xferlog_enable=YES\n"
                        // Each TLS connection's version, and whether it resumed a
                        // session; each command and reply.
                        "debug_ssl=YES\n"
                        "log_ftp_protocol=YES\n"
                        "vsftpd_log_file=" + QFile::encodeName(log_path()) + "\n"
                        "syslog_enable=NO\n");
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(config_dir_.filePath(QStringLiteral("output.txt")));
    // A process group of its own, so that its sessions end with it.
    process_.setChildProcessModifier([] { ::setpgid(0, 0); });
    if (tls_ == Tls::required_tls12) {
        const QString openssl_config = config_dir_.filePath(QStringLiteral("openssl.cnf"));
        write_bytes(openssl_config, "openssl_conf = init\n"
                                    "[init]\n"
                                    "ssl_conf = ssl\n"
                                    "[ssl]\n"
                                    "system_default = versions\n"
                                    "[versions]\n"
                                    "MaxProtocol = TLSv1.2\n");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("OPENSSL_CONF"), openssl_config);
        process_.setProcessEnvironment(environment);
    }
    process_.start(QStringLiteral("/usr/sbin/vsftpd"), {config});
    QDeadlineTimer deadline(server_start_ms);
    if (process_.waitForStarted(int(deadline.remainingTime())))
        while (!ready_ && !deadline.hasExpired() && process_.state() == QProcess::Running) {
            ready_ = greets(port(), banner, 5000);
            if (!ready_)
                process_.waitForFinished(25);
        }
    if (!ready_)
        end_process(process_);
    return ready_;
}

bool VsftpdServer::running() const
{
    return ready_ && process_.state() == QProcess::Running;
}

QString VsftpdServer::address() const
{
    return QLatin1String(tls_ == Tls::none ? "" : "ftpes://") + QStringLiteral("127.0.0.1:") + QString::number(port());
}

void VsftpdServer::write_profile(const QString& folder) const
{
    write_server_profile(folder, address(), user(), password());
    if (tls_ != Tls::none)
        write_bytes(folder + QStringLiteral("/serwer.pem"), read_bytes(certificate()));
}

QString VsftpdServer::log_path() const
{
    return config_dir_.filePath(QStringLiteral("vsftpd.log"));
}

QByteArray VsftpdServer::log() const
{
    return read_bytes(log_path());
}

QString VsftpdServer::certificate() const
{
    return config_dir_.filePath(QStringLiteral("certificate.pem"));
}

QString VsftpdServer::key() const
{
    return config_dir_.filePath(QStringLiteral("key.pem"));
}

}  // namespace probe
