// What the order logic asks of the parts of the till around it: windows, the
// scale, the kitchen table, the customer file, the FTP layer. Each hook has a
// harmless default (no weight, no customer, nothing shown); the window layer and
// start-up install the real ones, and tests install their own.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

struct ScaleFields {
    bool reading = false;        // a reading came (scale_flag_a)
    int weight = 0;              // scale_weight
    int weight_previous = 0;     // scale_weight_previous (net mass of the scale window)
    int tare = 0;                // scale_tare
    int flag_b = 0;              // a tare is set
    int flag_c = 0;              // the scale asks for zeroing
};

struct OrderHooks {
    // The message window (about a second, blocking).
    std::function<void(const QString&)> show_message;
    // Redraws of the order panel; the logic defaults only work out the figures.
    std::function<void()> show_basket;
    std::function<void()> refresh_main_keys;
    std::function<void()> refresh_order_screen;
    std::function<void()> show_menu_item_marks;
    std::function<void(const QString&)> set_discount_keys;
    // Closes every overlay of the till screen.
    std::function<void()> reset_screen;
    // Key painters and the pay-key blink ("stop", "puls").
    std::function<void(const QString&)> set_main_keys;
    std::function<void(const QString&)> paint_checkout_keys;
    std::function<void(const QString&)> paint_deferred_keys;
    std::function<void(const QString&)> pay_key_blink;
    // Menu pages.
    std::function<void(int product)> show_extras_panel;          // -1 hides it
    std::function<void(int kind)> build_virtual_restaurant_form;
    std::function<void(int tab)> show_menu_page;                 // 0..4
    std::function<void()> hide_frm37;
    // Scale: start_weighing reads the scale; open_scale_window shows frm27 after
    // the given fields were set (scale_display_update).
    std::function<ScaleFields()> start_weighing;
    std::function<ScaleFields()> scale_fields;
    std::function<void(const ScaleFields&)> open_scale_window;
    // Kitchen order table: the last index in use, adding a product, the redraw.
    std::function<int()> kitchen_last_index;
    std::function<void(int product, const QString& state)> add_kitchen_order;
    std::function<void(const QString& state)> redraw_kitchen_table;
    // Customer file: name and points of a customer number (empty and 0 when none).
    std::function<void(const QString& number, QString& name, int& points)> find_customer;
    // Yes/no question with an action code.
    std::function<void(const QString& text, int action)> ask_confirmation;
    // Product editor (no fiscal printer) on a product.
    std::function<void(int product)> build_product_editor;
    // Serving-counter analysis waiting for a dish: takes the product and says true.
    std::function<bool(int product)> serving_pick;
    // Fetches missing dish photos: pairs of local path and file name, from the
    // server folder "/Potrawy_jpg/".
    std::function<void(const QList<QPair<QString, QString>>& missing)> fetch_photos;
    // The sale's start of the day: with an empty drawer the cash-up opens, after
    // the last settlement was looked up and shown.
    std::function<void()> find_last_settlement;
    // The kitchen's served orders (Kuchnia.odb) shown for a moment; the phone key
    // deletes the file afterwards.
    std::function<void()> show_served_orders;
};

// The hooks of the running till; reset_order_hooks() puts back the defaults.
OrderHooks& order_hooks();
void reset_order_hooks();
