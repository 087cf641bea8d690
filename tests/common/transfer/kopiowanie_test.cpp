#include "common/transfer/kopiowanie.h"

#include "common/io/clock.h"
#include "tests/common/transfer/live_ftp.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using transfer::CopyMode;
using transfer::kopiowanie;

namespace {

QStringList stamp_lines(const QString& path)
{
    return QString::fromLatin1(probe::read_bytes(path)).split(QStringLiteral("\r\n"));
}

}  // namespace

TEST_F(LiveFtp, TillFolderGoesToTheServerAndComesBack)
{
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(11, 42, 7)));
    const QByteArray files[][2] = {
        {"Firma/Kasa/produkty.baz", "ceny"},      {"Firma/Kasa/Raporty/r 1.txt", "raport"},
        {"Firma/Kasa/Raporty/2026/a.txt", "a"},   {"Firma/Kasa/faktury/f1.pdf", "%PDF"},
        {"Firma/Kasa/update.inf", "stary stempel"},
    };
    for (const auto& f : files)
        probe::write_bytes(program(QString::fromLatin1(f[0])), f[1]);

    QStringList progress;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("frm13i"))
            progress << text;
    });
    ftp.open();
    QString source = QStringLiteral("Firma\\Kasa");
    kopiowanie(CopyMode::disk_copy, source, state, &ftp);
    EXPECT_EQ(state.copy_file_name(0), QStringLiteral(" 4"));
    QString target = QStringLiteral("Firma/Kasa");
    kopiowanie(CopyMode::server_paste, target, state, &ftp);
    EXPECT_EQ(ftp.error_count(), 0);
    EXPECT_EQ(progress, (QStringList{QString::fromUtf8("Wysyłanie na serwer  1 / 4"),
                                     QString::fromUtf8("Wysyłanie na serwer  2 / 4"),
                                     QString::fromUtf8("Wysyłanie na serwer  3 / 4"),
                                     QString::fromUtf8("Wysyłanie na serwer  4 / 4"), QStringLiteral("end")}));
    progress.clear();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(probe::read_bytes(server.path(QString::fromLatin1(files[i][0]))), files[i][1]) << files[i][0].constData();
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Firma/Kasa/update.inf"))));
    EXPECT_EQ(stamp_lines(program(QStringLiteral("Firma/Kasa/update.inf"))),
              (QStringList{QStringLiteral("12.12.2026 11:42:59"), QStringLiteral("Skopiowano na serwer  4 plikow"),
                           QStringLiteral("zaktualizowano na serwerze  0 plikow"), QString()}));

    // The second time every file is there: all but the document are sent again.
    probe::write_bytes(program(QStringLiteral("Firma/Kasa/produkty.baz")), "nowe ceny");
    // The same folder, written with "\" this time.
    QString same_target = QStringLiteral("Firma\\Kasa");
    kopiowanie(CopyMode::disk_copy, source, state, &ftp);
    kopiowanie(CopyMode::server_paste, same_target, state, &ftp);
    EXPECT_EQ(ftp.error_count(), 0);
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Firma/Kasa/produkty.baz"))), QByteArray("nowe ceny"));
    EXPECT_EQ(stamp_lines(program(QStringLiteral("Firma/Kasa/update.inf"))).mid(1, 2),
              (QStringList{QStringLiteral("Skopiowano na serwer  0 plikow"),
                           QStringLiteral("zaktualizowano na serwerze  4 plikow")}));
    EXPECT_EQ(progress, QStringList());  // nothing new: no progress window
    // The second paste on the same connection made its folders where the first
    // did, not under the folder the first one left the connection in.
    QStringList tree;
    QDirIterator it(server.root(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        tree << QDir(server.root()).relativeFilePath(it.next());
    tree.sort();
    EXPECT_EQ(tree.join(QLatin1Char('\n')), (QStringList{QStringLiteral("Firma"), QStringLiteral("Firma/Kasa"),
                                 QStringLiteral("Firma/Kasa/Raporty"), QStringLiteral("Firma/Kasa/Raporty/2026"),
                                 QStringLiteral("Firma/Kasa/Raporty/2026/a.txt"),
                                 QStringLiteral("Firma/Kasa/Raporty/r 1.txt"), QStringLiteral("Firma/Kasa/faktury"),
                                 QStringLiteral("Firma/Kasa/faktury/f1.pdf"), QStringLiteral("Firma/Kasa/produkty.baz")})
                                    .join(QLatin1Char('\n')));
    // A paste needs a copy before it.
    probe::write_bytes(program(QStringLiteral("Firma/Kasa/produkty.baz")), "jeszcze nowsze");
    kopiowanie(CopyMode::server_paste, target, state, &ftp);
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Firma/Kasa/produkty.baz"))), QByteArray("nowe ceny"));

    // Back from the server into another local folder.
    QString from_server = QStringLiteral("Firma/Kasa");
    kopiowanie(CopyMode::server_copy, from_server, state, &ftp);
    EXPECT_EQ(from_server, QStringLiteral("Firma/Kasa"));
    QString copy = QStringLiteral("Kopia");
    kopiowanie(CopyMode::disk_paste, copy, state, &ftp);
    EXPECT_EQ(ftp.error_count(), 0);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Kopia/produkty.baz"))), QByteArray("nowe ceny"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Kopia/Raporty/2026/a.txt"))), QByteArray("a"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Kopia/faktury/f1.pdf"))), QByteArray("%PDF"));
    EXPECT_EQ(progress.size(), 5);
    EXPECT_EQ(progress.value(0), QString::fromUtf8("Kopiowanie plików  1 / 4"));
    EXPECT_EQ(progress.value(4), QStringLiteral("end"));
    ui::set_message_recorder({});
    EXPECT_EQ(state.copy_source_kind, 0);
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 0);
    io::set_clock({});
}

TEST_F(LiveFtp, FailedUploadsAreNotCountedAsCopied)
{
    probe::write_bytes(program(QStringLiteral("Kasa/a_zajety.txt")), "nie przejdzie");
    probe::write_bytes(program(QStringLiteral("Kasa/dobry.txt")), "ok");
    probe::write_bytes(program(QStringLiteral("Kasa/stary.txt")), "nowa tresc");
    probe::write_bytes(program(QStringLiteral("Kasa/umowa.pdf")), "%PDF nowy");
    // The server holds a folder where the first file should go: its upload is refused.
    QDir().mkpath(server.path(QStringLiteral("Firma/Kasa/a_zajety.txt")));
    probe::write_bytes(server.path(QStringLiteral("Firma/Kasa/stary.txt")), "na serwerze");
    probe::write_bytes(server.path(QStringLiteral("Firma/Kasa/umowa.pdf")), "%PDF stary");
    QStringList progress;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("frm13i"))
            progress << text;
    });
    ftp.open();
    QString source = QStringLiteral("Kasa");
    kopiowanie(CopyMode::disk_copy, source, state, &ftp);
    QString target = QStringLiteral("Firma/Kasa");
    kopiowanie(CopyMode::server_paste, target, state, &ftp);
    ui::set_message_recorder({});
    EXPECT_EQ(ftp.error_count(), 1);
    // After the failure a file the server lacks is still sent; one it has is not sent again.
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Firma/Kasa/dobry.txt"))), QByteArray("ok"));
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Firma/Kasa/stary.txt"))), QByteArray("na serwerze"));
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Firma/Kasa/umowa.pdf"))), QByteArray("%PDF stary"));
    EXPECT_EQ(progress, (QStringList{QString::fromUtf8("Wysyłanie na serwer  0 / 4"),
                                     QString::fromUtf8("Wysyłanie na serwer  1 / 4"), QStringLiteral("end")}));
    // The document on the server counts as up to date; the file not sent again does not.
    EXPECT_EQ(stamp_lines(program(QStringLiteral("Kasa/update.inf"))).mid(1),
              (QStringList{QStringLiteral("Skopiowano na serwer  1 plikow"),
                           QStringLiteral("zaktualizowano na serwerze  1 plikow"), QString()}));
    ftp.close();
}

// A stamp that cannot be written (a full disk, a file-size limit here) leaves the
// one of the upload before: the paste counts a failure, so that its caller does
// not call the copy done, though the files went.
TEST_F(LiveFtp, AStampThatCannotBeWrittenIsAFailedCopy)
{
    probe::write_bytes(program(QStringLiteral("Kasa/dobry.txt")), "ok");
    probe::write_bytes(program(QStringLiteral("Kasa/update.inf")), "stary stempel");
    ftp.open();
    QString source = QStringLiteral("Kasa");
    kopiowanie(CopyMode::disk_copy, source, state, &ftp);
    QString target = QStringLiteral("Firma/Kasa");
    {
        const probe::FileSizeLimit limit(50);
        ASSERT_TRUE(limit.held());
        kopiowanie(CopyMode::server_paste, target, state, &ftp);
    }
    EXPECT_EQ(ftp.error_count(), 1);
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Firma/Kasa/dobry.txt"))), QByteArray("ok"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Kasa/update.inf"))), QByteArray("stary stempel"));
    EXPECT_EQ(state.copy_source_kind, 0);
    ftp.close();
}

TEST_F(LiveFtp, ServerToDiskFetchesWhatIsMissingAndRenewsTheRest)
{
    const char* on_server[][2] = {{"Firma/Kasa/a.txt", "nowe a"}, {"Firma/Kasa/b.pdf", "%PDF nowy"},
                                  {"Firma/Kasa/c.txt", "nowe c"}, {"Firma/Kasa/Pod/d.txt", "nowe d"}};
    for (const auto& f : on_server)
        probe::write_bytes(server.path(QString::fromLatin1(f[0])), f[1]);
    probe::write_bytes(program(QStringLiteral("Cel/a.txt")), "stare a");
    probe::write_bytes(program(QStringLiteral("Cel/b.pdf")), "%PDF stary");
    QStringList progress;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("frm13i"))
            progress << text;
    });
    ftp.open();
    QString source = QStringLiteral("Firma/Kasa");
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    ASSERT_EQ(state.copy_file_name(0), QStringLiteral(" 4"));
    QString target = QStringLiteral("Cel");
    kopiowanie(CopyMode::disk_paste, target, state, &ftp);
    EXPECT_EQ(ftp.error_count(), 0);
    // A present file is fetched again, a present document is not; progress only for the missing ones.
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Cel/a.txt"))), QByteArray("nowe a"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Cel/b.pdf"))), QByteArray("%PDF stary"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Cel/c.txt"))), QByteArray("nowe c"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Cel/Pod/d.txt"))), QByteArray("nowe d"));
    EXPECT_EQ(progress, (QStringList{QString::fromUtf8("Kopiowanie plików  3 / 4"),
                                     QString::fromUtf8("Kopiowanie plików  4 / 4"), QStringLiteral("end")}));

    // After a counted failure nothing more is fetched; missing files are still shown.
    progress.clear();
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    ftp.count_error();
    QString other = QStringLiteral("Cel2");
    kopiowanie(CopyMode::disk_paste, other, state, &ftp);
    EXPECT_TRUE(QFileInfo(program(QStringLiteral("Cel2/Pod"))).isDir());
    EXPECT_TRUE(QDir(program(QStringLiteral("Cel2"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(progress.size(), 5);
    EXPECT_EQ(progress.value(4), QStringLiteral("end"));
    ui::set_message_recorder({});

    // From the server to the server is not done.
    ftp.clear_errors();
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    QString elsewhere = QStringLiteral("Firma/Inna");
    kopiowanie(CopyMode::server_paste, elsewhere, state, &ftp);
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Firma/Inna"))));
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("Cel2/update.inf"))));
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 0);
}

TEST_F(LiveFtp, ServerNamesNeverLeadOutOfTheLocalFolder)
{
    probe::write_bytes(server.path(QStringLiteral("Firma/Kasa/zwykly.txt")), "ok");
    probe::write_bytes(server.path(QStringLiteral("Firma/Kasa/..\\..\\ucieczka.txt")), "zle");
    probe::write_bytes(server.path(QStringLiteral("Firma/Kasa/pod\\..\\..\\ucieczka2.txt")), "zle");
    // Names a file system may read as the folder above once it drops trailing dots and blanks.
    probe::write_bytes(server.path(QStringLiteral("Firma/Kasa/...")), "zle");
    probe::write_bytes(server.path(QStringLiteral("Firma/Kasa/.. /ucieczka3.txt")), "zle");
    ftp.open();
    QString source = QStringLiteral("/Firma/Kasa");
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    EXPECT_EQ(state.copy_file_name(0), QStringLiteral(" 1"));
    QString target = QStringLiteral("Cel\\Kasa");
    kopiowanie(CopyMode::disk_paste, target, state, &ftp);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Cel/Kasa/zwykly.txt"))), QByteArray("ok"));
    const QStringList everywhere = {program(QStringLiteral("ucieczka.txt")), program(QStringLiteral("Cel/ucieczka.txt")),
                                    program(QStringLiteral("Cel/ucieczka2.txt")),
                                    program(QStringLiteral("../ucieczka.txt"))};
    for (const QString& p : everywhere)
        EXPECT_FALSE(QFileInfo::exists(p)) << qPrintable(p);
    EXPECT_EQ(QDir(program(QStringLiteral("Cel/Kasa"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("zwykly.txt")});
    EXPECT_TRUE(log_text().contains(QStringLiteral("error nazwa w kopiowanie() serwer_copy")));
    ftp.close();
}

TEST_F(LiveFtp, MissingServerFolderGivesNothingToPaste)
{
    ftp.open();
    QString source = QStringLiteral("Firma/Brak");
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    EXPECT_EQ(source, QString());
    QString target = QStringLiteral("Cel");
    kopiowanie(CopyMode::disk_paste, target, state, &ftp);
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("Cel"))));
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 0);
}

// Server names this machine cannot hold (a tab, a name longer than 255 bytes as a
// local name: here Polish letters of a UTF-8 server read in Windows-1250) are
// left on the server and named in debug.txt; every other file arrives.
TEST_F(LiveFtp, OddServerNamesAreSkippedAndTheRestCopied)
{
    const int plain = 24;
    for (int i = 0; i < plain; ++i)
        probe::write_bytes(server.path(QStringLiteral("Firma/Potrawy/%1.jpg").arg(i, 2, 10, QLatin1Char('0'))),
                           QByteArray::number(i));
    const QString tab = QStringLiteral("a\tb.jpg");
    const QString long_name = QString::fromUtf8("ą").repeated(127);
    probe::write_bytes(server.path(QStringLiteral("Firma/Potrawy/") + tab), "tab");
    probe::write_bytes(server.path(QStringLiteral("Firma/Potrawy/") + long_name), "long");
    probe::write_bytes(server.path(QStringLiteral("Firma/Potrawy/z\tla/c.jpg")), "in a folder with a tab");

    ftp.open();
    QString source = QStringLiteral("Firma/Potrawy");
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    QString target = QStringLiteral("Potrawy");
    kopiowanie(CopyMode::disk_paste, target, state, &ftp);
    EXPECT_EQ(ftp.error_count(), 0);
    for (int i = 0; i < plain; ++i)
        EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Potrawy/%1.jpg").arg(i, 2, 10, QLatin1Char('0')))),
                  QByteArray::number(i))
            << i;
    EXPECT_EQ(QDir(program(QStringLiteral("Potrawy"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), plain);
    const QString log = log_text();
    EXPECT_EQ(log.count(QStringLiteral("error nazwa w kopiowanie() serwer_copy")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("Firma/Potrawy/") + tab));
    EXPECT_TRUE(log.contains(QStringLiteral("Firma/Potrawy/z\tla")));
    ftp.close();
}

// The names a copy takes from a server listing, and those it leaves.
TEST(CopyableName, PlainNamesOnly)
{
    const struct {
        QString name;
        bool copyable;
    } cases[] = {
        {QStringLiteral("zupa.jpg"), true},
        {QString::fromUtf8("Żurek z jajkiem.jpg"), true},
        {QStringLiteral(".ukryty"), true},
        {QStringLiteral("a").repeated(255), true},
        {QString::fromUtf8("ż").repeated(127), true},  // 254 bytes
        {QStringLiteral("a").repeated(256), false},
        {QString::fromUtf8("ż").repeated(128), false},
        {QStringLiteral("a\tb"), false},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
        {QStringLiteral("a\rb"), false},
        {QStringLiteral("a") + QChar(127), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("... "), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transfer::copyable_name(c.name), c.copyable) << c.name.toStdString();
}

// A server that lists links as the folders they lead to: links to a folder's own
// self and to the folder above make folders that list themselves. Each is left
// out (and named in debug.txt) the first time its listing repeats a folder above
// it; the copy fetches every real file once, makes no folder for a link, and
// the upload's listing of the server ends too.
class LoopingServer : public LiveFtp {
protected:
    probe::FtpServer looping{QStringLiteral("kasa"), QStringLiteral("haslo"), probe::FtpServer::Links::followed};
    void SetUp() override
    {
        LiveFtp::SetUp();
        ASSERT_TRUE(looping.running());
        looping.write_profile(folders.program());
    }
    void link(const char* at, const char* to) const
    {
        ASSERT_TRUE(QFile::link(QString::fromLatin1(to), looping.path(QString::fromLatin1(at))));
    }
};

TEST_F(LoopingServer, AFolderThatListsItselfIsWalkedOnce)
{
    probe::write_bytes(looping.path(QStringLiteral("Firma/Potrawy/a.jpg")), "a");
    probe::write_bytes(looping.path(QStringLiteral("Firma/Potrawy/Zupy/b.jpg")), "b");
    link("Firma/Potrawy/petla", ".");
    link("Firma/Potrawy/druga", ".");
    link("Firma/Potrawy/Zupy/wyzej", "..");

    ftp.open();
    QString source = QStringLiteral("Firma/Potrawy");
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    EXPECT_EQ(state.copy_file_name(0), QStringLiteral(" 2"));
    QString target = QStringLiteral("Kopia");
    kopiowanie(CopyMode::disk_paste, target, state, &ftp);
    EXPECT_EQ(ftp.error_count(), 0);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Kopia/a.jpg"))), QByteArray("a"));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Kopia/Zupy/b.jpg"))), QByteArray("b"));
    for (const char* link_folder : {"Kopia/petla", "Kopia/druga", "Kopia/Zupy/wyzej"})
        EXPECT_FALSE(QFileInfo::exists(program(QString::fromLatin1(link_folder)))) << link_folder;
    const QString log = log_text();
    EXPECT_EQ(log.count(QStringLiteral("error petla w kopiowanie() serwer_copy")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("Firma/Potrawy/Zupy/wyzej")));

    // A paste into the same server folder lists what is there first.
    probe::write_bytes(program(QStringLiteral("Nowe/c.jpg")), "c");
    QString local = QStringLiteral("Nowe");
    kopiowanie(CopyMode::disk_copy, local, state, &ftp);
    kopiowanie(CopyMode::server_paste, source, state, &ftp);
    EXPECT_EQ(ftp.error_count(), 0);
    EXPECT_EQ(probe::read_bytes(looping.path(QStringLiteral("Firma/Potrawy/c.jpg"))), QByteArray("c"));
    ftp.close();
}

// A tree deeper than the copy goes: the folders below the bound are named in
// debug.txt and left on the server.
TEST_F(LiveFtp, AServerTreeIsCopiedToABoundedDepth)
{
    QString deep = QStringLiteral("Firma/Gleboko");
    for (int level = 1; level <= transfer::max_copy_depth + 2; ++level) {
        deep += QStringLiteral("/p%1").arg(level);
        probe::write_bytes(server.path(deep + QStringLiteral("/f.txt")), QByteArray::number(level));
    }
    ftp.open();
    QString source = QStringLiteral("Firma/Gleboko");
    kopiowanie(CopyMode::server_copy, source, state, &ftp);
    EXPECT_EQ(state.copy_file_name(0), QStringLiteral(" %1").arg(transfer::max_copy_depth));
    EXPECT_EQ(log_text().count(QStringLiteral("error glebokosc w kopiowanie() serwer_copy")), 1);
    ftp.close();
}
