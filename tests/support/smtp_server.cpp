/*
 * Runs aiosmtpd as a child process and learns what it did from the files it leaves: the Maildir
 * for messages, the log for commands and recipients. The log is appended to over restarts, so
 * those two lists keep growing, and start() has to tell a new listening line from old ones.
 */
#include "tests/support/smtp_server.h"

#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace probe {

SmtpServer::SmtpServer()
{
    // Python's Maildir makes these three only when the mail folder itself is missing, and the
    // temporary folder already exists.
    for (const char* sub : {"tmp", "new", "cur"})
        QDir().mkpath(maildir_.path() + QLatin1Char('/') + QLatin1String(sub));
    start();
}

SmtpServer::~SmtpServer()
{
    stop();
}

void SmtpServer::start()
{
    const QString log_path = log_dir_.filePath(QStringLiteral("smtp.log"));
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardOutputFile(QProcess::nullDevice());
    // "-d": each command line and each recipient taken, one log line each.
    process_.setStandardErrorFile(log_path, QIODevice::Append);
    // aiosmtpd says so once it has the port.
    const QByteArray listening = "Server is listening on 127.0.0.1:" + QByteArray::number(port()) + '\n';
    // Counted before the process starts: after one earlier start the log holds 1 such line, so the
    // server is ready only at the 2nd.
    const qsizetype said_before = read_bytes(log_path).count(listening);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("-l"),
                    QStringLiteral("127.0.0.1:") + QString::number(port()), QStringLiteral("-c"),
                    QStringLiteral("aiosmtpd.handlers.Mailbox"), maildir_.path()});
    // An empty result from the wait counts as a failed start, and the process is then ended.
    ready_ = port() > 0 && !wait_until_logged(process_, log_path, [&](const QByteArray& log) {
                               return log.count(listening) > said_before;
                           }).isEmpty();
    if (!ready_)
        end_process(process_);
}

void SmtpServer::stop()
{
    end_process(process_);
    ready_ = false;
}

QByteArrayList SmtpServer::messages() const
{
    QByteArrayList l;
    const QDir d(maildir_.path() + QStringLiteral("/new"));
    // QDir::Time sorts the newest first, so it is reversed.
    QFileInfoList files = d.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& f : files) {
        QFile file(f.filePath());
        if (file.open(QIODevice::ReadOnly))
            l << file.readAll();
    }
    return l;
}

QByteArrayList SmtpServer::log_lines(const QByteArray& marker) const
{
    QByteArrayList found;
    QFile log(log_dir_.filePath(QStringLiteral("smtp.log")));
    if (!log.open(QIODevice::ReadOnly))
        return found;
    // Keeps what follows the marker: with ") >> ", a line ending in ") >> b'QUIT'" gives
    // "b'QUIT'". Lines without the marker are passed over.
    for (const QByteArray& line : log.readAll().split('\n')) {
        const qsizetype at = line.indexOf(marker);
        if (at >= 0)
            found << line.mid(at + marker.size()).trimmed();
    }
    return found;
}

QByteArrayList SmtpServer::commands() const
{
    return log_lines(") >> ");
}

QStringList SmtpServer::recipients() const
{
    QStringList found;
    for (const QByteArray& r : log_lines(") recip: "))
        found << QString::fromUtf8(r);
    return found;
}

}  // namespace probe
