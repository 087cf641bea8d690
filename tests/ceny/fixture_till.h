// A small till for the price-list program's tests: a product sold by the piece,
// a half portion, a weighed one, a "max" product, a set of two of them and one
// without a kind; two groups; menu_slots on menu 0 and on menu 4.
#pragma once
#include "ceny/price_state.h"
#include "ceny/till_list.h"
#include "common/io/clock.h"

// One call fills a freshly reset Ceny with a till that has an example of each case the readers and
// writers treat differently. The firm and till names go in before select_till, which makes the
// file names from them. Products follow, then the slots that refer to them by number. The golden
// files hold the written form of these values, so a change to one of them needs new golden files
// too.
inline void fill_fixture_till(ceny::Ceny& c)
{
    using namespace ceny;
    c.firm_list[1] = QStringLiteral("Firma");
    c.till_list[1] = QStringLiteral("Kasa");
    select_till(c, 1);
    c.list_date = QDate(2026, 5, 12);
    // The reader drops a new-prices date that has passed, so a test that reads this till back
    // needs its clock set before this day.
    c.new_prices_date = QDate(2026, 5, 19);
    c.menu_name = default_menu_names();
    c.groups[3] = {.group_number = 3, .group_name = QStringLiteral("Zupy"), .group_new_price = 1250,
                   .group_new_mini = 1250, .group_new_max = 1250};
    c.groups[7] = {.group_number = 7, .group_name = QStringLiteral("Dania główne"), .group_new_price = 0,
                   .group_in_promotion = 1, .group_new_mini = 900, .group_new_max = 1600, .group_new_unit_kind = 4,
                   .group_weight = QStringLiteral("x")};
    // Prices are in grosze, and the text is made from them: 1250 becomes "12.50". The item count
    // rises to the highest number added, so it ends at 12 although 6 to 11 stay unfilled.
    auto add = [&](int n, const QString& name, qint64 price, const QString& kind, double value, double second) -> Product& {
        Product& p = c.product(n);
        p.item_name = name;
        p.item_link = QStringLiteral("potrawa%1.jpg").arg(n);
        p.item_price_text = QString::number(double(price) / 100.0, 'f', 2);
        p.item_price = price;
        p.item_unit_kind = kind;
        p.item_unit_value = value;
        p.item_unit_second = second;
        p.item_vat = QStringLiteral("B");
        p.item_receipt_name = name.left(10);
        c.item_count = std::max(c.item_count, n);
        return p;
    };
    Product& soup = add(1, QStringLiteral("Żurek"), 1250, QStringLiteral("selrabat"), 0, 0);
    soup.extended.group = 3;
    soup.extended.new_price = 1350;
    add(2, QStringLiteral("Pierogi ruskie"), 2000, QStringLiteral("selrabat"), 1, 0).extended.category = 2;
    Product& salad = add(3, QStringLiteral("Sałatka ważona"), 450, QStringLiteral("tara"), 0, 0);
    salad.item_vat = QStringLiteral("A");
    salad.extended.new_unit_kind = 1;
    // For this kind the second value is the lowest price in grosze, here 8.00.
    Product& max = add(4, QStringLiteral("Danie dnia"), 1200, QStringLiteral("max"), 15, 800);
    max.extended.group = 7;
    max.extended.new_max = 1600;
    max.extended.new_mini = 900;
    max.extended.new_unit_kind = 4;
    Product& set = add(5, QStringLiteral("Zestaw obiadowy"), 2950, QString(), 0, 0);
    // Entry 0 marks a set; its parts are products 1 and 2, which cost 32.50 apart against 29.50
    // together.
    set.item_price_list = {1, 1, 2};
    set.extended.new_price = 3100;
    set.item_discount = -0.5;
    Product& drink = add(12, QStringLiteral("Kompot"), 500, QString(), 0, 0);
    drink.extended.tag_name = QStringLiteral("s1");
    drink.extended.set_prefix = QStringLiteral("s3");
    c.menu_slots[0] = {.slot_type = QStringLiteral("1"), .slot_caption = QStringLiteral("Żurek"), .slot_price = 1250,
                  .slot_new_price = 1350, .slot_list = {0}, .slot_picture = QStringLiteral("zurek.jpg"),
                  .slot_products = {1}};
    // The removed entry between 5 and 12 is dropped on writing, so the slot reads back as 5 and
    // 12.
    c.menu_slots[12] = {.slot_type = QStringLiteral("1"), .slot_caption = QStringLiteral("Zestaw"), .slot_price = 2950,
                   .slot_list = {0, 5, 7}, .slot_products = {5, removed_entry, 12}};
    c.menu_slots[401] = {.slot_type = QStringLiteral("1"), .slot_caption = QStringLiteral("Danie"), .slot_price = 1200,
                    .slot_new_price = 1600, .slot_products = {4}};
    // The highest slot key, with a caption but no products.
    c.menu_slots[534] = {.slot_type = QStringLiteral("0"), .slot_caption = QStringLiteral("Pusty")};
}
