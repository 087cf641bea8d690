/*
 * Runs the window in which goods are ordered from suppliers: a firm's template is chosen, the
 * order is written as free text or as a list of positions, and it goes out by mail. The widgets
 * sit in one shared window object and the data in the till's supplier state; the handlers change
 * the state, save it and draw from it again. Template number 0 means that no firm is chosen.
 * build_supplier_order_forms() makes the widgets that the handlers of the order window work on.
 * The last part watches mail that could not be sent, using the icon on the main screen and a
 * timer.
 */
#include "kasa/backoffice/supplier_order_window.h"

#include "common/io/clock.h"
#include "common/io/clock_timer.h"
#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "common/ui/messages.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/supplier_orders.h"
#include "kasa/screen/main_window.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>

namespace backoffice {

namespace {

// The one state that the handlers, the entry strip and the mail watch share.
SupplierOrderState& st()
{
    return kasa::till().backoffice.supplier;
}

// Font sizes are those of a screen 1920 pixels wide; the builder scales the
// window's fonts to the screen it runs on.
const ui::Look panel{.size = 26, .back = QColor(235, 235, 235), .align = Qt::AlignLeft | Qt::AlignVCenter};
// "Firmy:" stands under the firm keys, which fill the panel above it.
const ui::Look firms_panel{.size = 26, .back = QColor(235, 235, 235), .align = Qt::AlignLeft | Qt::AlignBottom};
const ui::Look title{.size = 38, .bold = true, .back = QColor(150, 200, 255), .align = Qt::AlignLeft | Qt::AlignVCenter};
const ui::Look firm_key{.size = 26, .back = QColor(255, 255, 255), .fore = QColor(0, 0, 0), .frame = ui::frame::key,
                        .placement = ui::placement::centre};
const ui::Look green_key{.size = 34, .bold = true, .back = QColor(0, 160, 0), .fore = QColor(255, 255, 255),
                         .frame = ui::frame::key, .placement = ui::placement::centre};
const ui::Look red_key{.size = 34, .bold = true, .back = QColor(200, 0, 0), .fore = QColor(255, 255, 255),
                       .frame = ui::frame::key, .placement = ui::placement::centre};
// Rows start hidden; draw_position_list shows those that hold a position.
const ui::Look row_text{.size = 26, .back = QColor(255, 255, 255), .align = Qt::AlignLeft | Qt::AlignVCenter,
                        .visible = false};
const ui::Look row_key{.size = 30, .bold = true, .back = QColor(220, 220, 220), .visible = false,
                       .frame = ui::frame::key, .placement = ui::placement::centre};
const ui::Look icon{.visible = true, .stretch = true};
const ui::Look notice{.font = "arial", .size = 70, .bold = true, .back = QColor(152, 233, 235),
                      .fore = QColor(150, 0, 200), .align = Qt::AlignLeft, .multi_line = true};
// Point sizes for the full-width screen; they pass through scaled() before use.
constexpr double text_box_points = 26;
constexpr double order_text_points = 16;
constexpr double rename_box_points = 18;
constexpr double address_list_points = 22;

// The firm keys are stored so that a key's index is its template number. Index 0 has an empty
// rectangle and only fills the slot of "no firm"; keys 1 to 4 stand 70 apart, at y 50, 120, 190
// and 260.
const ui::Control<OrderWindow> frm23_controls[] = {
    {.name = "tlozamowa", .rect = {0, 0, 913, 44}, .look = title},
    {.name = "tlozamow", .rect = {5, 2, 400, 40}, .caption = " Zamówienie", .look = title, .one = &OrderWindow::tlozamow},
    {.name = "tlozamowb", .rect = {190, 300, 500, 60}, .caption = " Wybierz firmę", .look = title,
     .one = &OrderWindow::tlozamowb},
    // The keys are wide enough for their bold captions at a 1024-pixel screen's
    // scale too (a screen 800 pixels wide draws them smaller).
    {.name = "wyslij", .rect = {700, 4, 100, 36}, .caption = "Wyślij", .look = green_key, .one = &OrderWindow::wyslij},
    {.name = "zzamknij", .rect = {805, 4, 100, 36}, .caption = "Anuluj", .look = red_key, .one = &OrderWindow::zzamknij},
    // The panel ends where the mode icons' panel begins, which would cover the foot of "Firmy:".
    {.name = "tlofirm", .rect = {7, 44, 172, 296}, .caption = "Firmy:", .look = firms_panel, .one = &OrderWindow::tlofirm},
    {.name = "firma", .index = 0, .rect = {0, 0, 0, 0}, .look = firm_key, .many = &OrderWindow::firma},
    {.name = "firma", .index = 1, .rect = {17, 50, 152, 58}, .look = firm_key, .count = 4, .step = {0, 70},
     .many = &OrderWindow::firma},
    {.name = "trybtxttlo", .rect = {17, 340, 152, 190}, .look = panel},
    {.name = "trybtxt", .index = 1, .rect = {20, 345, 70, 60}, .look = icon, .picture = "Ikonki\\zegar.jpg",
     .many = &OrderWindow::trybtxt},
    {.name = "trybtxt", .index = 2, .rect = {95, 345, 70, 60}, .look = icon, .picture = "Ikonki\\lista.jpg",
     .many = &OrderWindow::trybtxt},
    {.name = "trybtxt", .index = 3, .rect = {20, 410, 70, 60}, .look = icon, .picture = "Ikonki\\lupa.jpg",
     .many = &OrderWindow::trybtxt},
    {.name = "trybtxt", .index = 4, .rect = {95, 410, 70, 60}, .look = icon, .picture = "Ikonki\\check.jpg",
     .many = &OrderWindow::trybtxt},
    {.name = "trybtxt", .index = 5, .rect = {20, 475, 70, 60}, .look = icon, .picture = "Ikonki\\numerowanie.jpg",
     .many = &OrderWindow::trybtxt},
    {.name = "trybtxt", .index = 6, .rect = {95, 475, 70, 60}, .look = icon, .picture = "Ikonki\\olowek.jpg",
     .many = &OrderWindow::trybtxt},
    {.name = "tloadresb", .rect = {190, 50, 90, 30}, .caption = " Temat:", .look = panel, .one = &OrderWindow::tloadresb},
    {.name = "tlotemat", .rect = {280, 50, 616, 30}, .look = panel, .one = &OrderWindow::tlotemat},
    {.name = "tloadresa", .rect = {190, 85, 90, 30}, .caption = " Do:", .look = panel, .one = &OrderWindow::tloadresa},
    {.name = "tloadres", .rect = {280, 85, 576, 30}, .look = panel, .one = &OrderWindow::tloadres},
    {.name = "mailclr", .rect = {860, 85, 36, 30}, .caption = " X ", .look = red_key, .one = &OrderWindow::mailclr},
};

// Ten rows, 50 apart, with row r at y 5 + 50 * (r - 1). The plus keys 11 to 20 lie on the same
// places as 1 to 10, which is why listplus_MouseDown folds the index.
const ui::Control<OrderWindow> frm24_controls[] = {
    {.name = "lista", .index = 1, .rect = {5, 5, 380, 44}, .look = row_text, .count = 10, .step = {0, 50},
     .many = &OrderWindow::lista},
    {.name = "listile", .index = 1, .rect = {390, 5, 110, 44}, .look = row_text, .count = 10, .step = {0, 50},
     .many = &OrderWindow::listile},
    {.name = "listkas", .index = 1, .rect = {505, 5, 60, 44}, .caption = "   X  ", .look = row_key, .count = 10,
     .step = {0, 50}, .many = &OrderWindow::listkas},
    {.name = "listminus", .index = 1, .rect = {570, 5, 60, 44}, .caption = " -  ", .look = row_key, .count = 10,
     .step = {0, 50}, .many = &OrderWindow::listminus},
    {.name = "listplus", .index = 1, .rect = {635, 5, 60, 44}, .caption = " +  ", .look = row_key, .count = 10,
     .step = {0, 50}, .many = &OrderWindow::listplus},
    {.name = "listplus", .index = 11, .rect = {635, 5, 60, 44}, .caption = " +  ", .look = row_key, .count = 10,
     .step = {0, 50}, .many = &OrderWindow::listplus},
    {.name = "listdodaj", .rect = {5, 2, 60, 44}, .caption = " +  ", .look = row_key, .one = &OrderWindow::listdodaj},
    {.name = "liststrona", .rect = {420, 510, 80, 40}, .caption = "Strona", .look = panel, .one = &OrderWindow::liststrona},
    {.name = "listnrstrony", .rect = {500, 510, 40, 40}, .caption = "1", .look = panel, .one = &OrderWindow::listnrstrony},
    {.name = "listwstecz", .rect = {560, 510, 60, 40}, .caption = " << ", .look = row_key, .one = &OrderWindow::listwstecz},
    {.name = "listnastepna", .rect = {630, 510, 60, 40}, .caption = " >> ", .look = row_key,
     .one = &OrderWindow::listnastepna},
};

// The strip that is laid over a row to enter or change a position. The caption of pozycjatlo 1 is
// more than decoration: entry_number() reads the position's number from it.
const ui::Control<OrderWindow> frm26_controls[] = {
    {.name = "pozycjatlo", .index = 0, .rect = {0, 0, 705, 58}, .look = panel, .many = &OrderWindow::pozycjatlo},
    {.name = "pozycjatlo", .index = 1, .rect = {5, 9, 50, 40}, .caption = "1.", .look = panel,
     .many = &OrderWindow::pozycjatlo},
    {.name = "pozycjatp", .rect = {600, 9, 100, 40}, .caption = "Dodaj", .look = green_key, .one = &OrderWindow::pozycjatp},
};

OrderWindow window;

// The watch of the mail waiting in the outbox; it lives on the main screen's icon.
QPointer<io::ClockTimer> testsendi;

// Whichever modifier key is held counts, not one in particular.
bool modifier(int shift)
{
    return shift > 0;
}

// The template number bounded to the array, so that the helpers below can index with it directly.
int firm()
{
    return qBound(0, st().order_template_number, supplier_firm_bound);
}

// Pages count from 1 and are kept per firm, so each firm comes back on its own page.
int page()
{
    return st().supplier_list_page[size_t(firm())];
}

int count()
{
    return st().supplier_position_count[size_t(firm())];
}

// Positions count from 1. A number out of range is moved to the nearest end of the array, so the
// caller gets a valid reference, though not to the position it asked for.
SupplierPosition& position(int p)
{
    return st().positions[size_t(firm())][size_t(qBound(0, p, supplier_position_bound))];
}

void focus_at_end(QPlainTextEdit* box)
{
    if (!box)
        return;
    box->setFocus();
    box->moveCursor(QTextCursor::End);
}

// Uses the horizontal scale for fonts. take_screen_scale() has to run first, as it sets the
// factor.
double scaled(double points)
{
    return points * st().order_screen_scale_x;
}

// The screen the window opens on, against the 1920 x 1200 screen its sizes are given for.
void take_screen_scale()
{
    const kasa::ScreenState& design = kasa::till().screen;
    const QSize till_screen(design.till_screen_width, design.till_screen_height);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the design size is compared with itself.
    const QSizeF scale = order_window_scale(screen ? screen->geometry().size() : till_screen, till_screen);
    st().order_screen_scale_x = scale.width();
    st().order_screen_scale_y = scale.height();
}

// The fonts of the labels the tables made on the window and its child forms, to
// the screen's scale (the boxes take a scaled font as they are made).
void scale_fonts(QWidget* form)
{
    // Multiplies the size a label has at that moment, so it may run once per built window: at
    // scale 0.5 a 26-point label becomes 13, and a second run would make it 6.5. Labels made later
    // must scale their own font.
    for (ui::ClickLabel* c : form->findChildren<ui::ClickLabel*>()) {
        QFont f = c->font();
        f.setPointSizeF(scaled(f.pointSizeF()));
        c->setFont(f);
    }
}

// Sets the order text without raising textChanged, which would run tlotekst_KeyUp and save the
// template in the middle of loading it.
void set_text_quietly(const QString& text)
{
    if (!window.tlotekst)
        return;
    const QSignalBlocker quiet(window.tlotekst);
    window.tlotekst->setPlainText(text);
}

// Shows the template that is in the state, so read_order_template must come before it. The empty
// word keeps the view, text or list, that was last in use.
void show_order_template(int slot)
{
    SupplierOrderState& s = st();
    switch_order_view(QString());
    // A template without a name (a new one) takes the caption its key has.
    if (slot >= 0 && slot < window.firma.size()) {
        if (s.order_template_name.isEmpty())
            s.order_template_name = ui::caption(window.firma[slot]);
        ui::set_caption(window.firma[slot], s.order_template_name);
    }
    ui::set_caption(window.tloadres, recipients_text(s));
    ui::set_caption(window.tlotemat, s.order_mail_subject);
    set_text_quietly(s.order_text);
}

// Saves before loading, so that the change a handler has just made in memory is what comes back.
void reload()
{
    save_supplier_positions(st());
    load_supplier_positions(st());
    draw_position_list();
}

void close_address_list()
{
    if (window.listaadr)
        window.listaadr->hide();
    if (window.listaadrx)
        window.listaadrx->hide();
}

void ask_ctrl()
{
    io::notices().message(QStringLiteral("Naciśnij klawisz CTRL"));
}

// A request for one drawing: the next draw_position_list lays the entry strip over this position's
// row and sets the number back to 0.
void open_entry(int p)
{
    st().entry_position_number = p;
}

// Fills the entry strip for the position after the last one. It only sets the state and the boxes;
// the caller must draw the list for the strip to appear in its row.
void prepare_new_position_entry()
{
    SupplierOrderState& s = st();
    s.entry_position_number = count() + 1;
    // Turns the page when the new position is the first of the next one: with 10 positions on page
    // 1 the number is 11, equal to 1 * 10 + 1, so page 2 opens.
    if (count() + 1 == page() * 10 + 1)
        s.supplier_list_page[size_t(firm())] += 1;
    window.pozycjatm->setText(QStringLiteral("100"));
    window.pozycjato->setText(QStringLiteral("szt."));
    window.pozycjatl->clear();
    window.pozycjatl->setFocus();
}

// Takes the number from the strip's caption, "12." giving 12, because entry_position_number is
// already 0 once the strip has been drawn.
int entry_number()
{
    return ui::caption(window.pozycjatlo.value(1)).remove(QLatin1Char('.')).toInt();
}

// Enter in the unit box: a new position is stored and the next offered; an
// existing one takes its unit and the entry closes.
void commit_entry()
{
    SupplierOrderState& s = st();
    const int n = entry_number();
    const QString name = clean_position_text(window.pozycjatl->text());
    const double quantity = typed_quantity(window.pozycjatm->text());
    const QString unit = clean_position_text(window.pozycjato->text());
    // A number past the last position means a new one. Without a name, or when it cannot be added,
    // the strip stays open with what was typed.
    if (n > count()) {
        if (name.isEmpty() || !add_position(s, name, quantity, unit))
            return;
        save_supplier_positions(s);
        // Comes after add_position, because the next number is worked out from the grown count.
        prepare_new_position_entry();
        load_supplier_positions(s);
        draw_position_list();
    } else {
        SupplierPosition& p = position(n);
        // An emptied name box leaves the old name in place, while quantity and unit are always
        // taken over.
        if (!name.isEmpty())
            p.name = name;
        p.quantity = quantity;
        p.unit = unit;
        window.frm26->hide();
        reload();
    }
}

void quantity_entered()
{
    // A quantity of 0 stands for an entry that is no usable number; the focus stays in the box
    // until it is corrected.
    if (typed_quantity(window.pozycjatm->text()) == 0) {
        io::notices().message(QStringLiteral("Podaj prawidłową liczbę"));
        return;
    }
    // Writes the number back as it was understood, then moves on with the unit selected so that
    // typing replaces it.
    window.pozycjatm->setText(text::number_text(typed_quantity(window.pozycjatm->text())).trimmed());
    window.pozycjato->setFocus();
    window.pozycjato->setSelection(0, 20);
}

// What the window's controls do beyond clicks and Enter: Shift+Up and Shift+Down
// in the name box move the position; the name and unit boxes select their whole
// text as they take the focus (after the touch that gave it, which would place
// the caret); a touch on the list's background is frm24_Click; a touch in the
// order text closes the address list.
class OrderWindowEvents final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        OrderWindow& w = window;
        switch (e->type()) {
        case QEvent::KeyPress:
            // A handled key is kept from the box; other keys go on to it as usual.
            return watched == w.pozycjatl && name_key(static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn:
            if (watched == w.pozycjatl || watched == w.pozycjato) {
                auto* box = static_cast<QLineEdit*>(watched);
                box->selectAll();
                // Remembers the box only when a touch gave it the focus. The press that follows
                // places the caret and drops the selection, so the selection is made again on
                // release.
                touched_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason ? box : nullptr;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (touched_ && watched == touched_.data()) {
                touched_->selectAll();
                touched_ = nullptr;
            }
            return false;
        case QEvent::MouseButtonPress:
            // A touch that a row's label passed on is the label's, not the background's.
            if (watched == w.frm24.data()
                && !w.frm24->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
                frm24_Click();
            else if (w.tlotekst && watched == w.tlotekst->viewport())
                close_address_list();
            return false;
        default:
            return false;
        }
    }

private:
    static bool name_key(const QKeyEvent* k)
    {
        // Up and Down without a modifier key are left to the box itself.
        if ((k->key() != Qt::Key_Up && k->key() != Qt::Key_Down) || k->modifiers() == Qt::NoModifier)
            return false;
        if (window.frm26 && window.frm26->isVisible()) {
            const int t = move_position(st(), entry_number(), k->key() == Qt::Key_Up ? -1 : +1);
            // The position has a new number after the move; asking for that number makes the
            // redraw lay the strip over its new row.
            st().entry_position_number = t;
            reload();
            // The name box is filled again from the position at its new place.
            window.pozycjatl->setText(position(t).name);
        }
        return true;
    }

    QPointer<QLineEdit> touched_;
};

// Makes a box with its font already scaled, since scale_fonts changes labels only. A box made
// while the window is visible stays hidden until its caller shows it.
QLineEdit* text_box(QWidget* parent, const char* name, int index, const QRect& rect, const QString& text = {},
                    double points = text_box_points)
{
    auto* box = ui::make_control<QLineEdit>(parent, QString::fromUtf8(name), index, rect);
    ui::set_font(box, QStringLiteral("arial"), scaled(points));
    box->setText(text);
    return box;
}

// Stores the name typed over a firm key. It does nothing when no rename is open, so tlofirm_Click
// can call it at each touch.
void rename_done()
{
    SupplierOrderState& s = st();
    if (!s.template_rename_active || !window.nazwaszablonu)
        return;
    const QString name = clean_template_text(window.nazwaszablonu->text());
    window.nazwaszablonu->hide();
    s.template_rename_active = 0;
    const int slot = s.template_rename_slot;
    if (slot >= 0 && slot < window.firma.size())
        ui::set_caption(window.firma[slot], name);
    s.order_template_number = slot;
    // The renamed template is read before the name is set and saved. Otherwise the subject, text
    // and recipients of the template used before would be written under this slot.
    read_order_template(s, slot);
    s.order_template_name = name;
    save_order_template(s, slot);
}

// Stores the typed subject and closes its box; a hidden box means it is already done. It saves to
// the current template number, so it has to run before another firm is chosen.
void subject_done()
{
    if (!window.temattext || window.temattext->isHidden())
        return;
    SupplierOrderState& s = st();
    s.order_mail_subject = clean_template_text(window.temattext->text());
    ui::set_caption(window.tlotemat, s.order_mail_subject);
    window.temattext->hide();
    save_order_template(s, s.order_template_number);
}

}  // namespace

OrderWindow& order_window()
{
    return window;
}

void build_supplier_order_forms()
{
    OrderWindow& w = window;
    // Drops the pointers of an earlier build, so that the lists of labels and boxes are filled
    // from the start again.
    w = OrderWindow{};
    // Has to precede the boxes, whose fonts are scaled as they are made.
    take_screen_scale();
    const QWidget* main = screen::till_window().form;
    // Opens 100 pixels to the right of the main window's edge, or at 100 when there is no main
    // window.
    const int left = main ? main->x() + 100 : 100;
    w.frm23 = ui::make_form(QStringLiteral("frm23"), QString(), QRect(left, 10, 913, 714));
    ui::make_controls(w.frm23, frm23_controls, w);
    w.tlotekst = ui::make_control<QPlainTextEdit>(w.frm23, QStringLiteral("tlotekst"), -1, QRect(190, 125, 706, 555));
    ui::set_font(w.tlotekst, QStringLiteral("arial"), scaled(order_text_points));
    // An empty rectangle: the box serves only to take the focus away from other boxes in
    // tlofirm_Click.
    w.pustyszablon = text_box(w.frm23, "pustyszablon", -1, QRect());
    // Lies over the order text at the same place; switch_order_view shows one of the two at a
    // time.
    w.frm24 = ui::make_control<QWidget>(w.frm23, QStringLiteral("frm24"), -1, QRect(190, 125, 706, 560));
    ui::make_controls(w.frm24, frm24_controls, w);
    for (int r = 1; r <= 10; ++r) {
        // The box for a row's step covers that row's "X" and "-" keys, from x 505 to 635, and
        // leaves the "+" key free.
        QLineEdit* m = text_box(w.frm24, "listmulti", r, QRect(505, 5 + 50 * (r - 1), 130, 44), QStringLiteral("100"));
        m->hide();
        w.listmulti << m;
    }
    w.frm26 = ui::make_control<QWidget>(w.frm24, QStringLiteral("frm26"), -1, QRect(0, 0, 705, 58));
    ui::make_controls(w.frm26, frm26_controls, w);
    w.pozycjatl = text_box(w.frm26, "pozycjatl", -1, QRect(60, 9, 340, 40), QStringLiteral("Schabowy"));
    w.pozycjatm = text_box(w.frm26, "pozycjatm", -1, QRect(405, 9, 80, 40), QStringLiteral("100"));
    w.pozycjatm->setMaxLength(3);
    w.pozycjato = text_box(w.frm26, "pozycjato", -1, QRect(490, 9, 100, 40), QStringLiteral("szt."));
    w.pozycjatr = text_box(w.frm26, "pozycjatr", -1, QRect());
    w.frm26->hide();
    // Runs once, after the tables have made their labels on all three forms.
    scale_fonts(w.frm23);
    auto* events = new OrderWindowEvents(w.frm23);
    // The order text is watched at its viewport, where Qt delivers the mouse presses.
    for (QObject* watched : std::initializer_list<QObject*>{w.pozycjatl, w.pozycjato, w.frm24.data(), w.tlotekst->viewport()})
        watched->installEventFilter(events);

    // Connections.
    for (ui::ClickLabel* f : w.firma)
        ui::on_mouse_down(f, firma_MouseDown);
    ui::on_click(w.tlofirm, tlofirm_Click);
    for (ui::ClickLabel* t : w.trybtxt)
        ui::on_mouse_down(t, trybtxt_MouseDown);
    ui::on_click(w.wyslij, wyslij_Click);
    ui::on_click(w.zzamknij, [](int) {
        for (QWidget* f : {window.frm23})
            if (f)
                f->hide();
    });
    // The captions " Do:" and " Temat:" act as the fields beside them.
    for (ui::ClickLabel* recipients : {w.tloadres, w.tloadresa})
        ui::on_mouse_down(recipients, tloadres_MouseDown);
    ui::on_mouse_down(w.mailclr, mailclr_MouseDown);
    for (ui::ClickLabel* subject : {w.tlotemat, w.tloadresb})
        ui::on_mouse_down(subject, tlotemat_MouseDown);
    // Tied to the change of the text and not to a key, so pasted text is cleaned and saved as
    // well.
    QObject::connect(w.tlotekst, &QPlainTextEdit::textChanged, w.tlotekst, [] { tlotekst_KeyUp(); });
    for (ui::ClickLabel* l : w.lista)
        ui::on_mouse_down(l, lista_MouseDown);
    for (ui::ClickLabel* l : w.listplus)
        ui::on_mouse_down(l, listplus_MouseDown);
    for (ui::ClickLabel* l : w.listminus)
        ui::on_mouse_down(l, listminus_MouseDown);
    for (ui::ClickLabel* l : w.listkas)
        ui::on_mouse_down(l, listkas_MouseDown);
    ui::on_click(w.listdodaj, listdodaj_Click);
    ui::on_click(w.listwstecz, listwstecz_Click);
    ui::on_click(w.listnastepna, listnastepna_Click);
    for (int r = 0; r < w.listmulti.size(); ++r) {
        QLineEdit* m = w.listmulti[r];
        QObject::connect(m, &QLineEdit::returnPressed, m, [m, r] {
            const double v = typed_quantity(m->text());
            // An entry without a usable step keeps the box open.
            if (v == 0)
                return;
            m->hide();
            // The boxes count from 0 and positions from 1: box 3 on page 2 belongs to position 3 +
            // 1 + 10 = 14.
            position(r + 1 + (page() - 1) * 10).step = v;
            reload();
        });
    }
    QObject::connect(w.pozycjatl, &QLineEdit::returnPressed, w.pozycjatl, [] {
        // Enter moves on to the quantity only when there is a name.
        if (window.pozycjatl->text().isEmpty())
            return;
        window.pozycjatm->setFocus();
        window.pozycjatm->selectAll();
    });
    QObject::connect(w.pozycjatm, &QLineEdit::returnPressed, w.pozycjatm, quantity_entered);
    QObject::connect(w.pozycjato, &QLineEdit::returnPressed, w.pozycjato, commit_entry);
    ui::on_click(w.pozycjatp, [](int) { commit_entry(); });

    SupplierOrderState& s = st();
    static const char* const default_names[] = {"", "Hurtownia", "Masarnia", "Szablon 1", "Szablon 2"};
    // Counts down so that slot 0 is read last and is what stays in the state. The default caption
    // must be set before the template is shown, because a template without a name takes the
    // caption of its key. default_names needs an entry for each slot.
    for (int n = supplier_firm_slots; n >= 0; --n) {
        ui::set_caption(w.firma[n], QString::fromUtf8(default_names[n]));
        read_order_template(s, n);
        show_order_template(n);
    }
    s.order_template_number = 0;
    // Has to follow the loop, in which showing a template switched the view to text or list.
    switch_order_view(QStringLiteral("pusty"));
    w.frm23->show();
}

// Chooses what fills the middle of the window. "pusty" shows only the request to choose a firm,
// "ikony" the list of positions, and another word, "lista" included, the free text. An empty word
// repeats the stored view.
void switch_order_view(const QString& word)
{
    OrderWindow& w = window;
    SupplierOrderState& s = st();
    QString mode = word;
    if (mode.isEmpty())
        mode = s.order_view_mode[0] == 0 ? QStringLiteral("lista") : QStringLiteral("ikony");
    const QList<QWidget*> header = {w.tlotemat, w.tloadresa, w.tloadres, w.mailclr, w.tloadresb};
    // Leaves order_view_mode untouched, so the view last used returns with the next template.
    if (mode == QLatin1String("pusty")) {
        for (QWidget* c : header)
            c->hide();
        w.frm24->hide();
        w.tlotekst->hide();
        w.tlozamowb->show();
        return;
    }
    for (QWidget* c : header)
        c->show();
    w.tlozamowb->hide();
    if (mode == QLatin1String("ikony")) {
        s.order_view_mode[0] = 1;
        w.frm24->show();
        w.tlotekst->hide();
    } else {
        s.order_view_mode[0] = 0;
        w.frm24->hide();
        w.tlotekst->show();
        focus_at_end(w.tlotekst);
    }
}

// Draws the current page of the list from the state and places either the "+" key or the entry
// strip. It clears the request in entry_position_number, so the next drawing closes the strip
// again unless it is asked for anew.
void draw_position_list()
{
    OrderWindow& w = window;
    SupplierOrderState& s = st();
    if (!w.frm24)
        return;
    w.tlozamowb->hide();
    const int n = count();
    const int g = page();
    for (int r = 0; r < 10; ++r) {
        // Everything in the row is hidden first, so rows past the last position, open step boxes
        // and the second set of plus keys disappear.
        for (QWidget* c : {static_cast<QWidget*>(w.lista[r]), static_cast<QWidget*>(w.listile[r]),
                           static_cast<QWidget*>(w.listkas[r]), static_cast<QWidget*>(w.listminus[r]),
                           static_cast<QWidget*>(w.listplus[r]), static_cast<QWidget*>(w.listplus[r + 10]),
                           static_cast<QWidget*>(w.listmulti[r])})
            c->hide();
        ui::set_caption(w.lista[r], QString());
        // Row 0 on page 2 is position 11.
        const int p = r + 1 + (g - 1) * 10;
        if (p > n)
            continue;
        const SupplierPosition& x = position(p);
        ui::set_caption(w.lista[r], QString::number(p) + QStringLiteral(". ") + x.name.left(32));
        w.lista[r]->show();
        // A position with quantity 0 keeps its name and keys but shows no amount.
        if (x.quantity > 0) {
            ui::set_caption(w.listile[r], text::number_text(x.quantity).trimmed() + QLatin1Char(' ') + x.unit);
            w.listile[r]->show();
        }
        w.listkas[r]->show();
        w.listminus[r]->show();
        w.listplus[r]->show();
    }
    ui::set_caption(w.listnrstrony, QString::number(g));
    w.listwstecz->show();
    w.listnastepna->show();
    if (s.entry_position_number == 0) {
        // Puts the "+" key under the last position: 13 positions on page 2 leave 3 rows, so it
        // goes to y 152.
        w.listdodaj->move(w.listdodaj->x(), 50 * (n - (g - 1) * 10) + 2);
        w.listdodaj->show();
        w.frm26->hide();
    } else {
        w.listdodaj->hide();
        int r = s.entry_position_number;
        // Brings the number down to a row from 1 to 10. Position 23 gives row 3 and y 100, and
        // position 10 stays 10, where a remainder would give 0.
        while (r > 10)
            r -= 10;
        w.frm26->move(0, 50 * (r - 1));
        ui::set_caption(w.pozycjatlo[1], QString::number(s.entry_position_number) + QLatin1Char('.'));
        w.frm26->show();
        w.frm26->raise();
        s.entry_position_number = 0;
    }
}

// Finishes open edits of a template name or subject, then reads the list again when a firm is
// chosen. Other handlers call it before they change the template or open the address list.
void tlofirm_Click(int)
{
    if (window.pustyszablon)
        window.pustyszablon->setFocus();
    rename_done();
    subject_done();
    if (st().order_template_number != 0) {
        load_supplier_positions(st());
        draw_position_list();
    }
}

void firma_MouseDown(int index, int, int shift, int, int)
{
    OrderWindow& w = window;
    SupplierOrderState& s = st();
    // While a key is being renamed, another touch must not change the template under it.
    if (s.template_rename_active)
        return;
    // Must stand before the new number is set: an open subject is saved to the template that
    // order_template_number names.
    tlofirm_Click(0);
    s.order_template_number = index;
    clear_recipients(s);
    // With a modifier key held the touch renames the firm. The template is not read here;
    // rename_done does that once the name is complete.
    if (modifier(shift)) {
        ui::ClickLabel* key = w.firma.value(index);
        if (!key)
            return;
        w.nazwaszablonu = text_box(w.frm23, "nazwaszablonu", -1, QRect(key->x() + 10, key->y() + 10, 132, 38),
                                   ui::caption(key));
        ui::set_font(w.nazwaszablonu, QStringLiteral("arial"), scaled(rename_box_points));
        QObject::connect(w.nazwaszablonu, &QLineEdit::editingFinished, w.nazwaszablonu, rename_done);
        w.nazwaszablonu->show();
        w.nazwaszablonu->setFocus();
        w.nazwaszablonu->selectAll();
        s.template_rename_slot = index;
        s.template_rename_active = 1;
        return;
    }
    for (int i = 1; i <= supplier_firm_slots; ++i) {
        const bool chosen = i == index;
        ui::set_colours(w.firma[i], chosen ? QColor(0, 120, 215) : QColor(255, 255, 255),
                        chosen ? QColor(255, 255, 255) : QColor(0, 0, 0));
    }
    read_order_template(s, index);
    show_order_template(index);
    load_supplier_positions(s);
    draw_position_list();
    if (s.order_view_mode[0] == 0)
        focus_at_end(w.tlotekst);
}

void trybtxt_MouseDown(int index, int, int, int, int)
{
    OrderWindow& w = window;
    SupplierOrderState& s = st();
    w.frm26->hide();
    // Without a firm only the first icon answers; the others need a template to work on.
    if (s.order_template_number == 0 && index != 1)
        return;
    switch (index) {
    case 1:
        io::notices().message(QStringLiteral("zegar"));
        break;
    case 2:
        // Only asks the question; the order text is not emptied here.
        kasa::services().confirmation.get().ask(QStringLiteral("   Czy skasować treść zamówienia ?"), 5);
        break;
    case 3: {
        // Goes round the three sizes. The step is raised before use, so from step 0 the first
        // touch gives 16 points, then 24, then 8.
        s.order_font_step = (s.order_font_step + 1) % 3;
        static const int sizes[] = {8, 16, 24};
        ui::set_font(w.tlotekst, QStringLiteral("arial"), sizes[s.order_font_step]);
        break;
    }
    case 4:
        // Works only from the list view. The text in the box is taken into the state first, so
        // that the positions are transferred to what is really written there.
        if (s.order_view_mode[0] == 1) {
            io::notices().message(QStringLiteral("Przenoszenie pozycji..."));
            s.order_text = clean_template_text(w.tlotekst->toPlainText());
            transfer_list_to_text(s);
            set_text_quietly(s.order_text);
            draw_position_list();
            switch_order_view(QStringLiteral("lista"));
            return;
        }
        break;
    case 5:
        set_text_quietly(number_order_text(w.tlotekst->toPlainText(), s.order_text_numbered));
        focus_at_end(w.tlotekst);
        break;
    case 6:
        switch_order_view(s.order_view_mode[0] == 1 ? QStringLiteral("lista") : QStringLiteral("ikony"));
        break;
    default:
        return;
    }
    // The text was set without raising textChanged, so this call takes it into the state and saves
    // it. It also closes the address list.
    tlotekst_KeyUp();
}

// Opens the entry strip for a new position, or asks for a firm when none is chosen.
void listdodaj_Click(int)
{
    OrderWindow& w = window;
    if (st().order_template_number == 0) {
        // A notice on the window for a moment.
        const double x = st().order_screen_scale_x, y = st().order_screen_scale_y;
        if (!w.infododaj)
            w.infododaj = ui::make_label(w.frm23, QStringLiteral("infododaj"), -1, QRect());
        ui::apply_look(w.infododaj, notice);
        ui::set_font(w.infododaj, QStringLiteral("arial"), scaled(notice.size), true);
        w.infododaj->setGeometry(qRound(300 * x), qRound(700 * y), qRound(750 * x), qRound(120 * y));
        ui::set_caption(w.infododaj, QStringLiteral(" Wybierz firmę !!!"));
        w.infododaj->raise();
        io::wait_ms(549);
        w.infododaj->hide();
        return;
    }
    prepare_new_position_entry();
    load_supplier_positions(st());
    draw_position_list();
    // The strip becomes visible only with the drawing above, so the focus is given again
    // afterwards.
    window.pozycjatl->setFocus();
}

void listplus_MouseDown(int index, int, int shift, int, int)
{
    // Key 14 belongs to row 4; on page 2 that is position 14.
    const int row = index > 10 ? index - 10 : index;
    const int p = row + (page() - 1) * 10;
    // With a modifier key the touch opens the row's step box, filled with the present step, and
    // the quantity stays as it is.
    if (modifier(shift)) {
        QLineEdit* m = window.listmulti[row - 1];
        m->setText(text::number_text(position(p).step).trimmed());
        m->show();
        m->setFocus();
        m->setSelection(0, 10);
        return;
    }
    position_plus(st(), p);
    reload();
}

void listminus_MouseDown(int index, int, int shift, int, int)
{
    const int p = index + (page() - 1) * 10;
    if (modifier(shift)) {
        // Plus and minus share one step, so the minus key opens the same box.
        listplus_MouseDown(index, 1, shift, 0, 0);
        return;
    }
    position_minus(st(), p);
    reload();
}

void listkas_MouseDown(int index, int, int shift, int, int)
{
    const int p = index + (page() - 1) * 10;
    // A plain touch clears the quantity and keeps the name in the list; with a modifier key the
    // name is emptied too.
    position(p).quantity = 0;
    if (modifier(shift)) {
        position(p).name.clear();
        io::notices().message(QStringLiteral("kasowanie") + text::number_text(index));
    }
    reload();
}

// With a modifier key the touched position is opened in the entry strip; a plain touch reads the
// list again and so closes an open strip.
void lista_MouseDown(int index, int, int shift, int, int)
{
    if (modifier(shift)) {
        const int p = index + (ui::caption(window.listnrstrony).toInt() - 1) * 10;
        open_entry(p);
        // The boxes are filled before the drawing, which lays the strip over the row but sets only
        // its number.
        window.pozycjatl->setText(position(p).name);
        window.pozycjatm->setText(text::number_text(position(p).quantity).trimmed());
        window.pozycjato->setText(position(p).unit);
    }
    load_supplier_positions(st());
    draw_position_list();
    if (modifier(shift)) {
        window.pozycjatl->setFocus();
        // Taking the focus selects the whole name; this moves the caret to the end without a
        // selection, so typing adds to the name.
        window.pozycjatl->end(false);
    }
}

void listwstecz_Click(int)
{
    qint32& g = st().supplier_list_page[size_t(firm())];
    g = qMax(1, g - 1);
    draw_position_list();
}

void listnastepna_Click(int)
{
    qint32& g = st().supplier_list_page[size_t(firm())];
    // Goes on only when positions follow the page shown: on page 2, 20 positions keep it there and
    // 21 open page 3.
    if (g * 10 < count())
        g += 1;
    draw_position_list();
}

void frm24_Click()
{
    OrderWindow& w = window;
    if (!w.frm26)
        return;
    w.frm26->hide();
    // A typed name stays in its box, stored nowhere; without one the list comes back.
    if (w.pozycjatl->text().isEmpty()) {
        load_supplier_positions(st());
        draw_position_list();
    }
}

// Takes the text of the box into the state at each change and saves it when a firm is chosen.
void tlotekst_KeyUp()
{
    SupplierOrderState& s = st();
    close_address_list();
    if (!window.tlotekst)
        return;
    const QString typed = window.tlotekst->toPlainText();
    s.order_text = clean_template_text(typed);
    // The field marks cannot be typed: they would end the text in the file.
    if (s.order_text != typed) {
        // Written back without a signal, or the correction would call this method again. Replacing
        // the text moves the caret, so it is put at the end.
        set_text_quietly(s.order_text);
        window.tlotekst->moveCursor(QTextCursor::End);
    }
    if (s.order_template_number != 0)
        save_order_template(s, s.order_template_number);
}

void tloadres_MouseDown(int, int, int shift, int, int)
{
    if (!modifier(shift)) {
        ask_ctrl();
        return;
    }
    // Ends an open rename or subject edit first, so those changes are stored before the recipients
    // are changed.
    tlofirm_Click(0);
    OrderWindow& w = window;
    w.listaadr = ui::make_control<QListWidget>(w.frm23, QStringLiteral("listaadr"), -1, QRect(280, 120, 250, 500));
    ui::set_font(w.listaadr, QStringLiteral("arial"), scaled(address_list_points));
    for (int i = 0; i <= 30; ++i)
        if (const QString& a = kasa::till().startup.mail_address(i); !a.isEmpty())
            w.listaadr->addItem(a);
    // Allows 30 pixels per address: 4 addresses give 126, and from 17 on the height stays at 500.
    w.listaadr->setFixedHeight(qMin(500, 30 * w.listaadr->count() + 6));
    // The list stays open after a choice, so several recipients can be added; each one is saved at
    // once.
    QObject::connect(w.listaadr, &QListWidget::itemClicked, w.listaadr, [](QListWidgetItem* item) {
        SupplierOrderState& s = st();
        add_recipient(s, item->text());
        save_order_template(s, s.order_template_number);
        ui::set_caption(window.tloadres, recipients_text(s));
    });
    w.listaadrx = ui::make_label(w.frm23, QStringLiteral("listaadrx"), -1, QRect(530, 120, 30, 30), QStringLiteral("X"));
    ui::on_click(w.listaadrx, [](int) { close_address_list(); });
    w.listaadr->show();
    w.listaadrx->show();
}

void mailclr_MouseDown(int, int, int shift, int, int)
{
    if (!modifier(shift)) {
        ask_ctrl();
        return;
    }
    // The emptied list of recipients is saved to the template at once, not only removed from the
    // display.
    SupplierOrderState& s = st();
    clear_recipients(s);
    save_order_template(s, s.order_template_number);
    ui::set_caption(window.tloadres, QString());
}

void tlotemat_MouseDown(int, int, int shift, int, int)
{
    if (!modifier(shift)) {
        ask_ctrl();
        return;
    }
    OrderWindow& w = window;
    // Lies exactly over the subject it edits and starts with the present text; subject_done takes
    // it over when editing ends.
    w.temattext = text_box(w.frm23, "temattext", -1, w.tlotemat->geometry(), st().order_mail_subject);
    QObject::connect(w.temattext, &QLineEdit::editingFinished, w.temattext, subject_done);
    w.temattext->show();
    w.temattext->setFocus();
}

void wyslij_Click(int)
{
    SupplierOrderState& s = st();
    // Pressed while the order is written and sent.
    if (window.wyslij) {
        ui::set_colours(window.wyslij, QColor(255, 255, 255), green_key.back);
        // Draws the key at once. An ordinary update would wait for the event loop, which does not
        // run again until the handler returns control.
        window.wyslij->repaint();
    }
    SmtpSender mail(kasa::till().startup.smtp_settings);
    send_supplier_order(s, mail);
    if (window.wyslij)
        ui::set_colours(window.wyslij, green_key.back, green_key.fore);
    const screen::TillWindow& main = screen::till_window();
    // Sending may leave the mail in the outbox, so the icon on the main screen follows
    // mail_waiting.
    if (main.loglist)
        main.loglist->setVisible(s.mail_waiting);
}

// Clears the text in the state and in the box; as the box changes without a signal, the save has
// to be made here.
void empty_order_text()
{
    SupplierOrderState& s = st();
    s.order_text.clear();
    set_text_quietly(QString());
    if (s.order_template_number != 0)
        save_order_template(s, s.order_template_number);
}

namespace {

// The watch has nothing more to wait for: the icon goes, with its countdown.
void end_mail_watch()
{
    if (testsendi)
        testsendi->stop();
    st().mail_send_tries = 0;
    const screen::TillWindow& main = screen::till_window();
    if (main.loglist) {
        main.loglist->hide();
        // Puts back the picture the icon starts with, so that it does not stay at a turned one
        // when it is next shown.
        ui::load_control_picture(main.loglist, QStringLiteral("Ikonki\\list 1.jpg"));
    }
    if (main.loglistj)
        main.loglistj->hide();
}

}  // namespace

// A touch on the icon sends what waits at once. What cannot go yet is watched:
// the icon turns, the seconds to the next try count down, and every 60 seconds
// the mail is tried again, quietly, until it has gone.
void loglist_MouseDown(int, int, int, int, int)
{
    SupplierOrderState& s = st();
    SmtpSender mail(kasa::till().startup.smtp_settings);
    // When the first attempt leaves nothing waiting, an earlier watch ends here and no timer is
    // started.
    if (mail_flush_start(s, mail)) {
        end_mail_watch();
        return;
    }
    const screen::TillWindow& main = screen::till_window();
    if (!main.loglist)
        return;
    main.loglist->show();
    s.mail_send_tries = 0;
    // The timer is made and connected once and then reused; another connection per touch would
    // make one tick count several times. It belongs to the icon, and the guarded pointer becomes
    // null if the icon is deleted.
    if (!testsendi) {
        testsendi = new io::ClockTimer(main.loglist);
        testsendi->setObjectName(QStringLiteral("testsendi"));
        QObject::connect(testsendi, &io::ClockTimer::timeout, main.loglist, testsendi_Timer);
    }
    // A touch during the watch starts the countdown from the beginning, since the count was set to
    // 0 above.
    testsendi->start(mail_watch_interval_ms);
}

void loglisti_Click(int)
{
    loglist_MouseDown(0, 1, 0, 0, 0);
}

// One tick of the watch: it shows the picture and the countdown for the present count, and once
// the count has passed mail_watch_ticks it tries to send.
void testsendi_Timer()
{
    SupplierOrderState& s = st();
    const screen::TillWindow& main = screen::till_window();
    if (main.loglisti)
        main.loglisti->hide();
    if (main.loglist)
        ui::load_control_picture(main.loglist, mail_watch_picture(s.mail_send_tries));
    if (main.loglistj) {
        ui::set_caption(main.loglistj, mail_watch_countdown(s.mail_send_tries));
        main.loglistj->show();
    }
    // Despite its name the field counts ticks since the last attempt, not attempts.
    s.mail_send_tries += 1;
    if (s.mail_send_tries <= mail_watch_ticks)
        return;
    // Set back before sending, so a failed attempt is followed by a full new countdown.
    s.mail_send_tries = 0;
    SmtpSender mail(kasa::till().startup.smtp_settings);
    if (const OutboxRun run = send_waiting_mail(s, mail); run.nothing_left()) {
        end_mail_watch();
        say_outbox_emptied(run);
    }
}

// Connects the icon and shows it if mail is already waiting. The timed retries do not start here
// but with a touch on the icon.
void connect_mail_icon()
{
    const screen::TillWindow& w = screen::till_window();
    if (w.loglist) {
        ui::on_mouse_down(w.loglist, loglist_MouseDown);
        st().mail_waiting = !waiting_mail().isEmpty();
        w.loglist->setVisible(st().mail_waiting);
    }
    if (w.loglisti)
        ui::on_click(w.loglisti, loglisti_Click);
}

// These give other code access to the forms; the pointers are set by build_supplier_order_forms().
QWidget* SupplierOrderWindows::order_window()
{
    return window.frm23;
}
QWidget* SupplierOrderWindows::address_window()
{
    return window.frm24;
}
QWidget* SupplierOrderWindows::position_window()
{
    return window.frm26;
}
QWidget* SupplierOrderWindows::order_text_box()
{
    return window.tlotekst;
}

}  // namespace backoffice
