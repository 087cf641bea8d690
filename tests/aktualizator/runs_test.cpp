// Whole runs of the built programs in temporary folders against the real FTP
// server: a first start that asks the terminal's name, touched on its on-screen
// keys, and the release tool's first page touched through (its own keys, its
// settings row) to its exit key; a refused launcher's reason,
// shown until its close key is touched; a terminal's launcher (a copy
// of the tool named after its program) installs, updates and starts a compiled
// stub program; a launcher older than the tool's upload is replaced through the
// update helper; and runs killed at named steps leave a runnable terminal that
// the next start completes.
#include "aktualizator/send_list.h"
#include "aktualizator/terminal_settings.h"
#include "tests/aktualizator/packages_fixture.h"
#include "tests/support/program_run.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

using aktualizator::SendOutcome;

namespace {

QByteArray built(const char* path)
{
    return probe::read_bytes(QString::fromLatin1(path));
}

class Runs : public Packages {
protected:
    const QByteArray tool_binary = built(AKTUALIZATOR_BIN);
    const QByteArray helper_binary = built(QUARNEL_BIN);
    const QByteArray stub_binary = built(STUB_BIN);
    // The launchers run on the real clock: the times of the files they compare
    // are set from one reading of it, taken as the test starts, so that no day
    // change between two readings splits them.
    const QDateTime real_now = QDateTime::currentDateTime();

    void SetUp() override
    {
        Packages::SetUp();
        ASSERT_FALSE(tool_binary.isEmpty());
        ASSERT_FALSE(helper_binary.isEmpty());
        ASSERT_FALSE(stub_binary.isEmpty());
    }

    void TearDown() override
    {
        // No helper outlives its test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !helper_running(); }, 30000));
        Packages::TearDown();
    }

    static void write_executable(const QString& path, const QByteArray& bytes)
    {
        probe::write_bytes(path, bytes);
        aktualizator::make_executable(path);
    }

    // The terminal's launcher (kasa unless named otherwise) and its key file for a channel.
    void install_terminal(int channel, const QByteArray& launcher, const QString& name = QStringLiteral("kasa"))
    {
        write_executable(terminal(name), launcher);
        probe::write_bytes(terminal(name + QStringLiteral(".key")),
                           text::to_cp1250(aktualizator::key_file_text(
                               channel, aktualizator::this_terminal(terminal_folder, name))));
    }

    struct Run {
        QProcess::ExitStatus status;
        int code;
    };

    // Runs the launcher to its end; crash names the step at which it (or the
    // helper it starts) kills itself.
    Run run_launcher(const QStringList& arguments, const QByteArray& crash = {},
                     const QString& name = QStringLiteral("kasa"))
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KASA_DESKTOP"), folders.desktop());
        env.insert(QStringLiteral("KASA_WAIT_SCALE"), QStringLiteral("0"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("AKTUALIZATOR_CTRL"), QStringLiteral("0"));
        env.remove(QStringLiteral("KASA_CRASH_AT"));
        if (!crash.isEmpty())
            env.insert(QStringLiteral("KASA_CRASH_AT"), QString::fromLatin1(crash));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(terminal_folder);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(terminal(name), arguments);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus(), p.exitCode()};
    }

    QStringList started() const
    {
        QString text = QString::fromLocal8Bit(probe::read_bytes(terminal(QStringLiteral("started.txt"))));
        if (!text.endsWith(QLatin1Char('\n')))
            return {};
        text.chop(1);
        return text.split(QLatin1Char('\n'));
    }

    bool wait_started(int lines)
    {
        return QTest::qWaitFor([&] { return started().size() >= lines; }, 20000) && started().size() == lines;
    }

    // Whether a helper runs from the terminal's folder.
    bool helper_running() const
    {
        const QString helper = terminal(QStringLiteral("Quarnel.dll"));
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& pid : entries) {
            if (QFile::symLinkTarget(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")) == helper)
                return true;
        }
        return false;
    }

    // The sender's package: the compiled stub (program.exe, sent as program.dll)
    // and the given extra entries.
    SendOutcome send(int channel, const QDateTime& when, const QByteArray& program, const QStringList& extra = {})
    {
        be_sender();
        write_executable(this->program(QStringLiteral("program.exe")), program);
        aktualizator::przygotowanie_wysylki(*tool);
        tool->send_file_list << extra;
        tool->update_channel = channel;
        io::set_clock(when);
        return aktualizator::send_update(*tool);
    }

    // The tool's upload on the server, its time and the clock correction putting
    // it two hours later than listed; the terminal's launcher older than that.
    QByteArray publish_new_tool()
    {
        const QByteArray new_tool = tool_binary + "NOWA WERSJA";
        probe::write_bytes(updates(QStringLiteral("aktualizator.dll")), new_tool);
        set_time(updates(QStringLiteral("aktualizator.dll")), real_now.addSecs(-3 * 3600));
        const QDateTime written = real_now.addSecs(-3 * 3600);
        probe::write_bytes(updates(QStringLiteral("korekta.dll")),
                           text::to_cp1250(aktualizator::date_time_text(listed(written).addSecs(2 * 3600))
                                           + QStringLiteral("\r\n")));
        set_time(updates(QStringLiteral("korekta.dll")), written);
        return new_tool;
    }

    // A terminal on channel 0 with its program recorded and an old launcher.
    void install_old_terminal()
    {
        install_terminal(0, tool_binary);
        set_time(terminal(QStringLiteral("kasa")), listed(real_now.addSecs(-2 * 3600)));
        write_executable(terminal(QStringLiteral("Quarnel.dll")), helper_binary);
        write_executable(terminal(QStringLiteral("program.dll")), stub_binary);
        probe::write_bytes(terminal(QStringLiteral("kasa.akt")), "01.01.2026 00:00:00\r\nprogram.dll\r\n");
    }
};

}  // namespace

TEST_F(Runs, ATerminalInstallsUpdatesAndStartsItsProgram)
{
    probe::write_bytes(program(QStringLiteral("Dane/opis.txt")), "opis");
    ASSERT_EQ(send(12, QDateTime(QDate(2026, 7, 1), QTime(10, 0)), stub_binary, {program(QStringLiteral("Dane"))}),
              SendOutcome::sent);
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("program.exe"))));

    // Terminal bbb (slot 12) without a record: its first installation.
    install_terminal(12, tool_binary);
    const Run first = run_launcher({});
    EXPECT_EQ(first.status, QProcess::NormalExit);
    EXPECT_EQ(first.code, 0);
    ASSERT_TRUE(wait_started(1));
    EXPECT_EQ(started(), QStringList{QString()});
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("program.dll"))), stub_binary);
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("Dane/opis.txt"))), QByteArray("opis"));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))),
              QByteArray("01.07.2026 10:00:00\r\nprogram.dll\r\n"));

    // A send to all with a new file; the marker, written by hand, also deletes one.
    probe::write_bytes(program(QStringLiteral("Dane/nowe.txt")), "nowe");
    ASSERT_EQ(send(0, QDateTime(QDate(2026, 7, 2), QTime(10, 0)), stub_binary, {program(QStringLiteral("Dane"))}),
              SendOutcome::sent);
    QByteArray marker = on_server(QStringLiteral("kasa.akt"));
    probe::write_bytes(updates(QStringLiteral("kasa.akt")), marker + "-stary.txt\r\n");
    probe::write_bytes(terminal(QStringLiteral("stary.txt")), "stary");

    // Started with arguments the launcher listens to all terminals and hands them on.
    const Run second = run_launcher({QStringLiteral("@firma/kasa"), QStringLiteral("drukowanie@")});
    EXPECT_EQ(second.status, QProcess::NormalExit);
    ASSERT_TRUE(wait_started(2));
    EXPECT_EQ(started().last(), QStringLiteral("@firma/kasa drukowanie@"));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("Dane/nowe.txt"))), QByteArray("nowe"));
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("stary.txt"))));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))),
              QByteArray("02.07.2026 10:00:00\r\nprogram.dll\r\n"));
}

TEST_F(Runs, AnUnknownTerminalStartsNothing)
{
    // Refused, each shows its reason until the reason's close key is touched.
    const QStringList close{QStringLiteral("refusal_close -1")};
    install_terminal(13, tool_binary);
    const probe::ProgramRun run = probe::run_program(terminal(QStringLiteral("kasa")), {}, terminal_folder,
                                                     folders.desktop(), close);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.touches_done, 1);
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("kasa.akt"))));
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("started.txt"))));
    // A copy whose name begins with a capital A is a launcher too, not the release tool.
    install_terminal(0, tool_binary, QStringLiteral("Aktualizator"));
    const probe::ProgramRun capital = probe::run_program(terminal(QStringLiteral("Aktualizator")), {},
                                                         terminal_folder, folders.desktop(), close);
    ASSERT_TRUE(capital.finished);
    EXPECT_EQ(capital.status, QProcess::NormalExit);
    EXPECT_EQ(capital.touches_done, 1);
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("Aktualizator.akt"))));
    // Another verb: nothing to do, and the run ends at once.
    const Run other = run_launcher({QStringLiteral("~inne@x@")});
    EXPECT_EQ(other.status, QProcess::NormalExit);
    EXPECT_TRUE(text::from_cp1250(probe::read_bytes(io::debug_log_path()))
                    .contains(QStringLiteral("error polecenie w main  ~inne@x@")));
}

TEST_F(Runs, ARunKilledMidDownloadIsCompletedByTheNextStart)
{
    const QByteArray old_program = stub_binary + "stary";
    const QByteArray new_program = stub_binary + "nowy";
    probe::write_bytes(program(QStringLiteral("drugi.txt")), "drugi");
    ASSERT_EQ(send(0, QDateTime(QDate(2026, 7, 1), QTime(10, 0)), new_program, {program(QStringLiteral("drugi.txt"))}),
              SendOutcome::sent);
    install_terminal(0, tool_binary);
    write_executable(terminal(QStringLiteral("program.dll")), old_program);
    const QByteArray record = "01.06.2026 10:00:00\r\nprogram.dll\r\n";
    probe::write_bytes(terminal(QStringLiteral("kasa.akt")), record);

    const Run killed = run_launcher({}, "fetch.file_fetched");
    EXPECT_EQ(killed.status, QProcess::CrashExit);
    // The program file is whole (the new one), the rest not yet there, nothing
    // recorded and nothing started.
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("program.dll"))), new_program);
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("drugi.txt"))));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))), record);
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("started.txt"))));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa"))), tool_binary);

    const Run next = run_launcher({});
    EXPECT_EQ(next.status, QProcess::NormalExit);
    ASSERT_TRUE(wait_started(1));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("drugi.txt"))), QByteArray("drugi"));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa.akt"))),
              QByteArray("01.07.2026 10:00:00\r\nprogram.dll\r\n"));
}

TEST_F(Runs, AnOlderLauncherIsReplacedByTheHelperAndTheNextStartRunsTheNewOne)
{
    const QByteArray new_tool = publish_new_tool();
    install_old_terminal();

    // The launcher hands over to the helper and ends without starting its program.
    const Run update = run_launcher({});
    EXPECT_EQ(update.status, QProcess::NormalExit);
    EXPECT_EQ(update.code, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe::read_bytes(terminal(QStringLiteral("kasa"))) == new_tool; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !helper_running(); }, 30000));
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("akt.akt"))));
    EXPECT_TRUE(QFileInfo(terminal(QStringLiteral("kasa"))).isExecutable());
    EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("started.txt"))));

    // The new launcher is not older than the upload: it starts the program.
    const Run next = run_launcher({});
    EXPECT_EQ(next.status, QProcess::NormalExit);
    ASSERT_TRUE(wait_started(1));
    EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa"))), new_tool);
}

TEST_F(Runs, RunsKilledAroundTheSwapLeaveARunnableLauncher)
{
    const struct {
        const char* step;
        bool launcher_killed;
        bool swapped;
    } cases[] = {
        {"self_update.downloaded", true, false},
        {"swap.before", false, false},
        {"swap.after", false, true},
    };
    for (const auto& c : cases) {
        QDir(terminal_folder).removeRecursively();
        QDir().mkpath(terminal_folder);
        server.write_profile(terminal_folder);
        const QByteArray new_tool = publish_new_tool();
        install_old_terminal();

        const Run killed = run_launcher({}, c.step);
        EXPECT_EQ(killed.status, c.launcher_killed ? QProcess::CrashExit : QProcess::NormalExit) << c.step;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !helper_running(); }, 30000)) << c.step;
        // The launcher is a whole executable, the old one or the new one.
        EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa"))), c.swapped ? new_tool : tool_binary) << c.step;
        EXPECT_TRUE(QFileInfo(terminal(QStringLiteral("kasa"))).isExecutable()) << c.step;
        if (!c.swapped) {
            EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("akt.akt"))), new_tool) << c.step;
        }

        // The next start completes the update or, once swapped, runs the program.
        if (!c.swapped) {
            EXPECT_EQ(run_launcher({}).status, QProcess::NormalExit) << c.step;
            ASSERT_TRUE(QTest::qWaitFor([&] { return probe::read_bytes(terminal(QStringLiteral("kasa"))) == new_tool; },
                                        30000))
                << c.step;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !helper_running(); }, 30000)) << c.step;
        }
        EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("started.txt")))) << c.step;
        EXPECT_EQ(run_launcher({}).status, QProcess::NormalExit) << c.step;
        ASSERT_TRUE(wait_started(1)) << c.step;
        EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("kasa"))), new_tool) << c.step;
    }
}

TEST_F(Runs, AStartAskingTheTerminalsNameIsTouchedThroughToItsEnd)
{
    // The package is addressed to terminal bbb (slot 12) alone.
    ASSERT_EQ(send(12, QDateTime(QDate(2026, 7, 1), QTime(10, 0)), stub_binary), SendOutcome::sent);
    // The prompt's keys start in small letters: 31 is Enter, 33 "z", 35 "c", 37 "b";
    // so do the release window's own (pyt_key).
    const QString c_key = QStringLiteral("prompt_key 35"), own_b = QStringLiteral("top pyt_key 37"),
                  own_enter = QStringLiteral("top pyt_key 31"),
                  settings = QString::fromUtf8("row listy 1. Ustawienia - uruchom trzymając klawisz ctrl");
    const QString b = QStringLiteral("prompt_key 37"), z = QStringLiteral("prompt_key 33"),
                  enter = QStringLiteral("prompt_key 31"), close = QStringLiteral("prompt_close -1"),
                  exit_key = QStringLiteral("pytanie 3"), refusal_close = QStringLiteral("refusal_close -1");
    const QString sent_from = QString::fromUtf8(" na serwerze (Aktualizacje) i w folderze programu: wyślij ją z aktualizatora");
    const struct {
        const char* what;
        const char* name;
        bool keyed;  // a key file of channel 0 there before
        QStringList touches;
        int channel;  // recorded in the key file; -1 none
        bool started;
        QString refusal;  // the reason logged, "" none
    } cases[] = {
        {"a launcher's first start", "kasa", false, {b, b, b, enter}, 12, true, {}},
        // Refused: the reason stays shown until its close key is touched, and that ends the run.
        {"a name that is no terminal's", "kasa", false, {z, z, enter, refusal_close}, 0, false,
         QString::fromUtf8("Brak paczki kasa dla wszystkich terminali (zz nie jest nazwą terminala)") + sent_from},
        {"the box closed", "kasa", false, {b, close}, -1, false, {}},
        {"the release tool's first start", "aktualizator", false, {b, b, b, enter, exit_key}, 12, false, {}},
        // Its first page: the name box typed on the window's own keys, uncovered.
        {"the release tool's first page named on its keys", "aktualizator", false,
         {b, b, b, enter, own_b, own_b, own_enter, exit_key}, 12, false, {}},
        // Its settings by a touch on their row, as Ctrl held at the start gives them:
        // the command prompt, here a terminal's name, kept in the key file.
        {"the release tool's settings by a touch", "aktualizator", false,
         {b, b, b, enter, settings, c_key, c_key, c_key, enter, exit_key}, 13, false, {}},
        // Its key file spares the release tool the question.
        {"the release tool with its key file", "aktualizator", true, {exit_key}, 0, false, {}},
    };
    for (const auto& c : cases) {
        QDir(terminal_folder).removeRecursively();
        QDir().mkpath(terminal_folder);
        server.write_profile(terminal_folder);
        QFile::remove(io::debug_log_path());
        const QString name = QString::fromLatin1(c.name);
        if (c.keyed)
            install_terminal(0, tool_binary, name);
        else
            write_executable(terminal(name), tool_binary);

        const probe::ProgramRun run =
            probe::run_program(terminal(name), {}, terminal_folder, folders.desktop(), c.touches);
        ASSERT_TRUE(run.finished) << c.what;
        EXPECT_EQ(run.status, QProcess::NormalExit) << c.what;
        EXPECT_EQ(run.code, 0) << c.what;
        // Every touch found its control shown: none was left waiting as the run ended.
        EXPECT_EQ(run.touches_done, c.touches.size()) << c.what;
        const QString key = terminal(name + QStringLiteral(".key"));
        if (c.channel < 0) {
            EXPECT_FALSE(QFileInfo::exists(key)) << c.what;
        } else {
            EXPECT_EQ(probe::read_bytes(key), text::to_cp1250(aktualizator::key_file_text(
                                                  c.channel, aktualizator::this_terminal(terminal_folder, name))))
                << c.what;
        }
        if (c.started) {
            ASSERT_TRUE(wait_started(1)) << c.what;
            EXPECT_EQ(probe::read_bytes(terminal(QStringLiteral("program.dll"))), stub_binary) << c.what;
        } else {
            EXPECT_FALSE(QFileInfo::exists(terminal(QStringLiteral("started.txt")))) << c.what;
        }
        const QString log = text::from_cp1250(probe::read_bytes(io::debug_log_path()));
        if (!c.refusal.isEmpty())
            EXPECT_TRUE(log.contains(c.refusal)) << c.what << ": " << log.toStdString();
        else
            EXPECT_FALSE(log.contains(QStringLiteral("Brak paczki"))) << c.what << ": " << log.toStdString();
    }
}
