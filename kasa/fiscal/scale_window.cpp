/*
 * Builds the weighing window from control tables and keeps it in step with one set of fields,
 * t.fiscal.scale, which keys, readings and the other parts of the till all write. A key or timer
 * tick changes those fields first, and update_display then turns them into captions. What a key
 * does beyond the fields comes back as flags, which show_key_effects carries out. The service
 * class holds the window and builds it late. Since the build also hands the polling its timer,
 * polling is switched only after a build. Keys and lost focus stop the polling, and a successful
 * read_and_poll starts it again.
 */
#include "kasa/fiscal/scale_window.h"

#include "common/io/notices.h"
#include "common/ui/built_later.h"
#include "common/ui/window_tables.h"
#include "kasa/fiscal/scale_keypad.h"
#include "kasa/fiscal/scale_link.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/screen/main_window.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QEvent>
#include <QPointer>

using kasa::till;

namespace fiscal {

namespace {

const QColor window_colour(235, 180, 180);  // EBB4B4h
const QColor panel_colour(210, 210, 255);   // D2D2FFh

constexpr auto right_aligned = Qt::AlignRight | Qt::AlignVCenter;
const ui::Look label{.font = "arial", .size = 20, .bold = true, .align = Qt::AlignLeft, .transparent = true};
const ui::Look figure{.font = "arial", .size = 20, .bold = true, .fore = Qt::white, .align = right_aligned,
                      .transparent = true};

// The panel wagatlo comes first because the transparent labels after it lie over its area. The
// blanks in a caption leave room for its figure: ewtkeydisp spans x 25 to 365, and wagamasa lies
// over it from 175 to 305, right aligned, so the digits end before the "g".
const ui::Control<ScaleWindow> displays[] = {
    {.name = "wagatlo", .rect = {10, 5, 415, 190}, .look = {.font = "arial", .size = 52, .back = panel_colour},
     .one = &ScaleWindow::wagatlo},
    {.name = "wagatotal", .rect = {0, 5, 280, 190},
     .look = {.font = "arial", .size = 52, .align = Qt::AlignRight | Qt::AlignTop, .transparent = true},
     .one = &ScaleWindow::wagatotal},
    {.name = "ekeydisp", .rect = {215, 50, 90, 90}, .caption = "g",
     .look = {.font = "arial", .size = 20, .transparent = true}, .one = &ScaleWindow::ekeydisp},
    {.name = "ewtkeydisp", .rect = {25, 110, 340, 40}, .caption = "Masa potrawy :           g ", .look = label,
     .one = &ScaleWindow::ewtkeydisp},
    {.name = "wagamasa", .rect = {175, 110, 130, 40}, .look = figure, .one = &ScaleWindow::wagamasa},
    {.name = "eetkeydisp", .rect = {145, 75, 280, 40}, .caption = "Tara :           g  ", .look = label,
     .one = &ScaleWindow::eetkeydisp},
    {.name = "wagatalerz", .rect = {225, 77, 80, 40}, .look = figure, .one = &ScaleWindow::wagatalerz},
    {.name = "ektkeydisp", .rect = {25, 145, 280, 40}, .caption = "Cena :               zł. ", .look = label,
     .one = &ScaleWindow::ektkeydisp},
    {.name = "wagacena", .rect = {70, 145, 155, 40},
     .look = {.font = "arial black", .size = 20, .bold = true, .align = right_aligned, .transparent = true},
     .one = &ScaleWindow::wagacena},
    {.name = "zamknijwage", .rect = {364, 15, 50, 50}, .caption = "X",
     .look = {.font = "inkpen2 chords", .size = 36, .bold = true, .back = window_colour, .fore = Qt::red,
              .placement = ui::placement::centre},
     .one = &ScaleWindow::zamknijwage, .click = &ScaleWindow::zamknijwage_Click},
};

const ui::Look key{.font = "arial black", .size = 24, .placement = ui::placement::centre};
const ui::Look long_key{.font = "arial black", .size = 16, .placement = ui::placement::centre};

// The lowest copy of the keys: digits 1 to 9 in three rows, " C ", " 0 " and
// " T " under them, and the tall keys DODAJ and KASA on the right.
const ui::Control<ScaleWindow> keys[] = {
    {.name = "ekeylog", .index = 0, .rect = {10, 210, 90, 90}, .caption = " 1 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 1, .rect = {110, 210, 90, 90}, .caption = " 2 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 2, .rect = {210, 210, 90, 90}, .caption = " 3 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 3, .rect = {10, 310, 90, 90}, .caption = " 4 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 4, .rect = {110, 310, 90, 90}, .caption = " 5 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 5, .rect = {210, 310, 90, 90}, .caption = " 6 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 6, .rect = {10, 410, 90, 90}, .caption = " 7 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 7, .rect = {110, 410, 90, 90}, .caption = " 8 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 8, .rect = {210, 410, 90, 90}, .caption = " 9 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 9, .rect = {10, 510, 90, 90}, .caption = " C ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 10, .rect = {110, 510, 90, 90}, .caption = " 0 ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 11, .rect = {210, 510, 90, 90}, .caption = " T ", .look = key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 12, .rect = {310, 210, 117, 189}, .caption = " DODAJ ", .look = long_key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
    {.name = "ekeylog", .index = 13, .rect = {310, 410, 117, 189}, .caption = " KASA ", .look = long_key, .many = &ScaleWindow::ekeylog, .click = &ScaleWindow::ekeylog_Click},
};

// Runs the procedure when the window loses the focus.
class LostFocus final : public QObject {
public:
    explicit LostFocus(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Qt sends this when the whole window stops being the active one. A focus change between
        // two controls of frm27 does not come here.
        if (e->type() == QEvent::WindowDeactivate)
            frm27_LostFocus();
        // The base class returns false, so the form still gets the event.
        return QObject::eventFilter(watched, e);
    }
};

void hide_indicator()
{
    if (ui::ClickLabel* l = screen::till_window().wagaczer)
        l->hide();
}

// Any reply up to its LF hides the indicator, even one whose status is not valid. After failed or
// no_device it stays as it was.
ScaleRead read_and_note(qint32 channel)
{
    const ScaleRead r = read_scale(till(), channel);
    if (r == ScaleRead::frame)
        hide_indicator();
    return r;
}

}  // namespace

// The reset drops the pointers and the key list of an earlier build but deletes no widget. The
// object itself stays the same, so references from window() remain good after a rebuild.
void ScaleWindow::build(QWidget* owner)
{
    *this = ScaleWindow{};
    form = ui::make_form(QStringLiteral("frm27"), QStringLiteral("klawiature"), QRect(250, 100, 445, 615), owner);
    ui::set_colours(form, window_colour, Qt::black);
    // A copy's index is 100 higher per layer, but its place in ekeylog is another number: copy 104
    // of the key " 5 " stands at 4 * 9 + 1 = 37. Keys are therefore looked up by index through
    // ui::element, not by position.
    const std::vector<ui::Control<ScaleWindow>> copies = ui::repeat_rows(keys, scale_key_copies, 100);
    ui::make_controls(form, ui::joined<ScaleWindow>({displays, copies}), *this);
    form->installEventFilter(new LostFocus(form));
    // The till window's scale controls and the polling timer, whose procedures are the scale's.
    const screen::TillWindow& w = screen::till_window();
    set_scale_poll_timer(w.wagatimer);
    // The form is the context of the connection, so Qt cuts it when the form is destroyed and a
    // later tick does not reach a window that is gone.
    if (w.wagatimer)
        QObject::connect(w.wagatimer, &io::ClockTimer::timeout, form, [this] { wagatimer_Timer(); });
    if (w.wagaczer)
        ui::on_mouse_down(w.wagaczer, wagaczer_MouseDown);
    if (w.waganormal)
        ui::on_mouse_down(w.waganormal, waganormal_MouseDown);
    ui::forget_with_form(*this);
}

// Raising and activating matter even when the form is already visible: only an active window can
// be deactivated, and that event is what stops the polling. Without a form nothing happens.
void ScaleWindow::show() const
{
    if (form) {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

void ScaleWindow::hide() const
{
    if (form)
        form->hide();
}

// Works from the stored fields alone and asks nothing of the scale. The price is looked up at each
// refresh, so a changed price of product 999 shows the next time.
void ScaleWindow::update_display() const
{
    kasa::Till& t = till();
    const ScaleFigures s = scale_figures(t.fiscal.scale, t.catalogue.product(999).prices);
    ui::set_caption(wagatotal, s.total);
    ui::set_caption(wagamasa, s.net);
    ui::set_caption(wagatalerz, s.tare);
    ui::set_caption(wagacena, s.price);
}

// The polling stops before the key changes the fields, or the next tick would overwrite what was
// keyed in. It is not started again here. The index may be that of a copy, such as 305, and is
// passed on as it is.
void ScaleWindow::ekeylog_Click(int index)
{
    set_scale_polling(false);
    show_key_effects(touch_scale_key(till().fiscal.scale, index), index);
}

void ScaleWindow::clear_mass()
{
    // As with a key, a tick must not bring the mass back. The index -1 below says that no key was
    // touched.
    set_scale_polling(false);
    show_key_effects(clear_scale_mass(till().fiscal.scale), -1);
}

// The flags are independent and several may be set at once. They are handled in the order written,
// and the figures come last so that they show whatever the steps before left in the fields.
void ScaleWindow::show_key_effects(const ScaleKeyEffects& e, int touched)
{
    // With the touched copy hidden, the one under it in the stack takes the next touch.
    if (e.hide_element) {
        if (ui::ClickLabel* k = ui::element(ekeylog, touched))
            k->hide();
    }
    // The window goes before the product is added or the payment starts, so neither begins beneath
    // it.
    if (e.close_window)
        hide();
    if (e.add_product)
        order::add_product(-1);
    if (e.checkout)
        order::start_payment();
    if (e.too_little)
        io::notices().message(QString::fromUtf8("Za mała kwota"));
    if (e.ask_tare)
        kasa::services().confirmation.get().ask(QString::fromUtf8("   Czy wykonać tarowanie?"), tare_question);
    update_display();
}

// clear_mass closes the window only when the mass was 0 already, so the hide after it is needed
// for any other mass. Hiding twice does no harm.
void ScaleWindow::zamknijwage_Click(int)
{
    clear_mass();
    hide();
}

// Getting the focus back does not switch the polling on again.
void frm27_LostFocus()
{
    set_scale_polling(false);
}

void ScaleWindow::wagatimer_Timer()
{
    if (poll_scale(till()) == ScaleRead::frame)
        hide_indicator();
    // Refreshed after a failed read too, because a failure also changes the fields: only the last
    // net is kept.
    update_display();
}

void wagaczer_MouseDown(int, int, int, int, int)
{
    if (ui::ClickLabel* l = screen::till_window().wagaczer)
        l->hide();
}

void waganormal_MouseDown(int, int, int, int, int) {}

// ScaleWindow has no destructor and holds plain pointers, so its form is released here.
SerialScale::~SerialScale()
{
    ui::destroy_held_form(window_);
}

ScaleWindow& SerialScale::window()
{
    ui::build_waiting();
    return window_;
}

// The tare is taken first, so the refresh in tare_no already shows it.
void SerialScale::tare_yes()
{
    take_tare(till().fiscal.scale);
    tare_no();
}

// The polling stays off: the key that raised the question has stopped it.
void SerialScale::tare_no()
{
    window().update_display();
    window().show();
}

void SerialScale::open_port()
{
    open_scale_port(till());
}

// The outcome is dropped and frm27 is not refreshed. A caller finds the reading through fields().
void SerialScale::read(qint32 channel)
{
    read_and_note(channel);
}

void SerialScale::close_port()
{
    close_scale_port();
}

// The owner is held in a QPointer because it may be destroyed before the delayed build runs; the
// form is then made with a null owner. This object must still exist at that time.
void SerialScale::build_window(QWidget* owner)
{
    // Hidden until a weighing: built once the login form is on screen, or first
    // when it is needed (built_later.h). Its building also gives the polling its
    // timer, so polling is switched only on a built window.
    ui::build_later(QStringLiteral("frm27"), [this, owner = QPointer<QWidget>(owner)] { window_.build(owner); });
}

// After a good reading the window is not shown here and the caller just gets the fields. Only a
// failure brings the message and opens the keypad. With scale_mode 0 there is no message, since
// read_and_poll returns true.
ScaleFields SerialScale::start_weighing()
{
    if (!read_and_poll()) {
        io::notices().message(QString::fromUtf8("Waga odłączona"));
        window().show();
    }
    return till().fiscal.scale;
}

// Hands out a copy of the stored fields without a new reading.
ScaleFields SerialScale::fields()
{
    return till().fiscal.scale;
}

void SerialScale::open_window(const ScaleFields& fields)
{
    till().fiscal.scale = fields;
    window().update_display();
    window().show();
}

// The read is tried even when the port did not open, and the result is false in that case whatever
// the read gives.
bool SerialScale::read_and_poll()
{
    kasa::Till& t = till();
    const bool opened = open_scale_port(t);
    // no_device passes as read. Mode 0 thus gives opened and read both true but no polling, while
    // the simulated mode 2 gives the same and does poll.
    const bool read = read_and_note(scale_channel) != ScaleRead::failed;
    // window() completes a waiting build, so the timer is known before the polling is switched
    // below.
    window().update_display();
    // Without a scale there is nothing to poll: a tick would only clear the tare
    // the order screen set for a container.
    set_scale_polling(opened && read && t.startup.scale_mode != 0);
    return opened && read;
}

// The waiting build comes first because it sets the polling timer; before that there is none to
// switch.
void SerialScale::set_polling(bool on)
{
    ui::build_waiting();
    set_scale_polling(on);
}

// Changes the fields only. An open frm27 shows them at its next refresh.
void SerialScale::set_fields(const ScaleFields& fields)
{
    till().fiscal.scale = fields;
}

}  // namespace fiscal
