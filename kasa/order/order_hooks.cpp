/*
 * Keeps the one table of hooks through which the order logic reaches the windows and the file
 * transfer, and fills it with defaults. Callers get a reference to the table and may replace
 * single entries. Hooks without a default stay empty, and calling an empty std::function throws,
 * so they must be tested first.
 */
#include "kasa/order/order_hooks.h"

#include "common/text/numbers.h"
#include "common/transfer/doftp.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "kasa/order/form_controls.h"
#include "kasa/order/order_handlers.h"
#include "kasa/reports/confirmation.h"

#include <QDir>
#include <QFileInfo>

namespace {

using order::forms::hide_form;

// The overlays of the till screen that the order keys close first.
void close_overlays()
{
    for (int i = 0; i <= 3; ++i) {
        if (QWidget* w = ui::find(QStringLiteral("fakt"), i))
            w->hide();
    }
    hide_form("frm15");
    hide_form("frm16");
    hide_form("frm17");
    // Looked up at the moment of the call, so a panel hook installed later is used as well.
    if (order_hooks().show_extras_panel)
        order_hooks().show_extras_panel(-1);
}

void show_page(int tab)
{
    // The place in this list is the tab number: tab 3 opens frm25 and tab 4 opens frm37a. A new
    // form also needs the range test below widened.
    static const char* const forms[] = {"frm2", "frm4", "frm5", "frm25", "frm37a"};
    if (tab < 0 || tab > 4)
        return;
    order::forms::show_form(forms[tab]);
}

// Dish photos from the server folder "/Potrawy_jpg/", one connection for all; a
// photo that cannot be fetched stays missing (the transfer layer counts it).
void fetch_photos(const QList<QPair<QString, QString>>& missing)
{
    transfer::doftp(QStringLiteral("open"));
    int index = 0;
    for (const auto& [local, name] : missing) {
        // Photos already on the disk are skipped and do not advance index, so the printed numbers
        // count only the transfers asked for.
        if (QFileInfo::exists(local))
            continue;
        QDir().mkpath(QFileInfo(local).absolutePath());
        const QString server = QStringLiteral("/Potrawy_jpg/") + name;
        ui::output_print(text::number_text(index++) + QLatin1Char(' ') + server + QLatin1Char(' ') + local);
        transfer::doftp(QStringLiteral("rdx"), server, local);
    }
    transfer::doftp(QStringLiteral("close"));
}

OrderHooks defaults()
{
    OrderHooks h;
    h.show_message = [](const QString& s) { ui::show_message(s); };
    h.show_basket = [] { show_basket(); };
    h.refresh_main_keys = [] { refresh_main_keys(); };
    h.refresh_order_screen = [] { refresh_order_screen(); };
    h.show_menu_item_marks = [] { show_menu_item_marks(); };
    h.set_discount_keys = [](const QString& s) { set_discount_keys(s); };
    h.reset_screen = close_overlays;
    h.show_menu_page = show_page;
    h.hide_frm37 = [] { hide_form("frm37"); };
    h.ask_confirmation = [](const QString& text, int action) { ask_confirmation(text, action); };
    h.fetch_photos = fetch_photos;
    return h;
}

OrderHooks g_hooks = defaults();

}  // namespace

OrderHooks& order_hooks()
{
    return g_hooks;
}

void reset_order_hooks()
{
    // Assigns into the same object, so references from order_hooks() stay valid, while every
    // installed hook is lost.
    g_hooks = defaults();
}
