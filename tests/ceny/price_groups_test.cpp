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
    const QString file = text::from_cp1250(product_file_bytes(c, PriceForm::edit));
    const qsizetype from = file.indexOf(QStringLiteral("\r\n@\r\n"));
    const qsizetype to = file.indexOf(QStringLiteral("\r\n#\r\n"), from);
    return file.mid(from + 5, to - from - 3);
}

TEST(PriceGroups, ANewGroupTakesTheSmallestFreeNumberAndIsWritten)
{
    Ceny& c = reset_ceny();
    fill_fixture_till(c);  // groups 3 "Zupy" and 7
    c.groups[1] = {.group_number = 1, .group_name = QStringLiteral("A")};
    c.groups[2] = {.group_number = 2, .group_name = QStringLiteral("B")};
    c.groups[4] = {.group_number = 4, .group_name = QStringLiteral("D")};
    c.groups.remove(3);  // its soup still names the number
    const int counted = c.group_count;
    ASSERT_EQ(free_group_number(c), 3);
    EXPECT_EQ(add_group(c, QStringLiteral("Na_pi#t,k@i~")), 3);
    EXPECT_EQ(c.groups[3].group_name, QStringLiteral("Napitki"));
    EXPECT_EQ(c.group_count, counted + 1);
    for (int i = 1; i < c.products.size(); ++i)
        EXPECT_NE(c.products[i].item_group, 3) << i;
    EXPECT_EQ(group_block(c).toStdString(), std::string("1_A_0_0_0_0_0_\r\n2_B_0_0_0_0_0_\r\n3_Napitki_0_0_0_0_0_0\r\n"
                                             "4_D_0_0_0_0_0_\r\n7_Dania główne_0_1_900_1600_4_x\r\n"));
    EXPECT_EQ(group_menu_text(c), QStringLiteral("- A|- B|- Napitki|- D|- Dania główne| + dodaj nową grupę| - usuń grupę"));
}

TEST(PriceGroups, RemovingAGroupFreesItsProductsAndLeavesTheFile)
{
    Ceny& c = reset_ceny();
    fill_fixture_till(c);
    QList<int> members;
    for (int i = 1; i < c.products.size(); ++i)
        if (c.products[i].item_group == 3)
            members << i;
    ASSERT_FALSE(members.isEmpty());
    const int counted = c.group_count;
    EXPECT_EQ(group_removal_text(c), QStringLiteral("- **** Usuń: ****| - Zupy| - Dania główne"));
    EXPECT_EQ(remove_group(c, 3), QStringLiteral("Zupy"));
    for (int i : members)
        EXPECT_EQ(c.products[i].item_group, 0) << i;
    EXPECT_EQ(c.group_count, counted);
    EXPECT_EQ(group_block(c).toStdString(), std::string("7_Dania główne_0_1_900_1600_4_x\r\n"));
    // Read back, the count shrinks; the number is free again.
    Ceny read;
    read_price_bytes(read, product_file_bytes(c, PriceForm::edit), menu_file_bytes(c, PriceForm::edit));
    EXPECT_EQ(read.group_count, 1);
    EXPECT_EQ(free_group_number(c), 1);
    EXPECT_EQ(remove_group(c, 42), QString());
}

TEST(PriceGroups, AHundredthGroupIsRefused)
{
    Ceny& c = reset_ceny();
    for (int n = 1; n <= last_group; ++n)
        c.groups[n] = {.group_number = n, .group_name = QStringLiteral("G%1").arg(n)};
    c.group_count = last_group;
    EXPECT_EQ(free_group_number(c), 0);
    EXPECT_EQ(add_group(c, QStringLiteral("Sto")), 0);
    EXPECT_EQ(c.group_count, last_group);
}

TEST(PriceGroups, TheMenuFilterOffersAtMostThreeMenusAndAll)
{
    Ceny& c = reset_ceny();
    struct Case {
        QStringList names;
        QStringList entries;
        QList<int> filters;  // per entry
    };
    const Case cases[] = {
        {{"Wirmola", "Tembo", "Smakol", ""}, {"Wirmola", "Tembo", "Smakol", "Wszystkie"}, {1, 2, 3, 0}},
        {{"A", "B", "C", "D", "E"}, {"A", "B", "C", "Wszystkie"}, {1, 2, 3, 0}},
        {{"A", "B", "", "D"}, {"A", "B", "Wszystkie"}, {1, 2, 0}},
        {{"", "B"}, {"Wszystkie"}, {0}},
    };
    for (const Case& k : cases) {
        c.menu_name = k.names;
        EXPECT_EQ(menu_filter_entries(c), k.entries) << k.names.join(',').toStdString();
        for (int e = 0; e < k.filters.size(); ++e)
            EXPECT_EQ(menu_filter_of_entry(c, e), k.filters[e]) << e;
        EXPECT_EQ(menu_filter_of_entry(c, -1), 0);
    }
}

TEST(PriceGroups, TypedTextsLoseTheMarksOfTheirFields)
{
    EXPECT_EQ(without_marks(QStringLiteral("Zupa #1"), product_field_marks), QStringLiteral("Zupa 1"));
    EXPECT_EQ(without_marks(QStringLiteral("{Zestaw}#2"), slot_text_marks), QStringLiteral("Zestaw}2"));
    EXPECT_EQ(without_marks(QStringLiteral("a_b,c@d#e~f"), group_name_marks), QStringLiteral("abcdef"));
}

}  // namespace
