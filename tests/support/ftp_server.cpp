/*
 * Runs a real FTP server for the tests, pyftpdlib in a Python child process on the loopback
 * address, and prepares what its clients need: a certificate, a profile file and old lock folders.
 * The server's settings are handed over as arguments when the process starts, so changing one
 * means a stop and a new start, often on another port. Two files in log_dir_ link the running
 * server with the test: the log brings back the port and the commands seen, and the rule file,
 * read by the script at every command, carries the order to end. Since start() deletes the rule
 * file, end_at() has to follow it.
 */
#include "tests/support/ftp_server.h"

#include "common/text/codec.h"
#include "tests/support/loopback_process.h"
#include "tests/support/temp_folders.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <utime.h>

namespace probe {

namespace {

// pyftpdlib's own server: its listings show what a link leads to where asked,
// a second user without the permission to retrieve where asked, every command is
// answered only after a delay where one is given (each connection on its own, the
// others going on meanwhile), and the server ends at a command where the rule
// file asks for it (FtpServer::end_at).
const char* const server_script = R"(
import errno, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer
host, port, root, user, password, links, users, delay_ms, rule_path, tls, certificate, key, downloads = sys.argv[1:14]
delay = int(delay_ms) / 1000.0
Base = FTPHandler
if tls != "none":
    from OpenSSL import SSL
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
    class Data(TLS_DTPHandler):
        # A data connection reads its client's TLS handshake at once: a client
        # may start it before the transfer's command (pyftpdlib waits for the
        # command otherwise, and then drops the connection).
        def readable(self):
            return self._ssl_accepting or TLS_DTPHandler.readable(self)
        # A download cut short ends its connection without close_notify.
        def close(self):
            if getattr(self.cmd_channel, "cutting", False):
                self.cmd_channel.cutting = False
                self._ssl_established = False
            TLS_DTPHandler.close(self)
    class Base(TLS_FTPHandler):
        dtp_handler = Data
        certfile = certificate
        keyfile = key
        tls_control_required = True
        tls_data_required = True
        if tls == "explicit13":
            ssl_options = TLS_FTPHandler.ssl_options | SSL.OP_NO_TLSv1 | SSL.OP_NO_TLSv1_1 | SSL.OP_NO_TLSv1_2
        if tls == "explicit12":
            ssl_options = TLS_FTPHandler.ssl_options | SSL.OP_NO_TLSv1 | SSL.OP_NO_TLSv1_1 | SSL.OP_NO_TLSv1_3
        if tls == "implicit":
            # TLS from the first byte: the greeting goes out once the handshake
            # holds, and the control connection counts as protected from then on.
            def handle(self):
                self.secure_connection(self.ssl_context)
            def handle_ssl_established(self):
                TLS_FTPHandler.handle(self)
class Folders(AbstractedFS):
    # CWD looks at the folder without moving the server's process into it (and
    # back once it has answered): a test that removes that folder on disk in
    # between would leave the process in a removed folder, failing every CWD
    # after it.
    def chdir(self, path):
        if not os.path.isdir(path):
            os.stat(path)
            raise NotADirectoryError(errno.ENOTDIR, os.strerror(errno.ENOTDIR))
        if not os.access(path, os.X_OK):
            raise PermissionError(errno.EACCES, os.strerror(errno.EACCES))
        self.cwd = self.fs2ftp(path)
class LinksFollowed(Folders):
    def lstat(self, path):
        return os.stat(path)
seen = {}
class Handler(Base):
    # Downloads cut short: half the file, and the transfer said complete; the
    # file's size is not told where asked.
    if downloads != "whole":
        def ftp_RETR(self, file):
            try:
                with open(file, 'rb') as f:
                    data = f.read()
            except OSError as err:
                self.respond('550 %s.' % err.strerror)
                return
            self.cutting = True
            self.push_dtp_data(data[:len(data) // 2], isproducer=False, cmd="RETR")
            return file
    if downloads == "cut_without_size":
        def ftp_SIZE(self, path):
            self.respond('502 Command not implemented.')
    # The rule file: "before|after", a command, the end of its argument and n,
    # separated by tabs: the server ends at the n-th such command, before it runs
    # it or after it ran it, in place of its final reply.
    ending = False
    def pre_process_command(self, line, cmd, arg):
        if cmd in ("USER", "PASS"):
            self.log("command " + cmd)
        try:
            with open(rule_path) as f:
                rule = f.read()
            when, command, tail, n = rule.split('\t')
        except (OSError, ValueError):
            rule = None
        if rule and cmd == command and (arg or '').endswith(tail):
            seen[rule] = seen.get(rule, 0) + 1
            if seen[rule] == int(n):
                if when == 'before':
                    os._exit(0)
                self.ending = True
        if delay > 0:
            self.call_later(delay, Base.pre_process_command, self, line, cmd, arg)
        else:
            Base.pre_process_command(self, line, cmd, arg)
    def respond(self, resp, *args, **kwargs):
        if self.ending and not resp.startswith('1'):
            os._exit(0)
        return Base.respond(self, resp, *args, **kwargs)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
if users == "refused_downloads":
    authorizer.add_user(user + "_bez_r", password, root, perm="elafmwMT")
Handler.authorizer = authorizer
if delay > 0:
    # No idle timer: pyftpdlib resets it on every command in place, which leaves
    # its scheduler's queue out of order and could hold a delayed command back.
    Handler.timeout = 0
Handler.abstracted_fs = LinksFollowed if links == "followed" else Folders
config_logging()
# A delayed command that closes its connection leaves a call due at once, which
# the loop's own wait (none given) would take as "wait for the next packet": with
# a delay the loop looks at its calls every 5 ms.
FTPServer((host, int(port)), Handler).serve_forever(timeout=0.005 if delay > 0 else None)
)";

// These words must match the ones the script compares with. "explicit" has no branch of its own
// there: it gets the common TLS handler, which demands protection of both control and data
// connections, without a limit on the TLS version.
const char* tls_name(FtpServer::Tls tls)
{
    switch (tls) {
    case FtpServer::Tls::explicit_required:
        return "explicit";
    case FtpServer::Tls::implicit:
        return "implicit";
    case FtpServer::Tls::explicit_tls13_only:
        return "explicit13";
    case FtpServer::Tls::explicit_tls12_only:
        return "explicit12";
    case FtpServer::Tls::none:
        break;
    }
    return "none";
}

// The key lies beside its certificate, serwer.pem giving serwer.pem.key. Making the certificate
// and starting the server both take the path from here, so they cannot drift apart.
QString key_path(const QString& certificate)
{
    return certificate + QStringLiteral(".key");
}

}  // namespace

// Makes a self-signed certificate that runs for the given number of days from now. The address
// stands in subjectAltName as an IP because clients that check the host of an IP address look
// there, and -nodes leaves the key without a passphrase, so the server can load it unattended.
// Blocks for up to 30 seconds.
bool make_certificate(const QString& certificate, const QString& key, int days)
{
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-days"), QString::number(days), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"),
                   key, QStringLiteral("-out"), certificate});
    // waitForFinished is also false when openssl could not be started. The exit code means
    // something after a normal exit alone, hence the order of the checks.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

// Reads the end of validity back from the certificate file itself; an invalid QDateTime means that
// openssl failed or gave no readable date.
QDateTime certificate_end(const QString& certificate)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-enddate"), QStringLiteral("-noout"),
                                              QStringLiteral("-dateopt"), QStringLiteral("iso_8601"),
                                              QStringLiteral("-in"), certificate});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    // "notAfter=2026-12-24 18:12:44Z"
    const QString line = QString::fromLatin1(openssl.readAllStandardOutput()).trimmed();
    // Cuts off "notAfter=" and puts a T between date and time, as the ISO form has it. The closing
    // Z makes the result a UTC time, so compare it with UTC or let QDateTime convert.
    return QDateTime::fromString(line.section(QLatin1Char('='), 1).replace(QLatin1Char(' '), QLatin1Char('T')),
                                 Qt::ISODate);
}

// A failed certificate or start leaves an object without a server rather than an exception;
// running() tells the two apart.
FtpServer::FtpServer(QString user, QString password, Links links, Users users, Tls tls)
    : user_(std::move(user)), password_(std::move(password)), links_(links), users_(users), tls_(tls)
{
    // Without TLS openssl is not run at all. The certificate paths are still passed to the script,
    // which then does not open them.
    if (tls_ == Tls::none || make_certificate(certificate(), key_path(certificate())))
        start();
}

// Blocks until the server has logged its port or the wait for it has failed; false leaves no
// server behind. A rule left by end_at() for the previous server is dropped, so the new one does
// not end at it.
bool FtpServer::start()
{
    // A running server keeps the settings it was started with, which is why the functions that
    // change one call stop() first.
    if (running())
        return true;
    // The last server may have ended by itself, without stop(); process_ has to be cleared before
    // it can be started again.
    end_process(process_);
    // The server's log goes into a file: a pipe that nobody reads while the tests
    // transfer would fill up and stop the server.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // QProcess empties this file at each start. listening_port() relies on that: it takes the
    // first port named in the log, which would otherwise be the previous server's.
    process_.setStandardOutputFile(log_path());
    // Port 0: the server binds a free port itself and names it in its log. A port
    // chosen here and bound by the server later could meanwhile be taken by
    // another test's server or one of its passive data connections, and a check
    // that something accepts there would then find that other listener.
    QFile::remove(rule_path());
    // The thirteen arguments after the script are unpacked by position from sys.argv[1:14]; an
    // added or moved one has to change in both places.
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral("-c"), QString::fromLatin1(server_script), QStringLiteral("127.0.0.1"),
                    QStringLiteral("0"), root(), user_, password_,
                    links_ == Links::followed ? QStringLiteral("followed") : QStringLiteral("as_links"),
                    users_ == Users::with_refused_downloads ? QStringLiteral("refused_downloads") : QStringLiteral("one"),
                    QString::number(reply_delay_ms_), rule_path(), QString::fromLatin1(tls_name(tls_)), certificate(),
                    key_path(certificate()),
                    downloads_ == Downloads::whole         ? QStringLiteral("whole")
                    : downloads_ == Downloads::cut_short ? QStringLiteral("cut")
                                                          : QStringLiteral("cut_without_size")});
    port_ = listening_port();
    ready_ = port_ > 0;
    if (!ready_)
        end_process(process_);
    return ready_;
}

// The new certificate replaces the old one under the same path, and the server must start again to
// load it. If openssl fails, the server stays stopped.
bool FtpServer::renew_certificate(int days)
{
    stop();
    return make_certificate(certificate(), key_path(certificate()), days) && start();
}

// The port may differ after this, so ask for host() or address() again and rewrite profiles
// already written.
bool FtpServer::set_reply_delay(int delay_ms)
{
    stop();
    reply_delay_ms_ = delay_ms;
    return start();
}

// With a cut setting a file of 1001 bytes is sent as its first 500, while the server still reports
// the transfer as complete.
bool FtpServer::set_downloads(Downloads downloads)
{
    stop();
    downloads_ = downloads;
    return start();
}

// The log and the rule file stay on disk until the next start, so log() can still be read here.
// Until then host() names port 0.
void FtpServer::stop()
{
    end_process(process_);
    ready_ = false;
    port_ = 0;
}

int FtpServer::listening_port()
{
    static const QRegularExpression started(QStringLiteral(">>> starting FTP(?:\\+SSL)? server on 127\\.0\\.0\\.1:(\\d+)"));
    const QByteArray log = wait_until_logged(process_, log_path(), [](const QByteArray& log) {
        return started.match(QString::fromLatin1(log)).hasMatch();
    });
    // Matched once more because the returned log may lack the line, for instance when Python ended
    // with an error; the result is then 0, which start() takes as failure.
    const QRegularExpressionMatch m = started.match(QString::fromLatin1(log));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Ends the process while log_dir_ still exists, since the members are destroyed after this body.
FtpServer::~FtpServer()
{
    end_process(process_);
}

bool FtpServer::running() const
{
    // A server that ended by itself is noticed here, with no event loop running.
    return ready_ && process_.state() == QProcess::Running && !process_.waitForFinished(0);
}

// For use after end_at(): gives the server up to wait_ms to go. The state is asked first because
// waitForFinished returns false for a process that has already finished.
bool FtpServer::ended(int wait_ms) const
{
    return !ready_ || process_.state() != QProcess::Running || process_.waitForFinished(wait_ms);
}

// With after, "STOR", ".txt" and 2, the second STOR whose argument ends in .txt is carried out,
// its preliminary 1xx reply goes out, and the server exits in place of the final one. An empty
// argument_end fits every argument. The server counts per rule text, so writing the same rule
// again continues the count.
void FtpServer::end_at(EndAt when, const QString& command, const QString& argument_end, int occurrence)
{
    // The script expects exactly four fields; a tab inside the command or the argument would make
    // it ignore the rule.
    write_bytes(rule_path(), (QLatin1String(when == EndAt::before ? "before" : "after") + QLatin1Char('\t') + command
                              + QLatin1Char('\t') + argument_end + QLatin1Char('\t') + QString::number(occurrence))
                                 .toUtf8());
}

QString FtpServer::rule_path() const
{
    return log_dir_.path() + QStringLiteral("/end_at.txt");
}

QString FtpServer::log_path() const
{
    return log_dir_.path() + QStringLiteral("/pyftpdlib.log");
}

// Waits up to 10 seconds for the text to occur count times and returns the log either way, so the
// caller still has to check it.
QByteArray FtpServer::log_until(const QByteArray& text, int count)
{
    QDeadlineTimer deadline(10000);
    QByteArray log = read_bytes(log_path());
    while (log.count(text) < count && !deadline.hasExpired() && process_.state() == QProcess::Running) {
        // Serves as the pause between two reads, and returns early when the server ends. The read
        // after it then still picks up the last lines.
        process_.waitForFinished(25);
        log = read_bytes(log_path());
    }
    return log;
}

QByteArray FtpServer::log() const
{
    return read_bytes(log_path());
}

QString FtpServer::host() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(port_);
}

QString FtpServer::address() const
{
    const char* const scheme = tls_ == Tls::implicit ? "ftps://" : tls_ == Tls::none ? "" : "ftpes://";
    return QLatin1String(scheme) + host();
}

QString FtpServer::certificate() const
{
    return log_dir_.path() + QStringLiteral("/serwer.pem");
}

// Leaves a lock as a client that went away would: a folder, with the holder's folder inside it if
// one is named, both dated minutes_old minutes back.
bool FtpServer::leave_lock(const QString& lock, const QString& holder, int minutes_old) const
{
    const QString folder = path(lock);
    const QString held = holder.isEmpty() ? folder : folder + QLatin1Char('/') + holder;
    if (!QDir().mkpath(held))
        return false;
    // 90 minutes, for example, puts the time 5400 seconds back.
    const time_t t = time_t(QDateTime::currentSecsSinceEpoch() - 60 * qint64(minutes_old));
    const utimbuf times{t, t};
    // The times are set after both folders exist, because creating an entry renews the time of the
    // folder around it.
    return ::utime(QFile::encodeName(held).constData(), &times) == 0
           && ::utime(QFile::encodeName(folder).constData(), &times) == 0;
}

// Empty arguments stand for the server's own values, so a test can spoil one of them, such as the
// password, and keep the rest right. The address is the one at the time of the call.
void FtpServer::write_profile(const QString& folder, const QString& password, const QString& user,
                              const QString& address) const
{
    write_server_profile(folder, address.isEmpty() ? this->address() : address, user.isEmpty() ? user_ : user,
                         password.isEmpty() ? password_ : password);
}

void write_server_profile(const QString& folder, const QString& address, const QString& user, const QString& password)
{
    // Ten fields by position, each between ~ and #, one to a line. The values are put in as they
    // are, so a # within one would end its field early.
    const QString text = QStringLiteral("~serwer#\r\n~0#\r\n~") + address + QStringLiteral("#\r\n~") + user
                         + QStringLiteral("#\r\n~") + password + QStringLiteral("#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#");
    write_bytes(folder + QStringLiteral("/serwer.log"), text::to_cp1250(text));
}

}  // namespace probe
