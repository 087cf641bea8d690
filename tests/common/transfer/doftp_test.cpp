/*
 * Runs doftp's text commands against a live FTP server and checks the files on both sides, the log
 * and the messages shown. Results are read from the shared state object: ftp_error_count rises
 * with failures, listing_found_kind and listing_found_size hold the last look-up, and
 * server_file_list holds a listing. Commands run between open and close, and names are resolved
 * from the folder that earlier dir and redir steps reached. Test data is placed or removed
 * straight on disk, so the server's folders can change under an open session.
 */
#include "common/transfer/doftp.h"

#include "common/transfer/ftp_client.h"
#include "tests/common/transfer/live_ftp.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using transfer::doftp;

// Runs good and bad commands through one session. A failed step must leave the connection, the
// current folder and the steps after it unaffected.
TEST_F(LiveFtp, EveryFailedStepCountsAndNoneStopsTheSequence)
{
    probe::write_bytes(server.path(QStringLiteral("firma/cs.s")), "~klucz#");
    probe::write_bytes(program(QStringLiteral("lokalny.txt")), "dane");
    doftp(QStringLiteral("open"));
    ASSERT_EQ(state.ftp_error_count, 0);

    // The meaning of a and b depends on the command: rd takes the server name and then the local
    // one, wr the local name first, and exist a path and the wanted kind. added is the rise in the
    // error count, which runs on through the whole session.
    struct Step {
        const char* command;
        const char* a;
        const char* b;
        int added;
        const char* folder_after;
    } steps[] = {
        {"rd", "brak.txt", "brak.txt", 1, "/"},
        {"dir", "nie_ma", "", 1, "/"},
        {"mkdir", "firma", "", 0, "/"},           // already there: made
        {"mkdir", "nie_ma/nowy", "", 1, "/"},
        {"dir", "firma", "", 0, "/firma"},
        {"dir", "", "", 0, "/firma"},             // lists the current folder again
        {"exist", "cs.s", "1", 0, "/firma"},
        {"exist", "nie_ma/cs.s", "1", 1, "/firma"},
        {"del", "brak.txt", "", 1, "/firma"},
        {"wr", "nie_ma_lokalnie.txt", "x.txt", 1, "/firma"},
        {"wr", "lokalny.txt", "/firma/nowy.txt", 0, "/firma"},
        {"wr", "lokalny.txt", "kopia.txt", 0, "/firma"},
        {"rd", "kopia.txt", "pobrany.txt", 0, "/firma"},
        {"del", "kopia.txt", "", 0, "/firma"},
        {"mkdir", "pod", "", 0, "/firma"},
        {"dir", "/pod", "", 0, "/firma/pod"},     // always below the current folder
        {"redir", "", "", 0, "/firma"},
        {"redir", "", "", 0, "/"},
        {"redir", "", "", 0, "/"},                // the root stays the root
        {"nieznane", "", "", 0, "/"},
    };
    for (const Step& s : steps) {
        const int before = state.ftp_error_count;
        doftp(QString::fromLatin1(s.command), QString::fromLatin1(s.a), QString::fromLatin1(s.b));
        EXPECT_EQ(state.ftp_error_count - before, s.added) << s.command << " " << s.a;
        EXPECT_EQ(state.client->pwd(), QString::fromLatin1(s.folder_after)) << s.command << " " << s.a;
    }
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("brak.txt"))));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("pobrany.txt"))), QByteArray("dane"));
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("firma/kopia.txt"))));
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("firma/nowy.txt"))), QByteArray("dane"));
    // The root's listing is in the table, as the server sent it in FTPLOG.LOG.
    EXPECT_EQ(state.server_file_list(0, 0), QStringLiteral(" 1"));
    // Cell (0, 0) holds the number of entries, and the entries start at 1 with the name in column
    // 0 and the kind in column 1. The last redir listed the root, which contains only firma.
    EXPECT_EQ(state.server_file_list(1, 0), QStringLiteral("firma"));
    EXPECT_EQ(state.server_file_list(1, 1), QStringLiteral(" 2"));
    // pyftpdlib ends its listing lines with CR LF, and so does the listing file.
    const QByteArray listing = probe::read_bytes(program(QStringLiteral("FTPLOG.LOG")));
    EXPECT_TRUE(listing.endsWith(" firma\r\n")) << listing.constData();
    EXPECT_EQ(listing.count('\n'), listing.count("\r\n"));

    // A move up that the server refuses (the folder above is gone) is counted too;
    // the release at the end still closes the status window.
    doftp(QStringLiteral("mkdir"), QStringLiteral("firma/kasa"));
    doftp(QStringLiteral("dir"), QStringLiteral("firma/kasa"));
    ASSERT_EQ(state.client->pwd(), QStringLiteral("/firma/kasa"));
    // The folder goes from disk while the session stands below it, so redir has no parent to move
    // to.
    QDir(server.path(QStringLiteral("firma"))).removeRecursively();
    doftp(QStringLiteral("redir"));
    EXPECT_EQ(state.client->pwd(), QStringLiteral("/firma/kasa"));
    QStringList status;
    // Set only now, so that status collects what close shows and nothing from the steps before.
    // The recorder refers to this test's locals and has to be cleared before they go.
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("status"))
            status << text;
    });
    doftp(QStringLiteral("close"));
    ui::set_message_recorder({});
    EXPECT_EQ(status, QStringList{QStringLiteral("end")});
    // Six failures from the table plus the refused redir; close adds none.
    EXPECT_EQ(state.ftp_error_count, 7);
    // The refusals did not cost the connection: the whole sequence was one login.
    EXPECT_EQ(server.log_until("logged in.").count("logged in."), 1);
}

TEST_F(LiveFtp, NamesWithBlanksAndMarksTravelWhole)
{
    const QString folder = QStringLiteral("Raporty A");
    // In a URL, # starts a fragment and % an escape, so a name sent without encoding would be cut
    // after 12.
    const QString name = QStringLiteral("Kas 12#1 100%.rap");
    probe::write_bytes(program(QStringLiteral("raport.rap")), "raport");
    doftp(QStringLiteral("open"));
    doftp(QStringLiteral("mkdir"), folder);
    doftp(QStringLiteral("wrx"), program(QStringLiteral("raport.rap")), folder + QLatin1Char('/') + name);
    EXPECT_EQ(probe::read_bytes(server.path(folder + QLatin1Char('/') + name)), QByteArray("raport"));
    // A backslash and different capitals must not keep the look-up from finding the entry.
    doftp(QStringLiteral("exist"), QStringLiteral("Raporty A\\KAS 12#1 100%.RAP"), QStringLiteral("1"));
    EXPECT_EQ(state.listing_found_kind, 1);
    EXPECT_EQ(state.listing_found_size, 6);
    doftp(QStringLiteral("dir"), folder);
    EXPECT_EQ(state.server_file_list(0, 0), QStringLiteral(" 1"));
    EXPECT_EQ(state.server_file_list(1, 0), name);
    doftp(QStringLiteral("rdx"), name, program(QStringLiteral("kopia.rap")));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("kopia.rap"))), QByteArray("raport"));
    doftp(QStringLiteral("del"), name);
    doftp(QStringLiteral("exist"), name, QStringLiteral("1"));
    EXPECT_EQ(state.listing_found_kind, 0);
    doftp(QStringLiteral("close"));
    // Not finding a name in a folder that can be listed is an answer and not a failure, so the
    // last exist adds nothing.
    EXPECT_EQ(state.ftp_error_count, 0);
}

// Covers three ways for open to fail: a refused login, no profile file and an address where
// nothing listens. Each costs one error, a later dir, wr or rd costs one more, and the close that
// follows costs none.
TEST_F(LiveFtp, RefusedLoginAndMissingProfileAreCounted)
{
    server.write_profile(folders.program(), QStringLiteral("zle_haslo"));
    doftp(QStringLiteral("open"));
    EXPECT_EQ(state.ftp_error_count, 1);
    doftp(QStringLiteral("dir"), QStringLiteral("firma"));
    doftp(QStringLiteral("wr"), QStringLiteral("serwer.log"), QStringLiteral("x.log"));
    EXPECT_EQ(state.ftp_error_count, 3);
    doftp(QStringLiteral("close"));
    // The steps after the refusal did not try to log in again: the next session
    // the server saw after the refused one is this good login.
    server.write_profile(folders.program());
    doftp(QStringLiteral("open"));
    doftp(QStringLiteral("close"));
    EXPECT_EQ(state.ftp_error_count, 3);
    const QByteArray log = server.log_until("logged in.");
    EXPECT_EQ(log.count("failed login."), 1) << log.constData();
    // Counts sessions from the failed login onwards. If dir or wr had connected again, there would
    // be more than the one opened by the later good login.
    EXPECT_EQ(log.mid(log.indexOf("failed login.")).count("FTP session opened"), 1) << log.constData();

    QFile::remove(program(QStringLiteral("serwer.log")));
    // Reset by hand, because open carries the old count on.
    state.ftp_error_count = 0;
    doftp(QStringLiteral("open"));
    EXPECT_EQ(state.ftp_error_count, 1);
    EXPECT_EQ(state.ftp_host, QString());
    doftp(QStringLiteral("close"));
    // The first close after a failed open does not count; the second one finds nothing to release
    // and takes the count from 1 to 2.
    EXPECT_EQ(state.ftp_error_count, 1);
    doftp(QStringLiteral("close"));  // nothing left to release
    EXPECT_EQ(state.ftp_error_count, 2);

    // Nothing listens at the profile's address: the login and every later step count.
    probe::write_bytes(program(QStringLiteral("serwer.log")),
                       "~serwer#\r\n~0#\r\n~127.0.0.1:1#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~2#");
    state.ftp_error_count = 0;
    doftp(QStringLiteral("open"));
    doftp(QStringLiteral("rd"), QStringLiteral("cs.s"), QStringLiteral("cs.x"));
    doftp(QStringLiteral("close"));
    // The profile was read before the connection failed, so the host is filled in, port included,
    // unlike with the missing profile.
    EXPECT_EQ(state.ftp_host, QStringLiteral("127.0.0.1:1"));
    EXPECT_EQ(state.ftp_error_count, 2);
}

// Each look-up must give its own answer, whatever an earlier one found. One that gets its listing
// leaves a trace with the name, the wanted kind and the folder: for firma\kasa 1 these are kasa 1,
// 2 and firma\. The eighth case cannot list brak, so the table gives seven traces.
TEST_F(LiveFtp, ExistenceAnswersAreNeverStale)
{
    QDir().mkpath(server.path(QStringLiteral("firma/Kasa 1")));
    probe::write_bytes(server.path(QStringLiteral("ds.x")), "x");
    doftp(QStringLiteral("open"));
    // b is the wanted kind, 1 for a file and 2 for a folder. An entry of the other kind gives 0,
    // as firma does when asked for as a file.
    struct Case {
        const char* a;
        const char* b;
        int found;
    } cases[] = {
        {"/DS.X", "1", 1}, {"firma", "2", 2}, {"firma\\kasa 1", "2", 2}, {"ds.x", "1", 1},
        {"firma", "1", 0}, {"ds.x", "2", 0},   {"ds.x", "3", 0},           {"brak/ds.x", "1", 0},
    };
    for (const Case& c : cases) {
        // No case expects 7, so a look-up that left the field alone would show, above all where 0
        // is due.
        state.listing_found_kind = 7;
        doftp(QStringLiteral("exist"), QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        EXPECT_EQ(state.listing_found_kind, c.found) << c.a << " " << c.b;
    }
    // Only the unlistable folder counted; it left no old listing behind.
    EXPECT_EQ(state.ftp_error_count, 1);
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
        // Redirects the traces for as long as it lives; the inner block ends it before the window
        // and the restored policy are checked.
        const transfer::TracesInDebugLog traces;
        doftp(QStringLiteral("exist"), QStringLiteral("firma"), QStringLiteral("2"));
        EXPECT_EQ(state.listing_found_kind, 2);
    }
    EXPECT_EQ(probe::take_output_text(), QString());
    EXPECT_TRUE(log_text().contains(QStringLiteral("======== firma  2   ========")));
    EXPECT_TRUE(state.policy.traces_on_window);

    // The current folder disappears: its listing fails, is counted, and the answer
    // is 0 whatever the earlier test found.
    doftp(QStringLiteral("dir"), QStringLiteral("firma/Kasa 1"));
    QDir(server.path(QStringLiteral("firma"))).removeRecursively();
    state.listing_found_kind = 2;
    doftp(QStringLiteral("exist"), QStringLiteral("ds.x"), QStringLiteral("1"));
    EXPECT_EQ(state.listing_found_kind, 0);
    // One from brak/ds.x and one from the lost folder.
    EXPECT_EQ(state.ftp_error_count, 2);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("FTPLOG.LOG"))), QByteArray());
    doftp(QStringLiteral("close"));
}

// Under the release tool's policy a failed look-up also shows a message, which differs with the
// step that failed: entering the folder to search, or returning to the folder the session stood
// in.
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
    doftp(QStringLiteral("open"));
    doftp(QStringLiteral("dir"), QStringLiteral("firma/kasa"));
    doftp(QStringLiteral("exist"), QStringLiteral("/ds.x"), QStringLiteral("1"));
    EXPECT_EQ(state.listing_found_kind, 1);
    doftp(QStringLiteral("exist"), QStringLiteral("brak/ds.x"), QStringLiteral("1"));
    EXPECT_EQ(state.listing_found_kind, 0);
    // The folder the connection stands in disappears: the root is still listed,
    // but there is no way back.
    QDir(server.path(QStringLiteral("firma"))).removeRecursively();
    doftp(QStringLiteral("exist"), QStringLiteral("/ds.x"), QStringLiteral("1"));
    // ds.x is still in the root, yet the answer is 0, because the way back to firma/kasa failed.
    EXPECT_EQ(state.listing_found_kind, 0);
    doftp(QStringLiteral("close"));
    ui::set_message_recorder({});
    EXPECT_EQ(state.ftp_error_count, 2);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Brak folderu 2"), QStringLiteral("Brak folderu 3")}));
    // Its trace lines go into its debug log.
    EXPECT_TRUE(log_text().contains(QStringLiteral("======== ds.x  1  / ========")));
    EXPECT_EQ(probe::take_output_text(), QString());
}

// rdx has to put the server's file in place of what stands at the local path, or count one
// failure. The cases cover an old file, no file, a link that leads nowhere, a folder in the way
// and a missing server file.
TEST_F(LiveFtp, SpareDownloadReplacesTheLocalFileOrCountsAFailure)
{
    probe::write_bytes(server.path(QStringLiteral("Nowe/produkty.baz")), "nowe ceny");
    QDir().mkpath(program(QStringLiteral("Firma")));
    probe::write_bytes(program(QStringLiteral("Firma/stary.baz")), "stare ceny");
    // A name whose file cannot be written directly (it leads nowhere).
    QFile::link(QStringLiteral("/nonexistent/folder/zablokowany.baz"), program(QStringLiteral("Firma/zablokowany.baz")));
    QDir().mkpath(program(QStringLiteral("Firma/folder.baz")));
    doftp(QStringLiteral("open"));

    // content is null where there is no file to compare; those two paths are checked after the
    // loop.
    struct Case {
        const char* local;
        const char* server;
        int added;
        const char* content;
    } cases[] = {
        {"Firma/stary.baz", "Nowe/produkty.baz", 0, "nowe ceny"},
        {"Firma/nowy.baz", "/Nowe/produkty.baz", 0, "nowe ceny"},
        {"Firma/zablokowany.baz", "Nowe/produkty.baz", 0, "nowe ceny"},
        {"Firma/folder.baz", "Nowe/produkty.baz", 1, nullptr},
        {"Firma/stary2.baz", "Nowe/brak.baz", 1, nullptr},
    };
    for (const Case& c : cases) {
        const int before = state.ftp_error_count;
        const QString local = folders.program() + QStringLiteral("\\") + QString::fromLatin1(c.local).replace('/', '\\');
        doftp(QStringLiteral("rdx"), QString::fromLatin1(c.server), local);
        EXPECT_EQ(state.ftp_error_count - before, c.added) << c.local;
        if (c.content) {
            EXPECT_EQ(probe::read_bytes(program(QString::fromLatin1(c.local))), QByteArray(c.content)) << c.local;
        }
        // No file named after the target with an x added, such as stary.bazx, may be left behind,
        // whether the step worked or failed.
        EXPECT_FALSE(QFileInfo::exists(program(QString::fromLatin1(c.local) + QLatin1Char('x')))) << c.local;
    }
    // The link itself was replaced by an ordinary file; writing through it would have failed.
    EXPECT_FALSE(QFileInfo(program(QStringLiteral("Firma/zablokowany.baz"))).isSymLink());
    EXPECT_TRUE(QFileInfo(program(QStringLiteral("Firma/folder.baz"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("Firma/stary2.baz"))));
    EXPECT_TRUE(log_text().contains(QStringLiteral("error rename w doftp  rdx  2611")));
    doftp(QStringLiteral("close"));
}

// Alternates listings with transfers in one session, so a text mode left over from a listing would
// show as changed bytes.
TEST_F(LiveFtp, TransfersStayBinaryBetweenListingsAndAFailedOneKeepsTheLocalFile)
{
    // Every byte value, CR LF and LF alone: a text-mode transfer would change them.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += char(i);
    bytes += "\r\nwiersz\nkoniec\r";
    probe::write_bytes(program(QStringLiteral("dane.bin")), bytes);
    doftp(QStringLiteral("open"));
    doftp(QStringLiteral("mkdir"), QStringLiteral("firma"));
    doftp(QStringLiteral("dir"), QStringLiteral("firma"));
    doftp(QStringLiteral("wr"), QStringLiteral("dane.bin"), QStringLiteral("dane.bin"));
    doftp(QStringLiteral("dir"), QString());  // a listing goes in text mode
    doftp(QStringLiteral("rd"), QStringLiteral("dane.bin"), QStringLiteral("pobrane.bin"));
    doftp(QStringLiteral("exist"), QStringLiteral("/firma/dane.bin"), QStringLiteral("1"));
    doftp(QStringLiteral("rdx"), QStringLiteral("/firma/dane.bin"), program(QStringLiteral("zapas.bin")));
    EXPECT_EQ(state.ftp_error_count, 0);
    // A download that fails leaves the local file as it was.
    doftp(QStringLiteral("rd"), QStringLiteral("brak.bin"), QStringLiteral("pobrane.bin"));
    EXPECT_EQ(state.ftp_error_count, 1);
    doftp(QStringLiteral("close"));
    // Still the size from the exist step, which the later downloads did not touch. It is 256 + 16
    // = 272 bytes.
    EXPECT_EQ(state.listing_found_size, bytes.size());
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("firma/dane.bin"))), bytes);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("pobrane.bin"))), bytes);
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("zapas.bin"))), bytes);
}

// A download cut short by a full disk (a file-size limit here) is a failed step:
// the local file it would replace keeps its bytes, and nothing is left beside it.
TEST_F(LiveFtp, ADownloadCutShortByAFullDiskFailsAndKeepsTheOldFile)
{
    doftp(QStringLiteral("open"));
    ASSERT_EQ(state.ftp_error_count, 0);
    const QByteArray old = "~stary raport#\r\n";
    // Each entry gives a file size, a limit and whether the download is expected to fit.
    for (const probe::CutSave& c : probe::cut_saves) {
        QByteArray bytes(c.size, 'x');
        bytes[c.size - 1] = 'e';
        probe::write_bytes(server.path(QStringLiteral("raport.txt")), bytes);
        probe::write_bytes(program(QStringLiteral("raport.txt")), old);
        const int before = state.ftp_error_count;
        {
            // Held for the download only, as the next round's test files must be written without
            // it.
            const probe::FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.held());
            doftp(QStringLiteral("rd"), QStringLiteral("raport.txt"), QStringLiteral("raport.txt"));
        }
        EXPECT_EQ(state.ftp_error_count - before, c.saved ? 0 : 1) << c.size << " " << c.limit;
        EXPECT_EQ(probe::read_bytes(program(QStringLiteral("raport.txt"))), c.saved ? bytes : old)
            << c.size << " " << c.limit;
        // The pattern and the Hidden flag also catch a partial file whose name begins with
        // raport.txt.
        EXPECT_EQ(QDir(folders.program()).entryList({QStringLiteral("raport.txt*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("raport.txt")})
            << c.size << " " << c.limit;
    }
    doftp(QStringLiteral("close"));
}
