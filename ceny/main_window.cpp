/*
 * Builds the main price window and turns its clicks into work on the shared ceny() state. The
 * control tables name each control's place and handler; the handlers pick the action by the
 * control's index. Server actions pass through run_server_entry, and most hand their result to
 * note_then_end, which shows it and may ask for the till to be opened again. The server panel is
 * made once in set_up mode and afterwards only shown, recoloured or hidden, so set_up has to come
 * before its other modes.
 */
#include "ceny/main_window.h"

#include "ceny/price_files.h"
#include "ceny/price_table.h"
#include "ceny/price_state.h"
#include "ceny/server_commands.h"
#include "ceny/startup.h"
#include "ceny/till_list.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "common/ui/look.h"
#include "common/ui/messages.h"
#include "common/ui/prompt.h"
#include "common/ui/yes_no.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLocale>

namespace ceny {

namespace {

// The position in this list is what the popup returns, so the order has to match the server_entry
// numbers. The separator takes position 3, which is why confirm is 4.
const QStringList kServerMenu{QStringLiteral("Zapisz na serwerze"), QStringLiteral("Pobierz z serwera"),
                              QStringLiteral("Zapisz i eksportuj ceny do kasy"), QStringLiteral("------------------"),
                              QStringLiteral("Zatwierdź nowe ceny"), QStringLiteral("Status operacji")};

namespace server_entry {
inline constexpr int save = 0;
inline constexpr int fetch = 1;
inline constexpr int send = 2;
inline constexpr int confirm = 4;
inline constexpr int status = 5;
}  // namespace server_entry

// The pause before the note goes.
inline constexpr int note_pause_ms = 1648;

ui::Look label(double size, QColor back, QColor fore = {}, const char* font = "")
{
    return {.font = QString::fromLatin1(font), .size = size, .back = back, .fore = fore, .multi_line = true,
            .placement = ui::placement::centre};
}

const QColor kGrey(225, 225, 225);

ui::Look status_close_look()
{
    ui::Look look = ui::close_key_look();
    look.visible = false;
    return look;
}

// Entries 6 and 7 of edata share one rectangle; build shows one of them according to view_mode.
// The estatus entries start hidden and are shown by the status panel code.
const ui::Control<MainWindowView> main_controls[] = {
    {.name = "ey", .rect = {0, 2, 934, 57}, .look = label(0, QColor(230, 230, 230)), .one = &MainWindow::ey},
    {.name = "edata", .index = 1, .rect = {7, 7, 130, 48}, .caption = "Ostatnia zmiana:",
     .look = {.font = "comic sans ms", .size = 12, .fore = QColor(0, 0, 255), .placement = ui::placement::top},
     .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "edata", .index = 2, .rect = {7, 28, 130, 28}, .caption = " - - -",
     .look = label(14, QColor(230, 230, 230), QColor(50, 50, 50)), .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "edata", .index = 3, .rect = {142, 7, 435, 48}, .caption = "- Wybierz kasę aaa -",
     .look = label(18, kGrey), .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "edata", .index = 4, .rect = {582, 7, 115, 48}, .caption = "Nowe ceny od:",
     .look = {.font = "comic sans ms", .size = 12, .back = QColor(150, 235, 250), .fore = QColor(50, 50, 200),
              .placement = ui::placement::top},
     .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "edata", .index = 5, .rect = {584, 29, 110, 25}, .caption = " - - - ",
     .look = label(14, QColor(150, 235, 250), QColor(50, 50, 50)), .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "edata", .index = 6, .rect = {812, 7, 115, 48}, .caption = "Serwer",
     .look = label(14, QColor(225, 100, 210), QColor(255, 255, 255)), .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "edata", .index = 7, .rect = {812, 7, 115, 48}, .caption = "Drukuj",
     .look = label(14, QColor(225, 100, 210), QColor(255, 255, 255)), .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "edata", .index = 8, .rect = {702, 7, 105, 48}, .caption = "Promocja", .look = label(12, kGrey),
     .many = &MainWindow::edata,
     .press = &MainWindowView::edata_Click},
    {.name = "estatus", .index = 0, .rect = {300, 200, 350, 200}, .caption = "****** Status przesyłania ******",
     .look = {.size = 11, .back = QColor(100, 190, 190), .fore = QColor(230, 255, 255), .align = Qt::AlignLeft,
              .multi_line = true, .visible = false},
     .many = &MainWindow::estatus, .click = &MainWindowView::estatus_Click},
    // The panel's close key, as large as a finger, in the panel's top right corner.
    {.name = "estatus", .index = 1, .rect = {590, 200, 60, 60}, .caption = " X ", .look = status_close_look(),
     .many = &MainWindow::estatus, .click = &MainWindowView::estatus_Click},
    {.name = "estatus", .index = 2, .rect = {310, 330, 160, 60}, .caption = "Zatwierdź nowe ceny",
     .look = {.size = 18, .back = QColor(100, 190, 190), .fore = QColor(255, 110, 255), .multi_line = true,
              .visible = false, .placement = ui::placement::centre},
     .many = &MainWindow::estatus, .click = &MainWindowView::estatus_Click},
    {.name = "estatus", .index = 3, .rect = {480, 330, 160, 60}, .caption = "Powrót do edycji cen",
     .look = {.size = 12, .back = QColor(180, 180, 100), .fore = QColor(255, 255, 0), .multi_line = true,
              .visible = false, .placement = ui::placement::centre},
     .many = &MainWindow::estatus, .click = &MainWindowView::estatus_Click},
};

ui::Look key_look(QColor back, QColor fore, double size)
{
    return {.size = size, .back = back, .fore = fore, .placement = ui::placement::centre};
}

// The last two entries each make two keys, 40 pixels apart: "Ok" becomes 2 and 3, "!" becomes 4
// and 5. The two marks of a box lie on the same spot, so server_panel must never show both.
const ui::Control<MainWindowView> panel_controls[] = {
    {.name = "eserwertekstA", .index = 0, .rect = {10, 20, 50, 35}, .caption = "Firma:", .look = {.size = 10},
     .many = &ServerPanel::eserwertekstA},
    {.name = "eserwertekstA", .index = 1, .rect = {10, 60, 50, 35}, .caption = "Kasa:", .look = {.size = 10},
     .many = &ServerPanel::eserwertekstA},
    {.name = "eserwer_ok", .rect = {80, 90, 290, 35}, .look = {.size = 12}, .one = &ServerPanel::eserwer_ok},
    {.name = "eserwerkey", .index = 0, .rect = {110, 130, 90, 40}, .caption = "+ Dodaj",
     .look = key_look(QColor(100, 100, 255), QColor(255, 255, 255), 14), .many = &ServerPanel::eserwerkey,
     .click = &MainWindowView::eserwerkey_Click},
    {.name = "eserwerkey", .index = 1, .rect = {230, 130, 90, 40}, .caption = "ANULUJ",
     .look = key_look(QColor(100, 100, 255), QColor(255, 255, 255), 14), .many = &ServerPanel::eserwerkey,
     .click = &MainWindowView::eserwerkey_Click},
    {.name = "eserwerkey", .index = 2, .rect = {340, 27, 22, 22}, .caption = "Ok",
     .look = {.size = 8, .back = QColor(0, 255, 0), .fore = QColor(0, 0, 0), .visible = false,
              .placement = ui::placement::centre},
     .count = 2, .step = {0, 40},
     .many = &ServerPanel::eserwerkey, .click = &MainWindowView::eserwerkey_Click},
    {.name = "eserwerkey", .index = 4, .rect = {340, 27, 22, 22}, .caption = "!",
     .look = {.size = 10, .back = QColor(255, 0, 0), .fore = QColor(255, 255, 255), .visible = false,
              .placement = ui::placement::centre},
     .count = 2, .step = {0, 40},
     .many = &ServerPanel::eserwerkey, .click = &MainWindowView::eserwerkey_Click},
};

// Enter in a box of the server panel.
class EnterKey : public QObject {
public:
    EnterKey(QObject* parent, MainWindowView* view, int index) : QObject(parent), view_(view), index_(index) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Return is the key of the main block, Enter the one of the number pad.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                view_->eserwertekstB_Enter(index_);
                // The key press ends here and does not reach the box.
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    MainWindowView* view_;
    int index_;
};

// Closing efrm1 saves first; losing the focus hides the calendar.
class WindowWatch : public QObject {
public:
    WindowWatch(QObject* parent, MainWindowView* view) : QObject(parent), view_(view) {}

protected:
    // Both handlers run before the window itself gets the event, which is then passed on, so
    // closing and deactivation still take their normal course.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            view_->efrm1_Close();
        if (e->type() == QEvent::WindowDeactivate)
            view_->efrm1_Deactivate();
        return QObject::eventFilter(watched, e);
    }

private:
    MainWindowView* view_;
};

// The status texts break their lines with CR alone as well as CR LF.
QString shown_lines(QString text)
{
    // The pairs have to go first: replacing the single CR first would turn each CR LF into two
    // line ends and show an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool till_chosen()
{
    return ceny().selected_till > 0;
}

}  // namespace

// Shows what a server command reports: first the message, then the note. Empty texts are skipped,
// so a result without either changes nothing on the screen.
void MainWindowView::note_then_end(const CommandResult& r)
{
    if (!r.message.isEmpty())
        io::notices().message(r.message);
    if (!r.note.isEmpty())
        show_note(r.note);
    // Only a result with end_note takes its note away after the pause; otherwise the note stays
    // until a later hide_note.
    if (r.end_note && !r.note.isEmpty()) {
        io::wait_ms(note_pause_ms);
        hide_note();
    }
    // This only records the wish to load the till again; the loading is not done here.
    if (r.reopen)
        ceny().till_to_open = ceny().selected_till;
}

// Takes a position of the server menu. A negative value from a popup closed without a choice ends
// in the default branch, like the separator.
void MainWindowView::run_server_entry(int entry)
{
    Ceny& c = ceny();
    switch (entry) {
    case server_entry::save:
        note_then_end(save_on_server(c));
        break;
    case server_entry::fetch:
        // Put up before the call, because the result's own note can come only after the fetch has
        // returned.
        show_note(QStringLiteral("Odczyt z serwer..."));
        note_then_end(fetch_from_server(c));
        break;
    case server_entry::send:
        // The note announces an export only when no set is invalid and the date is today or later.
        // export_prices is called in either case, and its result tells the user how it went.
        if (!any_invalid_set(c) && c.new_prices_date.isValid() && c.new_prices_date >= io::today())
            show_note(QStringLiteral("Export cen do kasy..."));
        note_then_end(export_prices(c));
        break;
    case server_entry::confirm:
        note_then_end(confirm_prices(c));
        break;
    case server_entry::status:
        show_transfer_status_panel();
        break;
    default:  // the separator
        break;
    }
}

const MainWindow& MainWindowView::build()
{
    Ceny& c = ceny();
    // Clears the pointers and lists of an earlier build; the control lists are addressed by index
    // and must be filled from their start.
    static_cast<MainWindow&>(*this) = MainWindow{};
    efrm1 = ui::make_form(QStringLiteral("efrm1"), QStringLiteral("Ceny"), QRect(0, 0, 970, 700));
    ui::set_back_colour(efrm1, QColor(170, 170, 170));
    // The watcher is a child of the window it watches, so Qt deletes it with the window.
    efrm1->installEventFilter(new WindowWatch(efrm1, this));
    ui::make_controls(efrm1, main_controls, *this);
    eczas = ui::make_control<QCalendarWidget>(efrm1, QStringLiteral("eczas"), -1, QRect(480, 60, 350, 220));
    // Month and day names in Polish; the program's own number texts do not go
    // through the locale, so only the calendar takes it.
    eczas->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
    // Seven columns of about 50 pixels, without week numbers, show every day's head
    // whole, Sunday's "niedz." the widest.
    eczas->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    eczas->hide();
    // The calendar is also the connection's context object, so the connection ends with it.
    QObject::connect(eczas, &QCalendarWidget::clicked, eczas, [this](QDate d) { eczas_DateClick(d); });
    // The printing view shows "Drukuj" in the place of "Serwer".
    data(6)->setVisible(c.view_mode == 0);
    data(7)->setVisible(c.view_mode == 1);
    return *this;
}

void MainWindowView::hide_note()
{
    // The label is emptied and hidden, not deleted, so show_note can use it again.
    if (kom) {
        kom->clear();
        kom->hide();
    }
}

void MainWindowView::show_note(const QString& text, int x, int y, int width, int height)
{
    // Without a window there is nothing to put the note on, and the call does nothing.
    if (!efrm1)
        return;
    if (!kom)
        kom = ui::make_label(efrm1, QStringLiteral("kom"), -1, QRect(x, y, width, height));
    // Set on each call, since a reused label may still have the place and size of an earlier note.
    kom->setGeometry(x, y, width, height);
    ui::apply_look(kom, {.font = QStringLiteral("Arno pro"), .size = 16, .back = QColor(255, 200, 205),
                                  .placement = ui::placement::centre});
    ui::set_caption(kom, text);
    kom->show();
    // Brings the note above siblings created or raised after it, such as the server panel.
    kom->raise();
}

// Colours the till's name field: red for state 0, green for any other. In confirm mode, or before
// the field exists, nothing happens.
void MainWindowView::show_till_state(int state)
{
    if (ceny().program_mode == mode::confirm || !data(3))
        return;
    if (state == 0) {
        ui::set_colours(data(3), QColor(255, 100, 100), QColor(255, 255, 255));
    } else {
        ui::set_colours(data(3), QColor(150, 255, 150), QColor(50, 50, 50));
        ui::set_font(data(3), QStringLiteral("comic sans ms"), 18);
    }
}

// set_up builds the panel and leaves it hidden, hidden puts it away, online shows it green and the
// remaining mode red. level tells which boxes are confirmed: 1 the firm, 2 the till, 3 both, 0
// neither; a negative level shows no marks at all.
void MainWindowView::server_panel(PanelMode mode, int level)
{
    if (mode == PanelMode::set_up) {
        static_cast<ServerPanel&>(*this) = ServerPanel{};
        efrm4 = new QWidget(efrm1);
        efrm4->setObjectName(QStringLiteral("efrm4"));
        efrm4->setGeometry(222, 100, 400, 200);
        efrm4->setAutoFillBackground(true);
        ui::set_back_colour(efrm4, QColor(255, 0, 0));
        ui::make_controls(efrm4, panel_controls, *this);
        for (int i = 0; i < 2; ++i) {
            auto* box = ui::make_control<QLineEdit>(efrm4, QStringLiteral("eserwertekstB"), i,
                                                     QRect(80, 20 + 40 * i, 290, 35));
            box->setFont(QFont(QString(), 14));
            // The filter is owned by its box, so the two are deleted together; it remembers which
            // box it serves.
            box->installEventFilter(new EnterKey(box, this, i));
            eserwertekstB << box;
        }
        efrm4->hide();
        return;
    }
    if (!efrm4)
        return;
    if (mode == PanelMode::hidden) {
        efrm4->hide();
        return;
    }
    const bool green = mode == PanelMode::online;
    ui::set_back_colour(efrm4, green ? QColor(100, 255, 100) : QColor(255, 0, 0));
    ui::set_caption(eserwer_ok,
                    green ? QStringLiteral("Serwer Online") : QStringLiteral("Brak połączenia z serwerem..."));
    const Ceny& c = ceny();
    // The stored names are filled in only when both boxes are empty, so text the user has typed is
    // not overwritten when the panel is shown again.
    if (c.selected_till >= 0 && c.selected_till < till_places && eserwertekstB[0]->text().isEmpty()
        && eserwertekstB[1]->text().isEmpty()) {
        eserwertekstB[0]->setText(c.firm_list[c.selected_till]);
        eserwertekstB[1]->setText(c.till_list[c.selected_till]);
    }
    // All four marks are cleared first, so none is left from an earlier check.
    for (int i = 2; i <= 5; ++i)
        eserwerkey[i]->hide();
    if (level >= 0) {
        // Example: level 1 gives {true, false}. The firm shows "Ok" (key 2), and the till shows
        // "!" (key 5) if its box has text. An unconfirmed box that is empty or blank gets no mark.
        const bool ok[2] = {level == 1 || level == 3, level == 2 || level == 3};
        for (int box = 0; box < 2; ++box) {
            eserwerkey[2 + box]->setVisible(ok[box]);
            eserwerkey[4 + box]->setVisible(!ok[box] && !eserwertekstB[box]->text().trimmed().isEmpty());
        }
    }
    efrm4->show();
    efrm4->raise();
}

// Enter in either box checks both names together, so the index is not needed.
void MainWindowView::eserwertekstB_Enter(int)
{
    Ceny& c = ceny();
    show_note(QStringLiteral("Łączenie..."));
    io::wait_ms(1099);
    // exchange_till_files gets only the state, so the typed names have to be stored there before
    // the call.
    if (c.selected_till >= 0 && c.selected_till < till_places) {
        c.firm_list[c.selected_till] = eserwertekstB[0]->text();
        c.till_list[c.selected_till] = eserwertekstB[1]->text();
    }
    // The step reached decides the colour and the marks: nothing gives red, a bare connection
    // green without a confirmed box, the firm's marker confirms the firm, and the till's folder or
    // a later step confirms both. Any other value leaves the panel as it was.
    const int s = exchange_till_files(c);
    if (s == step::nothing)
        server_panel(PanelMode::offline, 0);
    else if (s == step::connected)
        server_panel(PanelMode::online, 0);
    else if (s == step::firm_marker)
        server_panel(PanelMode::online, 1);
    else if (s >= step::till_folder)
        server_panel(PanelMode::online, 3);
    hide_note();
}

// Key 1 cancels and key 0 adds the till; the marks 2 to 5 share this handler but do nothing.
void MainWindowView::eserwerkey_Click(int index)
{
    if (index == 1) {
        server_panel(PanelMode::hidden, 0);
        return;
    }
    if (index != 0)
        return;
    Ceny& c = ceny();
    // When the till is not added, the panel stays open with the typed names in place.
    if (!add_till(c, eserwertekstB[0]->text(), eserwertekstB[1]->text()))
        return;
    // Caption and reopening both use selected_till as it stands after add_till, so they have to
    // follow that call.
    ui::set_caption(data(3), c.firm_list[c.selected_till] + QLatin1Char(' ') + c.till_list[c.selected_till]);
    server_panel(PanelMode::hidden, 0);
    c.till_to_open = c.selected_till;
}

// Handles the header fields by index. Field 3 chooses or adds a till and comes before the check
// for a chosen till, because it is the way to get one.
void MainWindowView::edata_Click(int index, int button)
{
    Ceny& c = ceny();
    // A click on any header field closes an open calendar first; field 5 may then open it again at
    // a new place.
    if (eczas && eczas->isVisible())
        eczas->hide();
    if (index == 3) {
        if (button == 1) {
            // The prices being edited are written before the menu opens, as the choice can replace
            // them with another till's.
            write_price_files(c, PriceForm::edit);
            read_till_list(c);
            if (!c.till_menu.isEmpty()) {
                const int k = ui::popup_menu(c.till_menu);
                if (k >= 0) {
                    // Tills are numbered from 1 and menu entries from 0: entry 2 is till 3.
                    c.selected_till = k + 1;
                    c.till_to_open = k + 1;
                }
                // Once the menu was shown, the click ends here even without a choice. Only another
                // button or an empty menu leads on to the adding of a till.
                return;
            }
        }
        if (ui::popup_menu({QStringLiteral(" + Dodaj kasę")}) == 0) {
            // The stored names are cleared as well as the boxes; otherwise server_panel would find
            // both boxes empty and fill the old names in again.
            if (c.selected_till >= 0 && c.selected_till < till_places) {
                c.firm_list[c.selected_till].clear();
                c.till_list[c.selected_till].clear();
            }
            // The boxes exist only after the panel was set up.
            if (efrm4) {
                eserwertekstB[0]->clear();
                eserwertekstB[1]->clear();
            }
            const int s = exchange_till_files(c);
            // Only the connection matters here: any step above 0 shows green. Level 0 confirms
            // neither box.
            server_panel(s > 0 ? PanelMode::online : PanelMode::offline, 0);
        }
        return;
    }
    // The check holds for the editing view only; in the printing view the fields work without a
    // till, except the promotion, which tests for one itself.
    if (c.view_mode == 0 && !till_chosen()) {
        io::notices().message(QStringLiteral("Wybierz kasę"));
        return;
    }
    if (index == 5 && c.view_mode == 0) {
        // The calendar follows the cursor sideways but keeps its height: a cursor at x 250 puts it
        // at 150, one at 60 puts it at 0 instead of -40.
        const QPoint at = efrm1->mapFromGlobal(QCursor::pos());
        eczas->move(std::max(0, at.x() - 100), eczas->y());
        eczas->show();
        eczas->raise();
    } else if (index == 6 && c.view_mode == 0) {
        run_server_entry(ui::popup_menu(kServerMenu));
    } else if (index == 7) {
        commands_.get().print_price_tags();
    } else if (index == 8 && till_chosen()) {
        commands_.get().open_promotion();
    }
}

// The form the control table calls; the last three arguments are not used.
void MainWindowView::edata_Click(int index, int button, int, int, int)
{
    edata_Click(index, button);
}

void MainWindowView::eczas_DateClick(const QDate& date)
{
    // Today is still accepted. After an earlier date the calendar stays open and the stored date
    // is unchanged.
    if (date < io::today()) {
        io::notices().message(QStringLiteral("Data nie moze być wstecz"));
        return;
    }
    // This is the date that run_server_entry compares with today before it announces an export.
    ceny().new_prices_date = date;
    ui::set_caption(data(5), header_date_text(date));
    eczas->hide();
}

void MainWindowView::show_transfer_status_panel()
{
    Ceny& c = ceny();
    // Only the text panel and its close key appear at once; the two keys below wait for the
    // answer.
    for (int i = 0; i < 2; ++i)
        estatus[i]->show();
    ui::set_caption(estatus[0], shown_lines(transfer_status_waiting_text()));
    for (ui::ClickLabel* s : estatus)
        s->raise();
    // Lets the waiting text be painted now; show_transfer_status runs in this same thread, so the
    // window could not repaint by itself until it returned.
    QCoreApplication::processEvents();
    const TransferStatusView v = show_transfer_status(c);
    ui::set_caption(estatus[0], shown_lines(v.text));
    // The confirm and return keys come and go together, as the status view says.
    estatus[2]->setVisible(v.confirm_buttons);
    estatus[3]->setVisible(v.confirm_buttons);
}

// A click on the text panel itself (index 0) is ignored. Keys 1 to 3 each close the whole panel,
// and key 2 goes on to the confirmation.
void MainWindowView::estatus_Click(int index)
{
    if (index < 1 || index > 3)
        return;
    for (ui::ClickLabel* s : estatus)
        s->hide();
    // The status is tested again here, so the key confirms only while the state still holds 3. The
    // panel is hidden by then and does not cover the notes of the confirmation.
    if (index == 2 && ceny().transfer_status == 3)
        run_server_entry(server_entry::confirm);
}

void MainWindowView::efrm1_Deactivate()
{
    if (eczas)
        eczas->hide();
}

// Runs from the event filter before the window closes, so the edited prices are written while the
// state and the window still exist.
void MainWindowView::efrm1_Close()
{
    write_price_files(ceny(), PriceForm::edit);
    ui::close_message_window();
}

// Asks the question and waits on the spot for the answer. Closing the window without an answer
// counts as no.
bool ask_second_copy()
{
    bool yes = false;
    bool answered = false;
    // The two handlers work on this function's local variables by reference, so they may be called
    // only while the function is still running; each of them hides the form.
    const ui::YesNoForm& w = ui::build_yes_no_window(
        [&] {
            yes = true;
            answered = true;
            ui::yes_no_window().form->hide();
        },
        [&] {
            answered = true;
            ui::yes_no_window().form->hide();
        });
    w.set_question(second_copy_question);
    w.form->show();
    // Events go on being handled while waiting, and WaitForMoreEvents lets the thread sleep
    // between them. The visibility test ends the loop when the form is closed with neither key
    // pressed.
    while (!answered && w.form->isVisible())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return yes;
}

}  // namespace ceny
