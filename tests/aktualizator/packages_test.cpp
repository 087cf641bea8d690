// Update packages against the real FTP server: sends to each target, the marker a
// terminal takes, what the launcher fetches, records and starts, the self-update
// check and the tool's own upload.
#include "aktualizator/send_list.h"
#include "common/transfer/ftp_session.h"
#include "tests/aktualizator/packages_fixture.h"
#include "tests/support/file_size_limit.h"

#include <sys/wait.h>
#include <unistd.h>

using aktualizator::SendOutcome;

namespace {

// The blank at the end of the header belongs to the expected log line. Both texts hold Polish
// letters in UTF-8, hence fromUtf8 where they are compared.
const char* const send_header = "=============== Wysyłanie na serwer =============== ";
const char* const sent_line = "------------- Pliki zostały wysłane poprawnie -------------";

// Reduces server paths to marker extensions. The prefix "Aktualizacje/kasa." is 18 characters
// long, so "Aktualizacje/kasa.12kt" gives "12kt". Files inside the package start with
// "Aktualizacje/kasa/" and drop out at the dot. The input's order is kept, so a sorted file list
// gives sorted extensions.
QStringList markers_of(const QStringList& files)
{
    QStringList out;
    for (const QString& f : files) {
        if (f.startsWith(QLatin1String("Aktualizacje/kasa.")))
            out << f.mid(18);
    }
    return out;
}

}  // namespace

TEST_F(Packages, EachSendLeavesItsTargetsMarkerAfterTheFilesAndASendToAllClearsTheOthers)
{
    probe::write_bytes(program(QStringLiteral("program.dll")), "program 1");
    probe::write_bytes(program(QStringLiteral("Dane/opis.txt")), "opis");
    // The first entry is the bare marker name, the others are full paths on the sender. In the
    // marker they shrink to names, and the folder gets a leading ">": program.dll, then >Dane.
    tool->send_file_list = {QStringLiteral("kasa.akt"), program(QStringLiteral("program.dll")),
                            program(QStringLiteral("Dane"))};
    // Channels 0, 1 and 2 map to akt, bkt and ckt; slot 12 puts its number into the extension.
    // Channel 0 has to come first: a send to all later in the loop would remove the markers that
    // the final list expects.
    const struct {
        int channel;
        const char* marker;
    } sends[] = {{0, "kasa.akt"}, {1, "kasa.bkt"}, {2, "kasa.ckt"}, {12, "kasa.12kt"}};
    // Markers of named slots (11 to 15) and of slot 16, which has no name.
    for (const char* ext : {".11kt", ".15kt", ".16kt"})
        put_marker(QStringLiteral("kasa") + QLatin1String(ext), QStringLiteral("01.01.2026 00:00:00"), {});
    // The date text is formed before the increment in the next line, so the text and the clock
    // agree: 10:00 for the first send, 10:03 for the fourth. Different minutes keep one send's
    // marker from passing for another's.
    int minute = 0;
    for (const auto& s : sends) {
        const QString date = QStringLiteral("01.07.2026 10:0%1:00").arg(minute);
        io::set_clock(QDateTime(QDate(2026, 7, 1), QTime(10, minute++, 0)));
        tool->update_channel = s.channel;
        EXPECT_EQ(aktualizator::send_update(*tool), SendOutcome::sent) << s.marker;
        const QString marker_text = date + QStringLiteral("\r\nkasa.akt\r\nprogram.dll\r\n>Dane\r\n");
        EXPECT_EQ(on_server(QString::fromLatin1(s.marker)), text::to_cp1250(marker_text)) << s.marker;
        // The whole log is compared and the loop does not clear it, so a send has to begin its log
        // anew. The marker's "ok" line stands after those of the file and the folder: a terminal
        // acts on the marker, so it may appear only when the package is complete.
        EXPECT_EQ(send_log.lines,
                  (QStringList{QString::fromUtf8(send_header), QString(), QStringLiteral("print: ") + marker_text,
                               program(QStringLiteral("program.dll")) + QStringLiteral("  ok"),
                               QStringLiteral(" kopiowanie folderu kasa/Dane"),
                               QString::fromUtf8("print:  Folder Dane wysłany poprawnie"),
                               QString::fromLatin1(s.marker) + QStringLiteral("  ok"), QStringLiteral("print: "),
                               QString::fromUtf8(sent_line)}))
            << s.marker;
        EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("a.a"))));
        if (s.channel == 0) {
            // The first send, to all, removed the slot markers it found.
            EXPECT_EQ(markers_of(server_files()), (QStringList{QStringLiteral("16kt"), QStringLiteral("akt")}));
            // Put back so that the three single-target sends that follow have foreign markers to
            // spare. Without them the final list could not show that such a send leaves other
            // slots alone.
            for (const char* ext : {".11kt", ".15kt"})
                put_marker(QStringLiteral("kasa") + QLatin1String(ext), QStringLiteral("01.01.2026 00:00:00"), {});
        }
    }
    EXPECT_EQ(on_server(QStringLiteral("kasa/program.dll")), QByteArray("program 1"));
    EXPECT_EQ(on_server(QStringLiteral("kasa/Dane/opis.txt")), QByteArray("opis"));
    // Each send to one channel or terminal left the other markers in place; no
    // temporary upload is left.
    const QStringList files = server_files();
    // The list is sorted as text, so digits come before letters. akt dates from the first send,
    // 11kt and 15kt were put back by hand, and 16kt has been there since before the loop.
    EXPECT_EQ(markers_of(files), (QStringList{QStringLiteral("11kt"), QStringLiteral("12kt"), QStringLiteral("15kt"),
                                              QStringLiteral("16kt"), QStringLiteral("akt"), QStringLiteral("bkt"),
                                              QStringLiteral("ckt")}));
    EXPECT_FALSE(files.join(QLatin1Char(' ')).contains(QStringLiteral(".part")));

    // A send to all removes every marker of the program first, the named slots' too.
    io::set_clock(QDateTime(QDate(2026, 7, 1), QTime(11, 0, 0)));
    tool->update_channel = 0;
    EXPECT_EQ(aktualizator::send_update(*tool), SendOutcome::sent);
    EXPECT_EQ(markers_of(server_files()), (QStringList{QStringLiteral("16kt"), QStringLiteral("akt")}));
    EXPECT_TRUE(on_server(QStringLiteral("kasa.akt")).startsWith("01.07.2026 11:00:00\r\n"));
}

// Makes one good send to channel 2, then breaks the next one at its last file and compares the
// marker with the copy taken in between. The missing compiled file at the end gives an outcome of
// its own, not_compiled, apart from a failed upload.
TEST_F(Packages, AFailedFileLeavesNoMarkerAndTheSendEndsInError)
{
    probe::write_bytes(program(QStringLiteral("program.dll")), "program 1");
    tool->send_file_list = {QStringLiteral("kasa.akt"), program(QStringLiteral("program.dll"))};
    tool->update_channel = 2;
    ASSERT_EQ(aktualizator::send_update(*tool), SendOutcome::sent);
    const QByteArray first_marker = on_server(QStringLiteral("kasa.ckt"));

    // The package's folder on the server cannot take a file of this name.
    probe::write_bytes(program(QStringLiteral("program.dll")), "program 2");
    probe::write_bytes(program(QStringLiteral("blokada.txt")), "x");
    // An upload first goes to a name ending in .part. A folder already standing under that name
    // blocks it, and the folder inside keeps it from being empty, so a simple folder removal
    // cannot clear the way.
    QDir().mkpath(updates(QStringLiteral("kasa/blokada.txt.part/pelny")));
    tool->send_file_list << program(QStringLiteral("blokada.txt"));
    // A day later, so a marker written by this send would differ from first_marker in its date
    // line too.
    io::set_clock(io::now().addDays(1));
    EXPECT_EQ(aktualizator::send_update(*tool), SendOutcome::failed);
    // Only the last three log lines are compared: the file that failed, an empty print and the
    // error ending. A marker line between them would break the match.
    EXPECT_EQ(send_log.lines.mid(send_log.lines.size() - 3),
              (QStringList{program(QStringLiteral("blokada.txt")) + QStringLiteral("  error"), QStringLiteral("print: "),
                           QStringLiteral(" --- error ---")}));
    // The marker is the old one: no terminal is sent to a package that is not whole.
    EXPECT_EQ(on_server(QStringLiteral("kasa.ckt")), first_marker);

    // A missing compiled file: the program ends.
    QFile::remove(program(QStringLiteral("program.dll")));
    // Drops the messages of the earlier sends, so the comparison sees those of this call alone.
    shown.clear();
    EXPECT_EQ(aktualizator::send_update(*tool), SendOutcome::not_compiled);
    EXPECT_EQ(shown_in(QStringLiteral("frm13")),
              (QStringList{QStringLiteral("Brak kompilacji"), QStringLiteral("Skompiluj ponownie")}));
}

// Kills a sender in a child process between the upload and the rename, then looks at the server
// from the parent. The old program and the old marker must still fit together, and a plain repeat
// of the send must finish the job.
TEST_F(Packages, ACutUploadLeavesTheOldPackageWholeAndTheNextSendCompletes)
{
    probe::write_bytes(program(QStringLiteral("program.dll")), "program 1");
    tool->send_file_list = {QStringLiteral("kasa.akt"), program(QStringLiteral("program.dll"))};
    tool->update_channel = 2;
    io::set_clock(QDateTime(QDate(2026, 7, 1), QTime(10, 0, 0)));
    ASSERT_EQ(aktualizator::send_update(*tool), SendOutcome::sent);
    const QByteArray first_marker = on_server(QStringLiteral("kasa.ckt"));

    probe::write_bytes(program(QStringLiteral("program.dll")), "program 2");
    // An hour after the first send: the marker of the completed repeat is recognised by 11:00:00
    // in its date.
    io::set_clock(QDateTime(QDate(2026, 7, 1), QTime(11, 0, 0)));
    // The sender dies as its upload of the new program is on the server under the
    // temporary name.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child works on a copy of the test's memory. What it changes in tool or the log does not
    // reach the parent; only its effect on the server does.
    if (child == 0) {
        io::set_notices(nullptr);
        // Set after the fork, so the variable exists in the child alone. Set before it, the
        // parent's own send further down would run into the same crash point.
        qputenv("KASA_CRASH_AT", "upload.sent");
        // The send is not expected to return. If it does, _exit ends the child without running the
        // test framework's teardown a second time, and the parent sees a normal exit instead of a
        // signal.
        aktualizator::send_update(*tool);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ended by itself fails here, so a crash point that was never reached cannot pass
    // for a survived crash.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // The new bytes had arrived only under the temporary name, so the final name still shows the
    // first package.
    EXPECT_EQ(on_server(QStringLiteral("kasa/program.dll")), QByteArray("program 1"));
    EXPECT_EQ(on_server(QStringLiteral("kasa.ckt")), first_marker);

    // The repeat meets the temporary file left by the killed child. It must neither stumble over
    // it nor leave it behind, which the last check of this test looks at.
    EXPECT_EQ(aktualizator::send_update(*tool), SendOutcome::sent);
    EXPECT_EQ(on_server(QStringLiteral("kasa/program.dll")), QByteArray("program 2"));
    EXPECT_TRUE(on_server(QStringLiteral("kasa.ckt")).startsWith("01.07.2026 11:00:00\r\n"));
    EXPECT_FALSE(server_files().join(QLatin1Char(' ')).contains(QStringLiteral(".part")));
}

TEST_F(Packages, EntriesPastNinetyNineAreListedButNeitherSentNorFetched)
{
    probe::write_bytes(program(QStringLiteral("program.dll")), "program");
    tool->send_file_list = {QStringLiteral("kasa.akt")};
    // kasa.akt is entry 1, so the number in a file's name is also its entry number: f002.txt is
    // entry 2 and f105.txt is entry 105.
    for (int k = 2; k <= 105; ++k) {
        const QString name = QStringLiteral("f%1.txt").arg(k, 3, 10, QLatin1Char('0'));
        probe::write_bytes(program(name), name.toLatin1());
        tool->send_file_list << program(name);
    }
    tool->update_channel = 0;
    io::set_clock(QDateTime(QDate(2026, 7, 1), QTime(10, 0, 0)));
    ASSERT_EQ(aktualizator::send_update(*tool), SendOutcome::sent);
    const QList<QByteArray> lines = on_server(QStringLiteral("kasa.akt")).split('\n');
    ASSERT_EQ(lines.size(), 107);  // the date, 105 entries, the empty rest after the last line end
    // Index 0 holds the date, so the index equals the entry number. Splitting at the line feed
    // leaves the carriage return at the end of the text.
    EXPECT_EQ(lines[105], QByteArray("f105.txt\r"));
    // The two sides of the limit: entry 99 is the last one uploaded, entry 100 the first one left
    // out, although the marker names both.
    EXPECT_TRUE(QFileInfo::exists(updates(QStringLiteral("kasa/f099.txt"))));
    EXPECT_FALSE(QFileInfo::exists(updates(QStringLiteral("kasa/f100.txt"))));

    // A terminal carries out the marker's lines up to entry 99: here deletions up
    // to there, then names of files the server holds.
    QStringList marker{QStringLiteral("kasa.akt")};
    for (int k = 2; k <= 99; ++k)
        marker << QStringLiteral("-u%1.txt").arg(k);
    // These become entries 100 and 101. f100.txt is put on the server below, so its absence at the
    // terminal comes from the limit and not from a missing file. f101.txt is nowhere: an attempt
    // to fetch it would fail and keep the new date out of the record.
    marker << QStringLiteral("f100.txt") << QStringLiteral("f101.txt");
    put_marker(QStringLiteral("kasa.akt"), QStringLiteral("02.07.2026 10:00:00"), marker);
    probe::write_bytes(updates(QStringLiteral("kasa/f100.txt")), "f100");
    be_terminal(0);
    // The record dates from June and the marker from July, so the launcher sees an update and
    // works through the lines.
    aktualizator::write_local_marker(*tool, QDateTime(QDate(2026, 6, 1), QTime(0, 0)), QStringLiteral("u2.txt"));
    // Only the first and the last file to be deleted exist. The lines between them name files that
    // are not there, and that must not count as a failure either.
    for (const int k : {2, 99})
        probe::write_bytes(terminal(QStringLiteral("u%1.txt").arg(k)), "u");
    aktualizator::launcher_start(*tool);
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("u2.txt"))));
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("u99.txt"))));
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("f100.txt"))));
    // The marker's date in the record means that the update counts as complete, even with entries
    // 100 and 101 left undone.
    EXPECT_TRUE(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))).startsWith("02.07.2026 10:00:00\r\n"));
}

TEST_F(Packages, TheTerminalTakesTheLaterOfItsMarkersAndATieKeepsTheAllMarker)
{
    // A day before the fixed clock, so even the largest offset, 120 minutes, still lies in the
    // past.
    const QDateTime t0 = io::now().addDays(-1);
    // A terminal weighs the all marker against the one of its own channel and ignores the rest. On
    // channel 2, ckt at 60 minutes beats akt at 0, although bkt lies at 120. With equal times akt
    // stays, and command 3 finds nothing even with akt present.
    const struct {
        const char* what;
        int channel;
        QList<std::pair<const char*, int>> markers;  // extension, minutes after t0
        const char* chosen;
    } cases[] = {
        {"channel 1, its own later", 1, {{"akt", 0}, {"bkt", 60}}, "bkt"},
        {"channel 1, the all marker later", 1, {{"akt", 60}, {"bkt", 0}}, "akt"},
        {"channel 1, a tie", 1, {{"akt", 0}, {"bkt", 0}}, "akt"},
        {"channel 1, its own alone", 1, {{"bkt", 0}}, "bkt"},
        {"channel 2 reads ckt, not bkt", 2, {{"akt", 0}, {"bkt", 120}, {"ckt", 60}}, "ckt"},
        {"channel 0 reads akt alone", 0, {{"akt", 0}, {"bkt", 60}}, "akt"},
        {"slot 12", 12, {{"akt", 0}, {"12kt", 60}, {"11kt", 120}}, "12kt"},
        {"slot 12 and another slot's marker", 12, {{"11kt", 60}}, ""},
        {"command 3 reads none", 3, {{"akt", 0}}, ""},
    };
    for (const auto& c : cases) {
        // Starts from an empty folder, since a marker left by the case before could win the
        // comparison.
        QDir(updates({})).removeRecursively();
        QDir().mkpath(updates({}));
        for (const auto& [ext, minutes] : c.markers) {
            // All markers carry the same date text, so only the file time set below can decide
            // between them. The program name repeats the extension, as in z_bkt.dll, and so tells
            // which marker was read.
            const QString name = QStringLiteral("kasa.") + QLatin1String(ext);
            put_marker(name, QStringLiteral("01.07.2026 10:00:00"),
                       {QStringLiteral("kasa.akt"), QStringLiteral("z_") + QLatin1String(ext) + QStringLiteral(".dll")});
            set_time(updates(name), t0.addSecs(60 * minutes));
        }
        // This replaces the tool object, so the session is built afterwards, from the new object's
        // transfer data. The terminal's folder is not cleared between cases: where no marker is
        // chosen, the kasa.akx of an earlier case has to be gone as well.
        be_terminal(c.channel);
        transfer::FtpSession ftp(tool->transfer);
        ftp.open();
        ftp.enter(QStringLiteral("Aktualizacje"));
        const aktualizator::MarkerRead read = aktualizator::pobranie_akx(*tool, ftp);
        ftp.close();
        // A marker that is not there is no transfer error: the case with bkt alone also ends with
        // a count of 0.
        EXPECT_EQ(ftp.error_count(), 0) << c.what;
        const QString chosen = QString::fromLatin1(c.chosen);
        EXPECT_EQ(read.found, chosen.isEmpty() ? 0 : 1) << c.what;
        EXPECT_EQ(read.program_file, chosen.isEmpty() ? QString() : QStringLiteral("z_") + chosen + QStringLiteral(".dll"))
            << c.what;
        // The date comes from the marker's text, 10:00, not from the file time that decided the
        // choice.
        EXPECT_EQ(read.date, chosen.isEmpty() ? QDateTime() : QDateTime(QDate(2026, 7, 1), QTime(10, 0))) << c.what;
        EXPECT_EQ(tool->marker_lines.value(1), chosen.isEmpty() ? QString() : QStringLiteral("kasa.akt")) << c.what;
        // The marker's copy is kept only when one was read.
        EXPECT_EQ(QFileInfo::exists(terminal(QStringLiteral("kasa.akx"))), !chosen.isEmpty()) << c.what;
    }
}

TEST_F(Packages, TheLauncherFetchesRecordsAndStartsByItsDecisionTable)
{
    const QDateTime marker_date(QDate(2026, 7, 1), QTime(10, 0, 0));
    // record_minutes shifts the record against the marker's 10:00. At -60 the record says 09:00
    // and the package is fetched; at 0 and at 60 the marker is not later, so the recorded program
    // starts without a fetch. Rows that leave out the refusal get an empty string there.
    const struct {
        const char* what;
        bool marker;
        bool record;
        int record_minutes;  // the record's date against the marker's
        QStringList messages;
        const char* started;  // "" nothing
        bool fetched;
        QString refusal;  // the reason returned, "" not refused
    } cases[] = {
        // The two notices go by themselves; the reason is the caller's to show until touched.
        {"no marker, no record", false, false, 0,
         {QString::fromUtf8("Nieprawidłowe Id"), QString::fromUtf8("Brak dostępu")}, "", false,
         QString::fromUtf8("Brak paczki kasa dla wszystkich terminali na serwerze (Aktualizacje) i w folderze "
                           "programu: wyślij ją z aktualizatora")},
        {"a marker, no record: first installation", true, false, 0, {QStringLiteral("pobieranie nowego programu")},
         "program.dll", true},
        {"a newer marker", true, true, -60, {QStringLiteral("Aktualizacja programu")}, "program.dll", true},
        {"a marker of the record's date", true, true, 0, {}, "stary.dll", false},
        {"an older marker", true, true, 60, {}, "stary.dll", false},
        {"a record, no marker", false, true, 0, {}, "stary.dll", false},
    };
    // The package is written once for all cases; the loop changes only the marker and the
    // terminal's folder.
    probe::write_bytes(updates(QStringLiteral("kasa/program.dll")), "nowy");
    probe::write_bytes(updates(QStringLiteral("kasa/Dane/x.txt")), "x");
    for (const auto& c : cases) {
        QFile::remove(updates(QStringLiteral("kasa.akt")));
        if (c.marker)
            put_marker(QStringLiteral("kasa.akt"), QStringLiteral("01.07.2026 10:00:00"),
                       {QStringLiteral("kasa.akt"), QStringLiteral("program.dll"), QStringLiteral(">Dane")});
        // Clearing the folder also removes the server's profile, so it is written back before the
        // tool starts there.
        QDir(terminal_folder).removeRecursively();
        QDir().mkpath(terminal_folder);
        server.write_profile(terminal_folder);
        be_terminal(0, QStringLiteral("@firma/kasa/drukowanie@"));
        // The old program is present in every case, also without a record. That nothing starts in
        // the first case therefore comes from the missing record, not from a missing file.
        probe::write_bytes(terminal(QStringLiteral("stary.dll")), "stary");
        const QDateTime record_date = marker_date.addSecs(60 * c.record_minutes);
        if (c.record)
            aktualizator::write_local_marker(*tool, record_date, QStringLiteral("stary.dll"));
        // Starts and messages pile up across the loop, and the checks below count from zero.
        starter.starts.clear();
        shown.clear();

        const aktualizator::LaunchOutcome launch = aktualizator::launcher_start(*tool);

        EXPECT_EQ(shown_in(QStringLiteral("frm13")), c.messages) << c.what;
        EXPECT_EQ(launch.refused, !c.refusal.isEmpty()) << c.what;
        EXPECT_EQ(launch.reason, c.refusal) << c.what;
        EXPECT_EQ(QFileInfo::exists(terminal(QStringLiteral("program.dll"))), c.fetched) << c.what;
        EXPECT_EQ(QFileInfo::exists(terminal(QStringLiteral("Dane/x.txt"))), c.fetched) << c.what;
        const QString started = QString::fromLatin1(c.started);
        // With nothing started there must be no record either. The checks further down read the
        // first start, which does not exist here, so the case ends now.
        if (started.isEmpty()) {
            EXPECT_EQ(starter.starts.size(), 0u) << c.what;
            EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("kasa.akt")))) << c.what;
            continue;
        }
        ASSERT_EQ(starter.starts.size(), 1u) << c.what;
        EXPECT_EQ(starter.starts[0].file, terminal(started)) << c.what;
        // The launcher hands its own command line on to the program unchanged.
        EXPECT_EQ(starter.starts[0].command_line, QStringLiteral("@firma/kasa/drukowanie@")) << c.what;
        EXPECT_TRUE(QFileInfo(terminal(started)).isExecutable()) << c.what;
        // After a fetch the record holds the marker's date and the new program, 01.07.2026
        // 10:00:00 and program.dll. Otherwise it stays as written before: with an older marker
        // that is 11:00:00 and stary.dll.
        const QString recorded = aktualizator::date_time_text(c.fetched ? marker_date : record_date)
                                 + QStringLiteral("\r\n") + started + QStringLiteral("\r\n");
        EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))), text::to_cp1250(recorded)) << c.what;
    }
}

TEST_F(Packages, MarkerLinesDeleteAndFetchPlainNamesOnly)
{
    probe::write_bytes(updates(QStringLiteral("kasa/program.dll")), "nowy");
    probe::write_bytes(updates(QStringLiteral("kasa/Dane/x.txt")), "x");
    probe::write_bytes(updates(QStringLiteral("kasa/nowy.txt")), "n");
    // Stands one level above the package folder, exactly where "../y.txt" would lead from there.
    // The file has to exist, or a fetch that followed the path would fail unnoticed.
    probe::write_bytes(updates(QStringLiteral("y.txt")), "poza pakietem");
    // One line for each way out of the folder: a deletion and a fetch through "..", a folder line
    // that is only "..", an absolute path and a name with a drive letter.
    const QStringList refused{QStringLiteral("-../poza.txt"), QStringLiteral("../y.txt"), QStringLiteral(">.."),
                              QStringLiteral("-/etc/hostname"), QStringLiteral("C:y.txt")};
    // nowy.txt comes after the refused lines, so its arrival shows that they are skipped one by
    // one and do not end the work on the marker.
    put_marker(QStringLiteral("kasa.akt"), QStringLiteral("01.07.2026 10:00:00"),
               QStringList{QStringLiteral("kasa.akt"), QStringLiteral("program.dll"), QStringLiteral("-stary.txt"),
                           QStringLiteral(">Dane")}
                   + refused + QStringList{QStringLiteral("nowy.txt")});
    be_terminal(0);
    aktualizator::write_local_marker(*tool, QDateTime(QDate(2026, 6, 1), QTime(0, 0)), QStringLiteral("program.dll"));
    probe::write_bytes(terminal(QStringLiteral("stary.txt")), "s");
    // Lies beside the terminal's folder, where "-../poza.txt" would delete it.
    probe::write_bytes(terminal_root.path() + QStringLiteral("/poza.txt"), "p");

    aktualizator::launcher_start(*tool);

    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("stary.txt"))));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("Dane/x.txt"))), QByteArray("x"));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("nowy.txt"))), QByteArray("n"));
    EXPECT_EQ(probe::read_bytes(terminal_root.path() + QStringLiteral("/poza.txt")), QByteArray("p"));
    // The two places where y.txt could land: beside the folder through "..", or inside it if the
    // drive letter were merely cut off.
    EXPECT_FALSE(QFileInfo::exists(terminal_root.path() + QStringLiteral("/y.txt")));
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("y.txt"))));
    const QString log = log_text();
    for (const QString& line : refused) {
        // The log names the file without its leading sign: "-../poza.txt" appears as
        // "../poza.txt", while "C:y.txt" has no sign to lose.
        const QString name = line.startsWith(QLatin1Char('-')) || line.startsWith(QLatin1Char('>')) ? line.mid(1) : line;
        EXPECT_TRUE(log.contains(QStringLiteral("error nazwa w fetch_update_files\r\n") + name + QStringLiteral("\r\n")))
            << line.toStdString();
    }
    // The refused lines are skipped; the rest of the update is recorded and started.
    EXPECT_TRUE(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))).startsWith("01.07.2026 10:00:00\r\n"));
    ASSERT_EQ(starter.starts.size(), 1u);

    // A marker whose program file is no plain name starts nothing and records nothing.
    put_marker(QStringLiteral("kasa.akt"), QStringLiteral("02.07.2026 10:00:00"),
               {QStringLiteral("kasa.akt"), QStringLiteral("../program.dll")});
    be_terminal(0);
    starter.starts.clear();
    aktualizator::launcher_start(*tool);
    EXPECT_TRUE(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))).startsWith("01.07.2026 10:00:00\r\n"));
    // The one start is the program from the record made by the first run: a marker that cannot be
    // used leaves the installed version running.
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].file, terminal(QStringLiteral("program.dll")));
}

TEST_F(Packages, AFailedFetchIsNotRecordedSoTheNextStartFetchesAgain)
{
    probe::write_bytes(updates(QStringLiteral("kasa/program.dll")), "nowy");
    put_marker(QStringLiteral("kasa.akt"), QStringLiteral("01.07.2026 10:00:00"),
               {QStringLiteral("kasa.akt"), QStringLiteral("program.dll"), QStringLiteral("dane.txt")});
    be_terminal(0);
    // The record is older than the marker, so an update is due. stary.dll itself is not created
    // here; the start is judged by the name given to the starter.
    aktualizator::write_local_marker(*tool, QDateTime(QDate(2026, 6, 1), QTime(0, 0)), QStringLiteral("stary.dll"));
    const QByteArray old_record = probe::read_bytes(terminal(QStringLiteral("kasa.akt")));
    aktualizator::launcher_start(*tool);
    // dane.txt is not on the server: the record stays and the old program starts.
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))), old_record);
    ASSERT_EQ(starter.starts.size(), 1u);
    EXPECT_EQ(starter.starts[0].file, terminal(QStringLiteral("stary.dll")));

    // Supplies the file that was missing. The marker stays the same, and because the record still
    // has its June date, the next start finds the update due again.
    probe::write_bytes(updates(QStringLiteral("kasa/dane.txt")), "dane");
    // A fresh tool object stands for a new run of the launcher, so nothing remembered from the
    // failed run can help.
    be_terminal(0);
    aktualizator::launcher_start(*tool);
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("dane.txt"))), QByteArray("dane"));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))),
              QByteArray("01.07.2026 10:00:00\r\nprogram.dll\r\n"));
    // The list of starts is not cleared in between: index 0 is the old program from the failed
    // update, index 1 the new one.
    ASSERT_EQ(starter.starts.size(), 2u);
    EXPECT_EQ(starter.starts[1].file, terminal(QStringLiteral("program.dll")));

    // A first installation that cannot fetch everything records nothing and starts nothing.
    QFile::remove(terminal(QStringLiteral("kasa.akt")));
    // The marker still names only program.dll and dane.txt. A failure caused by this folder
    // therefore means that a first installation takes the package folder as a whole. At the
    // terminal a plain file of the same name stands in the folder's way.
    QDir().mkpath(updates(QStringLiteral("kasa/zablokowany")));
    probe::write_bytes(updates(QStringLiteral("kasa/zablokowany/plik.txt")), "z");
    probe::write_bytes(terminal(QStringLiteral("zablokowany")), "a file where the folder should go");
    be_terminal(0);
    aktualizator::launcher_start(*tool);
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("kasa.akt"))));
    // Still the two starts from before: without a record there is no older program to fall back
    // on.
    EXPECT_EQ(starter.starts.size(), 2u);

    // A record that cannot be written (a full disk, a file-size limit here) is said
    // and the one before it stays, so that the next start fetches again.
    probe::write_bytes(terminal(QStringLiteral("kasa.akt")), old_record);
    shown.clear();
    // Begins as true, so the check below can pass only if the call itself returned false.
    bool recorded = true;
    {
        // The new record would take 34 bytes, two lines of 19 and 11 characters with their line
        // ends, and does not fit. The inner block confines the limit to this one write, so it does
        // not hinder the checks that follow.
        const probe::FileSizeLimit limit(10);
        // Without a limit in force the write would simply succeed, and the test would say nothing
        // about a failed one.
        ASSERT_TRUE(limit.held());
        recorded = aktualizator::write_local_marker(*tool, QDateTime(QDate(2026, 7, 1), QTime(10, 0)),
                                                    QStringLiteral("program.dll"));
    }
    EXPECT_FALSE(recorded);
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Nie można zapisać pliku kasa.akt")});
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))), old_record);
}

TEST_F(Packages, TheSelfUpdateTakesALaterUploadWithTheClockCorrection)
{
    const QDateTime now = io::now();
    // Noon of the day before the fixed clock, so uploads an hour to either side stay in the past.
    const QDateTime running_time(now.date().addDays(-1), QTime(12, 0));
    const QByteArray old_tool = "stary aktualizator";
    const QByteArray new_tool = "nowy aktualizator";
    // The correction is the text in korekta.dll minus the time the server lists for that file, and
    // it is added to the upload's listed time. An upload at -60 with a correction of 120 counts as
    // 60 minutes later and is taken; one at 60 with -120 counts as 60 minutes earlier and is not.
    const struct {
        const char* what;
        int upload_minutes;      // the upload's time against the running file's
        bool correction;         // korekta.dll on the server
        int correction_minutes;  // how far its text lies after its listed time
        bool helper_starts;
        bool started;
    } cases[] = {
        {"a later upload", 60, false, 0, true, true},
        {"an earlier upload", -60, false, 0, false, false},
        {"an earlier upload on a server two hours behind", -60, true, 120, true, true},
        {"a later upload on a server two hours ahead", 60, true, -120, false, false},
        {"the helper does not start", 60, false, 0, true, false},
    };
    for (const auto& c : cases) {
        // Also removes the korekta.dll of the case before, which would shift the times of a case
        // without correction.
        QDir(updates({})).removeRecursively();
        probe::write_bytes(updates(QStringLiteral("aktualizator.dll")), new_tool);
        set_time(updates(QStringLiteral("aktualizator.dll")), running_time.addSecs(60 * c.upload_minutes));
        if (c.correction) {
            // The text is built from the listed form of this moment, cut to the minute as the
            // server shows it. The difference is then exactly the correction, without stray
            // seconds.
            const QDateTime written = now.addSecs(-3600);
            probe::write_bytes(updates(QStringLiteral("korekta.dll")),
                               text::to_cp1250(aktualizator::date_time_text(
                                                   listed(written).addSecs(60 * c.correction_minutes))
                                               + QStringLiteral("\r\n")));
            set_time(updates(QStringLiteral("korekta.dll")), written);
        }
        be_terminal(0);
        probe::write_bytes(terminal(QStringLiteral("kasa")), old_tool);
        // The running file gets the wall-clock time that the server would list for the same
        // moment. In a zone two hours ahead of UTC, noon is listed as 10:00, so the file is set to
        // 10:00 local time. Otherwise the zone of the test machine would shift each comparison.
        set_time(terminal(QStringLiteral("kasa")), listed(running_time));
        // A download from an earlier run. It has to be replaced by the new tool or removed,
        // depending on the case.
        probe::write_bytes(terminal(QStringLiteral("akt.akt")), "pozostalosc");
        probe::write_bytes(terminal(QStringLiteral("Quarnel.dll")), "pomocnik");
        starter.starts.clear();
        // The starter's answer for this case. In the last row a start is attempted but answered
        // with false, and the function has to pass that on.
        starter.result = c.started;

        EXPECT_EQ(aktualizator::aktualizacja_aktualizacji(*tool), c.started) << c.what;

        ASSERT_EQ(starter.starts.size(), c.helper_starts ? 1u : 0u) << c.what;
        if (c.helper_starts) {
            // Not the new tool but the helper is started, with the launcher's file name as its
            // command line. The new tool waits beside it as akt.akt, already executable.
            EXPECT_EQ(starter.starts[0].file, terminal(QStringLiteral("Quarnel.dll"))) << c.what;
            EXPECT_EQ(starter.starts[0].command_line, QStringLiteral("kasa")) << c.what;
            EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("akt.akt"))), new_tool) << c.what;
            EXPECT_TRUE(QFileInfo(terminal(QStringLiteral("akt.akt"))).isExecutable()) << c.what;
            EXPECT_TRUE(QFileInfo(terminal(QStringLiteral("Quarnel.dll"))).isExecutable()) << c.what;
        } else {
            // A left-over download is never handed over.
            EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("akt.akt")))) << c.what;
        }
        // The running file keeps its old bytes in every case, also when the helper was started.
        EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa"))), old_tool) << c.what;
    }
}

TEST_F(Packages, TheToolUploadsItsRunningFileUnderItsUploadName)
{
    // Takes away the folder that the fixture made, so the upload has to create it.
    QDir(updates({})).removeRecursively();
    tool = &aktualizator::reset_tool();
    aktualizator::startup(*tool, program(QStringLiteral("aktualizatorX")), QString());
    short_limits();
    // A large body with a different word at its end: a transfer that lost its tail would show in
    // the comparison.
    probe::write_bytes(program(QStringLiteral("aktualizatorX")), QByteArray(300000, 'a') + "koniec");
    io::set_clock(QDateTime(QDate(2026, 8, 9), QTime(10, 11, 12)));
    EXPECT_TRUE(aktualizator::upload_tool(*tool));
    EXPECT_EQ(on_server(QStringLiteral("aktualizator.dll")), QByteArray(300000, 'a') + "koniec");
    // Holds the sender's clock at the upload. The self-update compares this text with the file's
    // listed time to learn how far the server's clock is off.
    EXPECT_EQ(on_server(QStringLiteral("korekta.dll")), QByteArray("09.08.2026 10:11:12\r\n"));
    // The complete list of files, so a temporary name left behind would show as well.
    EXPECT_EQ(server_files(), (QStringList{QStringLiteral("Aktualizacje/aktualizator.dll"),
                                           QStringLiteral("Aktualizacje/korekta.dll")}));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Wysyłanie aktualizacji")});

    // The server cannot take the upload: the old one stays and the user is told.
    QDir().mkpath(updates(QStringLiteral("aktualizator.dll.part/x")));
    // Much shorter than the first upload, so even a partly overwritten file on the server could
    // not pass for the old one.
    probe::write_bytes(program(QStringLiteral("aktualizatorX")), "nowszy");
    shown.clear();
    EXPECT_FALSE(aktualizator::upload_tool(*tool));
    EXPECT_EQ(on_server(QStringLiteral("aktualizator.dll")), QByteArray(300000, 'a') + "koniec");
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QStringLiteral("Aktualizacja aktualizacji niewysłana")});
}
