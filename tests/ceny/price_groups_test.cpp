// The till's groups as the price list adds and removes them, the menu filter's
// choices and the marks dropped from typed texts.
#include "ceny/price_files.h"
#include "ceny/price_groups.h"
#include "common/text/codec.h"
#include "tests/ceny/fixture_till.h"

#include <gtest/gtest.h>

using namespace ceny;

namespace {

// The "@" ... "#" block of the working product file.
QString group_block(const Ceny& c)
{
    // The file is cp1250, so it is decoded before the search; the Polish letters of the group
    // names would not match the literals as raw bytes.
    const QString file = text::from_cp1250(product_file_bytes(c, PriceForm::edit));
    const qsizetype from = file.indexOf(QStringLiteral("\r\n@\r\n"));
    // The search starts at the "@" match itself, not behind it. With no groups the CRLF after "@"
    // is also the one before "#", and the length below comes out as 0.
    const qsizetype to = file.indexOf(QStringLiteral("\r\n#\r\n"), from);
    // Skips the five characters of the "@" match and ends behind the CRLF that precedes "#": (to +
    // 2) - (from + 5) = to - from - 3. So the last group's line keeps its line end.
    return file.mid(from + 5, to - from - 3);
}

TEST(PriceGroups, ANewGroupTakesTheSmallestFreeNumberAndIsWritten)
{
    Ceny& c = reset_ceny();
    fill_fixture_till(c);  // groups 3 "Zupy" and 7
    c.groups[1] = {.group_number = 1, .group_name = QStringLiteral("A")};
    c.groups[2] = {.group_number = 2, .group_name = QStringLiteral("B")};
    c.groups[4] = {.group_number = 4, .group_name = QStringLiteral("D")};
    // Leaves 1, 2, 4 and 7 taken, which makes 3 the smallest gap. A product still carrying 3 would
    // slip into the new group if add_group did not clear it; the loop below checks that.
    c.groups.remove(3);  // its soup still names the number
    ASSERT_EQ(free_group_number(c), 3);
    EXPECT_EQ(add_group(c, QStringLiteral("Na_pi#t,k@i~")), 3);
    EXPECT_EQ(c.groups[3].group_name, QStringLiteral("Napitki"));
    for (int i = 1; i < c.products.size(); ++i)
        EXPECT_NE(c.products[i].extended.group, 3) << i;
    // The groups filled in by hand end in an empty field, while the one made by add_group ends in
    // "0".
    EXPECT_EQ(group_block(c).toStdString(), std::string("1_A_0_0_0_0_0_\r\n2_B_0_0_0_0_0_\r\n3_Napitki_0_0_0_0_0_0\r\n"
                                             "4_D_0_0_0_0_0_\r\n7_Dania główne_0_1_900_1600_4_x\r\n"));
    EXPECT_EQ(group_menu(c).join(QLatin1Char('|')),
              QStringLiteral("- A|- B|- Napitki|- D|- Dania główne| + dodaj nową grupę| - usuń grupę"));
}

TEST(PriceGroups, RemovingAGroupFreesItsProductsAndLeavesTheFile)
{
    Ceny& c = reset_ceny();
    fill_fixture_till(c);
    // Collected before the removal: afterwards these products hold group 0 and look like those
    // that never had a group.
    QList<int> members;
    for (int i = 1; i < c.products.size(); ++i)
        if (c.products[i].extended.group == 3)
            members << i;
    ASSERT_FALSE(members.isEmpty());
    // The heading takes entry 0, so the groups start at entry 1.
    EXPECT_EQ(group_removal_menu(c).join(QLatin1Char('|')), QStringLiteral("- **** Usuń: ****| - Zupy| - Dania główne"));
    EXPECT_EQ(remove_group(c, 3), QStringLiteral("Zupy"));
    for (int i : members)
        EXPECT_EQ(c.products[i].extended.group, 0) << i;
    EXPECT_EQ(group_block(c).toStdString(), std::string("7_Dania główne_0_1_900_1600_4_x\r\n"));
    // The number is free again.
    EXPECT_EQ(free_group_number(c), 1);
    // An unknown number gives an empty name instead of an error.
    EXPECT_EQ(remove_group(c, 42), QString());
}

TEST(PriceGroups, AHundredthGroupIsRefused)
{
    Ceny& c = reset_ceny();
    for (int n = 1; n <= last_group; ++n)
        c.groups[n] = {.group_number = n, .group_name = QStringLiteral("G%1").arg(n)};
    // 0 is no group number: it reports that none is free, and add_group then returns it too.
    EXPECT_EQ(free_group_number(c), 0);
    EXPECT_EQ(add_group(c, QStringLiteral("Sto")), 0);
}

TEST(PriceGroups, TheMenuFilterOffersAtMostThreeMenusAndAll)
{
    Ceny& c = reset_ceny();
    struct Case {
        QStringList names;
        QStringList entries;
        QList<int> filters;  // per entry
    };
    // Names are taken from the front, three at most, and the first empty one ends the list: "B"
    // behind an empty name is not offered.
    const Case cases[] = {
        {{"Wirmola", "Tembo", "Smakol", ""}, {"Wirmola", "Tembo", "Smakol", "Wszystkie"}, {1, 2, 3, 0}},
        {{"A", "B", "C", "D", "E"}, {"A", "B", "C", "Wszystkie"}, {1, 2, 3, 0}},
        {{"A", "B", "", "D"}, {"A", "B", "Wszystkie"}, {1, 2, 0}},
        {{"", "B"}, {"Wszystkie"}, {0}},
    };
    for (const Case& k : cases) {
        c.menu_name = k.names;
        EXPECT_EQ(menu_filter_entries(c), k.entries) << k.names.join(',').toStdString();
        // "Wszystkie" gives filter 0 wherever it stands: entry 3 behind three menus, entry 0 when
        // there are none.
        for (int e = 0; e < k.filters.size(); ++e)
            EXPECT_EQ(menu_filter_of_entry(c, e), k.filters[e]) << e;
        EXPECT_EQ(menu_filter_of_entry(c, -1), 0);
    }
}

TEST(PriceGroups, TypedTextsLoseTheMarksOfTheirFields)
{
    EXPECT_EQ(without_marks(QStringLiteral("Zupa #1"), product_field_marks), QStringLiteral("Zupa 1"));
    // The slot marks include "{" and "#" but not "}", which stays in the text.
    EXPECT_EQ(without_marks(QStringLiteral("{Zestaw}#2"), slot_text_marks), QStringLiteral("Zestaw}2"));
    EXPECT_EQ(without_marks(QStringLiteral("a_b,c@d#e~f"), group_name_marks), QStringLiteral("abcdef"));
}

}  // namespace

#include "ceny/set_composition.h"

namespace {

using ceny::SetComponents;

// Builds a set as the commands expect it: entry 0 holds the slot number, here 12, and the products
// follow from entry 1. Unused places stay 0. The list must not be longer than set_places, as the
// loop does not check.
SetComponents set_of(std::initializer_list<int> places)
{
    SetComponents s{};
    s[0] = 12;
    int k = 1;
    for (int p : places)
        s[k++] = p;
    return s;
}

// Leaves out the slot number in entry 0, so the lists compare the places alone.
QList<int> places_of(const SetComponents& s)
{
    return QList<int>(s.begin() + 1, s.begin() + 1 + ceny::set_places);
}

// The composition commands on a set: A=1, B=2, C=3, the new product 9.
TEST(SetComposition, ChangeAddAndRemove)
{
    const int A = 1, B = 2, C = 3, N = 9;
    struct Case {
        const char* what;
        SetComponents before;
        int mode;  // 2 change, 4 insert, 5 remove
        int position;
        bool done;
        QList<int> after;
    };
    // Positions count from 1. Inserting shifts the later products back and needs a free last
    // place; removing closes the gap, fills up with 0 and refuses to empty the set.
    const Case cases[] = {
        {"insert at 2 of A, B, C", set_of({A, B, C}), 4, 2, true, {A, N, B, C, 0, 0, 0, 0}},
        {"insert behind the last", set_of({A, B}), 4, 3, true, {A, B, N, 0, 0, 0, 0, 0}},
        {"a ninth is refused", set_of({A, B, C, A, B, C, A, B}), 4, 1, false, {A, B, C, A, B, C, A, B}},
        {"change 3", set_of({A, B, C}), 2, 3, true, {A, B, N, 0, 0, 0, 0, 0}},
        {"remove 1 of A, B", set_of({A, B}), 5, 1, true, {B, 0, 0, 0, 0, 0, 0, 0}},
        {"a set of one keeps it", set_of({B}), 5, 1, false, {B, 0, 0, 0, 0, 0, 0, 0}},
        {"remove the last of eight", set_of({A, B, C, A, B, C, A, B}), 5, 8, true, {A, B, C, A, B, C, A, 0}},
    };
    for (const Case& k : cases) {
        SetComponents s = k.before;
        // change_component reports nothing, so for mode 2 this start value is the one compared.
        bool done = true;
        if (k.mode == 2)
            ceny::change_component(s, k.position, N);
        else if (k.mode == 4)
            done = ceny::insert_component(s, k.position, N);
        else
            done = ceny::remove_component(s, k.position);
        EXPECT_EQ(done, k.done) << k.what;
        EXPECT_EQ(places_of(s), k.after) << k.what;
    }
    ceny::Ceny& c = ceny::reset_ceny();
    // Slot 12 is the one named in entry 0 of set_of. Its four old products show that the list is
    // replaced and shortened: the places holding 0 are not stored.
    c.menu_slots[12].slot_products = {5, 6, 7, 8};
    ceny::store_components(c, set_of({A, N, B}));
    EXPECT_EQ(c.menu_slots[12].slot_products, (QList<int>{A, N, B}));
}

}  // namespace
