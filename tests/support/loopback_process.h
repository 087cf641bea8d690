// What the tests' real servers (FTP, SMTP) have in common: a free port on
// 127.0.0.1, a server process started and waited for until it accepts
// connections, and its end.
#pragma once
#include <QProcess>

namespace probe {

// How long a server process may take to start: a Python server on a machine
// loaded with other builds and tests can take many seconds. Only a server that
// never starts waits it out.
inline constexpr int server_start_ms = 60000;

// A port nothing listens on right now.
int free_loopback_port();
// Waits for a started server process until it accepts connections on port
// (false when it does not start, ends or does not accept within server_start_ms).
bool wait_until_accepting(QProcess& process, int port);
// Ends a server process: asked first, killed when it does not end.
void end_process(QProcess& process);

}  // namespace probe
