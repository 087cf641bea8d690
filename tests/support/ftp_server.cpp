#include "tests/support/ftp_server.h"

#include "common/text/codec.h"
#include "tests/support/temp_folders.h"

#include <QDeadlineTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace probe {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port nothing listens on right now.
int free_port()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

FtpServer::FtpServer(QString user, QString password) : user_(std::move(user)), password_(std::move(password))
{
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // A port taken between the choice and the server's start: try another one.
    for (int attempt = 0; attempt < 3 && !ready_; ++attempt) {
        port_ = free_port();
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("-p"), QString::number(port_), QStringLiteral("-d"), root(), QStringLiteral("-u"),
                        user_, QStringLiteral("-P"), password_, QStringLiteral("-w")});
        if (!process_.waitForStarted(10000))
            continue;
        // Poll until the server accepts; each turn waits for the server's output at most briefly.
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired() && process_.state() == QProcess::Running && !ready_) {
            ready_ = accepts(port_);
            if (!ready_)
                process_.waitForReadyRead(25);
            log_ += process_.readAll();
        }
        if (!ready_) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

FtpServer::~FtpServer()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
}

QByteArray FtpServer::log_until(const QByteArray& text, int count)
{
    QDeadlineTimer deadline(10000);
    log_ += process_.readAll();
    while (log_.count(text) < count && !deadline.hasExpired() && process_.state() == QProcess::Running) {
        process_.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 100)));
        log_ += process_.readAll();
    }
    return log_;
}

QString FtpServer::host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(port_);
}

void FtpServer::write_profile(const QString& folder, const QString& password) const
{
    const QString p = password.isEmpty() ? password_ : password;
    const QString text = QStringLiteral("~serwer#\r\n~0#\r\n~") + host() + QStringLiteral("#\r\n~") + user_
                         + QStringLiteral("#\r\n~") + p + QStringLiteral("#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#");
    write_bytes(folder + QStringLiteral("/serwer.log"), text::to_cp1250(text));
}

}  // namespace probe
