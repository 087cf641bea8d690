/*
 * Drives the order logic through add_product() and the handlers of the till's keys, then reads
 * back basket rows, captions, totals and stored orders. The table tests pair a builder or a tweak
 * of the catalogue with the expected results and renew the fixture before each case, so that no
 * line, catalogue change or message carries over. Menu entries and products have separate numbers:
 * add_product() takes an entry, while catalogue changes and order lines go by product. Totals and
 * discounts are compared in grosze, the row texts in złoty. The held transaction is also tested as
 * plain bytes, without a till.
 */
#include "tests/kasa/order/order_fixture.h"

#include "common/text/codec.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/payment_form.h"
#include "kasa/order/sale_records.h"
#include "kasa/order/till_screen_keys.h"

#include <cmath>

using namespace order;
using kasa::Till;

using OrderLines = OrderFixture;

namespace {

// Menu entries of the test catalogue.
enum Entry {
    // These are places in the menu, not product numbers: schabowy is entry 0 but product 1,
    // salatka is entry 3 but product 5, and ryba is entry 21 but product 9. Mixing the two would
    // change or sell another dish.
    schabowy = 0, zupa = 1, pierogi = 2, salatka = 3, frytki = 4,
    set_rule2_line = 10, set_rule2_product = 11, set_rule1 = 12, set_rule0 = 13,
    lista = 20, ryba = 21, dodatki = 22, set_three = 23, woda = 24, pizza = 30
};

// Weighs in two steps, as when the mass comes later than the key. The first call finds 0 g on the
// scale and makes no line; add_product(-1) then finishes the waiting product with the mass from
// the reading fake. The mass is captured by value because the fake stays installed after this
// function returns.
void weigh(OrderFixture& f, Till& t, int entry, int grams)
{
    f.fakes->scale.weighing = [] { return fiscal::ScaleFields{true, 0, 0, 0, 0, 0}; };
    f.fakes->scale.reading = [grams] { return fiscal::ScaleFields{true, grams, 0, 0, 0, 0}; };
    add_product(entry);
    add_product(-1);
}

}  // namespace

// One table of line texts and totals: each case builds an order and reads the
// row text, its portion marker and the summary captions back.
TEST_F(OrderLines, LineTextsAndTotals)
{
    // The captions differ in scope. The sum covers the current order, the amount due also takes in
    // stored orders and the loyalty discount, and the single caption shows one order beside its
    // quantity: 12.00 + 8.00 taken three times gives a sum of 60.00 and a single of 20.00 x 3.
    struct Case {
        const char* what;
        std::function<void(OrderFixture&, Till&)> build;
        QString row0, marker0, sum, due, single, loyalty;
    };
    // The salad costs 24.00 per kilogram, so 250 g come to 6.00, and the factor 0.9 makes that
    // 5.40. The mini portion shows that row and sum may differ: the row has the price 6 before the
    // discount, the sum has 5.50 after the product's own 0.50 is taken off.
    const QList<Case> cases = {
        {"weighed 250 g at 24.00", [](OrderFixture& f, Till& t) { weigh(f, t, salatka, 250); },
         QStringLiteral("Sałatka ważona: 6"), QStringLiteral("Ważone"), QStringLiteral("Suma: 6.00 zł."),
         QStringLiteral("Do zapłaty: 6.00 zł."), QStringLiteral("6.00 zł.  x 1"), QString()},
        {"weighed with factor 0.9", [](OrderFixture& f, Till& t) {
             // The promotion mark switches on the factor 0.9 for the product. It has to be set
             // before weighing, since the line takes its factor when it is made.
             t.catalogue.product_at(5).extended.promotion = 1;
             weigh(f, t, salatka, 250);
         },
         QStringLiteral("Sałatka ważona: 5.4"), QStringLiteral("Ważone"), QStringLiteral("Suma: 5.40 zł."),
         QStringLiteral("Do zapłaty: 5.40 zł."), QStringLiteral("5.40 zł.  x 1"), QString()},
        {"factor 0.9 on a dish", [](OrderFixture&, Till&) { add_product(ryba); },
         QStringLiteral("Ryba x. po grecku: 13.5"), QString(), QStringLiteral("Suma: 13.50 zł."),
         QStringLiteral("Do zapłaty: 13.50 zł."), QStringLiteral("13.50 zł.  x 1"), QString()},
        {"half portion", [](OrderFixture&, Till&) { add_product(schabowy); till_screen_keys().menu_pages.brak_Click(-1); },
         QStringLiteral("Kotlet schabowy:6"), QStringLiteral("Pół"), QStringLiteral("Suma: 6.00 zł."),
         QStringLiteral("Do zapłaty: 6.00 zł."), QStringLiteral("6.00 zł.  x 1"), QString()},
        {"mini portion", [](OrderFixture&, Till&) { add_product(pierogi); till_screen_keys().menu_pages.brak_Click(-1); },
         QStringLiteral("Pierogi: 6"), QStringLiteral("Mini"), QStringLiteral("Suma: 5.50 zł."),
         QStringLiteral("Do zapłaty: 5.50 zł."), QStringLiteral("5.50 zł.  x 1"), QString()},
        {"extra x 1.5", [](OrderFixture&, Till&) { add_product(schabowy); till_screen_keys().menu_pages.polowa_Click(-1); },
         QStringLiteral("Kotlet schabowy: 18.00"), QStringLiteral("+extra"), QStringLiteral("Suma: 18.00 zł."),
         QStringLiteral("Do zapłaty: 18.00 zł."), QStringLiteral("18.00 zł.  x 1"), QString()},
        {"extra of a max product", [](OrderFixture&, Till&) { add_product(frytki); till_screen_keys().menu_pages.polowa_Click(-1); },
         QStringLiteral("Frytki max: 9.00"), QStringLiteral("max"), QStringLiteral("Suma: 9.00 zł."),
         QStringLiteral("Do zapłaty: 9.00 zł."), QStringLiteral("9.00 zł.  x 1"), QString()},
        {"two lines, quantity 3", [](OrderFixture&, Till&) {
             add_product(schabowy);
             add_product(zupa);
             till_screen_keys().order_keys.add_one();
             till_screen_keys().order_keys.add_one();
         },
         QStringLiteral("Kotlet schabowy: 12"), QString(), QStringLiteral("Suma: 60.00 zł."),
         QStringLiteral("Do zapłaty: 60.00 zł."), QStringLiteral("20.00 zł.  x 3"), QString()},
        {"packaging with quantity 3", [](OrderFixture&, Till&) {
             // Packaging is charged for each of the identical orders: 12.00 + 8.00 + 1.50 is
             // 21.50, and three of them make 64.50. The key is pressed before the quantity rises,
             // so the later change must count the packaging too.
             add_product(schabowy);
             add_product(zupa);
             till_screen_keys().menu_pages.opakowanie_Click(-1);
             till_screen_keys().order_keys.add_one();
             till_screen_keys().order_keys.add_one();
         },
         QStringLiteral("Kotlet schabowy: 12"), QString(), QStringLiteral("Suma: 64.50 zł."),
         QStringLiteral("Do zapłaty: 64.50 zł."), QStringLiteral("21.50 zł.  x 3"), QString()},
        {"loyalty - with 10 points on 50.00", [](OrderFixture& f, Till& t) {
             // Only number 17 is known here; another number gets an empty customer without points.
             // With the mode "-" the 10 points take 5.00 off 50.00, which shows in the amount due
             // and in the loyalty caption but not in the sum.
             f.fakes->customers.lookup = [](const QString& n) {
                 return n == QLatin1String("17") ? order::Customer{QStringLiteral("Jan"), 10} : order::Customer{};
             };
             add_product(ryba);  // replaced below by a plain 50.00 order
             t.order.lines[0].product = 11;
             // The fish left its factor 0.9 on this line. Without the reset the pizza would be
             // reckoned at 45.00 before any loyalty discount.
             t.order.lines[0].price_factor = 1.0;
             t.catalogue.product_at(11).prices = qint64(5000);
             t.order.customer_number = QStringLiteral("17");
             t.order.loyalty_mode = QStringLiteral("-");
             // The line was changed behind the order logic's back, so the basket has to be
             // reckoned again before its texts are read.
             show_basket();
         },
         QStringLiteral("Pizza: 50"), QString(), QStringLiteral("Suma: 50.00 zł."),
         QStringLiteral("Do zapłaty: 45.00 zł."), QStringLiteral("50.00 zł.  x 1"), QStringLiteral("w tym rabat 5.00 zł.")},
        {"two stored orders, empty current order", [](OrderFixture&, Till& t) {
             // Orders already stored count towards the amount due, less their line discounts:
             // 30.00 + 20.00 - 2.00 is 48.00. The current order is empty and its own sum stays
             // 0.00.
             t.order.groups.resize(2);
             t.order.groups[0].amount = 3000;
             t.order.groups[0].line_discounts = 200;
             t.order.groups[1].amount = 2000;
             show_basket();
         },
         QString(), QString(), QStringLiteral("Suma: 0.00 zł."), QStringLiteral("Do zapłaty: 48.00 zł."),
         QStringLiteral("0.00 zł.  x 1"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework runs SetUp() once for the whole test, so each case renews the till itself.
        // The builder gets *t only afterwards, because SetUp() assigns the pointer again.
        TearDown();
        SetUp();
        c.build(*this, *t);
        EXPECT_EQ(row(0), c.row0);
        EXPECT_EQ(t->order.basket_row_marker(0), c.marker0);
        const order::BasketCaptions cap = order::basket_captions(*t);
        EXPECT_EQ(cap.sum, c.sum);
        EXPECT_EQ(cap.due, c.due);
        EXPECT_EQ(cap.single, c.single);
        EXPECT_EQ(cap.loyalty, c.loyalty);
        // A case that gives the right texts but also shows the cashier a message still fails, and
        // the messages are printed joined by "|".
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(OrderLines, SetPriceRulesKeepTheirDiscountsOnTheLine)
{
    // The expected discount is the sum over both lines of the set. With rule 2 Pierogi go from
    // 10.00 to 7 and Kompot from 5.00 to 4.8, so 300 + 20 gives 320. The tweak is optional and is
    // tested before it is called, since an empty std::function throws.
    struct Case {
        const char* what;
        int entry;
        QString row0, row1;
        qint64 discount;  // order_discount, grosze
        std::function<void(Till&)> tweak = {};
    };
    const QList<Case> cases = {
        {"rule 2, discount on the line", set_rule2_line, QStringLiteral("Pierogi: 7"), QStringLiteral("Kompot: 4.8"), 320},
        {"rule 2, discount of the product", set_rule2_product, QStringLiteral("Pierogi: 7"), QStringLiteral("Kompot: 4.8"),
         320},
        // A set price equal to the sum leaves the first product its own discount.
        {"rule 2, no difference", set_rule2_line, QStringLiteral("Pierogi: 9.5"), QStringLiteral("Kompot: 4.8"), 70,
         [](Till& t) { t.catalogue.entry_at(set_rule2_line).price = 1500; }},
        {"rule 1, discount of the entry", set_rule1, QStringLiteral("Kotlet schabowy: 10.5"),
         QStringLiteral("Zupa pomidorowa: 8"), 150},
        // Rule 1 without a discount of its own takes the first product's away.
        {"rule 1, no discount", set_rule2_line, QStringLiteral("Pierogi: 10"), QStringLiteral("Kompot: 4.8"), 20,
         [](Till& t) {
             // These two values turn the rule 2 entry into a rule 1 entry with no discount.
             // Pierogi then lose their own 0.50 and cost 10, Kompot keeps its 0.20, and 20 grosze
             // remain as the order's discount.
             t.catalogue.entry_at(set_rule2_line).value_4 = 1;
             t.catalogue.entry_at(set_rule2_line).value_1 = 0;
         }},
        {"rule 0", set_rule0, QStringLiteral("Pierogi: 10"), QStringLiteral("Kompot: 5"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        if (c.tweak)
            c.tweak(*t);
        add_product(c.entry);
        // Stops here if the set did not give two lines, because the rows below are read by
        // position and row 2 must be the dish added after the set.
        ASSERT_EQ(lines(), 2);
        EXPECT_EQ(row(0), c.row0);
        EXPECT_EQ(row(1), c.row1);
        EXPECT_EQ(t->order.order_discount, c.discount);
        // The catalogue is never changed by a sale: the dish alone keeps its own discount.
        EXPECT_EQ(t->catalogue.product(3).discount, 50);
        // Selling the same product alone after the set shows that the set's discount stayed on the
        // set's line: 10.00 less its own 0.50 is 9.5, not 7.
        add_product(pierogi);
        EXPECT_EQ(row(2), QStringLiteral("Pierogi: 9.5"));
    }
}

// The price factor and the product's discount exclude each other. The fish at 15.00 with factor
// 0.9 costs 13.5 and not 12.5; once the promotion is off, the discount of 1.00 applies and gives
// 14.
TEST_F(OrderLines, APriceFactorLineCarriesNoDiscountAndLeavesTheCatalogue)
{
    t->catalogue.product_at(9).discount = qint64(100);
    t->catalogue.product_at(9).discount_second = qint64(100);
    add_product(ryba);
    EXPECT_EQ(row(0), QStringLiteral("Ryba x. po grecku: 13.5"));
    EXPECT_EQ(t->order.order_discount, 0);
    // The product keeps its discount for every later reader of the table.
    EXPECT_EQ(t->catalogue.product(9).discount, 100);
    t->catalogue.product_at(9).extended.promotion = 0;
    add_product(ryba);
    EXPECT_EQ(row(1), QStringLiteral("Ryba x. po grecku: 14"));
    // Only the second fish adds to the order's discount. The first line, sold with the factor,
    // still counts for nothing after the promotion is switched off.
    EXPECT_EQ(t->order.order_discount, 100);
}

TEST_F(OrderLines, ProductKindsListsExtrasAndVirtualRestaurant)
{
    int extras = 0, virtual_kind = 0;
    // Calls with zero or a negative number are passed over, so the variable keeps the last product
    // whose extras were really asked for.
    fakes->view.extras = [&](int p) { if (p > 0) extras = p; };
    fakes->view.virtual_restaurant = [&](int kind) { virtual_kind = kind; };

    add_product(lista);  // members 2, 99 (unused: skipped) and 4
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(t->order.lines.value(0).product, 2);
    EXPECT_EQ(t->order.lines.value(1).product, 4);

    add_product(dodatki);
    EXPECT_EQ(extras, 8);
    // The virtual restaurant and the extras list only open a page. Neither adds a line, so the
    // order still has the two lines of the list.
    add_product(pizza);
    EXPECT_EQ(virtual_kind, 4);
    EXPECT_EQ(t->order.virtual_restaurant_page, 4);
    EXPECT_EQ(lines(), 2);

    add_product(woda);  // no price: refused without a word
    EXPECT_EQ(lines(), 2);
    EXPECT_TRUE(messages.isEmpty());

    // A list line takes nothing from the line that held its place before: not the
    // factor 0.9 of a fish, nor the set discount of a set.
    till_screen_keys().order_keys.cancel_order();
    // The fish takes the first place and the set the next two, so the places that the list fills
    // later held a set discount of 3.00 and a discount of 0.20. Cancelling must leave nothing of
    // these behind: the list's soup costs a full 8 and the sum is 8.00 + 8.00 + 4.80.
    add_product(ryba);
    add_product(set_rule2_line);
    till_screen_keys().order_keys.cancel_order();
    add_product(zupa);
    add_product(lista);
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(1), QStringLiteral("Zupa pomidorowa: 8"));
    EXPECT_EQ(row(2), QStringLiteral("Kompot: 4.8"));
    EXPECT_EQ(order::basket_captions(*t).sum, QStringLiteral("Suma: 20.80 zł."));
}

// The limit holds for single dishes and for sets. A set is not refused as a whole: its members are
// added until the order is full.
TEST_F(OrderLines, EightLinesAtMost)
{
    for (int i = 0; i < 8; ++i)
        add_product(zupa);
    ASSERT_EQ(lines(), 8);
    add_product(schabowy);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Przekroczona ilość pozycji")});
    EXPECT_EQ(lines(), 8);  // the order keeps its lines
    EXPECT_EQ(row(7), QStringLiteral("Zupa pomidorowa: 8"));

    TearDown();
    SetUp();
    for (int i = 0; i < 7; ++i)
        add_product(zupa);
    // The set has the products 1, 2 and 4, and only one place is free. Product 1 takes it, the
    // rest is dropped, and the cashier gets one message, not one for each missing member.
    add_product(set_three);
    EXPECT_EQ(lines(), 8);
    EXPECT_EQ(t->order.lines.value(7).product, 1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Przekroczona ilość pozycji")});
}

TEST_F(OrderLines, WeighingRefusals)
{
    // For a product of the kind "tara" the extra price field holds the mass of its container in
    // grams, and this is taken off the reading. A tare of 300 on a reading of 200 leaves -100 and
    // is refused as negative; 200 on 200 leaves nothing and is refused as zero.
    struct Case {
        const char* kind;
        double tare;
        fiscal::ScaleFields reading;
        QString message;
    };
    const QList<Case> cases = {
        {"tara", 300, fiscal::ScaleFields{true, 200, 0, 0, 0, 0}, QStringLiteral("Masa ujemna")},
        {"tara", 200, fiscal::ScaleFields{true, 200, 0, 0, 0, 0}, QStringLiteral("Masa zerowa")},
        {"waga", 0, fiscal::ScaleFields{false, 0, 0, 0, 0, 0}, QStringLiteral("Brak odczytu")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        TearDown();
        SetUp();
        t->catalogue.product_at(5).discount_kind = QLatin1String(c.kind);
        t->catalogue.product_at(5).extra_price = c.tare;
        fakes->scale.weighing = [&] { return c.reading; };
        add_product(salatka);
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(lines(), 0);
    }
    // A tare product weighed on the scale at once makes its line.
    t->catalogue.product_at(5).discount_kind = QStringLiteral("tara");
    t->catalogue.product_at(5).extra_price = 50.0;
    // The till of the last case is still in use, which is why its message is cleared next. The
    // container's 50 g come off the 300 g, and the remaining 250 g at 24.00 per kilogram give 6.
    fakes->scale.weighing = [] { return fiscal::ScaleFields{true, 300, 0, 0, 0, 0}; };
    messages.clear();
    add_product(salatka);
    EXPECT_EQ(row(0), QStringLiteral("Sałatka ważona: 6"));
    EXPECT_EQ(t->order.basket_row_marker(0), QStringLiteral("Tara"));
    // Zero the tare first.
    fakes->scale.reading = [] { return fiscal::ScaleFields{true, 100, 0, 20, 0, 0}; };
    add_product(-1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Wyzeruj tare")});

    // No reading: the scale window opens with the product's tare; a container of
    // no weight sets none, so the mass typed there makes the line.
    for (const double tare : {50.0, 0.0}) {
        SCOPED_TRACE(tare);
        TearDown();
        SetUp();
        t->catalogue.product_at(5).discount_kind = QStringLiteral("tara");
        t->catalogue.product_at(5).extra_price = tare;
        fakes->scale.weighing = [] { return fiscal::ScaleFields{}; };
        fiscal::ScaleFields opened;
        // The fake notes what the window was opened with, and the reading below is built from
        // that. It can therefore be set only after add_product() has opened the window.
        fakes->scale.window = [&opened](const fiscal::ScaleFields& f) { opened = f; };
        add_product(salatka);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Brak odczytu")});
        EXPECT_EQ(opened.tare, int(tare));
        EXPECT_EQ(opened.tare_set, tare != 0 ? 1 : 0);
        fakes->scale.reading = [opened] {
            fiscal::ScaleFields typed = opened;
            // A mass typed in the window counts as it stands: 250 g give 6 with a tare of 50 as
            // well as with none. A mass straight from the scale, in contrast, has the tare taken
            // off.
            typed.weight = typed.weight_previous = 250;
            return typed;
        };
        add_product(-1);
        ASSERT_EQ(lines(), 1);
        EXPECT_EQ(row(0), QStringLiteral("Sałatka ważona: 6"));
    }
}

// The three kinds of line are chosen so that each carries something of its own: a mass, a price
// factor and a set discount. When the first line goes, the others move up, and a value left at its
// old place would show as a wrong price.
TEST_F(OrderLines, ModifiersMoveAndChangeLines)
{
    weigh(*this, *t, salatka, 500);   // line 1: weighed, 12.00
    add_product(ryba);                // line 2: factor 0.9
    add_product(set_rule2_line);      // lines 3, 4: set discount on line 3
    ASSERT_EQ(lines(), 4);
    till_screen_keys().order_keys.kasownik_Click(0);
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(0), QStringLiteral("Ryba x. po grecku: 13.5"));
    EXPECT_EQ(row(1), QStringLiteral("Pierogi: 7"));
    EXPECT_EQ(row(2), QStringLiteral("Kompot: 4.8"));
    EXPECT_EQ(row(3), QString());
    // The list is one line shorter, so value(3) is past its end and returns a default line, with
    // no mass. Indexing with [3] would be out of bounds here.
    EXPECT_EQ(t->order.lines.value(3).weight_g, 0);

    till_screen_keys().menu_pages.brak_Click(-1);  // marks only the set's last line
    EXPECT_EQ(t->order.lines.value(2).pol, 2);
    EXPECT_EQ(t->order.lines.value(1).pol, 0);

    till_screen_keys().order_keys.kasownik_Click(6);  // an empty row: nothing changes
    EXPECT_EQ(lines(), 3);

    // The quantity stays between 1 and 20. Presses beyond either end are ignored and not saved up:
    // after 25 presses up and 25 down it is 1.
    for (int i = 0; i < 25; ++i)
        till_screen_keys().order_keys.add_one();
    EXPECT_EQ(order::order_quantity(*t), 20);
    for (int i = 0; i < 25; ++i)
        till_screen_keys().order_keys.remove_one();
    EXPECT_EQ(order::order_quantity(*t), 1);

    till_screen_keys().menu_pages.opakowanie_Click(-1);
    EXPECT_TRUE(t->order.order_packaging);
    till_screen_keys().menu_pages.opakowanie_Click(-1);
    EXPECT_FALSE(t->order.order_packaging);

    // Cancelling drops more than the current lines: the stored orders go too, and with them the
    // total to pay.
    t->order.groups.resize(1);
    t->order.groups[0].amount = 1000;
    till_screen_keys().order_keys.cancel_order();
    EXPECT_EQ(lines(), 0);
    EXPECT_FALSE(t->order.order_open);
    EXPECT_TRUE(t->order.groups.isEmpty());
    EXPECT_EQ(t->order.receipt_total, 0);
    EXPECT_EQ(row(0), QString());
}

// Walks back through one cashier's orders in the journal. Offset 0 is the order being taken, -1
// the cashier's latest past order and -2 the one before; orders of other cashiers are left out of
// the count.
TEST_F(OrderLines, PastOrdersAreReadFromTheRight)
{
    // The journal holds the name trimmed; a blank after the logged-in name still matches.
    t->order.current_cashier = QStringLiteral("Anna ");
    // The dish name itself contains "x" and a full stop, so price and quantity can only be told
    // from the name by reading from the end of the line. The number after the star is the product.
    // The second order belongs to Ewa, so Anna's latest is number 4 even though number 5 follows
    // it.
    const QString journal = QStringLiteral(
        "\r\n~004=10:00:00\r\n*009=Ryba x. po grecku. 13.5   x 2\r\n*001=Kotlet schabowy,selrabat. 12   x 1\r\n"
        "*999=Opakowanie. 1.5   x 2\r\n*end=\r\n'n\r\n#27.00#\r\n_Anna=----------------------\r\n"
        "\r\n~005=10:05:00\r\n*002=Zupa pomidorowa. 8   x 1\r\n*end=\r\n'n\r\n#8.00#\r\n_Ewa=----------------------\r\n");
    probe::write_bytes(order::order_par_path(*t), text::to_cp1250(journal));
    ASSERT_TRUE(order::read_past_order(*t, -1));
    EXPECT_EQ(t->order.cashier_receipt_count, 1);
    EXPECT_EQ(t->order.receipt_line_number, 4);
    ASSERT_EQ(lines(), 2);
    EXPECT_EQ(t->order.lines.value(0).product, 9);
    EXPECT_EQ(t->order.lines.value(0).pol, 0);
    EXPECT_EQ(t->order.lines.value(1).pol, 1);  // the kind word after the last ","
    EXPECT_FALSE(t->order.order_packaging);  // shown, then put back

    till_screen_keys().order_keys.strzalka_MouseDown(4, 1, 0, 0, 0);  // at offset 0: nothing
    EXPECT_EQ(t->order.order_list_scroll, 0);
    // Button 3 goes back by one order. Anna has just one, so a second press stays at -1 and keeps
    // that order on show.
    till_screen_keys().order_keys.strzalka_MouseDown(3, 1, 0, 0, 0);
    EXPECT_EQ(t->order.order_list_scroll, -1);
    till_screen_keys().order_keys.strzalka_MouseDown(3, 1, 0, 0, 0);
    EXPECT_EQ(t->order.order_list_scroll, -1);
    EXPECT_EQ(t->order.lines.value(0).product, 9);
    till_screen_keys().order_keys.strzalka_MouseDown(4, 1, 0, 0, 0);
    EXPECT_EQ(t->order.order_list_scroll, 0);
    // Back at offset 0 the order being taken is shown again. It was empty, so the past order's
    // lines must be gone.
    EXPECT_EQ(lines(), 0);

    // Paging from an order of two portions to one of a half portion: the half
    // portion is not counted twice.
    probe::write_bytes(order::order_par_path(*t), text::to_cp1250(journal + QStringLiteral(
        "\r\n~006=10:10:00\r\n*001=Kotlet schabowy. 12   x 2\r\n*end=\r\n'n\r\n#24.00#\r\n_Anna=----------------------\r\n"
        "\r\n~007=10:20:00\r\n*001=Kotlet schabowy. 12   x 0.5\r\n*end=\r\n'n\r\n#6.00#\r\n_Anna=----------------------\r\n")));
    ASSERT_TRUE(order::read_past_order(*t, -2));
    EXPECT_EQ(order::order_quantity(*t), 2);
    ASSERT_TRUE(order::read_past_order(*t, -1));
    EXPECT_EQ(t->order.lines.value(0).pol, 2);
    EXPECT_EQ(order::order_quantity(*t), 1);
    EXPECT_EQ(order::basket_captions(*t).sum, QStringLiteral("Suma: 6.00 zł."));
}

// Holds an order that has a weighed line, a set discount and a stored order, sells something else
// and then brings it back. Three lines after the return mean that the soup was replaced and not
// joined to the held order.
TEST_F(OrderLines, HeldTransactionKeepsEveryLineValue)
{
    weigh(*this, *t, salatka, 250);
    add_product(set_rule2_line);
    order::StoredOrder stored;
    stored.amount = 1500;
    stored.positions.resize(1);
    stored.positions[0].name = QStringLiteral("Pierogi");
    t->order.groups = {stored};
    t->order.receipt_total = 1500;
    t->order.receipt_discount = 20;
    ASSERT_EQ(order::hold_transaction(*t), order::HoldOutcome::held);
    EXPECT_EQ(lines(), 0);
    // Another order taken meanwhile goes when the held one is paid.
    t->order.checkout_kind = 0;
    t->order.groups.clear();
    add_product(zupa);
    order::restore_held_transaction(*t);
    show_basket();
    ASSERT_EQ(lines(), 3);
    EXPECT_EQ(row(0), QStringLiteral("Sałatka ważona: 6"));
    EXPECT_EQ(row(1), QStringLiteral("Pierogi: 7"));
    ASSERT_EQ(t->order.groups.size(), 1);
    EXPECT_EQ(t->order.groups[0].positions.value(0).name, QStringLiteral("Pierogi"));
    // The held slot keeps its contents.
    EXPECT_EQ(t->order.held.lines.size(), 3);
    EXPECT_EQ(t->order.held.groups.size(), 1);
    // Its file in the till's folder holds every value of it, with the till's names.
    const std::optional<order::HeldFile> kept =
        order::read_held_file(probe::read_bytes(till_path(QStringLiteral("odlozona.tmp"))));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->held, t->order.held);
    EXPECT_EQ(kept->firm, QStringLiteral("Firma"));
    EXPECT_EQ(kept->till, QStringLiteral("Kasa1"));
}

// The held transaction's file reads back as it was written, texts of any
// characters and fractions to their last digit included; a file cut short, or
// with a field out of place, is refused whole.
TEST(HeldFile, ReadsBackAsWrittenAndRefusesDamage)
{
    order::HeldFile file;
    file.firm = QStringLiteral("Bistro");
    // A text is written after its length, as "6" and then "Bistro", so a line break inside the
    // name does not end it.
    file.till = QString::fromUtf8("Kasa Ż\n2");
    order::HeldTransaction& h = file.held;
    h.receipt_total = 4375;
    h.receipt_discount = -20;
    h.invoice_mode = 1;
    h.order_aux_value = 7;
    h.lines = {order::OrderLine{3, 4, 350, -150, true, 0.5, true}, order::OrderLine{1, 0, 0, 0, false, 1}};
    order::StoredOrder g;
    g.number = 12;
    // 0.1 and 0.35 have no exact binary form. The comparison for equality below holds only if
    // enough digits are written to give back the very same double.
    g.positions = {order::ReceiptPosition{3, QString::fromUtf8("Sałatka \"ważona\"\r\n"), 39, 0.1, QStringLiteral("B"),
                                          0.35, QStringLiteral("Sałatka ważona")},
                   order::ReceiptPosition{1, QStringLiteral("Kotlet"), 24, 0, QStringLiteral("A"), 1, {}}};
    g.end_mark = order::ReceiptPosition{999, QStringLiteral("Opakowanie"), 1.5, 0, QStringLiteral("B"), 1, {}};
    g.packaging = true;
    g.quantity = 1.5;
    g.has_customer = true;
    g.order_total = 3750;
    g.amount = 3600;
    g.line_discounts = 15;
    h.groups = {g, order::StoredOrder{}};
    const QByteArray bytes = order::held_file_bytes(file);
    EXPECT_EQ(order::read_held_file(bytes), file);
    // Tries every shorter beginning of the file, the empty one included. The full length is left
    // out, as that one has to be read.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(order::read_held_file(bytes.left(cut)).has_value()) << cut;
    // Each entry damages one place in a copy of the good file. QByteArray(bytes) makes that copy,
    // because replace() changes the array it is called on.
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"another head", QByteArray(bytes).replace("KASA ODLOZONA 1", "KASA ODLOZONA 2")},
        {"something after the end", bytes + "x"},
        {"a text longer than its line", QByteArray(bytes).replace("6\nBistro", "7\nBistro")},
        {"a count beyond any receipt", QByteArray(bytes).replace("\n2\n3 4 350", "\n2000000\n3 4 350")},
        {"a flag that is no flag", QByteArray(bytes).replace("3 4 350 -150 1", "3 4 350 -150 2")},
        {"a fraction that is no number", QByteArray(bytes).replace("\n0.5\n", "\n0,5\n")},
        {"a number with a leading zero", QByteArray(bytes).replace("4375 -20", "04375 -20")},
        {"a text that is no UTF-8", QByteArray(bytes).replace("6\nBistro", "6\nBistr\xff")},
    };
    for (const auto& d : damaged) {
        // Makes sure the replacement found its text. If the file's layout changes, this line tells
        // that the damage was never done, and not that the reader is too lenient.
        EXPECT_NE(d.bytes, bytes) << d.what;
        EXPECT_FALSE(order::read_held_file(d.bytes).has_value()) << d.what;
    }
    // A line written before the set mark was kept (five numbers) reads as no set's.
    const std::optional<order::HeldFile> earlier =
        order::read_held_file(QByteArray(bytes).replace("3 4 350 -150 1 1\n", "3 4 350 -150 1\n"));
    ASSERT_TRUE(earlier.has_value());
    EXPECT_FALSE(earlier->held.lines.value(0).in_set);
    EXPECT_EQ(earlier->held.lines.value(0).price_factor, 0.5);
}

TEST_F(OrderLines, RefusalsLeaveNoTraceOnLaterLines)
{
    // A tare product as the price-list program writes it (tare 0) weighs as a weighed line.
    t->catalogue.product_at(5).discount_kind = QStringLiteral("tara");
    t->catalogue.product_at(5).extra_price = 0.0;
    fakes->scale.weighing = [] { return fiscal::ScaleFields{true, 500, 0, 0, 0, 0}; };
    add_product(salatka);
    EXPECT_EQ(row(0), QStringLiteral("Sałatka ważona: 12"));

    // A refused weighing does not mark the next line.
    t->catalogue.product_at(5).extra_price = 900.0;
    add_product(salatka);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Masa ujemna")});
    add_product(schabowy);
    EXPECT_EQ(t->order.lines.value(1).pol, 0);
    EXPECT_EQ(row(1), QStringLiteral("Kotlet schabowy: 12"));

    // The loyalty key turns the customer to collecting points; the order stays.
    t->order.loyalty_mode = QStringLiteral("-");
    till_screen_keys().order_keys.kasownikrabat_Click(-1);
    EXPECT_EQ(t->order.loyalty_mode, QStringLiteral("+"));
    EXPECT_EQ(lines(), 2);
}

TEST_F(OrderLines, AShorterSetListEndsWhereTheNewFileEndsIt)
{
    const QString path = till_path(QStringLiteral("menu.baz"));
    QByteArray bytes = probe::read_bytes(path);
    // The set's members were the products 1, 2 and 4, and the new file stops after 2. If loading
    // only wrote over the old members, product 4 would stay and the set would make three lines.
    bytes.replace("{#1'#2'#4'#'", "{#1'#2'#'");
    probe::write_bytes(path, bytes);
    // Clearing the noted file date makes the next load take the file again and not keep the tables
    // it already has.
    t->catalogue.menu_file_date = QDateTime();
    load_product_tables();
    add_product(set_three);
    EXPECT_EQ(lines(), 2);
}

// With telephone mode and the kitchen system both on, a dish goes to the kitchen table and not to
// the basket. A list cannot be ordered this way, while the virtual restaurant page opens as usual.
TEST_F(OrderLines, TelephoneOrdersGoToTheKitchenTable)
{
    QList<int> kitchen;
    int virtual_kind = 0;
    fakes->kitchen.added = [&](int p, order::KitchenStatus status) {
        EXPECT_EQ(status, order::KitchenStatus::normal);
        kitchen << p;
    };
    fakes->view.virtual_restaurant = [&](int kind) { virtual_kind = kind; };
    t->startup.kitchen_system = 1;  // switched on in the settings
    t->order.phone_order_mode = true;

    add_product(schabowy);
    EXPECT_EQ(kitchen, QList<int>{1});
    // The kitchen is told the product, 1, while the order remembers the menu entry, 0.
    EXPECT_EQ(t->order.kitchen_order_entry, schabowy);
    EXPECT_EQ(lines(), 0);
    add_product(lista);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Pozycji nie można zamówić")});
    add_product(pizza);
    EXPECT_EQ(virtual_kind, 4);

    // The table holds 21 orders: with 20 open one more is taken, with 21 the order
    // is silently refused.
    fakes->kitchen.count = [] { return 20; };
    add_product(zupa);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(kitchen, (QList<int>{1, 2}));
    fakes->kitchen.count = [] { return 21; };
    add_product(schabowy);
    EXPECT_EQ(kitchen, (QList<int>{1, 2}));
    EXPECT_EQ(lines(), 0);

    // Without the kitchen system the telephone mode sells as usual.
    t->startup.kitchen_system = 0;
    // Telephone mode is still on and the table still counts as full, so the line in the basket
    // shows that the kitchen setting alone decides the way.
    add_product(zupa);
    EXPECT_EQ(kitchen, (QList<int>{1, 2}));
    EXPECT_EQ(lines(), 1);
}

// What the panel asks the cashier to take is what the receipt prints: the stored
// order's positions add up to the amount due of the panel.
TEST_F(OrderLines, ThePrintedPositionsAddUpToTheAmountDue)
{
    // The due amount is checked twice, first as the panel reckons it and then as the sum of the
    // stored positions. The two are reckoned apart, so rounding or a discount handled in one way
    // only would part them.
    struct Case {
        const char* what;
        std::function<void(OrderFixture&, Till&)> build;
        qint64 due;  // grosze
    };
    const QList<Case> cases = {
        {"weighed 250 g", [](OrderFixture& f, Till& t) { weigh(f, t, salatka, 250); }, 600},
        {"weighed, a tare product without an extra price", [](OrderFixture& f, Till& t) {
             t.catalogue.product_at(5).discount_kind = QStringLiteral("tara");
             t.catalogue.product_at(5).extra_price = 0.0;
             f.fakes->scale.weighing = [] { return fiscal::ScaleFields{true, 250, 0, 0, 0, 0}; };
             add_product(salatka);
         },
         600},
        {"weighed, two identical orders", [](OrderFixture& f, Till& t) {
             weigh(f, t, salatka, 250);
             till_screen_keys().order_keys.add_one();
         },
         1200},
        {"weighed with factor 0.9", [](OrderFixture& f, Till& t) {
             t.catalogue.product_at(5).extended.promotion = 1;
             weigh(f, t, salatka, 250);
         },
         540},
        {"half portion", [](OrderFixture&, Till&) { add_product(schabowy); till_screen_keys().menu_pages.brak_Click(-1); }, 600},
        {"extra x 1.5 and quantity 2", [](OrderFixture&, Till&) {
             add_product(schabowy);
             till_screen_keys().menu_pages.polowa_Click(-1);
             till_screen_keys().order_keys.add_one();
         },
         3600},
        {"extra of a max product", [](OrderFixture&, Till&) { add_product(frytki); till_screen_keys().menu_pages.polowa_Click(-1); }, 900},
        {"factor 0.9", [](OrderFixture&, Till&) { add_product(ryba); }, 1350},
        {"set, rule 2", [](OrderFixture&, Till&) { add_product(set_rule2_line); }, 1180},
        {"set, rule 1", [](OrderFixture&, Till&) { add_product(set_rule1); }, 1850},
        {"set, rule 0", [](OrderFixture&, Till&) { add_product(set_rule0); }, 1500},
        {"packaging with quantity 3", [](OrderFixture&, Till&) {
             add_product(schabowy);
             add_product(zupa);
             till_screen_keys().menu_pages.opakowanie_Click(-1);
             till_screen_keys().order_keys.add_one();
             till_screen_keys().order_keys.add_one();
         },
         6450},
        // A product's own discount is a discount per unit: half of it on a half
        // portion, one and a half on an Extra, per kilogram on a weighed line.
        {"half portion with a discount of 1.00", [](OrderFixture&, Till& t) {
             // The portion changes price and discount alike. Half a portion is 6.00 - 0.50, an
             // Extra is 18.00 - 1.50, and 250 g with 2.00 off per kilogram is 6.00 - 0.50.
             t.catalogue.product_at(1).discount = qint64(100);
             add_product(schabowy);
             till_screen_keys().menu_pages.brak_Click(-1);
         },
         550},
        {"extra x 1.5 with a discount of 1.00", [](OrderFixture&, Till& t) {
             t.catalogue.product_at(1).discount = qint64(100);
             add_product(schabowy);
             till_screen_keys().menu_pages.polowa_Click(-1);
         },
         1650},
        {"weighed 250 g with a discount of 2.00", [](OrderFixture& f, Till& t) {
             t.catalogue.product_at(5).discount = qint64(200);
             weigh(f, t, salatka, 250);
         },
         550},
        {"mini of a max product with a discount of 0.50", [](OrderFixture&, Till& t) {
             // A mini portion has a price of its own and is no half, so the discount is taken in
             // full: 6.00 - 0.50 is 5.50.
             t.catalogue.product_at(3).discount_kind = QStringLiteral("max");
             add_product(pierogi);
             till_screen_keys().menu_pages.brak_Click(-1);
         },
         550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.build(*this, *t);
        EXPECT_EQ(t->order.receipt_total - t->order.receipt_discount, c.due);
        // Stores the current order as a group with its printed positions. The panel's total is
        // checked before this call, while the order is still the current one.
        receipt_line_texts();
        ASSERT_EQ(t->order.groups.size(), 1);
        // The printed positions add up in złoty as a double, so the sum is rounded to whole
        // grosze. Cutting it off could turn 5.40 into 539.
        EXPECT_EQ(std::llround(order::receipt_due(t->order.groups) * 100), c.due);
    }
}
