// The product editor's lists, detail lines and edits on the catalogue fixture's till:
// every accepted edit lands in produkty.baz at once and changes nothing else of it.
#include "kasa/backoffice/products/product_editing.h"
#include "tests/kasa/backoffice/editor_fixture.h"

using namespace backoffice;


TEST_F(EditorTill, ListsHoldSingleProductsAndSetsWithTheirCounts)
{
    // The reference is taken once and used across later calls, so changes made through t.catalogue
    // are seen by the helpers without any save.
    kasa::Till& t = till();
    const ProductLists l = fill_product_lists(t.catalogue, 3);
    EXPECT_EQ(l.products.value(0), QStringLiteral(" 1. Kotlet schabowy 24.00 ->1"));
    EXPECT_TRUE(l.sets.contains(QStringLiteral(" 13. Obiad dnia 30.00 --->3")));
    EXPECT_EQ(l.marked_row, 1);  // the lines before it: the cutlet alone
    EXPECT_EQ(l.top_row, 0);
    // An unnamed product, one on no menu and a set without components are missing.
    t.catalogue.product_at(6).name.clear();
    t.catalogue.product_at(13).price_list = {1, 0};
    // The reference to slot 14 is taken while the count still stops short of it; the slot is
    // filled first and the count raised afterwards.
    order::Product& stray = t.catalogue.product_at(14);
    stray.name = QStringLiteral("Poza menu");
    // Without the raised count the stray product could be missing simply for lying past the end,
    // and its absence would prove nothing about menus.
    t.catalogue.product_count = 14;
    const ProductLists after = fill_product_lists(t.catalogue, 0);
    // Both lists are searched together, so a product that wrongly moved from one list to the other
    // is caught too.
    for (const QString& line : after.products + after.sets) {
        // The leading space and the dot belong to the prefix: " 6. " does not match a line such as
        // " 16. ".
        for (const char* missing : {" 6. ", " 13. ", " 14. "})
            EXPECT_FALSE(line.startsWith(QLatin1String(missing))) << line.toStdString();
    }
    EXPECT_EQ(product_of_list_line(QStringLiteral(" 13. Obiad dnia 30.00 --->3")), 13);
    // Only a number at the head of the line counts. The 30 at the end of this text is not taken
    // for a product, and -1 reports that there is none.
    EXPECT_EQ(product_of_list_line(QStringLiteral("Obiad dnia 30")), -1);
}

TEST_F(EditorTill, DetailLinesCarryTheirCodesAndHeadingsEditNothing)
{
    const QStringList single = product_detail_lines(till().catalogue, 1);
    QList<int> codes;
    for (const QString& l : single)
        codes << line_code(l);
    // The codes come out of the line texts themselves, in display order, which is not sorted: 9
    // and 6 stand before 4. A line's index is therefore not its code; single[5] below is the line
    // with code 4.
    EXPECT_EQ(codes, (QList<int>{1, 2, 3, 9, 6, 4, 19}));
    EXPECT_TRUE(single[1].startsWith(QStringLiteral("Na monitor = Kotlet schabowy 24.00   ")));
    EXPECT_TRUE(single[5].startsWith(QStringLiteral("Rodzaj ceny = 0.5/1.5")));
    const QStringList set = product_detail_lines(till().catalogue, 13);
    EXPECT_TRUE(set[0].startsWith(QStringLiteral(" ----------- Pozycja nr. 13 (NZestaw)  ----------")));
    EXPECT_EQ(line_code(set[0]), 20);
    EXPECT_EQ(line_code(set[3]), 0);  // "Na drukarkę" heading
    // The list shows this set at 30.00, so the 32.00 here cannot be a repeat of the list price.
    EXPECT_TRUE(set.contains(QStringLiteral(" Cena bez rabatów: 32.00")));
    // Headings, uncoded lines and the other codes show no help and no field.
    for (int code : {0, 1, 19, 20})
        EXPECT_TRUE(help_lines(code).isEmpty()) << code;
    EXPECT_EQ(help_lines(9).value(1), QStringLiteral(" 'A'  - sprzedaż 23%"));
}

TEST_F(EditorTill, EveryEditIsSavedAtOnceInItsOwnRecord)
{
    // The edits below capture this reference and run after many reloads, so reload() has to refill
    // the same till object and must not replace it.
    kasa::Till& t = till();
    struct Case {
        const char* what;
        // The edit functions return a text, a bool or nothing; each lambda turns that into true
        // for the expected outcome. The refused number is negated for this reason.
        std::function<bool()> edit;
        // One "old -> new" text for each line of the file that differs. An empty list means that
        // the file must stay exactly as it was.
        QStringList changed;
    };
    // The number passed to edit_name_and_price is the detail line's code: with 2 the screen name
    // and the price change, with 3 only the receipt name, and the price "1" is ignored. Typed
    // commas become dots, so "12,5" is stored as 12.5. A price edit can reach a second record,
    // whose price-list value may drop below zero, here to -8.5. A link keeps the file name and
    // loses its folder.
    const Case cases[] = {
        {"Waga", [&] { return choose_price_kind(t, 1, PriceKind::weight) == QLatin1String("Waga"); },
         {QStringLiteral("*selrabat=1#(0) -> *tara=1#")}},
        {"Sztuk", [&] { return choose_price_kind(t, 1, PriceKind::pieces) == QLatin1String("sztuk"); },
         {QStringLiteral("*selrabat=1#(0) -> *selrabat=0#(0)")}},
        {"Extra", [&] { return choose_price_kind(t, 1, PriceKind::extra) == QLatin1String("Extra"); },
         {QStringLiteral("*selrabat=1#(0) -> *max=1_#(0)")}},
        {"Zestaw", [&] { return !choose_price_kind(t, 2, PriceKind::set).isEmpty(); },
         {QStringLiteral("*ceny=9# -> *ceny=9_#(1)"), QStringLiteral("*selrabat=1#(0) -> *selrabat=0#(0)")}},
        {"VAT", [&] { choose_vat(t, 1, QStringLiteral("A")); return true; }, {QStringLiteral("*vat=B# -> *vat=A#")}},
        {"extra 12,5", [&] { return edit_number(t, 1, NumberField::extra, QStringLiteral("12,5")); },
         {QStringLiteral("*selrabat=1#(0) -> *selrabat=12.5#(0)")}},
        {"mini 12,5", [&] { return edit_number(t, 1, NumberField::mini, QStringLiteral("12,5")); },
         {QStringLiteral("*selrabat=1#(0) -> *selrabat=1_#(12.5)")}},
        {"discount 12,5", [&] { return edit_number(t, 1, NumberField::discount, QStringLiteral("12,5")); },
         {QStringLiteral("*rabat=0# -> *rabat=12.5#")}},
        {"no number", [&] { return !edit_number(t, 1, NumberField::discount, QStringLiteral("dwa")); }, {}},
        {"price 12,50", [&] { return edit_name_and_price(t, 1, 2, QStringLiteral("Schabowy duży"), QStringLiteral("12,50")); },
         {QStringLiteral("~001=Kotlet schabowy# -> ~001=Schabowy duży#"), QStringLiteral("*cena=24.00# -> *cena=12.50#"),
          QStringLiteral("*ceny=24# -> *ceny=12.5#"),
          // The cutlet's last menu entry is the soup's set: the soup takes up the difference.
          QStringLiteral("*ceny=9# -> *ceny=-8.5#")}},
        {"receipt name", [&] { return edit_name_and_price(t, 1, 3, QStringLiteral("Schab"), QStringLiteral("1")); },
         {QStringLiteral("*druk=Schabowy# -> *druk=Schab#")}},
        {"link", [&] { edit_link(t, 1, QStringLiteral("C:\\zdjecia\\schab.jpg")); return true; },
         {QStringLiteral("*link=# -> *link=schab.jpg#")}},
    };
    const QByteArray demo = catalogue_bytes("produkty.baz");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same bytes, so its expected changes don't include those of the
        // cases before it.
        probe::write_bytes(till_file(QStringLiteral("produkty.baz")), demo);
        // The tables in memory still hold the previous case's edit. Without reading them again,
        // the next save would write that edit back as well.
        reload();
        EXPECT_TRUE(c.edit());
        EXPECT_EQ(changed_lines(demo, probe::read_bytes(till_file(QStringLiteral("produkty.baz")))), c.changed);
    }
    // What the till reads back is what was edited.
    probe::write_bytes(till_file(QStringLiteral("produkty.baz")), demo);
    reload();
    // The kind is chosen first, then both of its numbers are typed, so each edit has to keep what
    // the earlier ones stored in the same record.
    choose_price_kind(t, 1, PriceKind::extra);
    edit_number(t, 1, NumberField::mini, QStringLiteral("3,5"));
    edit_number(t, 1, NumberField::extra, QStringLiteral("27"));
    // Drops the values held in memory, so the checks below can pass only on what the file
    // contains.
    reload();
    EXPECT_EQ(product(1).discount_kind, QStringLiteral("max"));
    // The smallest price is held in hundredths, so "3,5" becomes 350, while the extra price on the
    // next line stays a plain number.
    EXPECT_EQ(product(1).mini_price, 350);
    EXPECT_EQ(product(1).extra_price, 27.0);
    // The whole list is compared: the one refused number spoke once, and none of the accepted
    // edits said anything.
    EXPECT_EQ(said.messages, QStringList{QStringLiteral("Podaj prawidłową liczbę")});
}

TEST_F(EditorTill, APriceOnAFixedPriceSetMovesTheDifferenceToItsFirstPosition)
{
    // The soup heads a menu entry of three: its price-list value absorbs the others.
    kasa::Till& t = till();
    const int entry = product(2).menu_entry;
    ASSERT_GE(entry, 0);
    const order::MenuEntry& e = t.catalogue.entry(entry);
    ASSERT_EQ(e.product(0), 2);
    qint64 others = 0;
    // Slot 0 is the head itself, so the sum starts at 1. A zero product ends the entry early, and
    // 7 is the last slot read.
    for (int j = 1; j <= 7 && e.product(j) != 0; ++j)
        others += product(e.product(j)).prices;
    ASSERT_TRUE(edit_name_and_price(t, 2, 2, QStringLiteral("Zupa pomidorowa"), QStringLiteral("40")));
    EXPECT_EQ(product(2).price, QStringLiteral("40.00"));
    // The typed price is the total for the whole entry. If the other positions came to 31.00, for
    // example, the head would keep 4000 - 3100 = 900.
    EXPECT_EQ(product(2).prices, 4000 - others);
    reload();
    EXPECT_EQ(product(2).prices, 4000 - others);
    // A product on no menu entry changes only itself.
    t.catalogue.product_at(12).menu_entry = -1;
    // With -1 there are no other positions to subtract, so the price-list value equals the typed
    // price: 15 gives 1500.
    EXPECT_TRUE(edit_name_and_price(t, 12, 2, product(12).name, QStringLiteral("15")));
    EXPECT_EQ(product(12).prices, 1500);
}

TEST_F(EditorTill, ADroppedPhotoIsCopiedIntoThePhotoFolderAndLinkedByName)
{
    kasa::Till& t = till();
    const QString photo = folders.desktop() + QStringLiteral("/nowe.jpg");
    probe::write_bytes(photo, "JPEG");
    // Two paths are refused before anything is copied. Had this call left a copy behind, the next
    // drop would report an existing file.
    EXPECT_EQ(drop_photo(t, 1, {photo, photo}).text, QStringLiteral("Tylko pojedynczy plik!"));
    const DropResult first = drop_photo(t, 1, {photo});
    EXPECT_EQ(first.text, QStringLiteral("Zdjęcie zapisane"));
    EXPECT_TRUE(first.changed);
    EXPECT_EQ(probe::read_bytes(till_file(QStringLiteral("potrawy/nowe.jpg"))), QByteArray("JPEG"));
    EXPECT_TRUE(text_of(probe::read_bytes(till_file(QStringLiteral("produkty.baz")))).contains(QStringLiteral("*link=nowe.jpg#")));
    // The message tells of the name clash, but the product is still linked to the file already
    // there, as the check after reload() shows.
    EXPECT_EQ(drop_photo(t, 2, {photo}).text, QStringLiteral("Istnieje taki plik!!!"));
    reload();
    // The file stores the bare name; reading it back puts the photo folder in front.
    EXPECT_EQ(product(1).link, till_file(QStringLiteral("potrawy/nowe.jpg")));
    EXPECT_EQ(product(2).link, till_file(QStringLiteral("potrawy/nowe.jpg")));
}

TEST_F(EditorTill, DodajShowsTheFirstFreeNumber)
{
    kasa::Till& t = till();
    product_file_command(t, 0);
    // The fixture's products fill numbers 1 to 13, so the first free one is 14. The command says
    // two things, the second of them empty.
    EXPECT_EQ(said.messages, (QStringList{QStringLiteral("14"), QString()}));
    t.catalogue.product_at(5).name.clear();
    // A gap inside the range wins over the number after the last product.
    EXPECT_EQ(first_free_product(t.catalogue), 5);
    // Names slot 5 again along with the rest, leaving no gap, so the search has to go one past the
    // count.
    for (int k = 3; k <= t.catalogue.product_count; ++k)
        t.catalogue.product_at(k).name = QStringLiteral("x");
    EXPECT_EQ(first_free_product(t.catalogue), t.catalogue.product_count + 1);
}
