#include "kasa/order/login_form.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/handlers.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/staff.h"
#include "kasa/order/staff_records.h"
#include "kasa/order/order_handlers.h"
#include "kasa/services.h"
#include "kasa/screen/main_window_controls.h"
#include "kasa/reports/confirmation.h"
#include "kasa/till.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

namespace {

using order::forms::reset_screen;

void set_slot_controls(int i, const QString& name)
{
    if (QWidget* pin = ui::find(QStringLiteral("logpin"), i))
        ui::set_caption(pin, name);
    if (QWidget* out = ui::find(QStringLiteral("logwylog"), i))
        out->setEnabled(!name.isEmpty());
}

using order::forms::hide_form;
using order::forms::show_form;

}  // namespace

void logstart_MouseDown(int, int, int, int)
{
    reset_screen();
    // The day's staff journal, when there is one, brings the slots up to date.
    order::StaffSlots staff;
    for (int i = 0; i < 4; ++i)
        staff.name[size_t(i)] = staff_slot(i);
    bool journal_read = false;
    const QByteArray journal = io::read_file(day_file(io::today(), QStringLiteral(".lgw")), &journal_read);
    if (journal_read)
        staff = order::restore_staff_slots(journal, staff);
    for (int i = 0; i < 4; ++i) {
        staff_slot(i) = staff.name[size_t(i)];
        set_slot_controls(i, staff.name[size_t(i)]);
    }
    screen_pause();
    for (const char* f : {"frm2", "frm3", "frm4", "frm5", "frm6", "frm7", "frm8"})
        hide_form(f);
    show_form("frm6");
}

void logpin_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    QWidget* pin = ui::find(QStringLiteral("logpin"), index);
    if (pin && !ui::caption(pin).isEmpty())
        return;
    show_form("frm7");
    till().order.login_slot = index;
}

void check_pin(const QString& pin)
{
    OrderState& o = till().order;
    find_employee_by_pin(pin);
    o.entered_pin.clear();
    const int slot = qBound(0, o.login_slot, 3);
    staff_slot(slot).clear();
    set_slot_controls(slot, QString());
    order::StaffSlots staff;
    for (int i = 0; i < 4; ++i)
        staff.name[size_t(i)] = staff_slot(i);
    const order::Employee e{o.current_employee_name, o.current_employee_pin, o.current_employee_role, {}};
    if (!staff.login(slot, e))
        return;
    staff_slot(slot) = staff.name[size_t(slot)];
    set_slot_controls(slot, staff_slot(slot));
    write_staff_journal(QString::fromLatin1(order::slot_names[slot]));
}

void logwylog_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    OrderState& o = till().order;
    o.current_employee_name = staff_slot(index);
    staff_slot(index).clear();
    set_slot_controls(index, QString());
    write_staff_journal(QStringLiteral("-"));
}

void logend_Click(int)
{
    Till& t = till();
    screen_pause();
    if (t.order.current_cashier.isEmpty()) {
        // No cashier: the program ends.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        QCoreApplication::exit(0);
        return;
    }
    hide_form("frm6");
    show_form("frm3");
    start_clock_timer();
    refresh_main_keys();
    t.order.order_list_scroll = 0;
    read_day_orders();
    find_cashier_record();
    show_basket();
    if (t.order.order_open != 0) {
        t.order.order_open = 0;
        refresh_order_screen();
    }
    // The start of the day: the correction of the printer's clock and cash made at
    // start-up is reported, and the printer's cash state read.
    if (t.fiscal.cash_correction_done == 1)
        ask_confirmation(QString::fromUtf8("Wykonano korektę zegara i stanu kasy fiskalnej. Należy nacisnąć TAK"), 2);
    fiscal_operation(QStringLiteral("stankasy"));
    // An empty drawer: the cash-up opens on its opening cash state.
    if (t.fiscal.cash_state_value(6) == 0) {
        reports::CashUp& cash_up = services().cash_up.get();
        cash_up.find_last_settlement();
        cash_up.open_section(0);
    }
}

void logzakoncz_Click(int index)
{
    logend_Click(index);
}

void logpause_MouseDown(int, int, int, int)
{
    reset_screen();
    if (QWidget* f = ui::find_form(QStringLiteral("frm1")))
        f->activateWindow();
}

void logtelefon_MouseDown(int, int, int, int)
{
    Till& t = till();
    OrderState& o = t.order;
    reset_screen();
    QTimer* blink = main_window_timer(QStringLiteral("testtel"));
    if (blink && blink->isActive()) {
        // Served orders came from the kitchen: the blinking stops, the orders are
        // shown and their file deleted (a failing delete is ignored). Orders the
        // kitchen table does not show stay in their file.
        blink->stop();
        if (QWidget* icon = ui::find(QStringLiteral("logtelefona")))
            icon->hide();
        const QString served = io::resolve_path(t.startup.kitchen_served_path);
        if (!t.startup.kitchen_served_path.isEmpty() && QFileInfo::exists(served)
            && services().kitchen.get().show_served_orders())
            QFile::remove(served);
        return;
    }
    if (o.phone_order_mode == 1) {
        o.phone_order_mode = 0;
        hide_phone_order_screen();
        if (QWidget* end = ui::find(QStringLiteral("telend")))
            end->hide();
        hide_menu_pages();
        refresh_order_screen();
    } else {
        if (QWidget* end = ui::find(QStringLiteral("telend")))
            end->show();
        o.phone_order_mode = 1;
        refresh_order_screen();
        show_phone_order_screen();
    }
}
