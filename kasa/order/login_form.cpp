#include "kasa/order/login_form.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/ui/pictures_ahead.h"
#include "common/ui/window_tables.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/pause_keypad.h"
#include "kasa/order/pin_keypad.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/staff.h"
#include "kasa/order/staff_records.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/reports/confirmation.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

using kasa::OrderState;
using kasa::services;
using kasa::till;
using kasa::Till;

namespace order {

namespace {

using forms::reset_screen;

using W = LoginForm;

const ui::Control<W> login_top[] = {
    {.name = "kluczb",
     .rect = {50, 30, 80, 40},
     .look = {.align = Qt::AlignLeft, .placement = ui::placement::centre, .stretch = true},
     .picture = "Ikonki\\kluczb.jpg",
     .one = &W::kluczb},
    {.name = "logend",
     .rect = {445, 5, 50, 50},
     .caption = "X",
     .look = {.font = "inkpen2 chords", .size = 36, .bold = true, .back = QColor(255, 255, 150),
              .fore = QColor(255, 0, 0), .placement = ui::placement::centre},
     .one = &W::logend,
     .click = &W::logend_Click},
    {.name = "logtytul",
     .rect = {170, 25, 200, 70},
     .caption = "Logowanie",
     .look = {.font = "arial black", .size = 24, .back = QColor(64, 255, 32), .fore = QColor(255, 0, 0),
              .multi_line = true, .placement = ui::placement::centre},
     .one = &W::logtytul},
};

// One staff slot: its title, the name (touched to log in) and the log-out key; the
// slots lie 100 pixels apart, each made whole before the next.
const ui::Control<W> login_slot[] = {
    {.name = "logpos",
     .index = 0,
     .rect = {0, 110, 160, 40},
     .look = {.size = 20, .align = Qt::AlignRight, .placement = ui::placement::centre},
     .many = &W::logpos},
    {.name = "logpin",
     .index = 0,
     .rect = {170, 100, 230, 60},
     .look = {.font = "arial", .size = 18, .back = Qt::white, .fore = Qt::black, .placement = ui::placement::centre},
     .many = &W::logpin,
     .click = &W::logpin_Click},
    {.name = "logwylog",
     .index = 0,
     .rect = {410, 110, 80, 40},
     .caption = "Wyloguj",
     .look = {.size = 12, .back = QColor(255, 200, 200), .fore = Qt::black},
     .button = true,
     .many_buttons = &W::logwylog,
     .click = &W::logwylog_Click},
};
constexpr int slot_count = 4;

const ui::Control<W> login_bottom[] = {
    {.name = "logzakoncz",
     .rect = {150, 500, 200, 70},
     .caption = "Zamknij",
     .look = {.font = "arial black", .size = 24, .back = QColor(220, 220, 220), .fore = Qt::black,
              .placement = ui::placement::centre},
     .one = &W::logzakoncz,
     .click = &W::logend_Click},  // "Zamknij" ends the login as the end key does
};

const char* const slot_titles[slot_count] = {"Kasa :", "Wydawka 1 :", "Wydawka 2 :", "Wydawka 3 :"};

bool is_slot(int index)
{
    return index >= 0 && index < slot_count;
}

// The keypads the login form opens go with it; digits typed on the PIN keypad
// are given up. (A keypad still waiting to be built is hidden already.)
void close_login_keypads()
{
    close_pin_keypad();
    if (QWidget* pause = built_pause_keypad().form)
        pause->hide();
}

}  // namespace

void decode_login_pictures_ahead()
{
    ui::decode_ahead(ui::table_pictures<W>(login_top));
}

void LoginForm::build(QWidget* owner)
{
    *this = LoginForm{};
    form = ui::make_form(QStringLiteral("frm6"), QStringLiteral("fgfgd"), QRect(250, 100, 500, 600), owner);
    ui::set_colours(form, QColor(200, 240, 255), Qt::black);
    const std::vector<ui::Control<W>> staff_slots = ui::repeat_table(login_slot, slot_count, 1, {0, 100});
    ui::make_controls(form, ui::joined<W>({login_top, staff_slots, login_bottom}), *this);
    for (int i = 0; i < slot_count; ++i) {
        ui::set_caption(logpos[i], QString::fromUtf8(slot_titles[i]));
        // Off until its slot holds a name.
        logwylog[i]->setEnabled(false);
    }
    ui::forget_with_form(*this);
}

void LoginForm::show() const
{
    if (form) {
        form->show();
        form->raise();
    }
}

void LoginForm::set_slot(int slot, const QString& name) const
{
    if (slot < 0 || slot >= logpin.size())
        return;
    ui::set_caption(logpin[slot], name);
    logwylog[slot]->setEnabled(!name.isEmpty());
}

const LoginForm& build_login_form(QWidget* owner)
{
    login_form().build(owner);
    return login_form();
}

// The form the till's staff log in on, for as long as the till runs.
LoginForm& login_form()
{
    static LoginForm form;
    return form;
}

void TopRowKeys::start_login()
{
    reset_screen();
    // The day's staff journal, when there is one, brings the slots up to date.
    StaffSlots staff;
    for (int i = 0; i < slot_count; ++i)
        staff.name[size_t(i)] = staff_slot(i);
    bool journal_read = false;
    const QByteArray journal = io::read_file(day_file(io::today(), QStringLiteral(".lgw")), &journal_read);
    if (journal_read)
        staff = restore_staff_slots(journal, staff);
    const LoginForm& login = login_form();
    for (int i = 0; i < slot_count; ++i) {
        staff_slot(i) = staff.name[size_t(i)];
        login.set_slot(i, staff.name[size_t(i)]);
    }
    screen_pause();
    // A page still waiting to be built is hidden already.
    for (QWidget* f : {screen::built_menu_page(0).form, screen::built_till_window().form, screen::built_menu_page(1).form,
                       screen::built_menu_page(2).form}) {
        if (f)
            f->hide();
    }
    if (login.form)
        login.form->hide();
    close_login_keypads();
    login.show();
}

void LoginForm::logpin_Click(int index)
{
    if (!is_slot(index))
        return;
    if (index < logpin.size() && !ui::caption(logpin[index]).isEmpty())
        return;
    show_pin_keypad();
    till().order.login_slot = index;
}

void LoginForm::check_pin(const QString& pin)
{
    OrderState& o = till().order;
    find_employee_by_pin(pin);
    o.entered_pin.clear();
    const int slot = qBound(0, o.login_slot, slot_count - 1);
    staff_slot(slot).clear();
    set_slot(slot, QString());
    StaffSlots staff;
    for (int i = 0; i < slot_count; ++i)
        staff.name[size_t(i)] = staff_slot(i);
    const Employee e{o.current_employee_name, o.current_employee_pin, o.current_employee_role, {}};
    if (e.name.trimmed().isEmpty()) {
        // No one has this PIN: the pad closed, the cashier is told why.
        io::notices().message(QString::fromUtf8("Nieprawidłowy PIN"));
        return;
    }
    if (!staff.login(slot, e))
        return;
    staff_slot(slot) = staff.name[size_t(slot)];
    set_slot(slot, staff_slot(slot));
    write_staff_journal(QString::fromLatin1(slot_names[slot]));
}

void LoginForm::logwylog_Click(int index)
{
    if (!is_slot(index))
        return;
    OrderState& o = till().order;
    o.current_employee_name = staff_slot(index);
    staff_slot(index).clear();
    set_slot(index, QString());
    write_staff_journal(QStringLiteral("-"));
}

void LoginForm::logend_Click(int)
{
    Till& t = till();
    screen_pause();
    close_login_keypads();
    if (t.order.current_cashier.isEmpty()) {
        // No cashier: the program ends.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::exit(0);
        return;
    }
    if (form)
        form->hide();
    if (QWidget* f = screen::till_window().form) {
        f->show();
        f->raise();
    }
    screen::start_clock_timer();
    refresh_main_keys();
    t.order.order_list_scroll = 0;
    read_day_orders();
    find_cashier_record();
    show_basket();
    // A transaction held (before a restart too) shows as it did: red, blinking
    // 10 s later.
    if (t.order.checkout_kind != checkout::ordinary) {
        screen::paint_deferred_keys(screen::DeferredKeys::red);
        screen::paint_deferred_keys(screen::DeferredKeys::blink);
    }
    if (t.order.order_open) {
        t.order.order_open = false;
        refresh_order_screen();
    }
    // The start of the day: the correction of the printer's clock and cash made at
    // start-up is reported, and the printer's cash state read.
    if (t.fiscal.cash_correction_done)
        reports::ask_confirmation(QString::fromUtf8("Wykonano korektę zegara i stanu kasy fiskalnej. Należy nacisnąć TAK"),
                                  reports::action::operation_done);
    fiscal::fiscal_operation(fiscal::PrinterOperation::stankasy);
    // An empty drawer: the cash-up opens on its opening cash state.
    if (t.fiscal.cash_state.letters_total == 0) {
        reports::CashUp& cash_up = services().cash_up.get();
        cash_up.find_last_settlement();
        cash_up.open_section(0);
    }
}

void check_pin(const QString& pin)
{
    login_form().check_pin(pin);
}

void TopRowKeys::logpause_MouseDown(int, int, int, int, int)
{
    reset_screen();
    if (QWidget* f = ui::main_form())
        f->activateWindow();
}

void TopRowKeys::logtelefon_MouseDown(int, int, int, int, int)
{
    OrderState& o = till().order;
    reset_screen();
    const screen::TillWindow& w = screen::till_window();
    io::ClockTimer* blink = w.testtel;
    if (blink && blink->isActive()) {
        // Served orders came from the kitchen: the blinking stops and the kitchen
        // table takes them.
        blink->stop();
        if (w.logtelefona)
            w.logtelefona->hide();
        // The telephone mode's key, put away while the icon blinked, is back.
        if (w.telend)
            w.telend->setVisible(o.phone_order_mode);
        services().kitchen.get().take_served_orders();
        return;
    }
    if (o.phone_order_mode) {
        o.phone_order_mode = false;
        hide_phone_order_screen();
        if (w.telend)
            w.telend->hide();
        screen::hide_menu_pages();
        refresh_order_screen();
    } else {
        if (w.telend)
            w.telend->show();
        o.phone_order_mode = true;
        refresh_order_screen();
        show_phone_order_screen();
    }
}

}  // namespace order
