#include "kasa/startup/program_startup.h"

#include "common/text/numbers.h"
#include "common/transfer/curl_library.h"
#include "common/transfer/envelope.h"
#include "common/ui/built_later.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "common/io/folders.h"
#include "common/ui/pictures_ahead.h"
#include "kasa/backoffice/accounts/account_keys.h"
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/settings.h"
#include "kasa/order/question_window.h"
#include "kasa/startup/windows.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/login_form.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/pending_sale.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/staff_records.h"
#include "kasa/screen/key_painters.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/screen/pickup_display.h"
#include "kasa/screen/pictures.h"
#include "kasa/screen/splash_form.h"
#include "kasa/screen/virtual_restaurant_page.h"
#include "kasa/services.h"
#include "kasa/order/change_window.h"
#include "kasa/order/collective_order.h"
#include "kasa/order/pause_keypad.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/pin_keypad.h"
#include "kasa/till.h"

#include <QGuiApplication>
#include <future>

namespace startup {

namespace {

// Step 4: a port opened; the printer is queried until it answers, at most four
// times, and the program ends after the fourth silent query.
bool wait_for_printer(fiscal::Printer& printer)
{
    for (qint32 attempts_left = 3;; --attempts_left) {
        qint32 status = 0;
        printer.status(status);
        if (status != 0)
            return true;
        if (attempts_left > 2)
            ui::show_message(QString::fromUtf8(connecting_text));
        if (attempts_left < 1)
            return false;
        if (attempts_left < 3) {
            ui::show_message(QString::fromUtf8(check_connection_text));
            ui::show_message(QString::fromUtf8("Zamknięcie za ") + text::number_text(attempts_left * 3)
                             + QStringLiteral(" sec."));
        }
    }
}

// Whether the server profile names a server to connect to.
bool server_named()
{
    QString host, login, password;
    transfer::load_server_settings(host, login, password);
    return !host.isEmpty();
}

// The background form frm1 that the splash step made: the owner of the till
// window and the menu pages.
QWidget* background_form()
{
    return ui::main_form();
}

// The till window with its handlers (step 13), its keys as step 19 sets them
// and the invoice chooser hidden as the login screen leaves it (step 21).
void build_till_window()
{
    const screen::TillWindow& w = screen::build_till_form(background_form());
    backoffice::connect_account_keys(w);
    kasa::services().supplier_orders.get().connect_mail_icon();
    order::refresh_main_keys();
    screen::set_main_keys(screen::Shown::on);
    for (ui::ClickLabel* key : w.fakt)
        key->hide();
}

QLabel* splash_label()
{
    return screen::splash().reklama;
}

// The menu pages are named in their place on the background form; built later,
// their keys take the looks painted meanwhile.
void build_menu_pages_later()
{
    using Builder = const screen::MenuPage& (*)(QWidget*);
    const Builder builders[] = {screen::build_menu_page_a, screen::build_menu_page_b, screen::build_menu_page_c,
                                screen::build_menu_page_d};
    QWidget* background = background_form();
    for (int page = 0; page < 4; ++page) {
        ui::build_later(
            screen::menu_page_form_name(page),
            [build = builders[page], background] { screen::paint_page_keys(build(background)); },
            background);
    }
}

// 1-5: the run's printer state, the mail client, the printer's port and the
// printer itself; false when the printer stays silent and the program ends.
bool connect_printer(kasa::Till& t, fiscal::Printer& printer, reports::CashUp& cash_up)
{
    kasa::FiscalState& fiscal = t.fiscal;
    // 1, 2: the tables and defaults were made with the state; these start every run.
    fiscal.printer_mode_copy = fiscal.printer_mode;
    fiscal.last_receipt_state = fiscal::LastReceipt::none_yet;
    fiscal.printer_reconnect_request = false;
    cash_up.outlook_express_setup();

    // 3: find the printer's port twice (the first search may switch to mode 3).
    printer.open_port();
    printer.close_port();
    printer.open_port();

    // 4: a port opened: wait for the printer.
    if (fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer && !wait_for_printer(printer))
        return false;

    // 5: the printer reports its errors from now on (simulated without a printer).
    printer.operation(fiscal::PrinterOperation::erroron);
    return true;
}

// 6-9: settings, folders, staff and the day's sales. A sale the till was
// stopped in is completed or dropped first, by the printer's receipt count; a
// transaction held before waits again.
void read_till_files(fiscal::Printer& printer)
{
    load_settings();
    set_data_paths(true);
    order::complete_pending_sale(printer);
    order::load_held_transaction(kasa::till());
    order::load_staff_file();
    order::open_sales_day_file();
}

// 10-13: start forms, the day's orders, product keys, the till window. Returns the
// loading of the FTP library, which the start-up waits for at its end.
[[nodiscard]] std::future<void> build_start_forms()
{
    // The pick-up display shows at once on a second screen; with one screen it
    // stays hidden, and is built once the login form is on screen.
    if (QGuiApplication::screens().size() > 1)
        screen::build_serving_form();
    else
        ui::build_later(QStringLiteral("frm21"), [] { screen::build_serving_form(); });
    screen::build_splash_forms();
    order::read_day_orders();
    order::load_product_tables();
    // The key and menu pictures are decoded on other threads for the windows
    // built after the login form's first paint. The start-up itself shows one or
    // two of them: decoding them all before would only take the processors from it.
    ui::do_later([] {
        ui::decode_folder_ahead(io::resolve_path(QStringLiteral("Ikonki")));
        screen::decode_menu_pictures_ahead();
    });
    // The start-up ends with the server import. When a server is named, its FTP
    // library (with the TLS and other libraries it brings) is loaded on another
    // thread while the windows are built; a transfer that needs it sooner waits for
    // it. With no server named the import never loads it. Loading holds a lock
    // that starting a thread, and a thread's first use of some of its storage
    // (as a first search of a folder by pattern), take: it starts once the
    // picture threads are started and the files are read.
    std::future<void> ftp_library;
    if (server_named())
        ftp_library = std::async(std::launch::async, [] { transfer::curl::library(); });
    // The till window, hidden until a cashier logs in, is built once the login
    // form is on screen (or when first needed, built_later.h), as the start-up
    // would have left it; the empty forms before it are made now.
    screen::build_empty_forms();
    ui::build_later(QStringLiteral("frm3"), build_till_window, background_form());
    return ftp_library;
}

// 14, 16: progress texts on the splash, with the fiscal printer.
void show_loading_texts(QLabel* l)
{
    l->setWordWrap(false);
    ui::set_font(l, l->font().family(), 20);
    for (const char* step : {"Łączenie się z bazą danych", "Ładowanie listy towarów", "Ładowanie menu"}) {
        l->setText(QString::fromUtf8(step));
        l->repaint();
    }
}

void show_starting_text(QLabel* l)
{
    l->setWordWrap(true);
    l->setText(QString::fromUtf8("\r\n\r\nUruchamianie systemu\r\n zarządzania"));
    l->repaint();
}

// 18: the remaining windows, in their order. The keypads and the menu pages,
// hidden until an order is taken, and the cash-up's windows are built once the
// login form is on screen (or when first needed, built_later.h).
void build_remaining_windows(kasa::TillServices& s)
{
    reports::CashUp& cash_up = s.cash_up.get();
    ui::build_wait_window();
    cash_up.build_cash_count_form();
    build_yes_no_window();
    ui::build_later(QStringLiteral("frm7"), [] { order::build_pin_keypad(ui::main_form(), order::check_pin); });
    ui::build_later(QStringLiteral("frm8"), [] { order::build_pause_keypad(ui::main_form()); });
    ui::build_later(QStringLiteral("frm10"), [] { order::build_order_keypad(ui::main_form()); });
    ui::build_later(QStringLiteral("frm12"), [] { order::build_collective_order_window(ui::main_form()); });
    ui::build_later(QStringLiteral("frm11"), [] { order::build_payment_window(ui::main_form()); });
    s.scale.get().build_window(ui::main_form());
    cash_up.build_coin_weighing_form();
    cash_up.build_denomination_keypad_form();
    cash_up.build_cash_box_keypad_form();
    order::build_question_window(ui::main_form(), order::pyt_Click);
    build_menu_pages_later();
    // These two take a colour of the till window: they follow it.
    ui::do_later([] { screen::build_virtual_restaurant_form(-1, ui::main_form()); });
    ui::build_later(QStringLiteral("frm15"), [] { kasa::services().function_menu.get().build(); });
    s.settings_form.get().build();
    s.cashier_news.get().show_news(ui::main_form());
    order::build_login_form(ui::main_form());
}

// 20: read the scale once; a scale that fails is left to report itself later.
void read_scale_once(kasa::Till& t, fiscal::Scale& scale)
{
    if (t.fiscal.printer_mode == fiscal::PrinterMode::no_printer_found) {
        if (t.startup.scale_mode == 1)
            t.startup.scale_mode = 2;
        scale.read(54);
    } else {
        scale.open_port();
        scale.read(54);
        scale.close_port();
    }
}

}  // namespace

bool program_startup()
{
    kasa::Till& t = kasa::till();
    kasa::TillServices& s = kasa::services();
    fiscal::Printer& printer = s.printer.get();

    // The login form's pictures are decoded on another thread while the start-up
    // goes on to the form.
    order::decode_login_pictures_ahead();

    if (!connect_printer(t, printer, s.cash_up.get()))
        return false;
    read_till_files(printer);
    const std::future<void> ftp_library = build_start_forms();

    // 14
    if (t.fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer) {
        if (QLabel* l = splash_label())
            show_loading_texts(l);
    }

    // 15: the printer's cash and clock against the day's records.
    printer.correct_cash_and_clock();

    // 16
    if (t.fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer) {
        if (QLabel* l = splash_label())
            show_starting_text(l);
    }

    // 17
    printer.read_day_records(0);

    build_remaining_windows(s);

    // 19 (on a till window still waiting, when it is built).
    if (screen::built_till_window().form) {
        order::refresh_main_keys();
        screen::set_main_keys(screen::Shown::on);
    }

    read_scale_once(t, s.scale.get());

    // 21: the login form with today's staff slots.
    s.top_row.get().start_login();

    // 22
    if (t.fiscal.printer_mode == fiscal::PrinterMode::fiscal_printer) {
        if (QWidget* splash = screen::splash().form)
            splash->hide();
    }
    if (QWidget* background = background_form())
        background->show();
    ui::build_waiting_after_paint(order::login_form().form);
    return true;
}

}  // namespace startup
