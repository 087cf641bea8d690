/*
 * Carries out what the release window's buttons ask for, from picking a send target to running the
 * installer compiler. The commands share the object that tool() returns, so a program name or GUID
 * set by one is there for the next, while the window passed in shows the result. The longest path
 * installs the launcher beside a chosen source: local files first, then the marker on the server,
 * then the first send. A local marker or source that cannot be written ends that path before the
 * launcher is copied.
 */
#include "aktualizator/release_commands.h"

#include "aktualizator/boxes.h"
#include "aktualizator/export_form.h"
#include "aktualizator/instrumentation.h"
#include "aktualizator/notice_windows.h"
#include "aktualizator/outside_tools.h"
#include "aktualizator/packages.h"
#include "aktualizator/release_files.h"
#include "aktualizator/release_server.h"
#include "aktualizator/release_window.h"
#include "aktualizator/tool.h"
#include "aktualizator/tool_services.h"
#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/ui/look.h"
#include "common/ui/messages.h"
#include "common/ui/prompt.h"

#include <QDir>
#include <QFileInfo>

namespace aktualizator {

namespace {

void show_buttons(const ReleaseWindow& w, std::initializer_list<int> indexes, bool shown)
{
    for (int index : indexes)
        w.show_button(index, shown);
}

const ui::FileRequest gfa_source{.title = QStringLiteral("Wybierz plik GFA"),
                                 .filter_name = QStringLiteral("GFA-Files"),
                                 .patterns = QStringLiteral("*.g32;*.g32")};

}  // namespace

// Named terminals are offered up to the first empty name, so a name behind a gap is not listed and
// the popup positions run on without holes.
void choose_send_target(ReleaseWindow& w)
{
    const Tool& t = tool();
    QStringList entries{QStringLiteral("Test"), QStringLiteral("Test Beta"), QStringLiteral("Do wszystkich")};
    for (int n = channel::first_slot; n <= channel::last_slot && !t.terminal_names.value(n).isEmpty(); ++n)
        entries << t.terminal_names[n];
    // The arithmetic below counts a separator between entries, so entry n stands at position 2n.
    // The first three map to targets 2, 1 and 0; after them half the position is the target, so
    // the first named terminal, at 6, gives 3 and the next, at 8, gives 4. A result that fits no
    // branch, such as a negative one, leaves the target as it was.
    const int p = ui::prompt().popup(ui::separated(entries));
    if (p == 0)
        w.set_send_target(2);
    else if (p == 2)
        w.set_send_target(1);
    else if (p == 4)
        w.set_send_target(0);
    else if (p > 5)
        w.set_send_target(p / 2);
}

// help_shown decides the direction. Send, runtime files and exit stay hidden while the help lines
// occupy the list, and return together with the send list.
void toggle_help(ReleaseWindow& w)
{
    Tool& t = tool();
    QPushButton* help = w.button(release_button::help);
    if (t.help_shown) {
        t.help_shown = 0;
        w.show_send_list();
        ui::set_back_colour(help, Qt::white);
        help->setText(QStringLiteral("?"));
        show_buttons(w, {release_button::send, release_button::runtime_files, release_button::exit}, true);
        return;
    }
    t.help_shown = 1;
    w.listy->clear();
    ui::set_back_colour(help, QColor(255, 100, 100));
    help->setText(QStringLiteral("X"));
    w.listy->addItems({QString::fromUtf8("Dodaj plik: Chwyć i upuść w tym oknie"),
                       QString::fromUtf8("Kasowanie plików: CTRL + Myszka")});
    // The window fits the two lines, the keys under them.
    w.size_to_list(w.form->width());
    show_buttons(w, {release_button::send, release_button::runtime_files, release_button::exit}, false);
}

// The steps are not rolled back: an early return leaves in place whatever was written before it,
// so their order decides what a stopped installation leaves behind.
void install_into_source(ReleaseWindow& w)
{
    Tool& t = tool();
    QString guid;
    question_box(QString::fromUtf8("Wprowadź GUID w formacie .Kasa/Ceny/01:"), guid);
    // A name too long for a GUID ends the command; GUID.key stays as it was.
    if (!guid_from_name(guid))
        return;
    // The key file is written before the values in memory change, so a failed write leaves
    // program_guid and the settings as they were.
    if (!write_guid_key(t, guid)) {
        io::say_not_saved(QString::fromLatin1(guid_key_name));
        return;
    }
    t.installation_settings[3] = guid;
    t.program_guid = guid;

    const QString chosen = ui::prompt().choose_file(gfa_source);
    // Stands before the empty check so that a cancelled choice also ends with the program folder
    // as the working folder; a file dialog may change it.
    QDir::setCurrent(t.program_folder);
    if (chosen.isEmpty())
        return;
    t.source_path = chosen;
    // split_path cuts its first argument down to the folder, hence the copy. The separator stays
    // at the end, and the file names joined to folder below rely on it.
    QString folder = chosen, source_name;
    split_path(folder, source_name);

    // Display only, nothing is installed yet: pass 3 shows three blanks, the word and three dots,
    // and the seven waits add up to about 770 ms.
    for (int k = 1; k <= 7; ++k) {
        tool_notices().status(QString(k, QLatin1Char(' ')) + QStringLiteral("Instalowanie") + QString(k, QLatin1Char('.')));
        io::wait_ms(110);
    }
    const QString update_name = w.listt->text().trimmed();
    ui::set_caption(w.header,
    QString::fromUtf8("Eksport plików do aktualizacji\r\n< ") + update_name + QStringLiteral(" >"));
    w.listt->setEnabled(false);
    show_buttons(w, {release_button::install}, false);

    // The hook block gets the trimmed text of listt; the launcher's file name and the server get
    // the strip_blanks form taken further down.
    const QString block = make_source_lines(update_name, t.program_guid);
    t.server_marker_date = QDateTime();
    // The source goes on only with its marker and its block in place.
    if (!write_install_marker(t, folder)) {
        io::say_not_saved(t.marker_all);
        return;
    }
    if (!rewrite_source(t.source_path, block)) {
        io::say_not_saved(t.source_path);
        return;
    }

    const QString name = strip_blanks(w.listt->text());
    // Only a missing running file stops here, with the local marker and the hook block already
    // written. A copy that failed has been logged by install_launcher, and the installation goes
    // on.
    if (install_launcher(t, folder, name) == LauncherCopy::no_launcher) {
        w.set_list({QStringLiteral("Brak pliku  \"") + QFileInfo(t.running_file).fileName() + QLatin1Char('"'),
                  QStringLiteral("Skompiluj ten program... ")});
        show_buttons(w, {release_button::upload_tool, release_button::from_server, release_button::export_files,
                      release_button::install, release_button::drop, release_button::help,
                      release_button::runtime_files, release_button::send},
                     false);
        w.header->hide();
        return;
    }
    // Must precede the copying, which works from send_file_list and would otherwise not see the
    // runtime files.
    add_runtime_files(t);
    copy_runtime_files(t, folder);
    if (!publish_install_marker(t, folder, name))
        return;

    w.set_list({QStringLiteral("Procedura umieszczona  -  ") + source_name,
              QStringLiteral("Plik uruchomieniowy  -  ") + name + QStringLiteral(".Exe"),
              QStringLiteral("Uruchom ") + source_name, QStringLiteral(" Skompiluj i odblokuj zapis na serwer")});
    QPushButton* ide = w.button(release_button::run_ide);
    ide->setText(QStringLiteral("Uruchom ") + source_name + QString::fromUtf8("\r\naby wysłać na serwer program."));
    ui::set_font(ide, QString(), 12);
    ide->resize(250, ide->height());
    ui::set_back_colour(ide, QColor(170, 255, 170));
    ide->show();
    w.button(release_button::exit)->setText(QString::fromUtf8("Zakończ"));

    t.export_name = name;
    t.export_file = t.source_path;
    send_update(t);
    io::wait_ms(1099);
    tool_notices().close_status();
    show_buttons(w, {release_button::export_files, release_button::install, release_button::drop, release_button::help,
                  release_button::runtime_files, release_button::send},
                 false);
    ui::set_colours(w.listy, Qt::white, Qt::black);
}

void open_export_form(ReleaseWindow& w)
{
    build_export_form(w);
    w.show_send_list();
    // Disabling the form disables its child widgets too, so this comes last, once the export form
    // is built and the list is filled.
    w.form->setEnabled(false);
}

void choose_from_server(ReleaseWindow& w)
{
    Tool& t = tool();
    const QStringList names = published_programs(t);
    // No name is empty, so none of them reads as a separator line.
    const int chosen = names.isEmpty() ? -1 : ui::prompt().popup(names);
    // Covers both the -1 of an empty list and a popup left without a choice. The connection is
    // closed on this path only; after a valid choice the command goes on to fetch_program_guid.
    if (chosen < 0 || chosen >= names.size()) {
        close_connection(t);
        // An empty list alone does not mean a failed connection: the message appears only when FTP
        // errors were counted as well.
        if (names.isEmpty() && t.ftp_error_count != 0)
            ui::show_message(QStringLiteral("Brak połączenia...."));
        return;
    }
    const QString name = names[chosen];
    set_program_name(t, name);
    t.chosen_server_name = name;
    w.listt->setText(name);
    w.take_program_name();
    show_buttons(w, {release_button::install}, false);
    // The export button is brought up in release mode only; in other modes its visibility is left
    // alone.
    if (t.ui_mode == ui_mode::release)
        show_buttons(w, {release_button::export_files}, true);
    fetch_program_guid(t, name);
}

void run_ide()
{
    const Tool& t = tool();
    run_outside_tool(ide_variable, t.source_path, t.program_folder, false);
    services().program_end.get().end();
}

void connection_test(ReleaseWindow& w)
{
    QPushButton* b = w.button(release_button::connection_test);
    if (test_connection(tool()))
        ui::set_back_colour(b, QColor(100, 255, 100));
    else
        ui::set_colours(b, Qt::white, QColor(10, 10, 10));
}

void run_installer()
{
    const Tool& t = tool();
    const QString script = QString::fromLatin1(installer_script_name);
    // The installer compiler is not run on a script of an earlier release.
    if (!write_installer_script(t, script)) {
        io::say_not_saved(script);
        return;
    }
    run_outside_tool(installer_variable, script, t.program_folder, false);
    services().program_end.get().end();
}

void add_terminal()
{
    QString name;
    question_box(QStringLiteral("Dodaj terminal"), name);
    ui::show_message(name);
}

}  // namespace aktualizator
