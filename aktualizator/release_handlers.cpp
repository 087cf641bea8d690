/*
 * Turns touches, keys, drops and timer ticks on the release window into work on the shared Tool,
 * then redraws the window from it. pytanie_Click routes the buttons to their commands, while the
 * list, the name box and the entry panel have handlers of their own. A handler that changes the
 * send list or the server data changes the Tool first and then calls show_send_list or
 * show_server_entry, because the list holds text copies and not the data itself.
 */
#include "aktualizator/release_window.h"

#include "aktualizator/main_program.h"
#include "aktualizator/notice_windows.h"
#include "aktualizator/packages.h"
#include "aktualizator/release_commands.h"
#include "aktualizator/release_files.h"
#include "aktualizator/send_list.h"
#include "aktualizator/server_profiles.h"
#include "aktualizator/tool.h"
#include "aktualizator/tool_services.h"
#include "common/io/clock.h"
#include "common/ui/messages.h"
#include "common/ui/prompt.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QTimer>

namespace aktualizator {

void ReleaseWindow::pytanie_Click(int index)
{
    Tool& t = tool();
    switch (index) {
    case release_button::header:
        // Enabling the name box also makes it visible, through NameBox::changeEvent, so a touch on
        // the header lets a name be typed again.
        listt->setEnabled(true);
        show_button(release_button::export_files, false);
        return;
    case release_button::send:
        // The flag is as fresh as the last show_send_list, which works it out anew from the files
        // on disk.
        if (t.file_missing_flag == 0) {
            if (send_update(t) == SendOutcome::not_compiled)
                services().program_end.get().end();
        } else {
            ui::show_message(QStringLiteral("Brak plików"));
        }
        return;
    case release_button::runtime_files:
        add_runtime_files(t);
        show_send_list();
        return;
    case release_button::exit:
        services().program_end.get().end();
        return;
    case release_button::help:
        toggle_help(*this);
        return;
    case release_button::install:
        install_into_source(*this);
        return;
    case release_button::export_files:
        open_export_form(*this);
        return;
    case release_button::from_server:
        choose_from_server(*this);
        return;
    case release_button::upload_tool:
        // After a successful upload the window becomes a plain message: the buttons go, and
        // disabling the name box hides it. After a failed one the layout stays as it was.
        if (upload_tool(t)) {
            const ReleaseWindow& w = *this;
            w.listy->clear();
            ui::set_font(w.listy, QString(), 18);
            set_list({QString::fromUtf8("Aktualizacja aktualizator.dll została"),
                      QString::fromUtf8(" wysłana na serwer.")});
            for (int b : {release_button::upload_tool, release_button::from_server, release_button::runtime_files,
                          release_button::export_files, release_button::send})
                show_button(b, false);
            w.header->show();
            w.listt->setEnabled(false);
        }
        return;
    case release_button::run_ide:
        run_ide();
        return;
    case release_button::connection_test:
        connection_test(*this);
        return;
    case release_button::save_settings:
        tool_notices().status(QString::fromUtf8("Zapis ustawień"));
        // Keeps the status on screen for about 1.1 seconds before the save begins.
        io::wait_ms(1099);
        save_current_server(t);
        tool_notices().close_status();
        return;
    case release_button::restore_settings:
        tool_notices().status(QString::fromUtf8("Przywrócenie ustawień"));
        io::wait_ms(1099);
        restore_previous_server(t);
        tool_notices().close_status();
        show_server_entry();
        return;
    case release_button::run_installer:
        run_installer();
        return;
    case release_button::add_terminal:
        add_terminal();
        return;
    default:
        return;
    }
}

// Runs after the box has taken the key, so text() already holds the new character. The install
// button comes with the second one: "a" has size 1 and shows nothing, "ab" has size 2.
// install_offered keeps later keys from showing it again.
void ReleaseWindow::listt_KeyPress(int key)
{
    if (key == key_enter) {
        take_program_name();
        return;
    }
    Tool& t = tool();
    const ReleaseWindow& w = *this;
    stop_blinking();
    if (key >= '0' && key <= '9')
        ui::show_message(QString::fromUtf8("Nazwa nie moze mieć cyfr"));
    if (t.ui_mode == ui_mode::release && w.listt->text().size() > 1 && w.listt->isEnabled() && !install_offered) {
        install_offered = true;
        show_button(release_button::install, true);
    }
}

void ReleaseWindow::take_program_name()
{
    const ReleaseWindow& w = *this;
    stop_blinking();
    const QString name = strip_blanks(w.listt->text());
    set_program_name(tool(), name);
    // Disabling hides the box, and the letter keys' event filter then hides the on-screen keys if
    // no other box can be typed into.
    w.listt->setEnabled(false);
    ui::set_caption(w.header, QString::fromUtf8("Pierwsze uruchomienie\r\n< ") + name + QStringLiteral(" >"));
}

void ReleaseWindow::listt_MouseUp()
{
    stop_blinking();
}

// While the entry panel is up the tick is skipped and the name box keeps its colour.
void ReleaseWindow::tmr_Timer()
{
    if (wp && wp->isVisible())
        return;
    blink_alternate = !blink_alternate;
    style_name_box(blink_alternate);
}

// server_entry tells which value was typed, so it is read before show_entry_panel resets it to
// none. The value goes into the transfer state in memory; writing it to the profiles is left to
// the save button.
void ReleaseWindow::wprb_KeyPress(int key)
{
    if (key != key_enter)
        return;
    const ReleaseWindow& w = *this;
    transfer::TransferState& s = tool().transfer;
    const QString value = w.wprb->text();
    switch (w.server_entry) {
    case ServerEntry::host:
        s.ftp_host = value;
        break;
    case ServerEntry::user:
        s.ftp_user = value;
        break;
    case ServerEntry::password:
        s.ftp_password = value;
        break;
    case ServerEntry::none:
        break;
    }
    show_server_entry();
    show_entry_panel(ServerEntry::none);
    w.wprb->clear();
}

// The same list serves three purposes, tested in this order: first-run options, server values,
// send list. set_list drops offering_options, so the first test fails once other lines have
// replaced the options.
void ReleaseWindow::listy_Click(int row, bool ctrl_held)
{
    Tool& t = tool();
    if (offering_options && row == first_run_option::settings) {
        // The prompt waits for touches of its own: it opens once this touch is over.
        QTimer::singleShot(0, form, [this] { ask_settings(); });
        return;
    }
    if (t.update_channel == channel::serwer) {
        if (row >= 1 && row <= 3)
            show_entry_panel(ServerEntry(row));
        return;
    }
    // show_send_list writes one line per entry in list order, so the row is the entry's index.
    if (!ctrl_held || row < 0 || row >= t.send_file_list.size())
        return;
    t.send_file_list[row].clear();
    compact_send_list(t.send_file_list);
    show_send_list();
}

void ReleaseWindow::ask_settings()
{
    // The window's own keys give way to the prompt's while it asks.
    asking = true;
    place_letter_keys();
    const bool answered = ask_start_command(tool());
    // Must be false before show_first_run, or the letter keys would stay hidden when the name box
    // is enabled there.
    asking = false;
    if (answered)
        show_first_run();
    place_letter_keys();
}

void ReleaseWindow::change_list_font()
{
    Tool& t = tool();
    // The middle choice is blank and leaves the step as it is. The step stays within 1 to 3 and
    // show_send_list multiplies the window's width by it.
    const int choice = ui::prompt().popup({QStringLiteral("Więcej"), QString(), QStringLiteral("Mniej")});
    if (choice == 0)
        t.list_font_step = qMin(3, t.list_font_step + 1);
    else if (choice == 2)
        t.list_font_step = qMax(1, t.list_font_step - 1);
    show_send_list();
}

void ReleaseWindow::pyt_Drop(const QStringList& files)
{
    if (files.size() > 1) {
        ui::show_message(QStringLiteral("Tylko pojedynczy plik..."));
        return;
    }
    if (files.isEmpty())
        return;
    const QString path = files.first().left(255);
    add_to_send_list(tool().send_file_list, path);
    show_send_list();
    if (icon) {
        icon->setPixmap(QFileIconProvider().icon(QFileInfo(path)).pixmap(32, 32));
        icon->show();
    }
}

void ReleaseWindow::pyt_Close()
{
    if (form)
        form->setAcceptDrops(false);
}

}  // namespace aktualizator
