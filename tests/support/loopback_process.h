// What the tests' real servers (FTP, SMTP) have in common: a port held on
// 127.0.0.1, a server process started and waited for until it says it listens,
// and its end.
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>

#include <functional>

namespace probe {

// How long a server process may take to start: a Python server on a machine
// loaded with other builds and tests can take many seconds. Only a server that
// never starts waits it out.
inline constexpr int server_start_ms = 60000;

// A port on 127.0.0.1 kept for one server for as long as this lives: bound here
// with SO_REUSEADDR and never listening, so that a server binding it the same way
// (as aiosmtpd does) can listen there, while no other process can take it, nor the
// system give it to a bind of port 0. A port only found free and let go would not
// do: on a machine busy with the FTP tests the system gives it to another test's
// listener (a passive data connection, say) within moments. While the server is
// down nothing listens there and a connection is refused.
class HeldPort {
public:
    HeldPort();
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    // 0 when no port could be bound.
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};
// Waits for a started server process until its log (the file at log_path) says
// what `logged` looks for, and gives the log then; empty when the server does not
// start, ends, or does not say it within server_start_ms. The server's own word
// that it listens, not a trial connection: the port chosen beforehand can have
// been taken meanwhile by another test's listener, which would accept the trial
// and lose a connection meant for it.
QByteArray wait_until_logged(QProcess& process, const QString& log_path,
                             const std::function<bool(const QByteArray&)>& logged);
// Ends a server process: asked first, killed when it does not end.
void end_process(QProcess& process);

}  // namespace probe
