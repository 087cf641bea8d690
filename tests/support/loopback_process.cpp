/*
 * Holds loopback ports and sees server processes through their start and end. A held port lasts as
 * long as its socket stays open, so the descriptor is closed only in the destructor. A server's
 * start is judged by polling its log file.
 */
#include "tests/support/loopback_process.h"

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

}  // namespace

HeldPort::HeldPort()
{
    // Not handed down to the servers this process starts.
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    // SO_REUSEADDR has to be set before bind() to count for it. Binding port 0 lets the system
    // choose, and getsockname() tells the choice; if a step fails, port_ stays 0.
    if (fd_ >= 0 && ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port_ = ntohs(a.sin_port);
}

HeldPort::~HeldPort()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QByteArray wait_until_logged(QProcess& process, const QString& log_path,
                             const std::function<bool(const QByteArray&)>& logged)
{
    // One deadline covers both the process start and the wait for its log.
    QDeadlineTimer deadline(server_start_ms);
    if (!process.waitForStarted(int(deadline.remainingTime())))
        return {};
    // Read the log until it says so; between turns wait briefly for the server to end.
    while (!deadline.hasExpired() && process.state() == QProcess::Running) {
        const QByteArray log = read_bytes(log_path);
        if (logged(log))
            return log;
        // Serves as the pause between reads, cut short when the server ends.
        process.waitForFinished(25);
    }
    return {};
}

void end_process(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

}  // namespace probe
