#include "common/transfer/ftp_client.h"
#include "tests/common/transfer/live_ftp.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>
#include <functional>

TEST_F(LiveFtp, EveryFailedStepCountsAndNoneStopsTheSequence)
{
    probe::write_bytes(server.path(QStringLiteral("firma/cs.s")), "~klucz#");
    probe::write_bytes(program(QStringLiteral("lokalny.txt")), "dane");
    ftp.open();
    ASSERT_EQ(ftp.error_count(), 0);

    using transfer::EntryKind;
    using transfer::FtpSession;
    transfer::Listing root;
    const auto q = [](const char* latin) { return QString::fromLatin1(latin); };
    struct Step {
        const char* what;
        std::function<void(FtpSession&)> run;
        int added;
        const char* folder_after;
    } steps[] = {
        {"download brak.txt", [&](FtpSession& f) { f.download(q("brak.txt"), q("brak.txt")); }, 1, "/"},
        {"enter nie_ma", [&](FtpSession& f) { f.enter(q("nie_ma")); }, 1, "/"},
        {"make firma", [&](FtpSession& f) { f.make_folder(q("firma")); }, 0, "/"},  // already there: made
        {"make nie_ma/nowy", [&](FtpSession& f) { f.make_folder(q("nie_ma/nowy")); }, 1, "/"},
        {"enter firma", [&](FtpSession& f) { f.enter(q("firma")); }, 0, "/firma"},
        {"enter", [&](FtpSession& f) { f.enter(); }, 0, "/firma"},  // lists the current folder again
        {"find cs.s", [&](FtpSession& f) { f.find(q("cs.s"), EntryKind::file); }, 0, "/firma"},
        {"find nie_ma/cs.s", [&](FtpSession& f) { f.find(q("nie_ma/cs.s"), EntryKind::file); }, 1, "/firma"},
        {"remove brak.txt", [&](FtpSession& f) { f.remove(q("brak.txt")); }, 1, "/firma"},
        {"upload nie_ma_lokalnie.txt", [&](FtpSession& f) { f.upload(q("nie_ma_lokalnie.txt"), q("x.txt")); }, 1,
         "/firma"},
        {"upload /firma/nowy.txt", [&](FtpSession& f) { f.upload(q("lokalny.txt"), q("/firma/nowy.txt")); }, 0,
         "/firma"},
        {"upload kopia.txt", [&](FtpSession& f) { f.upload(q("lokalny.txt"), q("kopia.txt")); }, 0, "/firma"},
        {"download kopia.txt", [&](FtpSession& f) { f.download(q("kopia.txt"), q("pobrany.txt")); }, 0, "/firma"},
        {"remove kopia.txt", [&](FtpSession& f) { f.remove(q("kopia.txt")); }, 0, "/firma"},
        {"make pod", [&](FtpSession& f) { f.make_folder(q("pod")); }, 0, "/firma"},
        {"enter /pod", [&](FtpSession& f) { f.enter(q("/pod")); }, 0, "/firma/pod"},  // always below the current folder
        {"leave", [&](FtpSession& f) { f.leave(); }, 0, "/firma"},
        {"leave", [&](FtpSession& f) { f.leave(); }, 0, "/"},
        {"leave", [&](FtpSession& f) { root = f.leave(); }, 0, "/"},  // the root stays the root
        {"move_to firma", [&](FtpSession& f) { EXPECT_TRUE(f.move_to(q("firma"))); }, 0, "/firma"},
        {"move_to nie_ma", [&](FtpSession& f) { EXPECT_FALSE(f.move_to(q("nie_ma"))); }, 0, "/firma"},  // not counted
        {"move_to /", [&](FtpSession& f) { EXPECT_TRUE(f.move_to(q("/"))); }, 0, "/"},
    };
    for (const Step& s : steps) {
        const int before = ftp.error_count();
        s.run(ftp);
        EXPECT_EQ(ftp.error_count() - before, s.added) << s.what;
        EXPECT_EQ(ftp.current_folder(), QString::fromLatin1(s.folder_after)) << s.what;
    }
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("brak.txt"))));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("pobrany.txt"))), QByteArray("dane"));
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("firma/kopia.txt"))));
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("firma/nowy.txt"))), QByteArray("dane"));
    // The root's listing came back typed, as the server sent it in FTPLOG.LOG.
    ASSERT_EQ(root.size(), 1);
    EXPECT_EQ(root[0].name, QStringLiteral("firma"));
    EXPECT_EQ(root[0].kind, EntryKind::folder);
    // pyftpdlib ends its listing lines with CR LF, and so does the listing file.
    const QByteArray listing = probe::read_bytes(program(QStringLiteral("FTPLOG.LOG")));
    EXPECT_TRUE(listing.endsWith(" firma\r\n")) << listing.constData();
    EXPECT_EQ(listing.count('\n'), listing.count("\r\n"));

    // A move up that the server refuses (the folder above is gone) is counted too;
    // the release at the end still closes the status window.
    ftp.make_folder(QStringLiteral("firma/kasa"));
    ftp.enter(QStringLiteral("firma/kasa"));
    ASSERT_EQ(ftp.current_folder(), QStringLiteral("/firma/kasa"));
    QDir(server.path(QStringLiteral("firma"))).removeRecursively();
    ftp.leave();
    EXPECT_EQ(ftp.current_folder(), QStringLiteral("/firma/kasa"));
    QStringList status;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("status"))
            status << text;
    });
    ftp.close();
    ui::set_message_recorder({});
    EXPECT_EQ(status, QStringList{QStringLiteral("end")});
    EXPECT_EQ(ftp.error_count(), 7);
    // The refusals did not cost the connection: the whole sequence was one login.
    EXPECT_EQ(server.log_until("logged in.").count("logged in."), 1);
}

TEST_F(LiveFtp, NamesWithBlanksAndMarksTravelWhole)
{
    const QString folder = QStringLiteral("Raporty A");
    const QString name = QStringLiteral("Kas 12#1 100%.rap");
    probe::write_bytes(program(QStringLiteral("raport.rap")), "raport");
    ftp.open();
    ftp.make_folder(folder);
    ftp.upload_from(program(QStringLiteral("raport.rap")), folder + QLatin1Char('/') + name);
    EXPECT_EQ(probe::read_bytes(server.path(folder + QLatin1Char('/') + name)), QByteArray("raport"));
    const transfer::FoundEntry found = ftp.find(QStringLiteral("Raporty A\\KAS 12#1 100%.RAP"), transfer::EntryKind::file);
    EXPECT_EQ(found.kind, transfer::EntryKind::file);
    EXPECT_EQ(found.size, 6);
    const transfer::Listing listing = ftp.enter(folder);
    ASSERT_EQ(listing.size(), 1);
    EXPECT_EQ(listing[0].name, name);
    ftp.download_replacing(name, program(QStringLiteral("kopia.rap")));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("kopia.rap"))), QByteArray("raport"));
    ftp.remove(name);
    EXPECT_EQ(ftp.find(name, transfer::EntryKind::file).kind, transfer::EntryKind::none);
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 0);
}

TEST_F(LiveFtp, RefusedLoginAndMissingProfileAreCounted)
{
    server.write_profile(folders.program(), QStringLiteral("zle_haslo"));
    ftp.open();
    EXPECT_EQ(ftp.error_count(), 1);
    ftp.enter(QStringLiteral("firma"));
    ftp.upload(QStringLiteral("serwer.log"), QStringLiteral("x.log"));
    EXPECT_EQ(ftp.error_count(), 3);
    ftp.close();
    // The steps after the refusal did not try to log in again: the next session
    // the server saw after the refused one is this good login.
    server.write_profile(folders.program());
    ftp.open();
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 3);
    const QByteArray log = server.log_until("logged in.");
    EXPECT_EQ(log.count("failed login."), 1) << log.constData();
    EXPECT_EQ(log.mid(log.indexOf("failed login.")).count("FTP session opened"), 1) << log.constData();

    QFile::remove(program(QStringLiteral("serwer.log")));
    ftp.clear_errors();
    ftp.open();
    EXPECT_EQ(ftp.error_count(), 1);
    EXPECT_EQ(state.ftp_host, QString());
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 1);
    ftp.close();  // nothing left to release
    EXPECT_EQ(ftp.error_count(), 2);

    // Nothing listens at the profile's address: the login and every later step count.
    probe::write_bytes(program(QStringLiteral("serwer.log")),
                       "~serwer#\r\n~0#\r\n~127.0.0.1:1#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~2#");
    ftp.clear_errors();
    ftp.open();
    ftp.download(QStringLiteral("cs.s"), QStringLiteral("cs.x"));
    ftp.close();
    EXPECT_EQ(state.ftp_host, QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(ftp.error_count(), 2);
}

TEST_F(LiveFtp, ExistenceAnswersAreNeverStale)
{
    QDir().mkpath(server.path(QStringLiteral("firma/Kasa 1")));
    probe::write_bytes(server.path(QStringLiteral("ds.x")), "x");
    ftp.open();
    struct Case {
        const char* a;
        const char* b;
        int found;
    } cases[] = {
        {"/DS.X", "1", 1}, {"firma", "2", 2}, {"firma\\kasa 1", "2", 2}, {"ds.x", "1", 1},
        {"firma", "1", 0}, {"ds.x", "2", 0},   {"ds.x", "3", 0},           {"brak/ds.x", "1", 0},
    };
    for (const Case& c : cases) {
        const transfer::FoundEntry found =
            ftp.find(QString::fromLatin1(c.a), static_cast<transfer::EntryKind>(QByteArray(c.b).toInt()));
        EXPECT_EQ(int(found.kind), c.found) << c.a << " " << c.b;
    }
    // Only the unlistable folder counted; it left no old listing behind.
    EXPECT_EQ(ftp.error_count(), 1);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("FTPLOG.LOG"))), QByteArray());
    // The till prints a trace line for each test that got its listing.
    EXPECT_EQ(probe::take_output_text(), QStringLiteral("======== DS.X  1  / ========\n"
                                                        "======== firma  2   ========\n"
                                                        "======== kasa 1  2  firma\\ ========\n"
                                                        "======== ds.x  1   ========\n"
                                                        "======== firma  1   ========\n"
                                                        "======== ds.x  2   ========\n"
                                                        "======== ds.x  3   ========"));
    // Work that keeps the traces in the debug log sends them there, and the till's
    // window is theirs again afterwards.
    {
        const transfer::TracesInDebugLog traces(state);
        EXPECT_TRUE(ftp.find(QStringLiteral("firma"), transfer::EntryKind::folder).is_folder());
    }
    EXPECT_EQ(probe::take_output_text(), QString());
    EXPECT_TRUE(log_text().contains(QStringLiteral("======== firma  2   ========")));
    EXPECT_TRUE(state.policy.traces_on_window);

    // The current folder disappears: its listing fails, is counted, and the answer
    // is 0 whatever the earlier test found.
    ftp.enter(QStringLiteral("firma/Kasa 1"));
    QDir(server.path(QStringLiteral("firma"))).removeRecursively();
    EXPECT_EQ(ftp.find(QStringLiteral("ds.x"), transfer::EntryKind::file).kind, transfer::EntryKind::none);
    EXPECT_EQ(ftp.error_count(), 2);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("FTPLOG.LOG"))), QByteArray());
    ftp.close();
}

TEST_F(LiveFtp, ReleaseToolSaysWhichFolderItLost)
{
    state.policy = transfer::TransferPolicy::release_tool();
    QStringList shown;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("frm13"))
            shown << text;
    });
    QDir().mkpath(server.path(QStringLiteral("firma/kasa")));
    probe::write_bytes(server.path(QStringLiteral("ds.x")), "x");
    ftp.open();
    ftp.enter(QStringLiteral("firma/kasa"));
    EXPECT_TRUE(ftp.find(QStringLiteral("/ds.x"), transfer::EntryKind::file).is_file());
    EXPECT_EQ(ftp.find(QStringLiteral("brak/ds.x"), transfer::EntryKind::file).kind, transfer::EntryKind::none);
    // The folder the connection stands in disappears: the root is still listed,
    // but there is no way back.
    QDir(server.path(QStringLiteral("firma"))).removeRecursively();
    EXPECT_EQ(ftp.find(QStringLiteral("/ds.x"), transfer::EntryKind::file).kind, transfer::EntryKind::none);
    ftp.close();
    ui::set_message_recorder({});
    EXPECT_EQ(ftp.error_count(), 2);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Brak folderu 2"), QStringLiteral("Brak folderu 3")}));
    // Its trace lines go into its debug log.
    EXPECT_TRUE(log_text().contains(QStringLiteral("======== ds.x  1  / ========")));
    EXPECT_EQ(probe::take_output_text(), QString());
}

TEST_F(LiveFtp, SpareDownloadReplacesTheLocalFileOrCountsAFailure)
{
    probe::write_bytes(server.path(QStringLiteral("Nowe/produkty.baz")), "nowe ceny");
    QDir().mkpath(program(QStringLiteral("Firma")));
    probe::write_bytes(program(QStringLiteral("Firma/stary.baz")), "stare ceny");
    // A name whose file cannot be written directly (it leads nowhere).
    QFile::link(QStringLiteral("/nonexistent/folder/zablokowany.baz"), program(QStringLiteral("Firma/zablokowany.baz")));
    QDir().mkpath(program(QStringLiteral("Firma/folder.baz")));
    ftp.open();

    struct Case {
        const char* local;
        const char* server;
        int added;
        const char* content;
        qint64 listed = -1;  // the size a listing gave, where the caller has one
    } cases[] = {
        // Listed longer than it arrives (changed since, or cut short): the old file stays.
        {"Firma/stary.baz", "Nowe/produkty.baz", 1, "stare ceny", 12},
        {"Firma/stary.baz", "Nowe/produkty.baz", 0, "nowe ceny", 9},
        {"Firma/nowy.baz", "/Nowe/produkty.baz", 0, "nowe ceny"},
        {"Firma/zablokowany.baz", "Nowe/produkty.baz", 0, "nowe ceny"},
        {"Firma/folder.baz", "Nowe/produkty.baz", 1, nullptr},
        {"Firma/stary2.baz", "Nowe/brak.baz", 1, nullptr},
    };
    for (const Case& c : cases) {
        const int before = ftp.error_count();
        const QString local = folders.program() + QStringLiteral("\\") + QString::fromLatin1(c.local).replace('/', '\\');
        ftp.download_replacing(QString::fromLatin1(c.server), local, c.listed);
        EXPECT_EQ(ftp.error_count() - before, c.added) << c.local;
        if (c.content) {
            EXPECT_EQ(probe::read_bytes(program(QString::fromLatin1(c.local))), QByteArray(c.content)) << c.local;
        }
        EXPECT_FALSE(QFileInfo::exists(program(QString::fromLatin1(c.local) + QLatin1Char('x')))) << c.local;
    }
    EXPECT_FALSE(QFileInfo(program(QStringLiteral("Firma/zablokowany.baz"))).isSymLink());
    EXPECT_TRUE(QFileInfo(program(QStringLiteral("Firma/folder.baz"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("Firma/stary2.baz"))));
    EXPECT_TRUE(log_text().contains(QStringLiteral("error rename w doftp  rdx  2611")));
    ftp.close();
}

TEST_F(LiveFtp, TransfersStayBinaryBetweenListingsAndAFailedOneKeepsTheLocalFile)
{
    // Every byte value, CR LF and LF alone: a text-mode transfer would change them.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += "\r\nwiersz\nkoniec\r";
    probe::write_bytes(program(QStringLiteral("dane.bin")), bytes);
    ftp.open();
    ftp.make_folder(QStringLiteral("firma"));
    ftp.enter(QStringLiteral("firma"));
    ftp.upload(QStringLiteral("dane.bin"), QStringLiteral("dane.bin"));
    ftp.enter();  // a listing goes in text mode
    ftp.download(QStringLiteral("dane.bin"), QStringLiteral("pobrane.bin"));
    const transfer::FoundEntry listed = ftp.find(QStringLiteral("/firma/dane.bin"), transfer::EntryKind::file);
    ftp.download_replacing(QStringLiteral("/firma/dane.bin"), program(QStringLiteral("zapas.bin")));
    EXPECT_EQ(ftp.error_count(), 0);
    // A download that fails leaves the local file as it was.
    ftp.download(QStringLiteral("brak.bin"), QStringLiteral("pobrane.bin"));
    EXPECT_EQ(ftp.error_count(), 1);
    ftp.close();
    EXPECT_EQ(listed.size, bytes.size());
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("firma/dane.bin"))), bytes);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("pobrane.bin"))), bytes);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("zapas.bin"))), bytes);
}

// A download cut short by a full disk (a file-size limit here) is a failed step:
// the local file it would replace keeps its bytes, and nothing is left beside it.
TEST_F(LiveFtp, ADownloadCutShortByAFullDiskFailsAndKeepsTheOldFile)
{
    ftp.open();
    ASSERT_EQ(ftp.error_count(), 0);
    const QByteArray old = "~stary raport#\r\n";
    for (const probe::CutSave& c : probe::cut_saves) {
        QByteArray bytes(c.size, 'x');
        bytes[c.size - 1] = 'e';
        probe::write_bytes(server.path(QStringLiteral("raport.txt")), bytes);
        probe::write_bytes(program(QStringLiteral("raport.txt")), old);
        const int before = ftp.error_count();
        {
            const probe::FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.held());
            ftp.download(QStringLiteral("raport.txt"), QStringLiteral("raport.txt"));
        }
        EXPECT_EQ(ftp.error_count() - before, c.saved ? 0 : 1) << c.size << " " << c.limit;
        EXPECT_EQ(probe::read_bytes(program(QStringLiteral("raport.txt"))), c.saved ? bytes : old)
            << c.size << " " << c.limit;
        EXPECT_EQ(QDir(folders.program()).entryList({QStringLiteral("raport.txt*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("raport.txt")})
            << c.size << " " << c.limit;
    }
    ftp.close();
}

// A folder's listing comes back typed: files with their size and listed time,
// sub-folders as folders; an empty folder gives no entries, and a folder that
// cannot be entered gives none and is counted.
TEST_F(LiveFtp, EnteringAFolderGivesItsEntriesTyped)
{
    using transfer::EntryKind;
    probe::write_bytes(server.path(QStringLiteral("firma/cs.s")), "~klucz#");
    probe::write_bytes(server.path(QStringLiteral("firma/Raporty/r 1.txt")), "raport");
    QDir().mkpath(server.path(QStringLiteral("firma/Kasa 1")));
    QDir().mkpath(server.path(QStringLiteral("firma/pusty")));
    // Older than half a year: listed with its year, dated at the day's first second.
    ASSERT_TRUE(probe::set_modified(server.path(QStringLiteral("firma/cs.s")),
                                    QDateTime(QDate(2024, 2, 1), QTime(12, 0), QTimeZone::utc())));
    ftp.open();

    transfer::Listing listing = ftp.enter(QStringLiteral("firma"));
    std::sort(listing.begin(), listing.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    const struct {
        const char* name;
        EntryKind kind;
    } expected[] = {{"Kasa 1", EntryKind::folder}, {"Raporty", EntryKind::folder}, {"cs.s", EntryKind::file},
                    {"pusty", EntryKind::folder}};
    ASSERT_EQ(listing.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(listing[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(listing[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_TRUE(listing[i].time.isValid()) << expected[i].name;
    }
    EXPECT_EQ(listing[2].size, 7);
    EXPECT_EQ(listing[2].time, QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1)));
    // A look-up answers with the same entry.
    const transfer::FoundEntry found = ftp.find(QStringLiteral("CS.S"), EntryKind::file);
    EXPECT_TRUE(found.is_file());
    EXPECT_EQ(found.size, 7);
    EXPECT_EQ(found.time, listing[2].time);
    EXPECT_FALSE(ftp.find(QStringLiteral("cs.s"), EntryKind::folder).is_folder());

    EXPECT_TRUE(ftp.enter(QStringLiteral("pusty")).isEmpty());
    EXPECT_EQ(ftp.current_folder(), QStringLiteral("/firma/pusty"));
    EXPECT_EQ(ftp.leave().size(), std::size(expected));
    const transfer::Listing reports = ftp.enter(QStringLiteral("Raporty"));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].name, QStringLiteral("r 1.txt"));
    EXPECT_EQ(reports[0].size, 6);
    EXPECT_EQ(ftp.error_count(), 0);

    EXPECT_TRUE(ftp.enter(QStringLiteral("nie_ma")).isEmpty());
    EXPECT_EQ(ftp.error_count(), 1);
    EXPECT_EQ(ftp.current_folder(), QStringLiteral("/firma/Raporty"));
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 1);
}

// Nobody listens at the profile's address: the session counts the refused
// connection and every step after it, and gives no listing and finds nothing.
TEST_F(LiveFtp, ARefusedConnectionIsCountedAndListsNothing)
{
    probe::write_bytes(program(QStringLiteral("serwer.log")),
                       "~serwer#\r\n~0#\r\n~127.0.0.1:1#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~2#");
    ftp.clear_errors();
    ftp.open();
    EXPECT_EQ(ftp.error_count(), 1);
    EXPECT_TRUE(ftp.enter(QStringLiteral("firma")).isEmpty());
    EXPECT_EQ(ftp.error_count(), 2);
    EXPECT_EQ(ftp.find(QStringLiteral("cs.s"), transfer::EntryKind::file).kind, transfer::EntryKind::none);
    EXPECT_EQ(ftp.error_count(), 3);
    EXPECT_FALSE(ftp.upload(QStringLiteral("serwer.log"), QStringLiteral("x.log")));
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 4);
}

// Each session owns its connection and its count: a session that goes without a
// close still ends its connection, and a second session beside it neither sees
// nor clears the first one's failures.
TEST_F(LiveFtp, ASessionOwnsItsConnectionAndItsCount)
{
    QDir().mkpath(server.path(QStringLiteral("firma")));
    {
        transfer::FtpSession first(state);
        first.open();
        first.enter(QStringLiteral("firma"));
        EXPECT_TRUE(first.enter(QStringLiteral("nie_ma")).isEmpty());
        ASSERT_EQ(first.error_count(), 1);

        transfer::FtpSession second(state);
        second.open();
        EXPECT_EQ(second.error_count(), 0);
        EXPECT_EQ(second.current_folder(), QStringLiteral("/"));
        EXPECT_EQ(second.enter().size(), 1);
        second.count_error();
        second.clear_errors();
        EXPECT_EQ(first.error_count(), 1);
        // The first one's folder is its own.
        EXPECT_EQ(first.current_folder(), QStringLiteral("/firma"));
        EXPECT_TRUE(first.enter().isEmpty());
        EXPECT_EQ(first.error_count(), 1);
    }
    // Neither was closed; both connections ended with them.
    const QByteArray log = server.log_until("FTP session closed", 2);
    EXPECT_EQ(log.count("logged in."), 2) << log.constData();
    EXPECT_EQ(log.count("FTP session closed"), 2) << log.constData();
}
