/*
 * Builds the supplier-order window and carries out its touches. Tables describe most of the labels
 * and keys; build() makes them, adds the text boxes and connects the handlers. All handlers work
 * on one SupplierOrderState, in which order_template_number says whose template and positions are
 * meant, so open edits are finished before that number changes. Choosing a firm reads its files
 * into the state and draws from there, while typing goes from the box to the state and on to the
 * template file. Sending hands the state to send_supplier_order and then shows or hides the mail
 * icon.
 */
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "common/ui/messages.h"
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"
#include "kasa/order/order_handlers.h"
#include "kasa/screen/main_window.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>

namespace backoffice {

namespace supplier_window {

SupplierOrderState& st()
{
    // The state belongs to the till and not to the window, so it is still there when the forms are
    // built again.
    return kasa::till().backoffice.supplier;
}

}  // namespace supplier_window

using namespace supplier_window;

namespace {

// Font sizes are those of a screen 1920 pixels wide; the builder scales the
// window's fonts to the screen it runs on.
const ui::Look panel{.size = 26, .back = QColor(235, 235, 235), .align = Qt::AlignLeft | Qt::AlignVCenter};
// "Firmy:" stands under the firm keys, which fill the panel above it.
const ui::Look firms_panel{.size = 26, .back = QColor(235, 235, 235), .align = Qt::AlignLeft | Qt::AlignBottom};
const ui::Look title{.size = 38, .bold = true, .back = QColor(150, 200, 255), .align = Qt::AlignLeft | Qt::AlignVCenter};
// The resting colours. firma_MouseDown paints these same two on the firms not chosen, so a change
// here has to be made there too.
const ui::Look firm_key{.size = 26, .back = QColor(255, 255, 255), .fore = QColor(0, 0, 0), .frame = ui::frame::key,
                        .placement = ui::placement::centre};
// wyslij_Click reads the colours back from here to restore the send key after the press.
const ui::Look green_key{.size = 34, .bold = true, .back = QColor(0, 160, 0), .fore = QColor(255, 255, 255),
                         .frame = ui::frame::key, .placement = ui::placement::centre};
const ui::Look red_key{.size = 34, .bold = true, .back = QColor(200, 0, 0), .fore = QColor(255, 255, 255),
                       .frame = ui::frame::key, .placement = ui::placement::centre};
// The rows start hidden, as do their keys, so an empty list shows no blank lines.
const ui::Look row_text{.size = 26, .back = QColor(255, 255, 255), .align = Qt::AlignLeft | Qt::AlignVCenter,
                        .visible = false};
const ui::Look row_key{.size = 30, .bold = true, .back = QColor(220, 220, 220), .visible = false,
                       .frame = ui::frame::key, .placement = ui::placement::centre};
const ui::Look icon{.visible = true, .stretch = true};
// The window ends 5 pixels under the position list, above the till's bottom row
// (its "PARAGON" sign and the key of a waiting invoice), which it would cut in two.
constexpr int window_height = 690;
// Given for a screen 1920 pixels wide, like the sizes in the tables; scaled() fits it when the box
// is made.
constexpr double order_text_points = 16;
constexpr double rename_box_points = 18;

// Firm key 0 has no size: it stands for "no firm" and keeps the index in the list equal to the
// firm number. Keys 1 to 4 follow 70 pixels apart, at y 50, 120, 190 and 260. The indices of the
// trybtxt keys are the numbers that trybtxt_MouseDown switches on.
const ui::Control<OrderWindow> frm23_controls[] = {
    {.name = "tlozamowa", .rect = {0, 0, 913, 44}, .look = title},
    {.name = "tlozamow", .rect = {5, 2, 400, 40}, .caption = " Zamówienie", .look = title, .one = &OrderWindow::tlozamow},
    {.name = "tlozamowb", .rect = {190, 300, 500, 60}, .caption = " Wybierz firmę", .look = title,
     .one = &OrderWindow::tlozamowb},
    // The keys are wide enough for their bold captions at a 1024-pixel screen's
    // scale too (a screen 800 pixels wide draws them smaller).
    {.name = "wyslij", .rect = {700, 2, 100, 40}, .caption = "Wyślij", .look = green_key, .one = &OrderWindow::wyslij,
     .click = &OrderWindow::wyslij_Click},
    {.name = "zzamknij", .rect = {805, 2, 100, 40}, .caption = "Anuluj", .look = red_key, .one = &OrderWindow::zzamknij,
     .act = ui::click_runs<&order::close_supplier_orders>},
    // The panel ends where the mode icons' panel begins, which would cover the foot of "Firmy:".
    {.name = "tlofirm", .rect = {7, 44, 172, 296}, .caption = "Firmy:", .look = firms_panel, .one = &OrderWindow::tlofirm,
     .click = &OrderWindow::tlofirm_Click},
    {.name = "firma", .index = 0, .rect = {0, 0, 0, 0}, .look = firm_key, .many = &OrderWindow::firma, .press = &OrderWindow::firma_MouseDown},
    {.name = "firma", .index = 1, .rect = {17, 50, 152, 58}, .look = firm_key, .count = 4, .step = {0, 70},
     .many = &OrderWindow::firma, .press = &OrderWindow::firma_MouseDown},
    {.name = "trybtxttlo", .rect = {17, 340, 152, 190}, .look = panel},
    {.name = "trybtxt", .index = 1, .rect = {20, 345, 70, 60}, .look = icon, .picture = "Ikonki\\zegar.jpg",
     .many = &OrderWindow::trybtxt, .press = &OrderWindow::trybtxt_MouseDown},
    {.name = "trybtxt", .index = 2, .rect = {95, 345, 70, 60}, .look = icon, .picture = "Ikonki\\lista.jpg",
     .many = &OrderWindow::trybtxt, .press = &OrderWindow::trybtxt_MouseDown},
    {.name = "trybtxt", .index = 3, .rect = {20, 410, 70, 60}, .look = icon, .picture = "Ikonki\\lupa.jpg",
     .many = &OrderWindow::trybtxt, .press = &OrderWindow::trybtxt_MouseDown},
    {.name = "trybtxt", .index = 4, .rect = {95, 410, 70, 60}, .look = icon, .picture = "Ikonki\\check.jpg",
     .many = &OrderWindow::trybtxt, .press = &OrderWindow::trybtxt_MouseDown},
    {.name = "trybtxt", .index = 5, .rect = {20, 475, 70, 60}, .look = icon, .picture = "Ikonki\\numerowanie.jpg",
     .many = &OrderWindow::trybtxt, .press = &OrderWindow::trybtxt_MouseDown},
    {.name = "trybtxt", .index = 6, .rect = {95, 475, 70, 60}, .look = icon, .picture = "Ikonki\\olowek.jpg",
     .many = &OrderWindow::trybtxt, .press = &OrderWindow::trybtxt_MouseDown},
    // The header's fields take guarded touches (guarded_touches below).
    // The header's rows a finger's height, 40 pixels.
    {.name = "tloadresb", .rect = {190, 46, 90, 40}, .caption = " Temat:", .look = panel, .one = &OrderWindow::tloadresb},
    {.name = "tlotemat", .rect = {280, 46, 616, 40}, .look = panel, .one = &OrderWindow::tlotemat},
    {.name = "tloadresa", .rect = {190, 90, 90, 40}, .caption = " Do:", .look = panel, .one = &OrderWindow::tloadresa},
    {.name = "tloadres", .rect = {280, 90, 572, 40}, .look = panel, .one = &OrderWindow::tloadres},
    {.name = "mailclr", .rect = {856, 90, 40, 40}, .caption = " X ", .look = red_key, .one = &OrderWindow::mailclr},
};

// The rows' labels and keys take guarded touches (guarded_touches below).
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
    {.name = "listdodaj", .rect = {5, 2, 60, 44}, .caption = " +  ", .look = row_key, .one = &OrderWindow::listdodaj,
     .click = &OrderWindow::listdodaj_Click},
    {.name = "liststrona", .rect = {420, page_keys_top, 80, 40}, .caption = "Strona", .look = panel,
     .one = &OrderWindow::liststrona},
    {.name = "listnrstrony", .rect = {500, page_keys_top, 40, 40}, .caption = "1", .look = panel,
     .one = &OrderWindow::listnrstrony},
    {.name = "listwstecz", .rect = {560, page_keys_top, 60, 40}, .caption = " << ", .look = row_key,
     .one = &OrderWindow::listwstecz, .click = &OrderWindow::listwstecz_Click},
    {.name = "listnastepna", .rect = {630, page_keys_top, 60, 40}, .caption = " >> ", .look = row_key,
     .one = &OrderWindow::listnastepna, .click = &OrderWindow::listnastepna_Click},
};

// The entry line lies in its own form on top of the list, so hiding frm26 takes the labels, the
// key and the boxes away together.
const ui::Control<OrderWindow> frm26_controls[] = {
    {.name = "pozycjatlo", .index = 0, .rect = {0, 0, 705, entry_line_height}, .look = panel,
     .many = &OrderWindow::pozycjatlo},
    {.name = "pozycjatlo", .index = 1, .rect = {5, 9, 50, 40}, .caption = "1.", .look = panel,
     .many = &OrderWindow::pozycjatlo},
    {.name = "pozycjatp", .rect = {600, 9, 100, 40}, .caption = "Dodaj", .look = green_key, .one = &OrderWindow::pozycjatp,
     .click = &OrderWindow::pozycjatp_Click},
};

// The touches that change a template or a position only as meant: a modifier key
// held, or the finger held on the control (supplier_window_parts.h). `touch` takes
// every touch that ends on the control; `held` only a finger held without a key
// (a key held with the press has done its work at the press).
const struct {
    // Each row sets either many or one, and either touch or held. connect_guarded_touches relies
    // on it: a row with neither control or neither handler would use a null member pointer.
    QList<ui::ClickLabel*> OrderWindow::*many = nullptr;
    ui::ClickLabel* OrderWindow::*one = nullptr;
    void (OrderWindow::*touch)(int index, int shift) = nullptr;
    void (OrderWindow::*held)(int index) = nullptr;
} guarded_touches[] = {
    {.one = &OrderWindow::tloadresa, .touch = &OrderWindow::tloadres_Click},
    {.one = &OrderWindow::tloadres, .touch = &OrderWindow::tloadres_Click},
    {.one = &OrderWindow::tloadresb, .touch = &OrderWindow::tlotemat_Click},
    {.one = &OrderWindow::tlotemat, .touch = &OrderWindow::tlotemat_Click},
    {.one = &OrderWindow::mailclr, .touch = &OrderWindow::mailclr_Click},
    {.many = &OrderWindow::firma, .held = &OrderWindow::rename_firm},
    {.many = &OrderWindow::lista, .touch = &OrderWindow::lista_Click},
    {.many = &OrderWindow::listkas, .touch = &OrderWindow::listkas_Click},
    {.many = &OrderWindow::listminus, .touch = &OrderWindow::listminus_Click},
    {.many = &OrderWindow::listplus, .touch = &OrderWindow::listplus_Click},
};

void connect_guarded_touches(OrderWindow& w)
{
    for (const auto& g : guarded_touches) {
        // The controls are taken from the window now, so the tables must have made them before
        // this runs.
        const QList<ui::ClickLabel*> controls = g.many ? w.*g.many : QList<ui::ClickLabel*>{w.*g.one};
        for (ui::ClickLabel* c : controls) {
            // The window is captured by reference and the row by copy. build_forms assigns a new
            // window into the same member, so the reference keeps its target.
            on_guarded_touch(c, [&w, g](int index, int shift) {
                // A firm key has only a held handler, because a press with a modifier key has
                // already started the rename in firma_MouseDown.
                if (g.touch)
                    (w.*g.touch)(index, shift);
                else if (shift == held_finger)
                    (w.*g.held)(index);
            });
        }
    }
}

}  // namespace

namespace supplier_window {

int firm()
{
    // Held to 0..20, so the result can index the per-firm arrays whatever number the state
    // carries.
    return qBound(0, st().order_template_number, supplier_firm_bound);
}

int page()
{
    // Pages count from 1; the row arithmetic subtracts that 1 again.
    return st().supplier_list_page[size_t(firm())];
}

int count()
{
    return st().supplier_position_count[size_t(firm())];
}

SupplierPosition& position(int p)
{
    // A number outside the list lands on an end slot and not outside the array: 120 gives position
    // 99, -3 gives 0. The reference leads into the state of the firm current at the call, so a
    // change through it lasts only when the positions are saved, as reload() does.
    return st().positions[size_t(firm())][size_t(qBound(0, p, supplier_position_bound))];
}

void focus_at_end(QPlainTextEdit* box)
{
    if (!box)
        return;
    box->setFocus();
    box->moveCursor(QTextCursor::End);
}

double scaled(double points)
{
    // Only the width counts: at a horizontal scale of 0.5, 16 points become 8.
    return points * st().order_screen_scale_x;
}

// The screen the window opens on, against the 1920 x 1200 screen its sizes are given for.
void take_screen_scale()
{
    const kasa::ScreenState& design = kasa::till().screen;
    const QSize till_screen(design.till_screen_width, design.till_screen_height);
    // With no screen reported, the till's own design size stands in, so the scale can still be
    // worked out.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSizeF scale = order_window_scale(screen ? screen->geometry().size() : till_screen, till_screen);
    st().order_screen_scale_x = scale.width();
    st().order_screen_scale_y = scale.height();
}

// The fonts of the labels the tables made on the window and its child forms, to
// the screen's scale (the boxes take a scaled font as they are made).
void scale_fonts(QWidget* form)
{
    // The search goes through all levels and so reaches frm24 and frm26 as well. Run it once per
    // built window: it multiplies the present size, and a second run would scale the fonts twice.
    for (ui::ClickLabel* c : form->findChildren<ui::ClickLabel*>()) {
        QFont f = c->font();
        f.setPointSizeF(scaled(f.pointSizeF()));
        c->setFont(f);
    }
}

QLineEdit* text_box(QWidget* parent, const char* name, int index, const QRect& rect, const QString& text,
                    double points)
{
    // The font is scaled here because scale_fonts handles labels only. Boxes made long after
    // build(), such as the rename box, get the right size this way too.
    auto* box = ui::make_control<QLineEdit>(parent, QString::fromUtf8(name), index, rect);
    ui::set_font(box, QStringLiteral("arial"), scaled(points));
    box->setText(text);
    return box;
}

}  // namespace supplier_window

void OrderWindow::set_text_quietly(const QString& text)
{
    if (!tlotekst)
        return;
    // Without the blocker setPlainText would raise textChanged and run tlotekst_KeyUp, which would
    // save a template while it is only being shown.
    const QSignalBlocker quiet(tlotekst);
    tlotekst->setPlainText(text);
}

void OrderWindow::show_order_template(int slot)
{
    SupplierOrderState& s = st();
    // Expects the slot's template in the state already. The view comes first, as it also brings
    // back the header fields that show_no_order hid.
    switch_order_view(s.order_view_mode[opening_view]);
    // A template without a name (a new one) takes the caption its key has.
    if (slot >= 0 && slot < firma.size()) {
        // The caption goes into the state as well, so the next save writes it as the template's
        // name.
        if (s.order_template_name.isEmpty())
            s.order_template_name = ui::caption(firma[slot]);
        ui::set_caption(firma[slot], s.order_template_name);
    }
    ui::set_caption(tloadres, recipients_text(s));
    ui::set_caption(tlotemat, s.order_mail_subject);
    set_text_quietly(s.order_text);
}

void OrderWindow::reload()
{
    // The save has to come first: loading overwrites the positions in the state, and the change
    // just made there would be lost.
    save_supplier_positions(st());
    load_supplier_positions(st());
    draw_position_list();
}

void OrderWindow::close_address_list()
{
    // Both are null until the address list is opened for the first time.
    if (listaadr)
        listaadr->hide();
    if (listaadrx)
        listaadrx->hide();
}

void OrderWindow::rename_done()
{
    SupplierOrderState& s = st();
    // Called from the box's own signal and from commit_typing, so it must do nothing when no
    // rename is open.
    if (!s.template_rename_active || !nazwaszablonu)
        return;
    const QString name = clean_template_text(nazwaszablonu->text());
    nazwaszablonu->hide();
    s.template_rename_active = 0;
    const int slot = s.template_rename_slot;
    if (slot >= 0 && slot < firma.size())
        ui::set_caption(firma[slot], name);
    s.order_template_number = slot;
    // The state may still hold another firm's subject and text, and rename_firm has cleared the
    // recipients. Reading this slot's template first means that the save changes nothing but the
    // name.
    read_order_template(s, slot);
    s.order_template_name = name;
    save_order_template(s, slot);
}

void SupplierOrderWindows::build_forms()
{
    // Assigned in place, so the address that the handlers capture as this stays the same from one
    // build to the next.
    window_ = OrderWindow{};
    window_.build();
}

void OrderWindow::build()
{
    OrderWindow& w = *this;
    // Has to run before the first text box is made, as scaled() uses its result.
    take_screen_scale();
    const QWidget* main = screen::till_window().form;
    const int left = main ? main->x() + 100 : 100;
    w.frm23 = ui::make_form(QStringLiteral("frm23"), QString(), QRect(left, 10, 913, window_height));
    ui::make_controls(w.frm23, frm23_controls, w);
    w.tlotekst = ui::make_control<QPlainTextEdit>(w.frm23, QStringLiteral("tlotekst"), -1, order_text_rect);
    ui::set_font(w.tlotekst, QStringLiteral("arial"), scaled(order_text_points));
    // A box without size, there only to take the focus away from whatever is being edited; see
    // commit_typing.
    w.pustyszablon = text_box(w.frm23, "pustyszablon", -1, QRect());
    w.frm24 = ui::make_control<QWidget>(w.frm23, QStringLiteral("frm24"), -1, QRect(190, 135, 706, 550));
    ui::make_controls(w.frm24, frm24_controls, w);
    for (int r = 1; r <= 10; ++r) {
        // Row r starts at 5 + 50 * (r - 1), row 3 at 105, level with its labels. The box is 130
        // wide and so covers the delete and minus keys but not plus.
        QLineEdit* m = text_box(w.frm24, "listmulti", r, QRect(505, 5 + 50 * (r - 1), 130, 44), QStringLiteral("100"));
        m->hide();
        w.listmulti << m;
    }
    w.frm26 = ui::make_control<QWidget>(w.frm24, QStringLiteral("frm26"), -1, QRect(0, 0, 705, entry_line_height));
    ui::make_controls(w.frm26, frm26_controls, w);
    w.pozycjatl = text_box(w.frm26, "pozycjatl", -1, QRect(60, 9, 340, 40), QStringLiteral("Schabowy"));
    w.pozycjatm = text_box(w.frm26, "pozycjatm", -1, QRect(405, 9, 80, 40), QStringLiteral("100"));
    w.pozycjatm->setMaxLength(3);
    w.pozycjato = text_box(w.frm26, "pozycjato", -1, QRect(490, 9, 100, 40), QStringLiteral("szt."));
    w.pozycjatr = text_box(w.frm26, "pozycjatr", -1, QRect());
    w.frm26->hide();
    // Runs after all three tables and before the letter keys are built, whose fonts are therefore
    // not scaled here.
    scale_fonts(w.frm23);
    w.events = make_order_window_events(w, w.frm23);
    // Touches on a QPlainTextEdit arrive at its viewport, so that is watched and not the box
    // itself.
    for (QObject* watched : std::initializer_list<QObject*>{w.pozycjatl, w.pozycjato, w.frm24.data(), w.frm26.data(),
                                                            w.tlotekst->viewport()})
        watched->installEventFilter(w.events);
    // Needs w.events and the finished controls, as it puts the same filter on the form and its
    // children.
    build_letter_keys();
    connect_guarded_touches(w);

    // The order text's typing.
    QObject::connect(w.tlotekst, &QPlainTextEdit::textChanged, w.tlotekst, [this] { tlotekst_KeyUp(); });
    for (int r = 0; r < w.listmulti.size(); ++r) {
        QLineEdit* m = w.listmulti[r];
        QObject::connect(m, &QLineEdit::returnPressed, m, [this, m, r] {
            // Zero leaves the box open and the step unchanged.
            const double v = typed_quantity(m->text());
            if (v == 0)
                return;
            m->hide();
            // r counts from 0 and a page has ten rows: r = 2 on page 3 is position 2 + 1 + 20 =
            // 23. The step is set before reload(), which saves it.
            position(r + 1 + (page() - 1) * 10).step = v;
            reload();
        });
    }
    // Enter leads through the entry line: from the name to the quantity, on through
    // quantity_entered, and from the unit to commit_entry. An empty name keeps the caret where it
    // is.
    QObject::connect(w.pozycjatl, &QLineEdit::returnPressed, w.pozycjatl, [this] {
        if (pozycjatl->text().isEmpty())
            return;
        pozycjatm->setFocus();
        pozycjatm->selectAll();
    });
    QObject::connect(w.pozycjatm, &QLineEdit::returnPressed, w.pozycjatm, [this] { quantity_entered(); });
    QObject::connect(w.pozycjato, &QLineEdit::returnPressed, w.pozycjato, [this] { commit_entry(); });

    SupplierOrderState& s = st();
    // A rename left open went with the old window's name box.
    s.template_rename_active = 0;
    static const char* const default_names[] = {"", "Hurtownia", "Masarnia", "Szablon 1", "Szablon 2"};
    // Each key gets its default caption before its template is shown, as a nameless template takes
    // the caption. Counting down makes slot 0 the last one read, so the state ends on "no firm".
    for (int n = supplier_firm_slots; n >= 0; --n) {
        ui::set_caption(w.firma[n], QString::fromUtf8(default_names[n]));
        read_order_template(s, n);
        show_order_template(n);
    }
    s.order_template_number = 0;
    // Each pass of the loop made the header and one of the views visible, so they have to be
    // hidden again here.
    show_no_order();
    w.frm23->show();
}

void OrderWindow::show_no_order()
{
    // switch_order_view is the counterpart: it shows these five fields again and hides the request
    // to choose a firm.
    for (QWidget* c : {tlotemat, tloadresa, tloadres, mailclr, tloadresb})
        c->hide();
    frm24->hide();
    tlotekst->hide();
    tlozamowb->show();
}

void OrderWindow::switch_order_view(qint32 view)
{
    OrderWindow& w = *this;
    for (QWidget* c : {w.tlotemat, w.tloadresa, w.tloadres, w.mailclr, w.tloadresb})
        c->show();
    w.tlozamowb->hide();
    // A view the file gives that is not the text shows the positions.
    const bool text = view == order_view::text;
    // The corrected value goes into the state: a 7 from the file becomes 1 there, and the tool
    // keys then compare against one of the two known views.
    st().order_view_mode[opening_view] = text ? order_view::text : order_view::positions;
    // Opposite conditions, so exactly one of the list and the text is shown.
    w.frm24->setVisible(!text);
    w.tlotekst->setVisible(text);
    if (text)
        focus_at_end(w.tlotekst);
}

void OrderWindow::tlofirm_Click(int)
{
    commit_typing();
}

void OrderWindow::commit_typing()
{
    // Moving the focus makes an open edit box report that editing has finished. The two calls
    // below cover a box that did not have the focus, and return at once when nothing is open.
    if (pustyszablon)
        pustyszablon->setFocus();
    rename_done();
    subject_done();
    // Firm 0 has no list to show, so the positions are read again only for a real firm.
    if (st().order_template_number != 0) {
        load_supplier_positions(st());
        draw_position_list();
    }
}

void OrderWindow::rename_firm(int index)
{
    OrderWindow& w = *this;
    SupplierOrderState& s = st();
    // value() gives null for an index without a key, which the test below turns away.
    ui::ClickLabel* key = w.firma.value(index);
    if (s.template_rename_active || !key)
        return;
    // Comes before the number changes: an open subject is saved under the current
    // order_template_number, and after the change it would go into the other firm's template.
    commit_typing();
    s.order_template_number = index;
    clear_recipients(s);
    // One name box, made at the first rename, placed over the key each time.
    if (!w.nazwaszablonu) {
        w.nazwaszablonu = text_box(w.frm23, "nazwaszablonu", -1, QRect(), QString(), rename_box_points);
        QObject::connect(w.nazwaszablonu, &QLineEdit::editingFinished, w.nazwaszablonu, [this] { rename_done(); });
        if (w.events)
            w.nazwaszablonu->installEventFilter(w.events);
    }
    // The box is 20 pixels smaller than the 152 x 58 key each way, which leaves a 10-pixel rim of
    // the key around it.
    w.nazwaszablonu->setGeometry(key->x() + 10, key->y() + 10, 132, 38);
    w.nazwaszablonu->setText(ui::caption(key));
    // Slot and flag are set before the box is shown, since rename_done ignores a box without the
    // flag and needs the slot to know where to save.
    s.template_rename_slot = index;
    s.template_rename_active = 1;
    w.nazwaszablonu->show();
    w.nazwaszablonu->setFocus();
    // With the old name selected, the first letter typed replaces it.
    w.nazwaszablonu->selectAll();
}

void OrderWindow::firma_MouseDown(int index, int, int shift, int, int)
{
    OrderWindow& w = *this;
    SupplierOrderState& s = st();
    // While a name is being typed, the firm keys do nothing, so the rename keeps its slot.
    if (s.template_rename_active)
        return;
    if (modifier(shift)) {
        rename_firm(index);
        return;
    }
    // Open edits belong to the firm that was current until now and are saved before the number
    // moves on.
    commit_typing();
    s.order_template_number = index;
    clear_recipients(s);
    // All four keys are painted each time, which also takes the colour from the one chosen before.
    // Key 0 has no size and is left out.
    for (int i = 1; i <= supplier_firm_slots; ++i) {
        const bool chosen = i == index;
        ui::set_colours(w.firma[i], chosen ? QColor(0, 120, 215) : QColor(255, 255, 255),
                        chosen ? QColor(255, 255, 255) : QColor(0, 0, 0));
    }
    // The order matters: show_order_template draws from the state, so the template must be read
    // first, and likewise the positions before their list is drawn.
    read_order_template(s, index);
    show_order_template(index);
    load_supplier_positions(s);
    draw_position_list();
    if (s.order_view_mode[opening_view] == order_view::text)
        focus_at_end(w.tlotekst);
}

// The order text's tool keys.
namespace text_tool {
// These are the indices of the trybtxt keys in frm23_controls; a key that changes its index there
// needs its number changed here.
constexpr int clock = 1;
constexpr int clear = 2;
constexpr int font_size = 3;
constexpr int list_to_text = 4;
constexpr int numbering = 5;
constexpr int view = 6;
}  // namespace text_tool

void OrderWindow::trybtxt_MouseDown(int index, int, int, int, int)
{
    OrderWindow& w = *this;
    SupplierOrderState& s = st();
    w.frm26->hide();
    // Without a firm there is no order to work on, so only the clock key answers.
    if (s.order_template_number == 0 && index != text_tool::clock)
        return;
    switch (index) {
    case text_tool::clock:
        io::notices().message(QStringLiteral("zegar"));
        break;
    case text_tool::clear:
        // Nothing is cleared at this point: the question is only asked, and the text stays as it
        // was.
        kasa::services().confirmation.get().ask(QStringLiteral("   Czy skasować treść zamówienia ?"), empty_order_question);
        break;
    case text_tool::font_size: {
        // The step runs 0, 1, 2 and back to 0. The state begins at 0, so the first press gives 16
        // points, the next 24, then 8.
        s.order_font_step = (s.order_font_step + 1) % 3;
        static const int sizes[] = {8, 16, 24};
        ui::set_font(w.tlotekst, QStringLiteral("arial"), sizes[s.order_font_step]);
        break;
    }
    case text_tool::list_to_text:
        if (s.order_view_mode[opening_view] == order_view::positions) {
            io::notices().message(QStringLiteral("Przenoszenie pozycji..."));
            // The text is taken from the box first, so the transfer starts from what stands there
            // now.
            s.order_text = clean_template_text(w.tlotekst->toPlainText());
            transfer_list_to_text(s);
            // The text goes from the state to the box here, against the usual direction, and so
            // without raising textChanged.
            set_text_quietly(s.order_text);
            draw_position_list();
            switch_order_view(order_view::text);
            return;
        }
        break;
    case text_tool::numbering:
        // Set quietly, as the tlotekst_KeyUp call at the end carries the numbered text into the
        // state and the template in one go.
        set_text_quietly(number_order_text(w.tlotekst->toPlainText(), s.order_text_numbered));
        focus_at_end(w.tlotekst);
        break;
    case text_tool::view:
        switch_order_view(s.order_view_mode[opening_view] == order_view::positions ? order_view::text
                                                                                   : order_view::positions);
        break;
    default:
        return;
    }
    // Takes the same path as typing: box to state, state to template file.
    tlotekst_KeyUp();
}

void OrderWindow::tlotekst_KeyUp()
{
    SupplierOrderState& s = st();
    close_address_list();
    if (!tlotekst)
        return;
    const QString typed = tlotekst->toPlainText();
    // The state gets the cleaned text even when the box still shows something else; the comparison
    // below then brings the box into line.
    s.order_text = clean_template_text(typed);
    // The field marks cannot be typed: they would end the text in the file.
    if (s.order_text != typed) {
        // Blocked signals keep this from calling the method again. Setting the text puts the caret
        // at the start, so it is moved to the end for further typing.
        set_text_quietly(s.order_text);
        tlotekst->moveCursor(QTextCursor::End);
    }
    // With firm 0 the text stays in the state and is written to no template.
    if (s.order_template_number != 0)
        save_order_template(s, s.order_template_number);
}

void OrderWindow::wyslij_Click(int)
{
    SupplierOrderState& s = st();
    // Pressed while the order is written and sent.
    if (wyslij) {
        ui::set_colours(wyslij, QColor(255, 255, 255), green_key.back);
        // repaint() draws at once. The sending below blocks the event loop, so a plain update()
        // would show the pressed colours only when it is over.
        wyslij->repaint();
    }
    // Made anew at each press, so settings changed in the meantime take effect.
    SmtpSender mail(kasa::till().startup.smtp_settings);
    send_supplier_order(s, mail);
    if (wyslij)
        ui::set_colours(wyslij, green_key.back, green_key.fore);
    const screen::TillWindow& main = screen::till_window();
    // The state's flag decides, so the icon also stays when this order went out but older mail is
    // still waiting.
    if (main.loglist)
        main.loglist->setVisible(s.mail_waiting);
}

void OrderWindow::empty_order_text()
{
    SupplierOrderState& s = st();
    // State and box are both emptied by hand: the box is set quietly, so nothing would carry its
    // change into the state. The save follows here for the same reason.
    s.order_text.clear();
    set_text_quietly(QString());
    if (s.order_template_number != 0)
        save_order_template(s, s.order_template_number);
}

}  // namespace backoffice
