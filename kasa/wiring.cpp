#include "kasa/wiring.h"

#include "common/io/notices.h"
#include "common/ui/messages.h"
#include "kasa/fiscal/nonfiscal_copy_form.h"
#include "kasa/handlers.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/sale_wiring.h"
#include "kasa/reports/confirmation.h"
#include "kasa/services.h"

void wire_till_parts()
{
    // What logic code tells the user appears in the common windows.
    io::set_notices(&ui::window_notices());

    // The services of the parts that are built; the others keep their null objects.
    static fiscal::SerialPrinter printer;
    static fiscal::CopyWindow receipt_copy;
    static order::OrderScreen order_view;
    static order::LoyaltyCustomerFile customers;
    static order::ServerPhotos photos;
    static reports::YesNoWindow confirmation;
    static startup::TransferFolderCopy folder_copy;
    static startup::ExitProgram program_end;
    TillServices& s = services();
    s.printer.set(&printer);
    s.receipt_copy.set(&receipt_copy);
    s.order_view.set(&order_view);
    s.customers.set(&customers);
    s.photos.set(&photos);
    s.confirmation.set(&confirmation);
    s.folder_copy.set(&folder_copy);
    s.program_end.set(&program_end);

    // The question window's actions of the built parts.
    set_confirmed_actions({
        ConfirmedAction{7, repeat_last_receipt, {}, true, true},
        ConfirmedAction{16, abort_transaction, {}, true, true},
    });

    // Handlers of the sale's windows, by the names their controls raise. (The till
    // screen's controls are connected to their procedures by whoever builds them:
    // kasa/order/screen_connections.h.)
    install_sale_parts();
    // The payment window's title runs the order-list procedure of the till window.
    handlers::set_mouse_down(QStringLiteral("graf_MouseDown"), graf_MouseDown);

    // A touch on the amount due or the order number of the payment keypad pays
    // exactly the amount due.
    for (const char* name : {"ckeydisp_MouseDown", "ctkeydisp_MouseDown"})
        handlers::set_mouse_down(QLatin1String(name),
                                 [](int, int, int, int, int) { ckeylog_Click(order::keypad_code::pay_exact); });
}
