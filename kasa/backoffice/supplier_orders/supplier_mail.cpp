// The mail of supplier orders: the mail file a waiting order is kept in, the
// SMTP sender, and the sending with its outbox and the copy on the server.
#include "kasa/backoffice/supplier_orders/supplier_orders.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/polish.h"
#include "common/transfer/curl_library.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/transfer_state.h"
#include "kasa/backoffice/supplier_orders/supplier_order_fields.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace backoffice {

using supplier_fields::controls_as;
using supplier_fields::crlf;
using supplier_fields::field;

namespace {

// Goes into the name of the desktop copy, so two orders with the same subject on one day get the
// same path.
QString date_text()
{
    return io::today().toString(QStringLiteral("dd.MM.yyyy"));
}

// Said both at the press of the send key and after the outbox is emptied, so the two places use
// one wording.
QString no_recipient_text()
{
    return QStringLiteral("Brak adresata. Zamówienie nie zostało wysłane");
}

}  // namespace

// ---- mail ----

QByteArray mail_file_bytes(const MailMessage& m)
{
    // One field line per recipient, an empty field that ends the list, then the subject and the
    // body. Recipients A and B with subject S and body T give ~A#, ~B#, ~#, ~S# and ~T#, each
    // followed by CR LF. parse_mail_file tells the fields apart by position alone, so both must
    // change together.
    QByteArray b;
    // No recipient may be an empty string here: its field would read back as the end of the list.
    for (const QString& r : m.to)
        b += field(r) + crlf;
    b += "~#" + crlf;
    b += field(m.subject) + crlf;
    b += field(m.body) + crlf;
    return b;
}

MailMessage parse_mail_file(const QByteArray& bytes)
{
    MailMessage m;
    text::FieldChannel ch(bytes);
    // The list ends at its empty field, however many come before it.
    QStringList read;
    for (;;) {
        ch.field_reader(QStringLiteral("~"), 100, QStringLiteral("#"));
        if (ch.field_text.isEmpty())
            break;
        read << ch.field_text;
    }
    // 31 is also the size of order_recipient. The cut comes after the check, so the limit counts
    // what the check returned and not the raw fields.
    m.to = valid_mail_addresses(read, QStringLiteral("send_waiting_mail")).mid(0, 31);
    // The list's empty field has been consumed by now, so the next two reads give the subject and
    // then the body.
    ch.field_reader(QStringLiteral("~"), 100, QStringLiteral("#"));
    m.subject = ch.field_text;
    ch.field_reader(QStringLiteral("~"), 10000, QStringLiteral("#"));
    m.body = ch.field_text;
    return m;
}

namespace {

QByteArray encoded_subject(const QString& subject)
{
    // Control characters become spaces first, so a line break in the subject cannot start a new
    // header line.
    const QByteArray u = controls_as(subject, QLatin1Char(' ')).toUtf8();
    bool plain = true;
    // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there
    // and fail the upper test.
    for (char c : u)
        if (uchar(c) >= 127 || uchar(c) < 32)
            plain = false;
    // A subject of printable ASCII goes as it is. One letter such as "ó" (bytes C3 B3) turns the
    // whole subject into a Base64 encoded word.
    return plain ? u : "=?UTF-8?B?" + u.toBase64() + "?=";
}

QByteArray crlf_lines(const QString& body)
{
    // Every kind of line end is brought to LF and only then to CR LF. CR LF has to go first:
    // replaced after the lone CR, it would already have become two line ends.
    QString t = body;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}

// The message and how far libcurl has read it. It must live until easy_perform returns, as the
// callback works on it through a pointer.
struct Payload {
    QByteArray bytes;
    // Stays between 0 and bytes.size(), which keeps the subtraction in read_payload from going
    // below zero.
    qsizetype pos = 0;
};

size_t read_payload(char* buffer, size_t size, size_t count, void* user)
{
    auto* p = static_cast<Payload*>(user);
    // Takes what fits or what is left. With a buffer of 16384, a message of 20000 bytes goes as
    // 16384, then 3616, then 0, and 0 tells libcurl that the upload is complete.
    const size_t n = qMin(size * count, size_t(p->bytes.size() - p->pos));
    std::memcpy(buffer, p->bytes.constData() + p->pos, n);
    p->pos += qsizetype(n);
    return n;
}

}  // namespace

QByteArray SmtpSender::message_bytes(const MailMessage& m) const
{
    // A sender that fails the check is written as the empty address; send() has turned such a
    // setting away before it gets here.
    const QString sender = mail_address_valid(settings_.sender) ? settings_.sender : QString();
    QByteArray b = "From: <" + sender.toUtf8() + ">\r\n";
    QByteArrayList to;
    for (const QString& r : valid_mail_addresses(m.to, QStringLiteral("SmtpSender")))
        to << "<" + r.toUtf8() + ">";
    b += "To: " + to.join(", ") + "\r\n";
    b += "Subject: " + encoded_subject(m.subject) + "\r\n";
    // Qt writes this format with English day and month names whatever the locale, so Latin-1 loses
    // nothing.
    b += "Date: " + io::now().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    // The empty line at the end closes the headers, so a new header has to be added before it. The
    // body follows as raw UTF-8, hence the 8bit encoding.
    b += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n";
    b += crlf_lines(m.body) + "\r\n";
    return b;
}

bool SmtpSender::send(const MailMessage& given)
{
    const QString host = settings_.host.trimmed();
    MailMessage m = given;
    m.to = valid_mail_addresses(given.to, QStringLiteral("SmtpSender"));
    // False here counts as a failed sending, so with no host set send_supplier_order puts the
    // order into the outbox.
    if (host.isEmpty() || m.to.isEmpty())
        return false;
    // No sender is the null sender "<>"; one that is no address does not go.
    if (!settings_.sender.isEmpty() && !mail_address_valid(settings_.sender)) {
        io::debug_log(QStringLiteral("SmtpSender: nieprawidłowy adres nadawcy w ustawieniach"));
        return false;
    }
    const QString port = settings_.port.trimmed().isEmpty() ? QStringLiteral("25") : settings_.port.trimmed();
    // Port 465 expects TLS from the first byte and so takes the smtps scheme; any other port
    // starts as plain SMTP. An empty port setting has become 25 above.
    const QByteArray url = (port == QLatin1String("465") ? "smtps://" : "smtp://") + host.toUtf8() + ":" + port.toUtf8();
    CURL* h = transfer::curl::easy_init();
    if (!h)
        return false;
    namespace c = transfer::curl;
    const QByteArray from = "<" + settings_.sender.toUtf8() + ">";
    const QByteArray login = settings_.login.toUtf8(), password = settings_.password.toUtf8();
    curl_slist* rcpt = nullptr;
    QByteArrayList held;
    for (const QString& r : m.to) {
        held << "<" + r.toUtf8() + ">";
        rcpt = c::slist_append(rcpt, held.back().constData());
    }
    Payload payload{message_bytes(m)};
    c::easy_setopt(h, CURLOPT_URL, url.constData());
    c::easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    c::easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt);
    c::easy_setopt(h, CURLOPT_READFUNCTION, &read_payload);
    // libcurl keeps only the pointer to the payload, and likewise to the recipient list, so both
    // stay untouched until the transfer is over.
    c::easy_setopt(h, CURLOPT_READDATA, &payload);
    c::easy_setopt(h, CURLOPT_UPLOAD, 1L);
    c::easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    c::easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(kasa::till().startup.transfer.connect_timeout_ms));
    // The limit for the whole transfer in seconds. easy_perform blocks, so this is also the
    // longest the caller waits for one mail.
    c::easy_setopt(h, CURLOPT_TIMEOUT, 60L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with more
    // than one thread.
    c::easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Without a login no credentials are set, for a server that takes mail without them.
    if (!login.isEmpty()) {
        c::easy_setopt(h, CURLOPT_USERNAME, login.constData());
        c::easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode rc = c::easy_perform(h);
    c::slist_free_all(rcpt);
    c::easy_cleanup(h);
    // By default libcurl gives up when the server refuses one recipient, so true means that the
    // mail was accepted for the whole list.
    return rc == CURLE_OK;
}

// ---- sending ----

QString outbox_path()
{
    return supplier_folder() + QStringLiteral("/Wychodzace");
}

QStringList waiting_mail()
{
    // The names begin with the time of keeping, so sorting by name puts older mail first. A
    // missing folder gives an empty list.
    QStringList l;
    const QDir d(outbox_path());
    for (const QString& n : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        l << d.filePath(n);
    return l;
}

namespace {

// The first "<stem>-<n><ending>" of the outbox that is not taken.
QString free_outbox_path(const QString& stem, const QString& ending)
{
    for (int i = 0;; ++i) {
        const QString path = outbox_path() + QLatin1Char('/') + stem + QLatin1Char('-') + QString::number(i) + ending;
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool keep_in_outbox(const QByteArray& mail)
{
    // The folder may not exist before the first failed mail. The result is that of the write:
    // false means the mail is not kept anywhere in the outbox.
    QDir().mkpath(outbox_path());
    const QString stem = io::now().toString(QStringLiteral("yyyyMMddhhmmss"));
    return io::write_file(free_outbox_path(stem, QStringLiteral(".txt")), mail);
}

// A waiting mail that can never go keeps its bytes under a name the outbox no
// longer lists.
bool set_aside(const QString& path)
{
    // completeBaseName drops only the last ending, so <time>-0.txt becomes <time>-0-0.zly.
    const QString aside = free_outbox_path(QFileInfo(path).completeBaseName(), QStringLiteral(".zly"));
    // If the rename fails the file keeps its .txt name, and send_waiting_mail counts it as left.
    if (!QFile::rename(path, aside))
        return false;
    io::debug_log(QStringLiteral("send_waiting_mail: brak adresata, odłożony ") + QFileInfo(aside).fileName());
    return true;
}

}  // namespace

void send_supplier_order(SupplierOrderState& s, MailSender& mail)
{
    io::Notices& say = io::notices();
    // The body is built anew at each press: the order text keeps only what was typed.
    const QString body = order_list_text(s) + s.order_text;
    if (body.isEmpty()) {
        say.message(QStringLiteral("Brak treści zamówienia"));
        return;
    }
    const QString subject = s.order_mail_subject;
    QStringList recipients;
    // The recipients fill the array from the front, and the first empty entry ends them.
    for (const QString& r : s.order_recipient) {
        if (r.isEmpty())
            break;
        recipients << r;
    }
    const MailMessage m{valid_mail_addresses(recipients, QStringLiteral("send_supplier_order")), subject, body};
    // These bytes go into mail.txt and, if the mail fails, into the outbox, so a later try sends
    // the order as it was at this press.
    const QByteArray mail_bytes = mail_file_bytes(m);
    const QString folder = supplier_folder();
    QDir().mkpath(folder);
    const QString mail_file = folder + QStringLiteral("/mail.txt");
    if (!io::write_file(mail_file, mail_bytes))
        io::say_not_saved(mail_file);

    const QString desktop = io::desktop_folder() + QString::fromUtf8("/zamówienia");
    QDir().mkpath(desktop);
    const QString copy = desktop + QLatin1Char('/') + date_text() + QLatin1Char(' ') + order_file_name(subject) + QStringLiteral(".txt");
    if (!io::write_file(copy, text::to_cp1250(subject + QStringLiteral("\r\n\r\n") + body + QStringLiteral("\r\n"))))
        io::say_not_saved(copy);

    const QString work = folder + QStringLiteral("/plikroboczy.txt");
    QFile::remove(work);
    // Only the copy for the server loses its Polish letters; the mail and the desktop copy keep
    // them.
    const QString upload_subject = text::folded_polish_letters(subject);
    const QString upload_body = text::folded_polish_letters(body);
    // Without the work file nothing goes to the server and the order is not
    // called sent there.
    const QString work_text = QStringLiteral("Data wyslania: \r\n")
                              + io::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QStringLiteral("\r\n")
                              + upload_subject + QStringLiteral("\r\n\r\n") + upload_body + QStringLiteral("\r\n");
    const bool work_written = io::write_file(work, text::to_cp1250(work_text));
    if (!work_written)
        io::say_not_saved(work);

    say.message(QStringLiteral("Wysyłanie....."));
    say.message(QStringLiteral("Łączenie z serwerem.."));
    kasa::StartupState& t = kasa::till().startup;
    transfer::FtpSession ftp(t.transfer);
    ftp.open();
    // The session reports failure through its error count alone, so each step asks for zero before
    // it goes on, while close() runs in either case.
    if (ftp.error_count() == 0) {
        ftp.enter(t.company_name + QLatin1Char('/') + t.till_name + QLatin1Char('/'));
    }
    if (ftp.error_count() == 0 && work_written) {
        ftp.upload_from(work, order_file_name(upload_subject) + QStringLiteral(".txt"));
        say.message(QStringLiteral("wysyłanie na serwer..."));
    }
    ftp.close();
    t.ftp_error_count = ftp.error_count();
    if (ftp.error_count() > 0)
        say.message(QStringLiteral("Brak dostępu do serwera"));
    else if (!m.to.isEmpty() && work_written)
        say.message(QStringLiteral("Zamówienie zostało wysłane."));

    // No mail can go: the order stays as it is, in its template and its files.
    if (m.to.isEmpty()) {
        say.message(no_recipient_text());
        return;
    }
    say.message(QStringLiteral("Wysyłanie....."));
    if (mail.send(m)) {
        // mail_waiting is left as it is, since older mail may still lie in the outbox.
        say.message(QStringLiteral("Zamówienie zostało wysłane"));
    } else if (keep_in_outbox(mail_bytes)) {
        s.mail_waiting = true;
        say.message(QStringLiteral("Brak dostępu do serwera poczty"));
    } else {
        // Not kept, so never sent later: the order has to be sent again.
        say.message(QStringLiteral("Brak dostępu do serwera poczty"));
        say.message(QStringLiteral("Zamówienie nie zostało wysłane"));
    }
}

OutboxRun send_waiting_mail(SupplierOrderState& s, MailSender& mail)
{
    // Each file ends up in exactly one of the three counts. A mail counts as sent only once its
    // file is gone, as a file that stays is found again by the next run; one without a recipient
    // that cannot be renamed counts as left.
    OutboxRun run;
    for (const QString& path : waiting_mail()) {
        const MailMessage m = parse_mail_file(io::read_file(path));
        if (m.to.isEmpty() && set_aside(path))
            ++run.set_aside;
        else if (!m.to.isEmpty() && mail.send(m) && QFile::remove(path))
            ++run.sent;
        else
            ++run.left;
    }
    s.mail_waiting = !run.nothing_left();
    return run;
}

void say_outbox_emptied(const OutboxRun& run)
{
    // A run that found nothing at all (0 sent, 0 set aside) also reports the order as sent. With 0
    // sent and 1 set aside only the second message appears, with 1 and 1 both.
    if (run.sent > 0 || run.set_aside == 0)
        io::notices().message(QStringLiteral("Zamówienie zostało wysłane"));
    if (run.set_aside > 0)
        io::notices().message(no_recipient_text());
}

bool mail_flush_start(SupplierOrderState& s, MailSender& mail)
{
    io::notices().message(QStringLiteral("Wysyłanie....."));
    const OutboxRun run = send_waiting_mail(s, mail);
    if (run.nothing_left())
        say_outbox_emptied(run);
    else
        io::notices().message(QStringLiteral("Brak dostępu do serwera poczty"));
    return run.nothing_left();
}

QString mail_watch_picture(qint32 tries)
{
    // Tries 0, 1, 2, 3 give pictures 1 to 4, and try 4 starts again at 1.
    return QStringLiteral("Ikonki\\polaczenia") + QString::number(tries % 4 + 1) + QStringLiteral(".jpg");
}

QString mail_watch_countdown(qint32 tries)
{
    // Four ticks make a second: try 0 shows 60, tries 2 to 5 show 59, try 240 shows 0.
    return QString::number(60 - qRound(tries / 4.0)) + QStringLiteral("sek.");
}

}  // namespace backoffice
