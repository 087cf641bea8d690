// The tool against the real FTP server: a sender in the program folder and a
// terminal in a folder of its own, each with the server's profile; the server's
// Aktualizacje folder is there from the start, and the clock stands at a fixed moment.
#pragma once
#include "aktualizator/packages.h"
#include "tests/aktualizator/tool_fixture.h"
#include "tests/support/ftp_server.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class Packages : public ToolTest {
protected:
    probe::FtpServer server;
    QTemporaryDir terminal_root;
    QString terminal_folder;

    // The clock of the tests run in this process. The server lists a file's time
    // to the minute only when the file is not older than six months by the
    // server's own clock (a later one always so): file times set around a moment
    // far ahead are listed to the minute on any day the tests run.
    static QDateTime fixed_moment() { return QDateTime(QDate(2099, 7, 1), QTime(10, 0)); }

    void SetUp() override
    {
        io::set_clock(fixed_moment());
        ToolTest::SetUp();
        ASSERT_TRUE(server.running());
        server.write_profile(folders.program());
        QDir().mkpath(server.path(QStringLiteral("Aktualizacje")));
        // As a running launcher sees its folder: every link resolved.
        terminal_folder = QFileInfo(terminal_root.path()).canonicalFilePath() + QStringLiteral("/terminal");
        QDir().mkpath(terminal_folder);
        server.write_profile(terminal_folder);
        be_sender();
    }

    // The tool in export mode for kasa, its compiled program program.dll.
    void be_sender()
    {
        tool = &aktualizator::reset_tool();
        aktualizator::startup(*tool, program(QStringLiteral("kasa")), QStringLiteral("~eksport@kasa@program.dll@"));
        tool->export_name = QStringLiteral("kasa");
        tool->export_file = QStringLiteral("program.dll");
        tool->ui_mode = aktualizator::ui_mode::exporter;
        io::set_program_folder(folders.program());
        short_limits();
    }

    // The launcher kasa of a terminal listening to channel.
    void be_terminal(int channel, const QString& command_line = {})
    {
        tool = &aktualizator::reset_tool();
        aktualizator::startup(*tool, terminal(QStringLiteral("kasa")), command_line);
        tool->update_channel = channel;
        tool->pass_through_argument = command_line;
        io::set_program_folder(terminal_folder);
        short_limits();
    }

    void short_limits()
    {
    }

    QString terminal(const QString& relative) const { return terminal_folder + QLatin1Char('/') + relative; }
    QString updates(const QString& relative) const
    {
        return server.path(QStringLiteral("Aktualizacje/") + relative);
    }
    QByteArray on_server(const QString& relative) const { return probe::read_bytes(updates(relative)); }

    static void set_time(const QString& path, const QDateTime& moment)
    {
        ASSERT_TRUE(probe::set_modified(path, moment)) << path.toStdString();
    }

    // The wall-clock time the server lists for a moment (it lists in UTC), as
    // the tool reads it.
    static QDateTime listed(const QDateTime& moment)
    {
        const QDateTime utc = moment.toUTC();
        return QDateTime(utc.date(), QTime(utc.time().hour(), utc.time().minute()));
    }

    // Files below the server's root, relative to it.
    QStringList server_files() const
    {
        QStringList out;
        QDirIterator it(server.root(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next().mid(server.root().size() + 1);
        out.sort();
        return out;
    }

    // A marker on the server: its date and lines.
    void put_marker(const QString& name, const QString& date, const QStringList& lines) const
    {
        QString text = date + QStringLiteral("\r\n");
        for (const QString& l : lines)
            text += l + QStringLiteral("\r\n");
        probe::write_bytes(updates(name), text::to_cp1250(text));
    }
};
