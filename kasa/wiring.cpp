/*
 * Joins the till's subsystems at run time. One function sends notices to the common windows,
 * builds one long-lived object per service, stores their addresses in the shared services object
 * and finally hands over the table that ties yes/no questions to actions. Callers can then reach a
 * subsystem through services() without naming its concrete class. The question table calls into
 * some of the same objects, so a service and its question act on one state.
 */
#include "kasa/wiring.h"

#include "common/io/notices.h"
#include "common/ui/messages.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/accounts/accounts_window.h"
#include "kasa/backoffice/accounts/invoice_preview.h"
#include "kasa/backoffice/accounts/till_invoices.h"
#include "kasa/backoffice/products/product_editor_window.h"
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"
#include "kasa/fiscal/nonfiscal_copy_form.h"
#include "kasa/fiscal/page_printing.h"
#include "kasa/fiscal/scale_window.h"
#include "kasa/fiscal/serial_printer.h"
#include "kasa/fiscal/test_monitor.h"
#include "kasa/order/customers.h"
#include "kasa/order/kitchen_table.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/server_photos.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/reports/cash_up_windows.h"
#include "kasa/reports/chart/analyses_window.h"
#include "kasa/reports/confirmation.h"
#include "kasa/reports/function_menu.h"
#include "kasa/reports/report_windows.h"
#include "kasa/services.h"
#include "kasa/startup/cashier_info.h"
#include "kasa/startup/folder_copy.h"
#include "kasa/startup/server_import_forms.h"
#include "kasa/startup/settings_form.h"

using reports::ConfirmedAction;

namespace kasa {

// The static locals are built on the first call, in the order written, and live until the program
// ends, so the raw pointers stored below stay valid. A second call builds nothing anew: it passes
// the same addresses and the same table again.
void wire_till_parts()
{
    // What logic code tells the user appears in the common windows.
    io::set_notices(&ui::window_notices());

    // The services of the parts that are built; the others keep their null objects.
    static fiscal::SerialPrinter printer;
    static fiscal::CopyWindow receipt_copy;
    // The table's lambdas name scale, function_menu and supplier_orders without capturing them,
    // which static storage allows. As automatic locals they would be gone by the time a question
    // is answered.
    static fiscal::SerialScale scale;
    // The folder is asked for once, when this line first runs; what printer_pdf_folder() returns
    // later does not reach the object through its constructor.
    static fiscal::PagePrinting page_printer(fiscal::printer_pdf_folder());
    static fiscal::TestMonitorWindows test_monitor;
    static order::OrderScreen order_view;
    static order::CheckoutScreen payment_screen;
    static order::KitchenOrderTable kitchen;
    static order::LoyaltyCustomerFile customers;
    static order::ServerPhotos photos;
    // What follows an answer comes from the table at the end: the question, the action for yes,
    // the action for no. An empty third field means that no has nothing of its own to do, as for a
    // repeated receipt, while the tare question acts on both answers.
    static reports::YesNoWindow confirmation;
    static cashup::CashUpWindows cash_up;
    static reports::TakingsReportPages takings_report;
    static reports::DailyReportPreview report_preview;
    static reports::ChartWindow charts;
    static reports::TillFunctionMenu function_menu;
    static startup::TransferFolderCopy folder_copy;
    static startup::CashierInfo cashier_news;
    static startup::ExitProgram program_end;
    static backoffice::TillInvoices invoices;
    static backoffice::TillProductEditor product_editor;
    static backoffice::AccountsScreen accounts;
    static backoffice::TillAccountPrints account_prints;
    static backoffice::SupplierOrderWindows supplier_orders;
    static startup::TillSettingsForm settings_form;
    static startup::TillServerImport server_import;
    // A new service needs two steps, its static above and its set below. Without the set, its slot
    // keeps what it held before.
    TillServices& s = services();
    s.printer.set(&printer);
    s.receipt_copy.set(&receipt_copy);
    s.scale.set(&scale);
    s.page_printer.set(&page_printer);
    s.test_monitor.set(&test_monitor);
    // The screen keys have no object here: the order part receives the whole services object and
    // fills in its own entries.
    order::provide_till_screen_keys(s);
    s.order_view.set(&order_view);
    s.payment_screen.set(&payment_screen);
    s.kitchen.set(&kitchen);
    s.customers.set(&customers);
    s.photos.set(&photos);
    s.confirmation.set(&confirmation);
    s.cash_up.set(&cash_up);
    s.takings_report.set(&takings_report);
    s.report_preview.set(&report_preview);
    s.charts.set(&charts);
    s.function_menu.set(&function_menu);
    s.folder_copy.set(&folder_copy);
    s.cashier_news.set(&cashier_news);
    s.program_end.set(&program_end);
    s.invoices.set(&invoices);
    s.product_editor.set(&product_editor);
    s.accounts.set(&accounts);
    s.account_prints.set(&account_prints);
    s.supplier_orders.set(&supplier_orders);
    s.settings_form.set(&settings_form);
    s.server_import.set(&server_import);

    // The question window's actions of the built parts.
    reports::set_confirmed_actions({
        ConfirmedAction{backoffice::empty_order_question, [] { supplier_orders.window().empty_order_text(); }, {}},
        ConfirmedAction{fiscal::tare_question, [] { scale.tare_yes(); }, [] { scale.tare_no(); }},
        ConfirmedAction{reports::action::day_end_waiting, [] { function_menu.day_end_yes(); },
                        [] { function_menu.day_end_no(); }},
        ConfirmedAction{order::repeat_receipt_question, order::repeat_last_receipt, {}},
        ConfirmedAction{backoffice::price_question::export_prices, [] { backoffice::export_prices_text(); }, {}},
        ConfirmedAction{backoffice::price_question::import_prices, [] { backoffice::import_prices_text(); }, {}},
        ConfirmedAction{order::abort_question, order::abort_transaction, {}},
        ConfirmedAction{backoffice::account_question::delete_account, backoffice::confirm_account_delete, {}},
        ConfirmedAction{backoffice::account_question::receipt_in_place_of_invoice, backoffice::give_up_invoice, {}},
        ConfirmedAction{backoffice::account_question::refund, backoffice::confirm_refund, {}},
        ConfirmedAction{backoffice::account_question::pay_refund, backoffice::pay_out_refund, {}},
        ConfirmedAction{backoffice::account_question::new_advance, [] { backoffice::new_advance_answered(true); },
                        [] { backoffice::new_advance_answered(false); }},
        ConfirmedAction{backoffice::earlier_item_question, [] { backoffice::earlier_item_answered(true); },
                        [] { backoffice::earlier_item_answered(false); }},
    });
}

}  // namespace kasa
