// The services the parts of the till offer each other. Each is a small interface
// declared by the part that owns the service; the program wires the real
// implementations (wire_till_parts), and until then, or in a test, each slot holds
// its null object, which does nothing (no printer, no scale ...).
#pragma once
#include "common/io/service.h"
#include "kasa/backoffice/backoffice_services.h"
#include "kasa/fiscal/copy_view.h"
#include "kasa/fiscal/page_printer.h"
#include "kasa/fiscal/printer.h"
#include "kasa/fiscal/scale.h"
#include "kasa/order/customer_file.h"
#include "kasa/order/kitchen.h"
#include "kasa/order/order_view.h"
#include "kasa/order/payment_screen.h"
#include "kasa/order/photos.h"
#include "kasa/reports/cash_up.h"
#include "kasa/reports/chart/charts.h"
#include "kasa/reports/confirmation_service.h"
#include "kasa/reports/menu_services.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/startup/program_services.h"
#include "kasa/startup/server_link.h"

namespace kasa {

struct TillServices {
    // Fiscal printer, receipts and scale.
    io::ServiceSlot<fiscal::Printer, fiscal::NoPrinter> printer;
    io::ServiceSlot<fiscal::CopyView, fiscal::NoCopyView> receipt_copy;
    io::ServiceSlot<fiscal::Scale, fiscal::NoScale> scale;
    io::ServiceSlot<fiscal::PagePrinter, fiscal::NoPagePrinter> page_printer;
    io::ServiceSlot<fiscal::PrinterTestMonitor, fiscal::NoPrinterTestMonitor> test_monitor;
    // The till screen's touches, area by area (each does nothing until set), and
    // order entry.
    io::ServiceSlot<screen::TopRowActions, screen::TopRowActions> top_row;
    io::ServiceSlot<screen::OrderKeyActions, screen::OrderKeyActions> order_keys;
    io::ServiceSlot<screen::KitchenTableActions, screen::KitchenTableActions> kitchen_table;
    io::ServiceSlot<screen::MenuPageActions, screen::MenuPageActions> menu_pages;
    io::ServiceSlot<screen::TillTimerActions, screen::TillTimerActions> till_timers;
    io::ServiceSlot<order::OrderView, order::NoOrderView> order_view;
    io::ServiceSlot<order::PaymentScreen, order::NoPaymentScreen> payment_screen;
    io::ServiceSlot<order::KitchenTable, order::NoKitchenTable> kitchen;
    io::ServiceSlot<order::CustomerFile, order::NoCustomers> customers;
    io::ServiceSlot<order::PhotoSource, order::NoPhotos> photos;
    // Cash-up, reports, the question window.
    io::ServiceSlot<reports::Confirmation, reports::NoConfirmation> confirmation;
    io::ServiceSlot<reports::CashUp, reports::NoCashUp> cash_up;
    io::ServiceSlot<reports::FunctionMenu, reports::NoFunctionMenu> function_menu;
    io::ServiceSlot<reports::Charts, reports::NoCharts> charts;
    io::ServiceSlot<reports::TakingsReport, reports::NoTakingsReport> takings_report;
    io::ServiceSlot<reports::ReportPreview, reports::NoReportPreview> report_preview;
    // Start-up and the server link.
    io::ServiceSlot<startup::FolderCopy, startup::NoFolderCopy> folder_copy;
    io::ServiceSlot<startup::CashierNews, startup::NoCashierNews> cashier_news;
    io::ServiceSlot<startup::ProgramEnd, startup::NoProgramEnd> program_end;
    io::ServiceSlot<startup::SettingsForm, startup::NoSettingsForm> settings_form;
    io::ServiceSlot<startup::ServerImport, startup::NoServerImport> server_import;
    // Back office.
    io::ServiceSlot<backoffice::AccountsWindow, backoffice::NoAccountsWindow> accounts;
    io::ServiceSlot<backoffice::Invoices, backoffice::NoInvoices> invoices;
    io::ServiceSlot<backoffice::AccountPrints, backoffice::NoAccountPrints> account_prints;
    io::ServiceSlot<backoffice::ProductEditor, backoffice::NoProductEditor> product_editor;
    io::ServiceSlot<reports::SupplierOrders, reports::NoSupplierOrders> supplier_orders;
};

// The running till's services.
TillServices& services();
// Every slot back to its null object (tests).
void reset_services();

}  // namespace kasa
