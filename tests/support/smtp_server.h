// A real SMTP server for tests: Debian's aiosmtpd on 127.0.0.1, on a port held
// for it, delivering into a temporary Maildir and logging the commands it
// receives. It runs from the constructor (which returns once the server accepts
// connections) to the destructor; stop() ends it early, and the port stays its
// own while it is down.
#pragma once
#include "tests/support/loopback_process.h"

#include <QByteArrayList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace probe {

class SmtpServer {
public:
    SmtpServer();
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    bool running() const { return ready_; }
    int port() const { return port_.port(); }
    // (Re)starts the server, on its port.
    void start();
    void stop();
    // The messages delivered so far (Maildir "new"), oldest first.
    QByteArrayList messages() const;
    // The command lines received so far, over every start, as the server's log
    // writes them (Python's bytes notation: b'RCPT TO:<a@x.pl>'); a message's
    // text is not among them.
    QByteArrayList commands() const;
    // The recipients the server took so far (one per RCPT TO it accepted), in order.
    QStringList recipients() const;

private:
    QByteArrayList log_lines(const QByteArray& marker) const;

    QTemporaryDir maildir_;
    QTemporaryDir log_dir_;
    HeldPort port_;
    QProcess process_;
    bool ready_ = false;
};

}  // namespace probe
