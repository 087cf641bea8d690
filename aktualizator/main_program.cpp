/*
 * Decides at the start what this run of the program is to be, from its file name, its command
 * line, the keys held and the update channel. start_program fills the shared tool state first,
 * since the later decisions read it, then either leaves a window open and returns true or does its
 * work and returns false. main_program enters main_loop only after true, and the loop lasts as
 * long as a window is visible. wire_tool has to run before that, as it sets the services used from
 * then on.
 */
#include "aktualizator/main_program.h"

#include "aktualizator/boxes.h"
#include "aktualizator/notice_windows.h"
#include "aktualizator/packages.h"
#include "aktualizator/release_window.h"
#include "aktualizator/roles.h"
#include "aktualizator/send_list.h"
#include "aktualizator/send_window.h"
#include "aktualizator/server_profiles.h"
#include "aktualizator/terminal_settings.h"
#include "aktualizator/tool.h"
#include "aktualizator/tool_services.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/envelope.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

namespace aktualizator {

namespace {

// Other modifiers, such as the keypad's, do not count as held.
constexpr Qt::KeyboardModifiers relevant = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier
                                           | Qt::MetaModifier;

QString key_file_path(const Tool& t)
{
    return t.program_folder + QLatin1Char('/') + t.key_file_name;
}

bool any_window_open()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        if (w->isVisible())
            return true;
    }
    return false;
}

}  // namespace

Qt::KeyboardModifiers held_at_start(Qt::KeyboardModifiers queried, const QByteArray& override_value)
{
    if (override_value == "1")
        return Qt::ControlModifier;
    if (override_value == "0")
        return Qt::NoModifier;
    return queried;
}

// Resets the channel to all, then takes one of three ways. With no key held and no command line,
// the key file gives the channel, or a name is asked for when there is no such file. With Ctrl
// alone held, a command is asked for. In every other case, such as a command line with no key
// held, nothing is asked and the channel stays at all. False means that the box was closed.
bool read_terminal_settings(Tool& t, Qt::KeyboardModifiers held, QString& message)
{
    t.update_channel = channel::all;
    const Identity id = this_terminal(t.program_folder, t.program_name);
    bool asked = false;
    QString typed;
    if ((held & relevant) == Qt::NoModifier && t.command_line.isEmpty()) {
        if (QFileInfo::exists(key_file_path(t))) {
            const QString text =
                transfer::unpack_envelope(transfer::read_text_file(key_file_path(t)), t.transfer.policy);
            t.update_channel = channel_from_key_file(text, id);
        } else {
            typed = QString::fromUtf8("Wprowadź nazwę terminala:");
            if (!input_box(typed))
                return false;
            asked = true;
        }
    } else if ((held & relevant) == Qt::ControlModifier) {
        typed = QStringLiteral("Wprowadź komende:");
        if (!input_box(typed))
            return false;
        message.clear();
        asked = true;
    }
    if (asked) {
        const PromptCommand command = prompt_command(typed, t.terminal_names);
        t.update_channel = command.channel;
        t.typed_terminal_name = typed;
        // A command that is not stored counts for this run only: the key file stays as it is and
        // the message is left alone.
        if (!command.stored)
            return true;
        ui::show_message(QString::fromUtf8("wysyłka sel=") + text::number_text(command.channel));
        if (!transfer::write_text_file(key_file_path(t), key_file_text(command.channel, id)))
            io::say_not_saved(t.key_file_name);
    }
    message = start_message(t.update_channel, t.terminal_names, message);
    return true;
}

namespace {

// The start's message for the channel, shown for a while in the status window.
void show_start_message(const QString& message)
{
    if (message.isEmpty())
        return;
    tool_notices().status(message);
    io::wait_ms(2747);
    tool_notices().close_status();
}

}  // namespace

bool ask_start_command(Tool& t)
{
    // read_terminal_settings resets the channel before it asks, so the old value is put back when
    // the box is closed.
    const int channel = t.update_channel;
    QString message;
    if (!read_terminal_settings(t, Qt::ControlModifier, message)) {
        t.update_channel = channel;
        return false;
    }
    show_start_message(message);
    return true;
}

bool start_program(const ProgramStart& start)
{
    Tool& t = tool();
    t.transfer.ftp_host.clear();
    t.transfer.ftp_user.clear();
    t.transfer.ftp_password.clear();
    startup(t, start.running_file, start.command_line);
    io::set_program_folder(t.program_folder);
    QDir::setCurrent(t.program_folder);
    read_server_settings(t);

    if (!read_terminal_settings(t, start.held, t.startup_message))
        return false;
    show_start_message(t.startup_message);
    io::debug_log(t.command_line + QStringLiteral("  ") + date_time_text(io::now()));

    // The release role is settled before aktualizacja_aktualizacji is called, so it does not pass
    // through it; for the other roles a true from that call ends the run.
    const Role role = role_of(t.running_file, t.command_line);
    if (role == Role::release) {
        t.ui_mode = ui_mode::release;
        build_release_window(1);
        return true;
    }
    if (aktualizacja_aktualizacji(t))
        return false;
    if (t.update_channel == channel::serwer) {
        build_release_window(1);
        return true;
    }
    if (t.command_line.isEmpty())
        ui::show_message(t.program_name);

    switch (role) {
    case Role::exporter: {
        // Drops the leading ~: the hook line's command for Kasa starts with ~eksport@Kasa@, so
        // eksport@Kasa@ and what follows it are split.
        const ExportCommand command = split_export_command(t.command_line.mid(1));
        t.export_name = command.name;
        t.export_file = command.file;
        t.ui_mode = ui_mode::exporter;
        ReleaseWindow& window = build_release_window(0);
        compact_send_list(t.send_file_list);
        przygotowanie_wysylki(t);
        window.show_send_list();
        window.set_send_target(2);
        return !aktualizacja_aktualizacji(t);
    }
    case Role::unknown_verb:
        // Nothing to do with another verb: the run ends instead of staying without a window.
        io::debug_log(QStringLiteral("error polecenie w main  ") + t.command_line);
        return false;
    case Role::launcher:
    case Role::release:
        break;
    }
    if (t.command_line.size() >= 4)
        t.pass_through_argument = t.command_line;
    const LaunchOutcome launch = launcher_start(t);
    if (!launch.refused)
        return false;
    // The terminal's user reads why nothing starts, until the close key takes it away.
    show_refusal(launch.reason);
    return true;
}

void main_loop()
{
    // WaitForMoreEvents sleeps until something happens. The windows are looked at again after each
    // round, so hiding the last one ends the program just as closing it does.
    while (any_window_open())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int main_program(const ProgramStart& start)
{
    if (start_program(start))
        main_loop();
    return 0;
}

void wire_tool()
{
    io::set_notices(&tool_notices());
    // Static, so that the objects outlive this call, as only their addresses are handed on.
    static DetachedStarter starter;
    static WindowSendLog send_log;
    static ExitProgram program_end;
    services().starter.set(&starter);
    services().send_log.set(&send_log);
    services().program_end.set(&program_end);
}

}  // namespace aktualizator
