#include "aktualizator/release_window.h"

#include "aktualizator/notice_windows.h"
#include "aktualizator/packages.h"
#include "aktualizator/release_commands.h"
#include "aktualizator/release_files.h"
#include "aktualizator/send_list.h"
#include "aktualizator/server_profiles.h"
#include "aktualizator/tool.h"
#include "aktualizator/tool_services.h"
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/ui/messages.h"
#include "common/ui/prompt.h"
#include "common/ui/window_tables.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpressionValidator>

namespace aktualizator {

namespace {

// The buttons of the bottom row, which follow the window's height.
const int bottom_row[] = {10, 9, 12, 1, 2, 3, 5, 6, 14, 7, 11};
constexpr int base_width = 400;
// The row's place in the control table: the window's first height less 60.
constexpr int first_bottom = 200 - 60;

const ui::Look hidden{.visible = false};

const ui::Control<ReleaseWindow> header_row[] = {
    {.name = "pytanie",
     .index = 0,
     .rect = {0, 0, 400, 800},
     .look = {.size = 12, .bold = true, .back = QColor(128, 128, 128), .fore = Qt::white, .multi_line = true},
     .one = &ReleaseWindow::header},
    {.name = "ikona", .rect = {10, 10, 32, 32}, .look = hidden, .one = &ReleaseWindow::icon},
};

// In the order the window makes them: a later button lies over an earlier one.
const ui::Control<ReleaseWindow> buttons[] = {
    {.name = "pytanie", .index = 10, .rect = {10, first_bottom, 110, 50}, .caption = "Uruchom\r\n.g32",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 9, .rect = {10, first_bottom, 110, 50}, .caption = "Uruchom\r\naktualizacje.",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 12, .rect = {10, first_bottom, 110, 50}, .caption = "Zapisz\r\nustawienia",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 1, .rect = {10, first_bottom, 110, 50}, .caption = "Wyślij", .button = true,
     .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 2, .rect = {140, first_bottom, 110, 50}, .caption = "Pliki\r\ninstalacyjne",
     .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 3, .rect = {270, first_bottom, 110, 50}, .caption = "Wyjście", .button = true,
     .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 4, .rect = {10, 7, 30, 30}, .caption = "?", .button = true,
     .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 5, .rect = {50, first_bottom, 300, 30}, .caption = "> Upuść plik tutaj... <",
     .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 6, .rect = {10, first_bottom, 110, 50}, .caption = "Zainstaluj\r\nw GFA..",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie},
    // Its second line is the widest caption of the row: a size smaller.
    {.name = "pytanie", .index = 14, .rect = {10, first_bottom, 110, 50}, .caption = "Uruchom INNO\r\nSETUP COMPILER",
     .look = {.size = 9, .visible = false}, .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 7, .rect = {135, first_bottom, 120, 50}, .caption = "Eksport plików\r\ndo instalacji",
     .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 11, .rect = {135, first_bottom, 120, 50}, .caption = "Test\r\npołączenia",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 8, .rect = {305, 20, 50, 22}, .caption = "Serwer", .look = hidden, .button = true,
     .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 13, .rect = {190, 20, 200, 22}, .caption = "Przywróć ustawienia serwera",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie},
    {.name = "pytanie", .index = 15, .rect = {360, 20, 24, 22}, .caption = "[+]", .button = true,
     .many_buttons = &ReleaseWindow::pytanie},
};

const ui::Look panel_text{.size = 10, .back = QColor(230, 230, 230), .fore = Qt::black, .visible = false};

const ui::Control<ReleaseWindow> entry_panel[] = {
    {.name = "wp", .rect = {90, 45, 220, 75}, .look = {.back = QColor(230, 230, 230), .visible = false,
                                                         .frame = ui::frame::panel},
     .one = &ReleaseWindow::wp},
    {.name = "wpra", .rect = {95, 47, 210, 23}, .caption = "sdfsdfsdfsdf", .look = panel_text,
     .one = &ReleaseWindow::wpra},
    {.name = "wprc", .rect = {95, 97, 140, 23}, .caption = "...naciśnij ENTER", .look = panel_text,
     .one = &ReleaseWindow::wprc},
};

ReleaseWindow g_window;
bool g_blink_alternate = false;
bool g_install_offered = false;

QString nl(const char* text)
{
    return QString::fromUtf8(text);
}

void show_button(int index, bool shown)
{
    if (QPushButton* b = button(index))
        b->setVisible(shown);
}

void set_list(const QStringList& lines)
{
    g_window.listy->clear();
    g_window.listy->addItems(lines);
}

// The window's height and width, the list's size and the bottom row's place
// follow the number of lines the list holds.
void size_to_list(int width)
{
    const ReleaseWindow& w = g_window;
    const int lines = w.listy->count();
    const int height = window_height(lines);
    w.form->resize(width, height);
    w.listy->setGeometry(5, 40, width - 20, list_height(lines));
    for (int index : bottom_row) {
        if (QPushButton* b = button(index))
            b->move(b->x(), height - 60);
    }
}

void style_name_box(bool alternate)
{
    if (g_window.listt)
        ui::set_colours(g_window.listt, alternate ? QColor(255, 255, 120) : QColor(Qt::white), Qt::black);
}

void stop_blinking()
{
    if (g_window.tmr && g_window.tmr->isActive())
        g_window.tmr->stop();
    g_blink_alternate = false;
    style_name_box(false);
}

void end_program()
{
    services().program_end.get().end();
}

// The path after a folder, or "" when the path is not below it.
QString below(const QString& path, const QString& folder)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
}

// An entry's line in the file status view: where it lies is read from its path
// as written (a name relative to the program folder is shown as it is).
QString status_line(int k, const QString& entry, int& missing)
{
    const Tool& t = tool();
    const QFileInfo info(io::resolve_path(entry));
    const QString written = QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString on_desktop = below(written, io::desktop_folder());
    const QString in_program = below(written, t.program_folder);
    if (info.isDir()) {
        if (QDir(written) == QDir(t.program_folder))
            return QStringLiteral("> Folder  (Program) ");
        if (!on_desktop.isEmpty())
            return QStringLiteral("> (Desktop) ") + on_desktop;
        if (!in_program.isEmpty())
            return QStringLiteral("> (Program) ") + in_program;
        return QStringLiteral("> ") + entry;
    }
    if (k >= 2 && !info.exists()) {
        missing = 1;
        return QStringLiteral("     Brak pliku  -  ") + entry;
    }
    if (!on_desktop.isEmpty())
        return QStringLiteral("(Desktop) ") + on_desktop;
    if (!in_program.isEmpty())
        return QStringLiteral("(Program) ") + in_program;
    return entry;
}

// Drops on the window and its closing.
class WindowEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter: {
            auto* d = static_cast<QDragEnterEvent*>(e);
            if (d->mimeData()->hasUrls())
                d->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            QStringList files;
            for (const QUrl& url : d->mimeData()->urls())
                files << url.toLocalFile();
            d->acceptProposedAction();
            pyt_Drop(files);
            return true;
        }
        case QEvent::Close:
            pyt_Close();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }
};

// Clicks on the list: the row and the Ctrl key of a left click, the right button's press.
class ListEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::RightButton) {
                listy_MouseDown(2);
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && g_window.listy) {
                const int row = g_window.listy->indexAt(m->position().toPoint()).row();
                if (row >= 0)
                    listy_Click(row, m->modifiers().testFlag(Qt::ControlModifier));
            }
        }
        return QObject::eventFilter(watched, e);
    }
};

// The right mouse button on a button of pytanie.
class RightClicks : public QObject {
public:
    RightClicks(QObject* parent, int index) : QObject(parent), index_(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            pytanie_Click(index_, 2);
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    int index_;
};

}  // namespace

void NameBox::keyPressEvent(QKeyEvent* e)
{
    QLineEdit::keyPressEvent(e);
    int key = 0;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        key = key_enter;
    else if (!e->text().isEmpty())
        key = e->text().at(0).unicode();
    if (key_pressed)
        key_pressed(key);
}

void NameBox::mouseReleaseEvent(QMouseEvent* e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (mouse_up)
        mouse_up();
}

int window_height(int lines)
{
    return qMin(24 * lines + 130, 600);
}

int list_height(int lines)
{
    return lines <= 20 ? 24 * lines + 20 : 480;
}

const ReleaseWindow& build_release_window(int argument)
{
    Tool& t = tool();
    ReleaseWindow w;
    w.form = ui::make_form(QStringLiteral("pyt"), QStringLiteral("pyt"), QRect(0, 0, base_width, 200));
    w.form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The window's letters are 14 pixels high, as its buttons and lines were laid out for.
    ui::set_font(w.form, QString(), 14 * 72.0 / 96.0);
    ui::make_controls(w.form, header_row, w);
    w.listy = ui::make_control<QListWidget>(w.form, QStringLiteral("listy"), -1, QRect(5, 40, 380, 0));
    ui::set_colours(w.listy, QColor(200, 255, 200), QColor(128, 128, 128));
    ui::make_controls(w.form, buttons, w);
    w.listt = ui::make_control<NameBox>(w.form, QStringLiteral("listt"), -1, QRect(100, 20, 200, 20));
    ui::set_font(w.listt, QString(), 12);
    ui::set_colours(w.listt, Qt::white, Qt::black);
    w.listt->setEnabled(false);
    ui::make_controls(w.form, entry_panel, w);
    w.wprb = ui::make_control<QLineEdit>(w.form, QStringLiteral("wprb"), -1, QRect(95, 71, 200, 28));
    // The profiles file keeps a value between "~" and "#", one a line: a value
    // holding either mark or a line end would not come back as typed.
    w.wprb->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^~#\\r\\n]*")), w.wprb));
    w.wprb->setEnabled(false);
    w.wprb->hide();
    w.tmr = new QTimer(w.form);
    w.tmr->setInterval(600);
    ui::keep_window(g_window, w);
    g_blink_alternate = false;
    g_install_offered = false;

    for (QPushButton* b : w.pytanie) {
        const int index = ui::index_of(b);
        QObject::connect(b, &QPushButton::clicked, b, [index] { pytanie_Click(index, 1); });
    }
    QObject::connect(w.header, &ui::ClickLabel::clicked, w.header, [] { pytanie_Click(0, 1); });
    if (QPushButton* send = ui::element(w.pytanie, 1))
        send->installEventFilter(new RightClicks(send, 1));
    w.listt->key_pressed = listt_KeyPress;
    w.listt->mouse_up = listt_MouseUp;
    QObject::connect(w.wprb, &QLineEdit::returnPressed, w.wprb, [] { wprb_KeyPress(key_enter); });
    QObject::connect(w.tmr, &QTimer::timeout, w.tmr, tmr_Timer);
    w.listy->viewport()->installEventFilter(new ListEvents(w.listy));
    w.form->installEventFilter(new WindowEvents(w.form));
    w.form->setAcceptDrops(true);

    ui::set_caption(w.header, nl("Eksport plików do aktualizacji\r\n< ") + t.export_name + QStringLiteral(" >"));
    if (argument == 0) {
        for (QPushButton* b : w.pytanie) {
            const int index = ui::index_of(b);
            b->setVisible(index == 1 || index == 3 || index == 4 || index == 5 || index == 15);
        }
        set_send_target(0);
    } else {
        w.tmr->start();
        for (int index : {1, 2, 4, 5, 7, 9})
            show_button(index, false);
        show_button(8, true);
        ui::set_caption(w.header, nl("Pierwsze uruchomienie\r\nFolder:"));
        set_list({nl("   Dostępne opcje:"), nl("1. Ustawienia - uruchom trzymając klawisz ctrl"),
                  nl("2. Nowa nazwa - Wpisz nazwę i naciśnij ENTER"), nl("3. Serwer - pobranie nazwy z serwera.")});
        size_to_list(base_width);
        w.listt->setEnabled(true);
        if (t.update_channel == channel::instal) {
            ui::set_caption(w.header, nl("Instalacja/Aktualizacja aktualizatora.\r\n"));
            show_button(9, true);
            show_button(8, false);
            w.listt->setEnabled(false);
            set_list({nl("Przed instalacją/aktualizacją "), nl("zapisz i skompiluj aktualizator."),
                      nl("Plik Aktualizator.exe zostanie zamieniony"), nl("na Aktualizator.dll i wysłany na serwer.")});
        } else if (t.update_channel == channel::serwer) {
            ui::set_caption(w.header, nl("Instalacja/Aktualizacja aktualizatora.\r\n"));
            for (int index : {9, 7, 13, 11, 12})
                show_button(index, true);
            show_button(8, false);
            show_server_entry();
        }
    }
    w.form->show();
    return g_window;
}

const ReleaseWindow& release_window()
{
    return g_window;
}

QPushButton* button(int index)
{
    return ui::element(g_window.pytanie, index);
}

void set_send_target(int k)
{
    Tool& t = tool();
    if (t.update_channel == channel::instal || t.update_channel == channel::serwer)
        return;
    t.update_channel = send_target_channel(k);
    if (QPushButton* b = button(1))
        b->setText(send_button_caption(t.update_channel, t.terminal_names));
}

void show_send_list()
{
    Tool& t = tool();
    const ReleaseWindow& w = g_window;
    if (!w.form)
        return;
    compact_send_list(t.send_file_list);
    t.file_missing_flag = 0;
    QStringList lines;
    for (int k = 1; k <= t.send_file_list.size(); ++k)
        lines << status_line(k, t.send_file_list[k - 1], t.file_missing_flag);
    set_list(lines);
    if (t.ui_mode == ui_mode::exporter) {
        const QFileInfo compiled(io::resolve_path(t.export_file));
        if (!compiled.exists())
            ui::show_message(QStringLiteral("Skompiluj plik.."));
        else if (compiled.lastModified().msecsTo(io::now()) > qint64(0.0003 * 24 * 3600 * 1000))
            ui::show_message(QStringLiteral("skompiluj ponownie plik"));
    }
    size_to_list(t.list_font_step * base_width);
    if (t.ui_mode == ui_mode::release && !ui::caption(w.header).isEmpty())
        show_button(6, true);
}

void show_server_entry()
{
    const transfer::TransferState& s = tool().transfer;
    set_list({nl(" Wprowadź:"), nl("1. Nazwa serwera: ") + s.ftp_host, nl("2. login: ") + s.ftp_user,
              nl("3. Hasło: *********")});
}

void show_entry_panel(const QString& caption)
{
    const ReleaseWindow& w = g_window;
    const bool shown = !caption.isEmpty();
    ui::set_caption(w.wpra, caption);
    w.wp->setVisible(shown);
    w.wpra->setVisible(shown);
    w.wprc->setVisible(shown);
    w.wprb->setVisible(shown);
    w.wprb->setEnabled(shown);
    if (shown) {
        w.wp->raise();
        w.wpra->raise();
        w.wprb->raise();
        w.wprc->raise();
        w.wprb->setFocus();
    }
}

void pytanie_Click(int index, int mouse_button)
{
    Tool& t = tool();
    switch (index) {
    case 0:
        g_window.listt->setEnabled(true);
        show_button(7, false);
        return;
    case 1:
        if (mouse_button != 1) {
            choose_send_target();
            return;
        }
        if (t.file_missing_flag == 0) {
            if (send_update(t) == SendOutcome::not_compiled)
                end_program();
        } else {
            ui::show_message(QStringLiteral("Brak plików"));
        }
        return;
    case 2:
        add_runtime_files(t);
        show_send_list();
        return;
    case 3:
        end_program();
        return;
    case 4:
        toggle_help();
        return;
    case 6:
        install_into_source();
        return;
    case 7:
        open_export_form();
        return;
    case 8:
        choose_from_server();
        return;
    case 9:
        if (upload_tool(t)) {
            const ReleaseWindow& w = g_window;
            w.listy->clear();
            ui::set_font(w.listy, QString(), 18);
            set_list({nl("Aktualizacja aktualizator.dll została"), nl(" wysłana na serwer.")});
            for (int b : {9, 8, 2, 7, 1})
                show_button(b, false);
            w.header->show();
            w.listt->setEnabled(false);
        }
        return;
    case 10:
        run_ide();
        return;
    case 11:
        connection_test();
        return;
    case 12:
        show_status_message(nl("Zapis ustawień"));
        io::wait_ms(1099);
        server_settings_file(t, QStringLiteral("wr"));
        show_status_message(QStringLiteral("end"));
        return;
    case 13:
        show_status_message(nl("Przywrócenie ustawień"));
        io::wait_ms(1099);
        server_settings_file(t, QStringLiteral("re"));
        show_status_message(QStringLiteral("end"));
        show_server_entry();
        return;
    case 14:
        run_installer();
        return;
    case 15:
        add_terminal();
        return;
    default:
        return;
    }
}

void listt_KeyPress(int key)
{
    Tool& t = tool();
    const ReleaseWindow& w = g_window;
    stop_blinking();
    if (key == key_enter) {
        const QString name = strip_blanks(w.listt->text());
        set_program_name(t, name);
        w.listt->setEnabled(false);
        ui::set_caption(w.header, nl("Pierwsze uruchomienie\r\n< ") + name + QStringLiteral(" >"));
    } else if (key >= '0' && key <= '9') {
        ui::show_message(nl("Nazwa nie moze mieć cyfr"));
    }
    if (t.ui_mode == ui_mode::release && w.listt->text().size() > 1 && w.listt->isEnabled() && !g_install_offered) {
        g_install_offered = true;
        show_button(6, true);
    }
}

void listt_MouseUp()
{
    stop_blinking();
}

void tmr_Timer()
{
    if (g_window.wp && g_window.wp->isVisible())
        return;
    g_blink_alternate = !g_blink_alternate;
    style_name_box(g_blink_alternate);
}

void wprb_KeyPress(int key)
{
    if (key != key_enter)
        return;
    const ReleaseWindow& w = g_window;
    transfer::TransferState& s = tool().transfer;
    const QString caption = ui::caption(w.wpra);
    const QString value = w.wprb->text();
    if (caption == QLatin1String("Nazwa serwera"))
        s.ftp_host = value;
    else if (caption == QLatin1String("Login"))
        s.ftp_user = value;
    else if (caption == nl("Hasło"))
        s.ftp_password = value;
    show_server_entry();
    show_entry_panel(QString());
    w.wprb->clear();
}

void listy_Click(int row, bool ctrl_held)
{
    Tool& t = tool();
    if (t.update_channel == channel::serwer) {
        const char* const captions[] = {"", "Nazwa serwera", "Login", "Hasło"};
        if (row >= 1 && row <= 3)
            show_entry_panel(nl(captions[row]));
        return;
    }
    if (!ctrl_held || row < 0 || row >= t.send_file_list.size())
        return;
    t.send_file_list[row].clear();
    compact_send_list(t.send_file_list);
    show_send_list();
}

void listy_MouseDown(int mouse_button)
{
    if (mouse_button != 2)
        return;
    Tool& t = tool();
    const int choice = ui::prompt().popup(nl("Więcej|-|Mniej"));
    if (choice == 0)
        t.list_font_step = qMin(3, t.list_font_step + 1);
    else if (choice == 2)
        t.list_font_step = qMax(1, t.list_font_step - 1);
    show_send_list();
}

void pyt_Drop(const QStringList& files)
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
    if (ui::ClickLabel* icon = g_window.icon) {
        icon->setPixmap(QFileIconProvider().icon(QFileInfo(path)).pixmap(32, 32));
        icon->show();
    }
}

void pyt_Close()
{
    if (g_window.form)
        g_window.form->setAcceptDrops(false);
}

}  // namespace aktualizator
