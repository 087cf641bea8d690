// A real SMTP server for tests: Debian's aiosmtpd on 127.0.0.1, on a free port,
// delivering into a temporary Maildir. It runs from the constructor (which returns
// once the server accepts connections) to the destructor; stop() ends it early.
#pragma once
#include <QByteArrayList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace probe {

class SmtpServer {
public:
    SmtpServer();
    ~SmtpServer();
    SmtpServer(const SmtpServer&) = delete;
    SmtpServer& operator=(const SmtpServer&) = delete;

    bool running() const { return ready_; }
    int port() const { return port_; }
    // (Re)starts the server, on its port if that is free, else on another one.
    void start();
    void stop();
    // The messages delivered so far (Maildir "new"), oldest first.
    QByteArrayList messages() const;

private:
    QTemporaryDir maildir_;
    QProcess process_;
    int port_ = 0;
    bool ready_ = false;
};

}  // namespace probe
