// "Wyślij" against a real FTP server and a real SMTP server on loopback: the
// files it writes, the upload, the mail, and the outbox when the mail cannot go,
// with the main screen's mail icon that sends it later.
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "kasa/screen/main_window.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/ftp_server.h"
#include "tests/support/smtp_server.h"
#include "tests/support/ui_probe.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

using namespace backoffice;

namespace {

class SupplierSend : public AccountsTill {
protected:
    probe::FtpServer ftp;
    probe::SmtpServer smtp;
    // "Wyślij" on a supplier-order window that is not shown.
    OrderWindow order;
    // The main screen's mail icon.
    MailIcon icon;

    void SetUp() override
    {
        AccountsTill::SetUp();
        ASSERT_TRUE(ftp.running());
        ASSERT_TRUE(smtp.running());
        ftp.write_profile(folders.program());
        QDir().mkpath(ftp.path(QStringLiteral("Firma/Kasa1")));
        till().startup.smtp_settings = {QStringLiteral("127.0.0.1"), QString::number(smtp.port()), {}, {},
                             QStringLiteral("kasa@bar.pl")};
        QDir().mkpath(local(QString()));
        const QString positions = local(QStringLiteral("zamowienia.szb"));
        probe::write_bytes(positions, "~1*=Schabowy*+2*+0*!szt.=?0#\r\n");
        QFile f(positions);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(io::now(), QFileDevice::FileModificationTime);
        f.close();
        s().order_template_number = 1;
        load_supplier_positions(s());
        s().order_mail_subject = QString::fromUtf8("Zamówienie mięsa");
        s().order_text = QString::fromUtf8("Proszę szybko");
        s().order_recipient[0] = QStringLiteral("a@x.pl");
        s().order_recipient[1] = QStringLiteral("b@x.pl");
    }

    void TearDown() override
    {
        for (const char* f : {"frm1", "frm3", "frm37", "frm37a"})
            ui::destroy_form(QString::fromLatin1(f));
        AccountsTill::TearDown();
    }

    SupplierOrderState& s() { return office().supplier; }
    QString local(const QString& name) const { return program(QStringLiteral("Firma/Kasa1/") + name); }
    SmtpSender sender() { return SmtpSender(till().startup.smtp_settings); }
    QString desktop_copy() const
    {
        return io::desktop_folder() + QString::fromUtf8("/zamówienia/05.03.2026 Zamówienie mięsa.txt");
    }
};

const char* const order_body = "Schabowy  2  szt.\r\nProszę szybko";

}  // namespace

TEST_F(SupplierSend, SendsToTheServerAndByMail)
{
    SmtpSender mail = sender();
    send_supplier_order(s(), mail);
    EXPECT_EQ(notices.take(), (QStringList{QString::fromUtf8("Wysyłanie....."), QString::fromUtf8("Łączenie z serwerem.."),
                                           QString::fromUtf8("wysyłanie na serwer..."),
                                           QString::fromUtf8("Zamówienie zostało wysłane."), QString::fromUtf8("Wysyłanie....."),
                                           QString::fromUtf8("Zamówienie zostało wysłane")}));
    EXPECT_EQ(text_of(probe::read_bytes(local(QStringLiteral("mail.txt")))),
              QString::fromUtf8("~a@x.pl#\r\n~b@x.pl#\r\n~#\r\n~Zamówienie mięsa#\r\n~") + QString::fromUtf8(order_body) + QStringLiteral("#\r\n"));
    EXPECT_EQ(text_of(probe::read_bytes(desktop_copy())),
              QString::fromUtf8("Zamówienie mięsa\r\n\r\n") + QString::fromUtf8(order_body) + QStringLiteral("\r\n"));
    const QList<QByteArray> uploaded = probe::read_bytes(ftp.path(QStringLiteral("Firma/Kasa1/Zamowienie miesa.txt"))).split('\n');
    ASSERT_GE(uploaded.size(), 6);
    EXPECT_EQ(uploaded[0], "Data wyslania: \r");
    EXPECT_EQ(uploaded[1], "05.03.2026 10:15:00\r");
    EXPECT_EQ(uploaded[2], "Zamowienie miesa\r");
    EXPECT_EQ(uploaded[3], "\r");
    EXPECT_EQ(uploaded[4], "Schabowy  2  szt.\r");
    EXPECT_EQ(uploaded[5], "Prosze szybko\r");

    const QByteArrayList got = smtp.messages();
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].contains("X-RcptTo: a@x.pl, b@x.pl")) << got[0].constData();
    EXPECT_TRUE(got[0].contains("Subject: =?UTF-8?B?" + QString::fromUtf8("Zamówienie mięsa").toUtf8().toBase64() + "?="))
        << got[0].constData();
    // The Maildir keeps the lines with LF alone; the position lines come first.
    EXPECT_TRUE(QByteArray(got[0]).replace("\r\n", "\n").contains(QByteArray(order_body).replace("\r\n", "\n")));
    // The typed text is kept as it was: a second send does not repeat the lines.
    EXPECT_EQ(s().order_text, QString::fromUtf8("Proszę szybko"));
}

TEST_F(SupplierSend, NothingToSendAndNoRecipients)
{
    s().positions[1][1].quantity = 0;
    s().order_text.clear();
    SmtpSender mail = sender();
    send_supplier_order(s(), mail);
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Brak treści zamówienia")});
    EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("mail.txt"))));
    EXPECT_FALSE(QFileInfo::exists(local(QStringLiteral("plikroboczy.txt"))));
    EXPECT_FALSE(QFileInfo::exists(desktop_copy()));

    s().order_text = QStringLiteral("x");
    clear_recipients(s());
    send_supplier_order(s(), mail);
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("mail.txt"))).startsWith("~#\r\n"));
    EXPECT_TRUE(smtp.messages().isEmpty());
}

TEST_F(SupplierSend, FailuresKeepTheMailUntilItGoes)
{
    // FTP refused: the mail still goes.
    ftp.write_profile(folders.program(), QStringLiteral("zle"));
    SmtpSender mail = sender();
    send_supplier_order(s(), mail);
    QStringList said = notices.take();
    EXPECT_TRUE(said.contains(QString::fromUtf8("Brak dostępu do serwera")));
    EXPECT_EQ(said.last(), QString::fromUtf8("Zamówienie zostało wysłane"));
    EXPECT_EQ(smtp.messages().size(), 1);

    // SMTP down: the mail waits in the outbox.
    smtp.stop();
    send_supplier_order(s(), mail);
    EXPECT_EQ(notices.take().last(), QString::fromUtf8("Brak dostępu do serwera poczty"));
    EXPECT_EQ(waiting_mail().size(), 1);
    EXPECT_TRUE(s().mail_waiting);

    smtp.start();
    ASSERT_TRUE(smtp.running());
    EXPECT_TRUE(mail_flush_start(s(), mail));
    EXPECT_EQ(notices.take().last(), QString::fromUtf8("Zamówienie zostało wysłane"));
    EXPECT_FALSE(s().mail_waiting);
    EXPECT_TRUE(waiting_mail().isEmpty());
    EXPECT_EQ(smtp.messages().size(), 2);
}

// "Wyślij" past a full disk (a file-size limit here) just below the size of each
// file in turn, from the largest: the work file, mail.txt (and, with the mail
// server down, the outbox file of the same bytes), the desktop copy; every larger
// file is cut too. A file that is cut is said and keeps its old bytes. Without
// the work file nothing goes to the server and the order is not said to be
// there; a mail that neither goes nor can wait is said not sent.
TEST_F(SupplierSend, ASendCutShortByAFullDiskSaysWhatWasNotSaved)
{
    SmtpSender mail = sender();
    send_supplier_order(s(), mail);
    notices.take();
    const QString mail_file = local(QStringLiteral("mail.txt"));
    const QString uploaded = ftp.path(QStringLiteral("Firma/Kasa1/Zamowienie miesa.txt"));
    const qint64 copy_size = QFileInfo(desktop_copy()).size();
    const qint64 mail_size = QFileInfo(mail_file).size();
    const qint64 work_size = QFileInfo(uploaded).size();
    ASSERT_LT(copy_size, mail_size);
    ASSERT_LT(mail_size, work_size);
    const QString not_saved = QStringLiteral("Nie można zapisać pliku ");
    const QStringList cut_work{not_saved + QStringLiteral("plikroboczy.txt")};
    const QStringList cut_mail{not_saved + QStringLiteral("mail.txt"), cut_work[0]};
    const QStringList cut_all{cut_mail[0], not_saved + QFileInfo(desktop_copy()).fileName(), cut_work[0]};
    const QStringList connecting{QStringLiteral("Wysyłanie....."), QStringLiteral("Łączenie z serwerem.."),
                                 QStringLiteral("Wysyłanie.....")};
    const QStringList sent = connecting + QStringList{QStringLiteral("Zamówienie zostało wysłane")};
    const QStringList not_sent = connecting + QStringList{QStringLiteral("Brak dostępu do serwera poczty"),
                                                          QStringLiteral("Zamówienie nie zostało wysłane")};
    const struct {
        const char* name;
        qint64 limit;
        bool mail_server;
        QStringList said;
    } cuts[] = {
        {"work file", work_size - 1, true, cut_work + sent},
        {"mail.txt", mail_size - 1, true, cut_mail + sent},
        {"outbox", mail_size - 1, false, cut_mail + not_sent},
        {"desktop copy", copy_size - 1, true, cut_all + sent},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.name);
        if (!cut.mail_server)
            smtp.stop();
        // The server's folder lists empty, the listing being no larger than the limit.
        QFile::remove(uploaded);
        probe::write_bytes(mail_file, "stary mail");
        probe::write_bytes(desktop_copy(), "stara kopia");
        const qsizetype mails = smtp.messages().size();
        {
            const probe::FileSizeLimit limit(rlim_t(cut.limit));
            ASSERT_TRUE(limit.held());
            send_supplier_order(s(), mail);
        }
        EXPECT_EQ(notices.take(), cut.said);
        EXPECT_FALSE(QFileInfo::exists(uploaded));
        EXPECT_EQ(probe::read_bytes(mail_file) == "stary mail", cut.said.contains(cut_mail[0]));
        EXPECT_EQ(probe::read_bytes(desktop_copy()) == "stara kopia", cut.said.contains(cut_all[1]));
        EXPECT_EQ(smtp.messages().size(), mails + (cut.mail_server ? 1 : 0));
        EXPECT_TRUE(waiting_mail().isEmpty());
        EXPECT_FALSE(s().mail_waiting);
        if (!cut.mail_server) {
            smtp.start();
            ASSERT_TRUE(smtp.running());
        }
    }
}

// Addresses that would put commands or headers of their own into the mail, as
// they come in: chosen from the address book, read from a firm's template, read
// from a mail waiting in the outbox. The one typed is refused with a message, the
// ones read are left out with a line in debug.txt; the server hears of the
// intended recipient alone, and the headers name no other.
TEST_F(SupplierSend, InjectedAddressesNeverReachTheServer)
{
    const char* const injected[] = {
        "b@x.pl>\r\nRCPT TO:<x@evil.pl",
        "b@x.pl\r\nBcc: x@evil.pl",
        "b@x.pl\nRCPT TO:<x@evil.pl>",
        "b@x.pl\rBcc: x@evil.pl",
        ("b@x.pl\x01\x7f" "x@evil.pl"),
        "b@x.pl\tx@evil.pl",
        "b@x.pl> <x@evil.pl",
        "<x@evil.pl>",
    };
    enum class Way { typed, from_template, from_outbox };
    const Way ways[] = {Way::typed, Way::from_template, Way::from_outbox};
    const QString log = io::debug_log_path();
    int delivered = 0;
    for (const Way way : ways) {
        for (const char* bad : injected) {
            const QString address = QString::fromLatin1(bad);
            const QString label = QStringLiteral("way %1, %2").arg(int(way)).arg(QString::fromLatin1(QByteArray(bad).toPercentEncoding()));
            const qsizetype heard = smtp.recipients().size(), commands = smtp.commands().size();
            const QByteArray logged_before = probe::read_bytes(log);
            clear_recipients(s());
            s().order_recipient[0] = QStringLiteral("a@x.pl");
            // The subject cannot add a header line either.
            s().order_mail_subject = QStringLiteral("Mieso\r\nBcc: y@temat.pl");
            SmtpSender mail = sender();
            switch (way) {
            case Way::typed:
                EXPECT_FALSE(add_recipient(s(), address)) << label.toStdString();
                EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Nieprawidłowy adres email")}) << label.toStdString();
                EXPECT_EQ(recipients_text(s()), QStringLiteral("a@x.pl")) << label.toStdString();
                send_supplier_order(s(), mail);
                break;
            case Way::from_template: {
                QByteArray file = "~Masarnia#\r\n~a@x.pl#\r\n~" + address.toLatin1() + "#\r\n~#\r\n~Mieso\r\nBcc: y@temat.pl#\r\n~#\r\n";
                for (int i = 0; i < 10; ++i)
                    file += "~0#\r\n";
                probe::write_bytes(local(QStringLiteral("Szablon1.txt")), file);
                read_order_template(s(), 1);
                EXPECT_EQ(recipients_text(s()), QStringLiteral("a@x.pl")) << label.toStdString();
                send_supplier_order(s(), mail);
                break;
            }
            case Way::from_outbox:
                probe::write_bytes(local(QStringLiteral("Wychodzace/20260305101500-0.txt")),
                                   mail_file_bytes({{QStringLiteral("a@x.pl"), address}, s().order_mail_subject,
                                                    QStringLiteral("Schabowy  2  szt.")}));
                EXPECT_TRUE(mail_flush_start(s(), mail)) << label.toStdString();
                EXPECT_TRUE(waiting_mail().isEmpty()) << label.toStdString();
                break;
            }
            EXPECT_EQ(notices.take().last(), QStringLiteral("Zamówienie zostało wysłane")) << label.toStdString();
            EXPECT_EQ(smtp.recipients().mid(heard), QStringList{QStringLiteral("a@x.pl")}) << label.toStdString();
            for (const QByteArray& c : smtp.commands().mid(commands))
                EXPECT_FALSE(c.contains("evil") || c.contains("Bcc")) << label.toStdString() << ": " << c.constData();
            const QByteArrayList got = smtp.messages();
            ASSERT_EQ(got.size(), ++delivered) << label.toStdString();
            const QByteArray headers = got.last().left(got.last().indexOf("\n\n"));
            EXPECT_TRUE(headers.contains("\nTo: <a@x.pl>\n")) << headers.constData();
            EXPECT_FALSE(headers.contains("evil") || headers.contains("\nBcc:")) << headers.constData();
            EXPECT_TRUE(headers.contains("\nSubject: Mieso  Bcc: y@temat.pl\n")) << headers.constData();
            if (way != Way::typed) {
                const QByteArray logged = probe::read_bytes(log).mid(logged_before.size());
                EXPECT_TRUE(logged.contains(way == Way::from_template ? "read_order_template: " : "send_waiting_mail: "))
                    << label.toStdString() << ": " << logged.constData();
            }
        }
    }
}

// An order without a valid recipient is not called sent: no mail goes, the
// order's text and files stay, and nothing waits in the outbox to be tried for
// ever. A mail waiting without one is set aside in the outbox, kept whole.
TEST_F(SupplierSend, NoValidRecipientIsNotCalledSent)
{
    const QStringList recipient_sets[] = {{}, {QStringLiteral("x@evil.pl\r\nBcc: y@evil.pl")},
                                          {QStringLiteral("bez-malpy"), QStringLiteral("a b@x.pl")}};
    const QString no_recipient = QStringLiteral("Brak adresata. Zamówienie nie zostało wysłane");
    for (const QStringList& set : recipient_sets) {
        const std::string label = set.join(QLatin1Char('|')).toStdString();
        clear_recipients(s());
        for (int i = 0; i < set.size(); ++i)
            s().order_recipient[size_t(i)] = set[i];
        SmtpSender mail = sender();
        send_supplier_order(s(), mail);
        const QStringList said = notices.take();
        EXPECT_FALSE(said.contains(QStringLiteral("Zamówienie zostało wysłane.")) || said.contains(QStringLiteral("Zamówienie zostało wysłane")))
            << label;
        EXPECT_EQ(said.last(), no_recipient) << label;
        EXPECT_EQ(s().order_text, QString::fromUtf8("Proszę szybko")) << label;
        EXPECT_TRUE(text_of(probe::read_bytes(desktop_copy())).contains(QString::fromUtf8("Proszę szybko"))) << label;
        EXPECT_TRUE(waiting_mail().isEmpty()) << label;
        EXPECT_FALSE(s().mail_waiting) << label;
    }
    EXPECT_TRUE(smtp.messages().isEmpty());
    EXPECT_TRUE(smtp.recipients().isEmpty());

    const QByteArray waiting = mail_file_bytes({{QStringLiteral("x@evil.pl>\r\nRCPT TO:<y@evil.pl")}, QStringLiteral("Mieso"),
                                                QStringLiteral("Schabowy  2  szt.")});
    probe::write_bytes(local(QStringLiteral("Wychodzace/20260305101500-0.txt")), waiting);
    SmtpSender mail = sender();
    EXPECT_TRUE(mail_flush_start(s(), mail));
    EXPECT_EQ(notices.take(), (QStringList{QString::fromUtf8("Wysyłanie....."), no_recipient}));
    EXPECT_TRUE(waiting_mail().isEmpty());
    EXPECT_EQ(probe::read_bytes(local(QStringLiteral("Wychodzace/20260305101500-0-0.zly"))), waiting);
    EXPECT_TRUE(smtp.recipients().isEmpty());
}

// The main screen's mail icon: shown by "Wyślij" while the mail waits; a touch
// sends it, and what still cannot go is watched, the icon turning through its four
// pictures and counting down to a quiet try every 60 seconds until it has gone.
TEST_F(SupplierSend, MailIconSendsWhatWaits)
{
    const screen::TillWindow& main = screen::build_main_window();
    icon.connect();
    ASSERT_TRUE(main.loglist->isHidden());
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QDir().mkpath(program(QStringLiteral("Ikonki")));
    for (int n = 1; n <= 4; ++n) {
        QImage picture(80, 52, QImage::Format_RGB32);
        picture.fill(colours[n - 1]);
        ASSERT_TRUE(picture.save(program(QStringLiteral("Ikonki/polaczenia%1.jpg").arg(n)), "JPG", 100));
    }
    // The picture the icon shows: 1..4, 0 for none.
    auto frame = [&] {
        const QImage shown = main.loglist->pixmap().toImage();
        if (shown.isNull())
            return 0;
        const QColor c = shown.pixelColor(shown.rect().center());
        for (int n = 1; n <= 4; ++n)
            if (qAbs(c.red() - colours[n - 1].red()) + qAbs(c.green() - colours[n - 1].green())
                    + qAbs(c.blue() - colours[n - 1].blue()) < 30)
                return n;
        return -1;
    };
    auto ticks = [](int n) { io::advance_clock(qint64(n) * mail_watch_interval_ms); };
    auto server_back = [&] {
        smtp.start();
        ASSERT_TRUE(smtp.running());
    };

    smtp.stop();
    order.wyslij_Click(-1);
    EXPECT_EQ(notices.take().last(), QString::fromUtf8("Brak dostępu do serwera poczty"));
    ASSERT_EQ(waiting_mail().size(), 1);
    EXPECT_EQ(probe::read_bytes(waiting_mail()[0]), probe::read_bytes(local(QStringLiteral("mail.txt"))));
    EXPECT_FALSE(main.loglist->isHidden());

    // Touched while the server is still down: the watch starts.
    main.loglisti->show();
    ASSERT_TRUE(probe::press(QStringLiteral("loglist"), -1));
    EXPECT_EQ(notices.take(), (QStringList{QString::fromUtf8("Wysyłanie....."),
                                           QString::fromUtf8("Brak dostępu do serwera poczty")}));
    const struct {
        int frame;
        const char* left;
    } watch[] = {{1, "60sek."}, {2, "60sek."}, {3, "59sek."}, {4, "59sek."}, {1, "59sek."}, {2, "59sek."}, {3, "58sek."}};
    for (const auto& t : watch) {
        ticks(1);
        EXPECT_EQ(frame(), t.frame) << t.left;
        EXPECT_EQ(ui::caption(main.loglistj), QLatin1String(t.left));
    }
    EXPECT_TRUE(main.loglisti->isHidden());
    EXPECT_FALSE(main.loglistj->isHidden());
    // The 241st tick tries again: still down, nothing said, another 60 seconds.
    ticks(241 - 7);
    EXPECT_TRUE(notices.take().isEmpty());
    EXPECT_EQ(waiting_mail().size(), 1);
    ticks(1);
    EXPECT_EQ(ui::caption(main.loglistj), QStringLiteral("60sek."));
    EXPECT_FALSE(main.loglist->isHidden());

    // The server back: the next try sends it, and the icon goes.
    server_back();
    ticks(239);
    EXPECT_TRUE(notices.take().isEmpty());
    EXPECT_EQ(ui::caption(main.loglistj), QStringLiteral("0sek."));
    ticks(1);
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Zamówienie zostało wysłane")});
    EXPECT_TRUE(waiting_mail().isEmpty());
    EXPECT_EQ(smtp.messages().size(), 1);
    EXPECT_TRUE(main.loglist->isHidden());
    EXPECT_TRUE(main.loglistj->isHidden());
    ticks(300);
    EXPECT_TRUE(main.loglistj->isHidden());
    EXPECT_TRUE(notices.take().isEmpty());

    // A touch on the caption with the server up sends at once.
    smtp.stop();
    order.wyslij_Click(-1);
    server_back();
    notices.take();
    ASSERT_TRUE(probe::click(QStringLiteral("loglisti")));
    EXPECT_EQ(notices.take(), (QStringList{QString::fromUtf8("Wysyłanie....."),
                                           QString::fromUtf8("Zamówienie zostało wysłane")}));
    EXPECT_TRUE(main.loglist->isHidden());
    EXPECT_TRUE(waiting_mail().isEmpty());
    EXPECT_EQ(smtp.messages().size(), 2);
}
