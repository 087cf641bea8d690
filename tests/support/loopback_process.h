// What the tests' real servers (FTP, SMTP) have in common: a free port on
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

// A port nothing listens on right now.
int free_loopback_port();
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
