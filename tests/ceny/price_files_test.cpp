// The price-list program's product and menu files: the three written forms
// against golden files, the reader's checks in the debug log, the product place
// and the small table operations.
#include "ceny/price_files.h"
#include "ceny/price_table.h"
#include "ceny/startup.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/text/codec.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ceny;

namespace {

class PriceFiles : public ::testing::Test {
protected:
    probe::TempFolders folders;
    Ceny& c = reset_ceny();

    void SetUp() override { io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0))); }
    void TearDown() override { io::set_clock(QDateTime()); }

    QString program(const QString& name) const { return folders.program() + QLatin1Char('/') + name; }
    static QString log_text() { return text::from_cp1250(io::read_file(io::debug_log_path())); }

    // Compares with the golden file; CENY_WRITE_GOLDEN writes it instead.
    static void expect_golden(const QByteArray& bytes, const QString& name)
    {
        const QString path = probe::TempFolders::fixture(QStringLiteral("golden/") + name);
        if (qEnvironmentVariableIsSet("CENY_WRITE_GOLDEN"))
            probe::write_bytes(QStringLiteral(CENY_SOURCE_TESTS "/golden/") + name, bytes);
        EXPECT_EQ(text::from_cp1250(bytes).toStdString(), text::from_cp1250(probe::read_bytes(path)).toStdString());
        EXPECT_EQ(bytes, probe::read_bytes(path)) << name.toStdString();
    }
};

}  // namespace

TEST_F(PriceFiles, TheThreeFormsAreTheGoldenFiles)
{
    fill_fixture_till(c);
    ASSERT_TRUE(write_price_files(c, PriceForm::edit));
    ASSERT_TRUE(write_price_files(c, PriceForm::fix));
    c.command_firm = QStringLiteral("Firma");
    c.command_till = QStringLiteral("Kasa");
    QDir().mkpath(program(QStringLiteral("Firma/Kasa")));
    ASSERT_TRUE(write_price_files(c, PriceForm::fixex));
    expect_golden(probe::read_bytes(program(QStringLiteral("produkty Firma_Kasa.baz"))), QStringLiteral("produkty_edit.baz"));
    expect_golden(probe::read_bytes(program(QStringLiteral("menu Firma_Kasa.baz"))), QStringLiteral("menu_edit.baz"));
    expect_golden(probe::read_bytes(program(QStringLiteral("produkty Firma_Kasa.fix"))), QStringLiteral("produkty_fix.baz"));
    expect_golden(probe::read_bytes(program(QStringLiteral("menu Firma_Kasa.fix"))), QStringLiteral("menu_fix.baz"));
    // fixex is the fix form in the till's folder.
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Firma/Kasa/produkty Firma_Kasa.baz"))),
              probe::read_bytes(program(QStringLiteral("produkty Firma_Kasa.fix"))));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Firma/Kasa/menu Firma_Kasa.baz"))),
              probe::read_bytes(program(QStringLiteral("menu Firma_Kasa.fix"))));
    EXPECT_FALSE(QFile::exists(program(QStringLiteral("produkty Firma_Kasa.baz.zapis"))));
}

TEST_F(PriceFiles, AnEditPairReadAndWrittenIsByteIdentical)
{
    fill_fixture_till(c);
    ASSERT_TRUE(write_price_files(c, PriceForm::edit));
    const QByteArray products = probe::read_bytes(program(c.products_file));
    const QByteArray menu = probe::read_bytes(program(c.menu_file));
    Ceny& back = reset_ceny();
    fill_fixture_till(back);
    EXPECT_TRUE(read_price_files(back));
    // The "max" product keeps its lowest price (the value in parentheses).
    EXPECT_EQ(back.product(4).item_unit_second, 800);
    EXPECT_EQ(back.product(4).item_unit_value, 15);
    EXPECT_EQ(back.groups.value(7).group_name, QStringLiteral("Dania główne"));
    EXPECT_EQ(back.menu_slots.value(12).slot_products, (QList<int>{5, 12}));
    ASSERT_TRUE(write_price_files(back, PriceForm::edit));
    EXPECT_EQ(text::from_cp1250(probe::read_bytes(program(back.products_file))).toStdString(), text::from_cp1250(products).toStdString());
    // The slots the fixture never filled were written with no type and read as 0.
    EXPECT_EQ(probe::read_bytes(program(back.menu_file)), QByteArray(menu).replace("={{", "=0{{"));
    // Six menus of four rows of five slot lines, headers, empty lines and the end mark.
    EXPECT_EQ(menu.count('\n'), 1 + 6 * (1 + 4 * 6) + 2);
}

TEST_F(PriceFiles, TheReaderLogsEveryFaultInOrderAndStopsAtRecordZero)
{
    c.firm_list[1] = QStringLiteral("F");
    c.till_list[1] = QStringLiteral("K");
    select_till(c, 1);
    probe::write_bytes(program(QStringLiteral("potrawa.jpg")), "jpg");
    QFile::copy(probe::TempFolders::fixture(QStringLiteral("data/faults.baz")), program(c.products_file));
    c.group_link_on = 1;
    ASSERT_EQ(load_selected_till(c), std::optional<bool>(false));  // no menu file
    EXPECT_EQ(log_text().toStdString(), QStringLiteral("======== F K ========\r\n"
                                         "Błąd -> grupa 120_Za duża_0_0_0_0_0_\r\n"
                                         "Błąd -> link Bez obrazka\r\n"
                                         "Błąd -> cena Bez ceny\r\n"
                                         "Błąd -> ceny Bez ceny\r\n"
                                         "Błąd -> vat Bez vat\r\n"
                                         "Błąd -> drnazwa Bez vat\r\n"
                                         "Błąd -> numer Ujemny\r\n"
                                         "Błąd -> grupa Piąty\r\n").toStdString());
    EXPECT_EQ(c.item_count, 6);
    EXPECT_FALSE(c.find_product(9) && !c.find_product(9)->item_name.isEmpty());  // behind record 000
    // Line D = 5: product 6 shows product 5's data and keeps its own values.
    EXPECT_EQ(c.product(6).item_name, QStringLiteral("Piąty"));
    EXPECT_EQ(c.product(6).extended.promotion, 5);
    EXPECT_EQ(c.product(6).extended.group, 0);
    // A header block is read whole; a "<" in a name is no promotion.
    EXPECT_EQ(c.promotion_text, QString());
    EXPECT_EQ(c.groups.size(), 1);
    EXPECT_EQ(c.groups.value(42).group_name, QStringLiteral("Czterdzieści dwa"));
    // A past new-prices date reads as none.
    EXPECT_EQ(c.list_date, QDate(2026, 1, 2));
    EXPECT_FALSE(c.new_prices_date.isValid());
}

TEST_F(PriceFiles, AFileWithoutTheMarkLogsItsMissingIdentifier)
{
    // The reader writes nothing itself: its caller logs the faults it gives back.
    QStringList faults;
    read_price_bytes(c, QByteArray("\r\n~001=Zupa#\r\n*link=#\r\n*cena=1.00#\r\n*ceny=1#\r\n*rabat=0#\r\n*selrabat=0#\r\n"
                                   "*vat=A#\r\n*druk=Zupa#\r\n"),
                     QByteArray(), &faults);
    EXPECT_EQ(faults,
              (QStringList{QStringLiteral("Błąd -> link Zupa"), QStringLiteral("Błąd -> Brak identifikatora /ł/")}));
    EXPECT_EQ(log_text(), QString());
    EXPECT_EQ(c.product(1).item_vat, QStringLiteral("A"));
    // A record without a kind line keeps its VAT letter and receipt name.
    read_price_bytes(c, QByteArray("/\xB3/||\r\n~001=Zupa#\r\n*link=#\r\n*cena=1.00#\r\n*ceny=1#\r\n*rabat=0#\r\n"
                                   "*vat=C#\r\n*druk=Zupka#\r\n*0/0=#\r\n*0=0/0#\r\n*0=#\r\n*0=#\r\n*0=#\r\n"),
                     QByteArray());
    EXPECT_EQ(c.product(1).item_vat, QStringLiteral("C"));
    EXPECT_EQ(c.product(1).item_receipt_name, QStringLiteral("Zupka"));
    EXPECT_EQ(c.menu_name, default_menu_names());
}

TEST_F(PriceFiles, AFailedMenuWriteLeavesTheOldPair)
{
    fill_fixture_till(c);
    ASSERT_TRUE(write_price_files(c, PriceForm::edit));
    const QByteArray products = probe::read_bytes(program(c.products_file));
    c.product(1).item_price = 1;
    QDir().mkpath(program(c.menu_file + QStringLiteral(".zapis/x")));  // the menu's temporary name cannot be written
    EXPECT_FALSE(write_price_files(c, PriceForm::edit));
    EXPECT_EQ(probe::read_bytes(program(c.products_file)), products);
    // Nothing is written without a till, in the printing view or with a short name.
    QDir(program(c.menu_file + QStringLiteral(".zapis"))).removeRecursively();
    c.view_mode = 1;
    EXPECT_FALSE(write_price_files(c, PriceForm::edit));
    c.view_mode = 0;
    c.selected_till = 0;
    EXPECT_FALSE(write_price_files(c, PriceForm::edit));
    EXPECT_EQ(probe::read_bytes(program(c.products_file)), products);
}

TEST_F(PriceFiles, ProductPlaces)
{
    fill_fixture_till(c);
    // 20: a part of a set on menu 4; 21: a part of a set on no slot only; 30: on two menu_slots.
    c.product(20).item_receipt_name = QStringLiteral("r");
    c.product(21).item_receipt_name = QStringLiteral("r");
    c.product(30).item_receipt_name = QStringLiteral("r");
    c.product(40).item_price_list = {1, 21};  // a set standing nowhere
    c.product(41).item_price_list = {1, 20};
    c.product(41).item_receipt_name = QStringLiteral("r");
    c.product(41).item_slot = 402;
    c.menu_slots[402].slot_products = {41};
    c.menu_slots[101].slot_products = {30};
    c.menu_slots[501].slot_products = {30};
    c.menu_slots[200].slot_products = {0, 0, 0, 0, 0, 0, 0, 0, 33};  // entry 8 is not looked at
    c.product(33).item_receipt_name = QStringLiteral("r");
    c.product(7).item_receipt_name = QStringLiteral("r");
    c.product(17).item_receipt_name = QStringLiteral("r");
    c.item_count = 41;
    const struct {
        int p, place;
    } cases[] = {{1, 2},  {4, 4},  {5, -1}, {12, 2}, {2, 3},  {20, 4}, {21, -2}, {30, 2},
                 {33, -2}, {7, 1}, {17, -2}, {40, -1}, {41, -1}, {50, 0}};
    for (const auto& k : cases)
        EXPECT_EQ(product_place(c, k.p), k.place) << k.p;
    // A product that stands on a slot without a receipt name.
    c.product(1).item_receipt_name.clear();
    EXPECT_EQ(product_place(c, 1), 0);
}

TEST_F(PriceFiles, RemovingAProductAndTheUnitKinds)
{
    c.product(5).item_price_list = {1, 3, 7, 3, 9, 0, 3};
    c.product(6).item_price_list = {3, 4};  // entry 0 is the set mark, never a product
    c.menu_slots[0].slot_products = {3, 4, 3};
    c.menu_slots[10].slot_products = {1, 2, 4, 5, 6, 7, 8, 9, 3};
    remove_from_price_lists(c, 3);
    remove_from_slots(c, 3);
    EXPECT_EQ(c.product(5).item_price_list, (QList<double>{1, 7, 9, 0, 3}));
    EXPECT_EQ(c.product(6).item_price_list, (QList<double>{3, 4}));
    EXPECT_EQ(c.menu_slots[0].slot_products, (QList<int>{removed_entry, 4, removed_entry}));
    EXPECT_EQ(c.menu_slots[10].slot_products.last(), 3);

    const struct {
        const char* kind;
        double value;
        int code;
    } kinds[] = {{"selrabat", 0, 1}, {"selrabat", 1, 2}, {"tara", 0, 3}, {"tara", 1, 0}, {"max", 9, 4}, {"", 0, 0}};
    for (const auto& k : kinds) {
        Product p;
        p.item_unit_kind = QString::fromLatin1(k.kind);
        p.item_unit_value = k.value;
        EXPECT_EQ(unit_kind_code(p), k.code) << k.kind;
        if (k.code == 0)
            continue;
        Product q;
        q.item_unit_value = k.value;
        set_unit_kind(q, k.code);
        EXPECT_EQ(unit_kind_code(q), k.code) << k.kind;
    }
    Product untouched;
    untouched.item_unit_kind = QStringLiteral("tara");
    set_unit_kind(untouched, 7);
    EXPECT_EQ(untouched.item_unit_kind, QStringLiteral("tara"));
}

TEST_F(PriceFiles, TheDemoMaxProductKeepsItsLowestPriceInGrosze)
{
    read_price_bytes(c, probe::read_bytes(QStringLiteral(DEMO_DATA "/produkty.baz")), QByteArray());
    bool found = false;
    for (const Product& p : c.products) {
        if (p.item_unit_kind != QLatin1String("max"))
            continue;
        found = true;
        EXPECT_EQ(p.item_unit_value, 12);
        EXPECT_EQ(p.item_unit_second, 800);
    }
    EXPECT_TRUE(found);
}

// The set price a set row of the demo's price lists shows (and an export sends)
// is the price the till sells the set at (the slot's price), before and after the demo's change of
// the cutlet's price: the till's own pair and the office's pair on the server.
TEST_F(PriceFiles, TheDemoSetsCostWhatTheTillSellsThemAt)
{
    const struct {
        const char* products;
        const char* menu;
    } pairs[] = {
        {"/produkty.baz", "/menu.baz"},
        {"/serwer/Bistro/Kasa1/produkty Bistro_Kasa1.baz", "/serwer/Bistro/Kasa1/menu Bistro_Kasa1.baz"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.menu);
        Ceny& read = reset_ceny();
        read_price_bytes(read, probe::read_bytes(QStringLiteral(DEMO_DATA) + QLatin1String(pair.products)),
                         probe::read_bytes(QStringLiteral(DEMO_DATA) + QLatin1String(pair.menu)));
        int sets = 0;
        for (auto it = read.menu_slots.cbegin(); it != read.menu_slots.cend(); ++it) {
            // A set of the till: two products or more.
            if (it.value().slot_products.size() < 2)
                continue;
            ++sets;
            EXPECT_EQ(set_values(read, it.key()).price, it.value().slot_price) << it.value().slot_caption.toStdString();
        }
        EXPECT_EQ(sets, 2);
    }
}

TEST_F(PriceFiles, ALaterLineOfTheSameSlotReplacesTheEarlierOne)
{
    fill_fixture_till(c);
    const QByteArray products = product_file_bytes(c, PriceForm::edit);
    QByteArray menu = menu_file_bytes(c, PriceForm::edit);
    const qsizetype slot = menu.indexOf("\r\n*012=");
    ASSERT_GE(slot, 0);
    const qsizetype end = menu.indexOf("\r\n", slot + 2);
    // The slot listed again, empty, right after its line.
    menu.insert(end, "\r\n*012={{0{0{0{0_0{0{{#'");

    Ceny& read = reset_ceny();
    read_price_bytes(read, products, menu);
    EXPECT_EQ(read.menu_slots.value(12).slot_type, QStringLiteral("0"));
    EXPECT_TRUE(read.menu_slots.value(12).slot_products.isEmpty());
    EXPECT_EQ(read.product(5).item_slot, 0);
    // Its empty type was read as the number 0, and is written so in both forms.
    for (const PriceForm form : {PriceForm::edit, PriceForm::fix})
        EXPECT_TRUE(menu_file_bytes(read, form).contains("\r\n*012=0{{0{0{0{0_0{0{{#'\r\n")) << int(form);
    // What is written of it reads back the same.
    const QByteArray written = menu_file_bytes(read, PriceForm::edit);
    Ceny& back = reset_ceny();
    read_price_bytes(back, products, written);
    EXPECT_EQ(menu_file_bytes(back, PriceForm::edit), written);
}

// A slot's type is the number of its text once a file has named the slot; only
// a slot that no file has named yet is written with no type at all, and one that
// a later file leaves out keeps the type the earlier file gave it.
TEST_F(PriceFiles, ASlotTypeIsReadAsANumber)
{
    const struct {
        const char* what;
        const char* line;     // the line of slot 3 in the file read, none: left out
        const char* written;  // its line as the edit form writes it back
    } cases[] = {
        {"an empty type", "*003={{0{0{0{0_0{0{{#'", "*003=0{{0{0{0{0_0{0{{#'"},
        {"a type in blanks", "*003= 2 {Obiad{0{900{0{0_0{0{{#1'#'", "*003=2{Obiad{0{900{0{0_0{0{{#1'#'"},
        {"a type that is no number", "*003=x{Obiad{0{900{0{0_0{0{{#'", "*003=0{Obiad{0{900{0{0_0{0{{#'"},
        {"a slot no file named", nullptr, "*003={{0{0{0{0_0{0{{#'"},
    };
    fill_fixture_till(c);
    const QByteArray products = product_file_bytes(c, PriceForm::edit);
    for (const auto& t : cases) {
        QByteArray menu = "/\xB3/\r\n";
        if (t.line)
            menu += QByteArray(t.line) + "\r\n";
        menu += "*_=\r\n";
        Ceny& read = reset_ceny();
        read_price_bytes(read, products, menu);
        const QByteArray written = menu_file_bytes(read, PriceForm::edit);
        EXPECT_TRUE(written.contains(QByteArray("\r\n") + t.written + "\r\n")) << t.what;
        // Read again, every slot has been named: the empty types are 0 now.
        Ceny& back = reset_ceny();
        read_price_bytes(back, products, written);
        EXPECT_EQ(menu_file_bytes(back, PriceForm::edit), QByteArray(written).replace("={{", "=0{{")) << t.what;
    }

    // Another till's file that leaves the slot out: its type stays, its caption goes.
    Ceny& read = reset_ceny();
    read_price_bytes(read, products, "/\xB3/\r\n*003=2{Obiad{0{900{0{0_0{0{{#1'#'\r\n*_=\r\n");
    read_price_bytes(read, products, "/\xB3/\r\n*_=\r\n");
    EXPECT_EQ(read.menu_slots.value(3).slot_type, QStringLiteral("2"));
    EXPECT_TRUE(read.menu_slots.value(3).slot_caption.isEmpty());
    EXPECT_TRUE(menu_file_bytes(read, PriceForm::edit).contains("\r\n*003=2{{0{0{0{0_0{0{{#'\r\n"));
}

// A product standing for one that stands for another takes the data of the last
// of the chain, whatever the order of their numbers; products standing for each
// other in a circle keep their own. Either way what is written reads back the same.
TEST_F(PriceFiles, ChainsOfStandingProductsEndAtTheirLastAndCirclesKeepTheirOwnData)
{
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> stands;  // product, the one it stands for
        std::vector<std::pair<int, const char*>> names;
    } cases[] = {
        {"a chain upwards", {{2, 3}, {3, 4}}, {{2, "Danie dnia"}, {3, "Danie dnia"}, {4, "Danie dnia"}}},
        {"a chain downwards", {{4, 3}, {3, 2}}, {{4, "Pierogi ruskie"}, {3, "Pierogi ruskie"}, {2, "Pierogi ruskie"}}},
        {"a circle", {{2, 3}, {3, 2}}, {{2, "Pierogi ruskie"}, {3, "Sałatka ważona"}}},
        {"a chain into a circle", {{4, 2}, {2, 3}, {3, 2}},
         {{4, "Danie dnia"}, {2, "Pierogi ruskie"}, {3, "Sałatka ważona"}}},
    };
    for (const auto& t : cases) {
        Ceny& f = reset_ceny();
        fill_fixture_till(f);
        for (const auto& [product, source] : t.stands)
            f.product(product).extended.promotion = source;
        const QByteArray products = product_file_bytes(f, PriceForm::edit);
        const QByteArray menu = menu_file_bytes(f, PriceForm::edit);

        Ceny& read = reset_ceny();
        read_price_bytes(read, products, menu);
        for (const auto& [product, name] : t.names)
            EXPECT_EQ(read.product(product).item_name, QString::fromUtf8(name)) << t.what << " " << product;
        const QByteArray written = product_file_bytes(read, PriceForm::edit);
        Ceny& back = reset_ceny();
        read_price_bytes(back, written, menu);
        EXPECT_EQ(product_file_bytes(back, PriceForm::edit), written) << t.what;
    }
}

TEST_F(PriceFiles, AProductStandingForOneTheFileDoesNotHoldKeepsItsOwnData)
{
    fill_fixture_till(c);
    c.product(1).extended.promotion = 900;  // beyond the file's last product
    const QByteArray products = product_file_bytes(c, PriceForm::edit);
    const QByteArray menu = menu_file_bytes(c, PriceForm::edit);

    Ceny& read = reset_ceny();
    QStringList faults;
    read_price_bytes(read, products, menu, &faults);
    EXPECT_EQ(read.product(1).item_name, QStringLiteral("Żurek"));
    EXPECT_EQ(read.product(1).item_price, 1250);
    EXPECT_TRUE(faults.contains(QStringLiteral("Błąd -> promocja Żurek"))) << faults.join('|').toStdString();
    const QByteArray written = product_file_bytes(read, PriceForm::edit);
    Ceny& back = reset_ceny();
    read_price_bytes(back, written, menu);
    EXPECT_EQ(product_file_bytes(back, PriceForm::edit), written);
}
