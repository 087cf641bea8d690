/*
 * Builds the release window from control tables and switches it between its layouts: sending an
 * export, the first run, and the two layouts for the tool's own installation and server settings.
 * build makes the widgets, connects their events to the handlers and picks the first layout by its
 * argument. Afterwards the Tool holds the data: show_send_list and show_server_entry turn it into
 * list lines. For a send list or a first run, size_to_list then fits the window, the list, the
 * page keys and the bottom row to the number of lines. Small event filters pass on the drops and
 * mouse clicks that the widgets give no signal for.
 */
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
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace aktualizator {

namespace {

// The buttons of the bottom row, which follow the window's height.
const int bottom_row[] = {10, 9, 12, 1, 2, 3, 5, 6, 14, 7, 11};
// The narrowest width of the window; show_send_list uses two or three times this for the larger
// list steps.
constexpr int base_width = 400;
// The row's place in the control table: the window's first height less 60.
constexpr int first_bottom = 200 - 60;
// The top row under the header's first line: the name box and the keys beside it,
// each a finger's height; the list below them.
constexpr int top_row = 22;
constexpr int key_height = 40;
constexpr int list_top = top_row + key_height + 4;
// The name box stands right of the header's "Folder:", the keys "Serwer" and
// "[+]" right of the box.
constexpr int server_key_left = 262;
// With these places "Serwer" is 340 - 4 - 262 = 74 wide and "[+]" is 400 - 10 - 340 = 50 wide.
constexpr int add_key_left = 340;

const ui::Look hidden{.visible = false};

// Rows a finger's height, however small their letters.
class FingerRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Raises low rows to list_row_height. window_height, list_height and the page keys all reckon
    // with that height, so a row of another height would upset their sums.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(qMax(size.height(), list_row_height));
        return size;
    }
};

// The header's lines start right of the help key "?" (10 to 40): its second line
// ("Folder:", the name taken) then stands left of the name box at 100 as the box's
// label, not under it.
constexpr int header_indent = 45;

// The header is a label that covers the window as a background, 800 high where window_height stops
// at 626. It has to be made before the other controls, or it would lie over them. It is reached
// through the header member and not through the pytanie buttons, though its clicks also go to
// pytanie_Click, with index 0.
const ui::Control<ReleaseWindow> header_row[] = {
    {.name = "pytanie",
     .index = 0,
     .rect = {0, 0, 400, 800},
     .look = {.size = 12, .bold = true, .back = QColor(128, 128, 128), .fore = Qt::white, .align = Qt::AlignLeft,
              .multi_line = true},
     .one = &ReleaseWindow::header, .click = &ReleaseWindow::pytanie_Click},
    {.name = "ikona", .rect = {10, 10, 32, 32}, .look = hidden, .one = &ReleaseWindow::icon},
};

// In the order the window makes them: a later button lies over an earlier one.
const ui::Control<ReleaseWindow> buttons[] = {
    {.name = "pytanie", .index = 10, .rect = {10, first_bottom, 110, 50}, .caption = "Uruchom\r\n.g32",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 9, .rect = {10, first_bottom, 110, 50}, .caption = "Uruchom\r\naktualizacje.",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 12, .rect = {10, first_bottom, 110, 50}, .caption = "Zapisz\r\nustawienia",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 1, .rect = {10, first_bottom, 110, 50}, .caption = "Wyślij", .button = true,
     .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 2, .rect = {140, first_bottom, 110, 50}, .caption = "Pliki\r\ninstalacyjne",
     .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 3, .rect = {270, first_bottom, 110, 50}, .caption = "Wyjście", .button = true,
     .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 4, .rect = {3, 2, key_height, key_height}, .caption = "?", .button = true,
     .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    // Between "Wyślij" and "Wyjście", the keys it shows with, over neither.
    {.name = "pytanie", .index = 5, .rect = {125, first_bottom, 140, 50}, .caption = "> Upuść plik tutaj... <",
     .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 6, .rect = {10, first_bottom, 110, 50}, .caption = "Zainstaluj\r\nw GFA..",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    // Its second line is the widest caption of the row: a size smaller.
    {.name = "pytanie", .index = 14, .rect = {10, first_bottom, 110, 50}, .caption = "Uruchom INNO\r\nSETUP COMPILER",
     .look = {.size = 9, .visible = false}, .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 7, .rect = {135, first_bottom, 120, 50}, .caption = "Eksport plików\r\ndo instalacji",
     .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 11, .rect = {135, first_bottom, 120, 50}, .caption = "Test\r\npołączenia",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 8, .rect = {server_key_left, top_row, add_key_left - 4 - server_key_left, key_height},
     .caption = "Serwer", .look = hidden, .button = true,
     .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    // Left of "[+]", over the name box's place: the box is disabled, and hidden,
    // where this key is shown.
    {.name = "pytanie", .index = 13, .rect = {110, top_row, add_key_left - 4 - 110, key_height},
     .caption = "Przywróć ustawienia serwera",
     .look = hidden, .button = true, .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
    {.name = "pytanie", .index = 15, .rect = {add_key_left, top_row, base_width - 10 - add_key_left, key_height},
     .caption = "[+]", .button = true,
     .many_buttons = &ReleaseWindow::pytanie,
     .click = &ReleaseWindow::pytanie_Click},
};

const ui::Look panel_text{.size = 10, .back = QColor(230, 230, 230), .fore = Qt::black, .visible = false};

// The controls start hidden, and show_entry_panel shows and hides them one by one together with
// the field wprb. It also writes the real caption of wpra before showing it. From top to bottom
// the panel begins at 71, the field takes 97 to 125 and the hint 126 to 146, inside the panel's
// end at 149.
const ui::Control<ReleaseWindow> entry_panel[] = {
    {.name = "wp", .rect = {90, list_top + 5, 220, 78}, .look = {.back = QColor(230, 230, 230), .visible = false,
                                                         .frame = ui::frame::panel},
     .one = &ReleaseWindow::wp},
    {.name = "wpra", .rect = {95, list_top + 7, 210, 23}, .caption = "sdfsdfsdfsdf", .look = panel_text,
     .one = &ReleaseWindow::wpra},
    // Under the entry field (28 high, 26 below the panel's top), not over its foot.
    {.name = "wprc", .rect = {95, list_top + 60, 140, 20}, .caption = "...naciśnij ENTER", .look = panel_text,
     .one = &ReleaseWindow::wprc},
};

// The window the tool shows, for as long as the program runs.
ReleaseWindow& held_window()
{
    // Made at the first call and kept at one address. The event filters and lambdas hold on to
    // this object, and a rebuild assigns new contents to it without moving it.
    static ReleaseWindow window;
    return window;
}

// The path after a folder, or "" when the path is not below it.
QString below(const QString& path, const QString& folder)
{
    // The slash at the end keeps similar names apart: for the folder "D:/gra", "D:/gra/a.txt"
    // gives "a.txt" and "D:/gra2/a.txt" gives "". The folder itself also gives "".
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
}

// An entry's line in the file status view: where it lies is read from its path
// as written (a name relative to the program folder is shown as it is).
QString status_line(int k, const QString& entry, int& missing)
{
    const Tool& t = tool();
    // Two forms of the path are in use: the resolved one to ask the disk, the written one with
    // forward slashes to tell where the entry lies.
    const QFileInfo info(io::resolve_path(entry));
    const QString written = QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString on_desktop = below(written, io::desktop_folder());
    const QString in_program = below(written, t.program_folder);
    if (info.isDir()) {
        if (QDir(written) == QDir(t.program_folder))
            return QStringLiteral("> Folder  (Program) ");
        // The desktop is tested before the program folder, so with a program folder on the desktop
        // its files are shown as "(Desktop)".
        if (!on_desktop.isEmpty())
            return QStringLiteral("> (Desktop) ") + on_desktop;
        if (!in_program.isEmpty())
            return QStringLiteral("> (Program) ") + in_program;
        return QStringLiteral("> ") + entry;
    }
    // The first entry is not reported here when its file is gone; in exporter mode show_send_list
    // checks the export file itself. The flag is set and never cleared here, so one missing file
    // among many is enough to hold back the send.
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
    WindowEvents(QObject* parent, ReleaseWindow& window) : QObject(parent), window_(window) {}

protected:
    // Drag and drop events end here, as true tells Qt that they are dealt with. The close event
    // goes on after pyt_Close, so the form still closes in its usual way.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter: {
            auto* d = static_cast<QDragEnterEvent*>(e);
            // Only a drag that carries URLs is accepted; without that the form would get no drop.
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
            window_.pyt_Drop(files);
            return true;
        }
        case QEvent::Close:
            window_.pyt_Close();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    ReleaseWindow& window_;
};

// Clicks on the list: the row and the Ctrl key of a left click, the right button's press.
class ListEvents : public QObject {
public:
    ListEvents(QObject* parent, ReleaseWindow& window) : QObject(parent), window_(window) {}

protected:
    // A right press opens the font choice and goes no further. A left click acts on the release
    // and is passed on, so the list still handles it as well.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::RightButton) {
                window_.change_list_font();
                return true;
            }
        } else if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && window_.listy) {
                // The filter sits on the viewport, so the position is already in the coordinates
                // that indexAt expects. Below the last row the index is invalid, its row is -1 and
                // the click is ignored.
                const int row = window_.listy->indexAt(m->position().toPoint()).row();
                if (row >= 0)
                    window_.listy_Click(row, m->modifiers().testFlag(Qt::ControlModifier));
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    ReleaseWindow& window_;
};

// The right mouse button on "Wyślij": the send target is chosen.
class SendTargetClicks : public QObject {
public:
    SendTargetClicks(QObject* parent, ReleaseWindow& window) : QObject(parent), window_(window) {}

protected:
    // Stops the right press from reaching the button once the target has been chosen; other events
    // go through, so a left click still sends.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
            choose_send_target(window_);
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    ReleaseWindow& window_;
};

}  // namespace

// The line edit handles the key first, so the callback sees the text with the change made. Both
// Enter keys are reported as key_enter, a key with text as its first character ("a" as 97), and
// one without text, such as an arrow, as 0. The callback gets the 0 too, which is enough to stop
// the blinking.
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

// Ties visibility to the enabled state: the rest of the window shows or hides the name box by
// calling setEnabled alone. Without this a disabled box would cover the header's second line.
void NameBox::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        setVisible(isEnabled());
}

// Up to the limit, the bottom row at height - 60 starts 10 pixels below the list of list_height:
// the rows plus 96 against the rows plus 86. The limit is 560 + 66 = 626, which puts the row at
// 566, below a full list that ends at 66 + 480 = 546.
int window_height(int lines)
{
    return qMin(list_row_height * lines + 90 + list_top, 560 + list_top);
}

// The extra 20 pixels are room round the rows; place_page_keys takes the same 20 off again when it
// asks whether they fit.
int list_height(int lines)
{
    return lines <= 12 ? list_row_height * lines + 20 : 480;
}

QPushButton* ReleaseWindow::button(int index) const
{
    return ui::element(pytanie, index);
}

// An index without a button is passed over, so callers need not check that it exists.
void ReleaseWindow::show_button(int index, bool shown) const
{
    if (QPushButton* b = button(index))
        b->setVisible(shown);
}

// Other lines take away the meaning of the first-run options, so the flag falls here.
// show_first_run has to set it after this call, not before.
void ReleaseWindow::set_list(const QStringList& lines)
{
    offering_options = false;
    listy->clear();
    listy->addItems(lines);
}

// The window's height and width, the list's size and the bottom row's place
// follow the number of lines the list holds.
void ReleaseWindow::size_to_list(int width) const
{
    const int lines = listy->count();
    const int height = window_height(lines);
    // The form is resized first because place_page_keys takes its width from the form. The buttons
    // of the bottom row keep their x and move in height alone.
    form->resize(width, height);
    listy->setGeometry(5, list_top, width - 20, list_height(lines));
    place_page_keys();
    for (int index : bottom_row) {
        if (QPushButton* b = button(index))
            b->move(b->x(), height - 60);
    }
}

void ReleaseWindow::place_page_keys() const
{
    if (!page_up || !page_down)
        return;
    // Taken from the form and not from the list, which may already be narrowed: a repeated call
    // then gives the same result and does not shrink the list further.
    const int width = form->width() - 20;
    // With up to 12 lines the list is exactly 20 higher than its rows, so no page keys appear.
    // Above that its height stays at 480, and they appear once the rows need more than 460.
    const bool paged = listy->count() * list_row_height > listy->height() - 20;
    // In a window 400 wide the list shrinks from 380 to 335 and covers 5 to 339. The keys then
    // start at 345 and end where the full list would have ended.
    listy->resize(paged ? width - key_height - 5 : width, listy->height());
    const int left = listy->geometry().right() + 1 + 5;
    page_up->setGeometry(left, listy->y(), key_height, key_height);
    page_down->setGeometry(left, listy->geometry().bottom() + 1 - key_height, key_height, key_height);
    page_up->setVisible(paged);
    page_down->setVisible(paged);
}

void ReleaseWindow::style_name_box(bool alternate) const
{
    if (listt)
        ui::set_colours(listt, alternate ? QColor(255, 255, 120) : QColor(Qt::white), Qt::black);
}

// Ends the reminder as soon as the user touches or types in the name box, and puts back the white
// ground in case the timer stopped on yellow.
void ReleaseWindow::stop_blinking()
{
    if (tmr && tmr->isActive())
        tmr->stop();
    blink_alternate = false;
    style_name_box(false);
}

// Starts from an empty object, so no pointer or flag of an earlier window is left over. Widgets
// are made from back to front: header, list, page keys, buttons, name box, entry panel. An
// argument of 0 gives the send layout, another value the first run.
void ReleaseWindow::build(int argument)
{
    Tool& t = tool();
    *this = ReleaseWindow{};
    form = ui::make_form(QStringLiteral("pyt"), QStringLiteral("pyt"), QRect(0, 0, base_width, 200));
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The window's letters are 14 pixels high, as its buttons and lines were laid out for.
    ui::set_font(form, QString(), 14 * 72.0 / 96.0);
    ui::make_controls(form, header_row, *this);
    header->setContentsMargins(header_indent, 0, 0, 0);
    listy = ui::make_control<QListWidget>(form, QStringLiteral("listy"), -1, QRect(5, list_top, 380, 0));
    ui::set_colours(listy, QColor(200, 255, 200), QColor(128, 128, 128));
    // A finger touches its rows: each is a finger's height, and the list pages by
    // its keys, not by a scroll bar too thin to touch.
    listy->setItemDelegate(new FingerRows(listy));
    listy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the scroll bar count in pixels, which the step of the page keys below relies on;
    // counted in rows, a page would jump far too much.
    listy->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    page_up = ui::make_control<QPushButton>(form, QStringLiteral("listy_strona"), 0, QRect());
    page_down = ui::make_control<QPushButton>(form, QStringLiteral("listy_strona"), 1, QRect());
    for (QPushButton* key : {page_up, page_down}) {
        key->setText(key == page_up ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
        key->hide();
        QListWidget* list = listy;
        const int way = key == page_up ? -1 : 1;
        QObject::connect(key, &QPushButton::clicked, key, [list, way] {
            QScrollBar* bar = list->verticalScrollBar();
            // The division drops a part of a row, so a page moves by whole rows: a view of 3.5
            // rows moves by 3, and the row that was cut off comes back whole. At either end the
            // scroll bar limits the value itself.
            bar->setValue(bar->value() + way * (list->viewport()->height() / list_row_height) * list_row_height);
        });
    }
    ui::make_controls(form, buttons, *this);
    // The width of 0 is provisional: the place depends on the header's font and is set a few lines
    // below.
    listt = ui::make_control<NameBox>(form, QStringLiteral("listt"), -1, QRect(0, top_row, 0, key_height));
    ui::set_font(listt, QString(), 12);
    // Right of the header's "Folder:" as its face draws it, a blank between.
    const QFontMetrics header_face(header->font());
    // Measured in the header's own font, so that the box starts just after the word whichever face
    // is used. Its right edge stays 4 pixels short of "Serwer".
    const int name_left = header_indent + header_face.horizontalAdvance(QStringLiteral("Folder: "));
    listt->setGeometry(name_left, top_row, server_key_left - 4 - name_left, key_height);
    ui::set_colours(listt, Qt::white, Qt::black);
    // Also hides the box, which appears again when a layout enables it.
    listt->setEnabled(false);
    ui::make_controls(form, entry_panel, *this);
    wprb = ui::make_control<QLineEdit>(form, QStringLiteral("wprb"), -1, QRect(95, list_top + 31, 200, 28));
    // The profiles file keeps a value between "~" and "#", one a line: a value
    // holding either mark or a line end would not come back as typed.
    wprb->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^~#\\r\\n]*")), wprb));
    wprb->setEnabled(false);
    wprb->hide();
    tmr = new QTimer(form);
    tmr->setInterval(600);
    ui::forget_with_form(*this);
    // Needs the buttons, list, boxes and timer made above. build_letter_keys comes after it and
    // puts its filters on the form and both boxes, so these must exist by then as well.
    connect_events();
    build_letter_keys();

    ui::set_caption(header,
    QString::fromUtf8("Eksport plików do aktualizacji\r\n< ") + t.export_name + QStringLiteral(" >"));
    if (argument == 0) {
        // Goes through every button, so the visibility set in the tables does not matter in this
        // layout. The first run changes the buttons it names and leaves the others as the tables
        // made them.
        for (QPushButton* b : pytanie) {
            const int index = ui::index_of(b);
            b->setVisible(index == release_button::send || index == release_button::exit
                          || index == release_button::help || index == release_button::drop
                          || index == release_button::add_terminal);
        }
        set_send_target(0);
    } else {
        show_first_run();
    }
    form->show();
}

// Each filter is a child of a widget it serves and goes with it, so a rebuilt window gets new
// ones. The callbacks run only after this, which is why build can set up the boxes without
// starting a handler.
void ReleaseWindow::connect_events()
{
    if (QPushButton* send = button(release_button::send))
        send->installEventFilter(new SendTargetClicks(send, *this));
    listt->key_pressed = [this](int key) { listt_KeyPress(key); };
    listt->mouse_up = [this] { listt_MouseUp(); };
    // Qt sends returnPressed only for text the validator accepts, and the handler is given no
    // other key than Enter from here.
    QObject::connect(wprb, &QLineEdit::returnPressed, wprb, [this] { wprb_KeyPress(key_enter); });
    QObject::connect(tmr, &QTimer::timeout, tmr, [this] { tmr_Timer(); });
    listy->viewport()->installEventFilter(new ListEvents(listy, *this));
    form->installEventFilter(new WindowEvents(form, *this));
    form->setAcceptDrops(true);
}

// The first-run layout, and the "instal" and "serwer" layouts by update_channel.
void ReleaseWindow::show_first_run()
{
    Tool& t = tool();
    // Starts the blinking that draws attention to the name box; stop_blinking ends it.
    tmr->start();
    for (int index : {release_button::send, release_button::runtime_files, release_button::help, release_button::drop,
                      release_button::export_files, release_button::upload_tool})
        show_button(index, false);
    show_button(release_button::from_server, true);
    ui::set_caption(header, QString::fromUtf8("Pierwsze uruchomienie\r\nFolder:"));
    set_list({QString::fromUtf8("   Dostępne opcje:"),
              QString::fromUtf8("1. Ustawienia - uruchom trzymając klawisz ctrl"),
              QString::fromUtf8("2. Nowa nazwa - Wpisz nazwę i naciśnij ENTER"),
              QString::fromUtf8("3. Serwer - pobranie nazwy z serwera.")});
    offering_options = true;
    // Sized for four lines. The lists of both channel layouts below also have four, so they need
    // no new sizing.
    size_to_list(base_width);
    listt->setEnabled(true);
    if (t.update_channel == channel::instal) {
        ui::set_caption(header, QString::fromUtf8("Instalacja/Aktualizacja aktualizatora.\r\n"));
        show_button(release_button::upload_tool, true);
        show_button(release_button::from_server, false);
        listt->setEnabled(false);
        // Through set_list this also ends the offer of options, so a touch on a line no longer
        // asks for the settings.
        set_list({QString::fromUtf8("Przed instalacją/aktualizacją "),
                  QString::fromUtf8("zapisz i skompiluj aktualizator."),
                  QString::fromUtf8("Plik Aktualizator.exe zostanie zamieniony"),
                  QString::fromUtf8("na Aktualizator.dll i wysłany na serwer.")});
    } else if (t.update_channel == channel::serwer) {
        ui::set_caption(header, QString::fromUtf8("Instalacja/Aktualizacja aktualizatora.\r\n"));
        for (int index : {release_button::upload_tool, release_button::export_files, release_button::restore_settings,
                          release_button::connection_test, release_button::save_settings})
            show_button(index, true);
        // "Przywróć ustawienia serwera" reaches from 110 to 336 and takes the place of this key.
        show_button(release_button::from_server, false);
        // The server settings are typed into the entry panel: the name box would
        // only lie over "Przywróć ustawienia serwera".
        listt->setEnabled(false);
        show_server_entry();
    }
}

ReleaseWindow& build_release_window(int argument)
{
    ReleaseWindow& w = held_window();
    w.build(argument);
    return w;
}

// Gives the same object before and after build. Until then its widget pointers are empty, which is
// why show_send_list checks form.
ReleaseWindow& release_window()
{
    return held_window();
}

// In the instal and serwer channels update_channel selects the layout, so it must not be
// overwritten by a send target.
void ReleaseWindow::set_send_target(int k)
{
    Tool& t = tool();
    if (t.update_channel == channel::instal || t.update_channel == channel::serwer)
        return;
    t.update_channel = send_target_channel(k);
    if (QPushButton* b = button(release_button::send))
        b->setText(send_button_caption(t.update_channel, t.terminal_names));
}

void ReleaseWindow::show_send_list()
{
    Tool& t = tool();
    if (!form)
        return;
    // Empty entries have to go before the lines are made, since listy_Click takes a row as an
    // index into this list.
    compact_send_list(t.send_file_list);
    // Cleared on every redraw and set again by status_line, so adding the missing file or removing
    // its entry allows the send again.
    t.file_missing_flag = 0;
    QStringList lines;
    for (int k = 1; k <= t.send_file_list.size(); ++k)
        lines << status_line(k, t.send_file_list[k - 1], t.file_missing_flag);
    set_list(lines);
    // The limit is 0.0003 of a day, 25,920 milliseconds: a file compiled 20 seconds ago passes,
    // one from 30 seconds ago brings the request to compile again. Both cases just show a message,
    // and the list is laid out all the same.
    if (t.ui_mode == ui_mode::exporter) {
        const QFileInfo compiled(io::resolve_path(t.export_file));
        if (!compiled.exists())
            ui::show_message(QStringLiteral("Skompiluj plik.."));
        else if (compiled.lastModified().msecsTo(io::now()) > qint64(0.0003 * 24 * 3600 * 1000))
            ui::show_message(QStringLiteral("skompiluj ponownie plik"));
    }
    // Steps 1, 2 and 3 give widths of 400, 800 and 1200.
    size_to_list(t.list_font_step * base_width);
    if (t.ui_mode == ui_mode::release && !ui::caption(header).isEmpty())
        show_button(release_button::install, true);
}

// The order of the lines is fixed by listy_Click, which turns rows 1 to 3 into a ServerEntry. The
// password line is constant text and gives away neither the value nor its length.
void ReleaseWindow::show_server_entry()
{
    const transfer::TransferState& s = tool().transfer;
    set_list({QString::fromUtf8(" Wprowadź:"), QString::fromUtf8("1. Nazwa serwera: ") + s.ftp_host,
              QString::fromUtf8("2. login: ") + s.ftp_user, QString::fromUtf8("3. Hasło: *********")});
}

// Sets the entry that wprb_KeyPress will store, and with none closes the panel. The captions are
// indexed by the entry's number, so they must keep the order of ServerEntry, with the blank one
// for none.
void ReleaseWindow::show_entry_panel(ServerEntry entry)
{
    const char* const captions[] = {"", "Nazwa serwera", "Login", "Hasło"};
    server_entry = entry;
    const bool shown = entry != ServerEntry::none;
    ui::set_caption(wpra, QString::fromUtf8(captions[int(entry)]));
    wp->setVisible(shown);
    wpra->setVisible(shown);
    wprc->setVisible(shown);
    wprb->setVisible(shown);
    // Both visible and enabled are needed before typing_box picks this field for the on-screen
    // keys.
    wprb->setEnabled(shown);
    if (shown) {
        // The panel's ground is raised first and its contents after it; the other way round it
        // would cover them. The focus then lets typing start at once.
        wp->raise();
        wpra->raise();
        wprb->raise();
        wprc->raise();
        wprb->setFocus();
    }
}

}  // namespace aktualizator
