#include "tests/support/ftp_server.h"

#include "common/text/codec.h"
#include "tests/support/loopback_process.h"
#include "tests/support/temp_folders.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace probe {

namespace {

// pyftpdlib's own server, its listings showing what a link leads to.
const char* const links_followed_server = R"(
import os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer
class LinksFollowed(AbstractedFS):
    def lstat(self, path):
        return os.stat(path)
host, port, root, user, password = sys.argv[1:6]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
FTPHandler.authorizer = authorizer
FTPHandler.abstracted_fs = LinksFollowed
config_logging()
FTPServer((host, int(port)), FTPHandler).serve_forever()
)";

// pyftpdlib's own server with a second user without the permission to retrieve.
const char* const refused_downloads_server = R"(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer
host, port, root, user, password = sys.argv[1:6]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
authorizer.add_user(user + "_bez_r", password, root, perm="elafmwMT")
FTPHandler.authorizer = authorizer
config_logging()
FTPServer((host, int(port)), FTPHandler).serve_forever()
)";

}  // namespace

FtpServer::FtpServer(QString user, QString password, Links links, Users users)
    : user_(std::move(user)), password_(std::move(password)), links_(links), users_(users)
{
    start();
}

bool FtpServer::start()
{
    if (ready_)
        return true;
    // The server's log goes into a file: a pipe that nobody reads while the tests
    // transfer would fill up and stop the server.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(log_path());
    // Port 0: the server binds a free port itself and names it in its log. A port
    // chosen here and bound by the server later could meanwhile be taken by
    // another test's server or one of its passive data connections, and a check
    // that something accepts there would then find that other listener.
    if (links_ == Links::followed || users_ == Users::with_refused_downloads)
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"),
                        QString::fromLatin1(links_ == Links::followed ? links_followed_server : refused_downloads_server),
                        QStringLiteral("127.0.0.1"), QStringLiteral("0"), root(), user_, password_});
    else
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
                        QStringLiteral("-p"), QStringLiteral("0"), QStringLiteral("-d"), root(), QStringLiteral("-u"), user_,
                        QStringLiteral("-P"), password_, QStringLiteral("-w")});
    port_ = listening_port();
    ready_ = port_ > 0;
    if (!ready_)
        end_process(process_);
    return ready_;
}

void FtpServer::stop()
{
    end_process(process_);
    ready_ = false;
    port_ = 0;
}

int FtpServer::listening_port()
{
    static const QRegularExpression started(QStringLiteral(">>> starting FTP server on 127\\.0\\.0\\.1:(\\d+)"));
    const QByteArray log = wait_until_logged(process_, log_path(), [](const QByteArray& log) {
        return started.match(QString::fromLatin1(log)).hasMatch();
    });
    const QRegularExpressionMatch m = started.match(QString::fromLatin1(log));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

FtpServer::~FtpServer()
{
    end_process(process_);
}

QString FtpServer::log_path() const
{
    return log_dir_.path() + QStringLiteral("/pyftpdlib.log");
}

QByteArray FtpServer::log_until(const QByteArray& text, int count)
{
    QDeadlineTimer deadline(10000);
    QByteArray log = read_bytes(log_path());
    while (log.count(text) < count && !deadline.hasExpired() && process_.state() == QProcess::Running) {
        process_.waitForFinished(25);
        log = read_bytes(log_path());
    }
    return log;
}

QString FtpServer::host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(port_);
}

void FtpServer::write_profile(const QString& folder, const QString& password, const QString& user) const
{
    const QString p = password.isEmpty() ? password_ : password;
    const QString u = user.isEmpty() ? user_ : user;
    const QString text = QStringLiteral("~serwer#\r\n~0#\r\n~") + host() + QStringLiteral("#\r\n~") + u
                         + QStringLiteral("#\r\n~") + p + QStringLiteral("#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#");
    write_bytes(folder + QStringLiteral("/serwer.log"), text::to_cp1250(text));
}

}  // namespace probe
