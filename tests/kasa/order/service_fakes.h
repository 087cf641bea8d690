// Stand-ins for the services the order screen and the sale call, each with its
// behaviour set by the test (by default: nothing happens, nothing is read).
#pragma once
#include "common/io/notices.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/order/payment_form.h"
#include "kasa/services.h"

#include <QList>
#include <QStringList>
#include <functional>

// Starting a weighing and asking for the fields are answered by separate functions, so a test can
// let the two differ. Fields handed to set_fields are dropped and never come back from fields().
// Replace these functions but don't empty them: calling an empty std::function throws.
struct FakeScale final : fiscal::Scale {
    std::function<fiscal::ScaleFields()> weighing = [] { return fiscal::ScaleFields{}; };
    std::function<fiscal::ScaleFields()> reading = [] { return fiscal::ScaleFields{}; };
    std::function<void(const fiscal::ScaleFields&)> window = [](const fiscal::ScaleFields&) {};

    void open_port() override {}
    void read(qint32) override {}
    void close_port() override {}
    void build_window(QWidget*) override {}
    fiscal::ScaleFields start_weighing() override { return weighing(); }
    fiscal::ScaleFields fields() override { return reading(); }
    void open_window(const fiscal::ScaleFields& f) override { window(f); }
    bool read_and_poll() override { return false; }
    void set_polling(bool) override {}
    void set_fields(const fiscal::ScaleFields&) override {}
};

// The count does not follow add(): a test that needs it to grow must have `added` change what
// `count` returns.
struct FakeKitchen final : order::KitchenTable {
    std::function<int()> count = [] { return 0; };
    std::function<void(int, order::KitchenStatus)> added = [](int, order::KitchenStatus) {};
    std::function<void()> served = [] {};

    int order_count() override { return count(); }
    void add(int product, order::KitchenStatus status) override { added(product, status); }
    void redraw(screen::Shown) override {}
    void fill_panel() override {}
    void take_served_orders() override { served(); }
};

// The supplier orders' windows frm23 and frm24: the test's forms of those names.
struct FakeSupplierOrders final : reports::SupplierOrders {
    void build_forms() override {}
    // The form is looked up by name at each call, and build_forms() makes none, so the test may
    // create it after install() but before the code under test asks for the window.
    QWidget* order_window() override { return ui::find_form(QStringLiteral("frm23")); }
    QWidget* address_window() override { return ui::find_form(QStringLiteral("frm24")); }
    QWidget* position_window() override { return nullptr; }
    QWidget* order_text_box() override { return nullptr; }
    void connect_mail_icon() override {}
};

// Until `lookup` is replaced, any number gives a default-made customer.
struct FakeCustomers final : order::CustomerFile {
    std::function<order::Customer(const QString&)> lookup = [](const QString&) { return order::Customer{}; };
    order::Customer find(const QString& number) override { return lookup(number); }
};

// The whole list of missing photos arrives in one call, and no photo is loaded.
struct FakePhotos final : order::PhotoSource {
    std::function<void(const QList<order::MissingPhoto>&)> fetched = [](const QList<order::MissingPhoto>&) {};
    void fetch(const QList<order::MissingPhoto>& missing) override { fetched(missing); }
};

// The order screen's real redraws, but the extras panel, the virtual-restaurant
// page and the pay-key blink only noted.
struct FakeOrderView final : order::OrderScreen {
    std::function<void(int)> extras = [](int) {};
    std::function<void(int)> virtual_restaurant = [](int) {};
    std::function<void(screen::Blink)> blink = [](screen::Blink) {};

    // None of these three overrides calls the base class, so a test sees the request while the
    // screen part behind it stays untouched.
    void show_extras_panel(int product) override { extras(product); }
    void show_virtual_restaurant(int kind) override { virtual_restaurant(kind); }
    void pay_key_blink(screen::Blink b) override { blink(b); }
};

// The form builders are empty, so a test that needs one of these forms has to make it itself.
struct FakeCashUp final : reports::CashUp {
    std::function<void()> last_settlement = [] {};
    std::function<void(int)> section = [](int) {};

    void outlook_express_setup() override {}
    void build_cash_count_form() override {}
    void build_coin_weighing_form() override {}
    void build_denomination_keypad_form() override {}
    void build_cash_box_keypad_form() override {}
    void find_last_settlement() override { last_settlement(); }
    void open_section(int s) override { section(s); }
};

// The texts of the message window, noted instead of shown.
struct NotedMessages final : io::Notices {
    // Not owned: the list must outlive the last message. While it is null, messages are dropped.
    QStringList* texts = nullptr;
    void message(const QString& text) override
    {
        if (texts)
            *texts << text;
    }
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

// Owns the fakes, while the service slots are given only their addresses. Keep the object in place
// from install() until the test is done, and don't copy it, since a copy's destructor would reset
// the services too. The functions inside the fakes are read at each call, so they can be changed
// before or after install().
struct ServiceFakes {
    order::CheckoutScreen payment_screen;  // checkout's payment screen, as wired
    FakeScale scale;
    FakeKitchen kitchen;
    FakeSupplierOrders supplier_orders;
    FakeCustomers customers;
    FakePhotos photos;
    FakeOrderView view;
    FakeCashUp cash_up;
    NotedMessages messages;

    // Puts every fake in its slot; messages go to `texts` when given.
    void install(QStringList* texts = nullptr)
    {
        kasa::TillServices& s = kasa::services();
        // Goes first, so that the fakes set below win in any slot filled by both.
        order::provide_till_screen_keys(s);  // the till screen's touches, as wired
        s.payment_screen.set(&payment_screen);
        s.scale.set(&scale);
        s.kitchen.set(&kitchen);
        s.supplier_orders.set(&supplier_orders);
        s.customers.set(&customers);
        s.photos.set(&photos);
        s.order_view.set(&view);
        s.cash_up.set(&cash_up);
        // Without a list the notices already in use stay, so a test with its own message log can
        // leave `texts` out.
        if (texts) {
            messages.texts = texts;
            io::set_notices(&messages);
        }
    }
    ~ServiceFakes()
    {
        // A destructor's body runs before the members are destroyed, so the services are reset
        // while the fakes still exist.
        kasa::reset_services();
        // Notices are set apart from the services and need their own step. The window notices are
        // put back even when install() got no list, replacing whatever a test had set itself.
        io::set_notices(&ui::window_notices());
    }
};
