// Price tags: the commands of each layout for products and sets, the interpreter's
// paragraphs, and the rich-text file against a golden one and an independent reader.
#include "ceny/price_tags.h"
#include "common/text/codec.h"
#include "tests/support/temp_folders.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ceny;
using enum ceny::TagVerb;

namespace {

// Checks a price tag at its three stages: product or set data become a list of TagCommand,
// TagDocument applies them in order to build paragraphs, and tag_rtf turns those into rich text.
// The command tests compare whole lists, so a changed order or gap fails just as a changed text
// does. The last test runs the stages in a row and has the external unrtf program convert the
// result to HTML. The path below is only expected back in the closing plik command; the rich text
// itself goes to a temporary folder.
const QString file = QStringLiteral("D:/pulpit/cenowka.rtf");

}  // namespace

namespace ceny {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TagCommand and not in the unnamed one. It makes a failed comparison show the verb's number and
// both texts.
void PrintTo(const TagCommand& k, std::ostream* out)
{
    *out << '{' << int(k.verb) << " | " << k.a.toStdString() << " | " << k.b.toStdString() << '}';
}
}  // namespace ceny

namespace {

TagCommand cmd(TagVerb verb, const char* a = "", const char* b = "")
{
    return {verb, QString::fromUtf8(a), QString::fromUtf8(b)};
}

// Prices are whole hundredths: 2500 is printed as 25.00 zł. A new_price of 0 stands for none, and
// the tag then shows price.
Product product(const char* name, const char* print_name, const char* second, qint64 price, qint32 new_price = 0)
{
    Product p;
    p.item_name = QString::fromUtf8(name);
    p.extended.tag_name = QString::fromUtf8(print_name);
    p.extended.weight = QString::fromUtf8(second);
    p.item_price = price;
    p.extended.new_price = new_price;
    return p;
}

TEST(PriceTags, EachProductLayoutGivesItsCommands)
{
    Ceny& c = reset_ceny();
    // The outer blanks are dropped, 13 picks the layout, and the new price 999 wins over 1200,
    // giving 9.99 zł.
    c.product(1) = product("Zupa", " T-13-Zupa-pomidorowa-z ryżem ", "0.5 l", 1200, 999);
    // With no tag name the item name is parsed in its place. The second text " 0 " counts as none,
    // so pozycje2 stays empty.
    c.product(2) = product("Kotlet-12-Kotlet-schabowy", "", " 0 ", 2500);
    // Without a layout number the gaps are 15 and 90, as for the 0 of product 5, but the title and
    // pozycje2 stay empty.
    c.product(3) = product(" Pierogi ", "", "", 1800);
    c.product(4) = product("Kawa", "K-10 Kawa czarna duża", "250 ml", 700);
    c.product(5) = product("Deser", "D-0-Lody-waniliowe", "3 gałki", 1000);
    c.product(6) = product("Inny", "I-7-A-B", "", 100);
    c.item_count = 6;
    struct Case {
        int product;
        QList<TagCommand> commands;
    };
    const Case cases[] = {
        {1,
         {cmd(start), cmd(odstep, "20", "0"), cmd(tytul0, "Zupa", "pomidorowa"), cmd(odstep, "10", "0"),
          cmd(pozycje2, "z ryżem", "0.5 l"), cmd(odstep, "70", "0"), cmd(cena, "9.99 zł.")}},
        {2,
         {cmd(start), cmd(odstep, "40", "0"), cmd(tytul1, "Kotlet", "schabowy"), cmd(odstep, "10", "0"),
          cmd(pozycje2), cmd(odstep, "70", "0"), cmd(cena, "25.00 zł.")}},
        {3,
         {cmd(start), cmd(odstep, "15", "0"), cmd(tytul2), cmd(pozycje2), cmd(odstep, "90", "0"),
          cmd(cena, "18.00 zł.")}},
        {4,
         {cmd(start), cmd(odstep, "60", "0"), cmd(tytul, "Kawa"), cmd(pojemnosc, "250 ml"),
          cmd(odstep, "90", "0"), cmd(cena, "7.00 zł.")}},
        {5,
         {cmd(start), cmd(odstep, "15", "0"), cmd(tytul2, "Lody", "waniliowe"), cmd(pozycje2, "3 gałki"),
          cmd(odstep, "90", "0"), cmd(cena, "10.00 zł.")}},
        {6, {}},  // no such layout: only the file
    };
    for (const Case& k : cases) {
        QList<TagCommand> expected = k.commands;
        // Product 6 expects this command alone. The null second text matches an empty one, since
        // QString compares the two as equal.
        expected << TagCommand{plik, file, {}};
        EXPECT_EQ(product_tag_commands(c, k.product, file), expected) << k.product;
    }
    // Layout 10's title of one "-": the words behind the first.
    EXPECT_EQ(product_tag_commands(c, 4, file)[2].a, QStringLiteral("Kawa"));
}

TEST(PriceTags, SetLayoutsListTheirComponents)
{
    Ceny& c = reset_ceny();
    c.product(1) = product("Zupa", "Z-1-Zupa-dnia-duża", "0.3 l", 800);
    c.product(2) = product("Kotlet", "Kotlet-schabowy", "x", 2000, 2200);
    c.product(3) = product("Kompot", "", "", 500);
    c.item_count = 3;
    Slot& s = c.menu_slots[12];
    s.slot_type = QStringLiteral("1");
    // The 1 behind the 0 is neither listed nor priced. The sum is 800 + 2200 + 500 = 3500, with
    // the new price of product 2, hence 35.00 zł.; another 800 would make it 43.00.
    s.slot_products = {1, 2, 3, 0, 1};
    // "Z-1-" is dropped and the remaining parts are joined by blanks, while "Kotlet-schabowy"
    // keeps only what follows its single dash. The "x" of product 2 is not printed.
    const QList<TagCommand> lines = {cmd(pozycje, "Zupa dnia duża", "0.3 l"), cmd(pozycje1, "schabowy"),
                                     cmd(pozycje1, "Kompot")};
    struct Case {
        const char* text;
        QList<TagCommand> head;
        QList<TagCommand> tail;
    };
    const Case cases[] = {
        {"Zestaw obiadowy", {cmd(start), cmd(odstep, "15", "0"), cmd(zestaw, "Zestaw"), cmd(odstep, "40", "0")},
         {cmd(odstep, "40", "0"), cmd(cena, "35.00 zł.")}},
        {"Z-1-Zestaw-obiadowy",
         {cmd(start), cmd(odstep, "15", "0"), cmd(tytul0, "Zestaw", "obiadowy"), cmd(odstep, "30", "0")},
         {cmd(odstep, "60", "0"), cmd(cena, "35.00 zł.")}},
    };
    for (const Case& k : cases) {
        // Only the title differs between the cases. Without dashes its first word alone goes to
        // zestaw, with gaps of 40 and 40; "Z-1-" splits it over tytul0, with 30 and 60.
        s.slot_text = QString::fromUtf8(k.text);
        const QList<TagCommand> expected = k.head + lines + k.tail
                                           + QList<TagCommand>{cmd(pojemnosc, "W zestawie taniej :)"),
                                                               TagCommand{plik, file, {}}};
        EXPECT_EQ(set_tag_commands(c, 12, file), expected) << k.text;
    }
}

TEST(PriceTags, TheInterpreterLaysOutParagraphs)
{
    TagDocument d;
    // Gives start something to clear; on a fresh document the check for emptiness would prove
    // nothing.
    d.apply(cmd(tytul, "stare"));
    d.apply(cmd(start));
    EXPECT_TRUE(d.paragraphs.isEmpty());
    d.apply(cmd(odstep, "", "5"));  // ignored
    d.apply(cmd(odstep, "15", "0"));
    d.apply(cmd(zestaw, "Zestaw"));
    d.apply(cmd(pozycje, "Zupa", "0.3 l"));
    d.apply(cmd(pozycje1, "Kompot"));
    d.apply(cmd(talerz, "Talerz"));
    d.apply(cmd(cena, "9.99 zł."));
    d.apply(cmd(plik, "x"));
    EXPECT_EQ(d.lines(), (QStringList{" ", " ", "Zestaw", "Zupa  0.3 l", "Kompot", "  Talerz ", "9.99 zł."}));
    // An assertion that stops the test, because the indexes below would run past a shorter list.
    ASSERT_EQ(d.paragraphs.size(), 7);
    EXPECT_EQ(d.paragraphs[1].runs, (QList<TagRun>{{" ", 0, false, false}}));
    EXPECT_EQ(d.paragraphs[2].runs, (QList<TagRun>{{"Zestaw", 90, true, true}}));
    // The two blanks between the texts are a run of their own, in the size of the first text. A
    // run holds text, size, bold and underline.
    EXPECT_EQ(d.paragraphs[3].runs,
              (QList<TagRun>{{"Zupa", 30, true, false}, {"  ", 30, true, false}, {"0.3 l", 15, true, false}}));
    EXPECT_EQ(d.paragraphs[5].runs,
              (QList<TagRun>{{"  ", 30, true, false}, {"Talerz", 20, true, false}, {" ", 20, true, false}}));
    EXPECT_TRUE(d.paragraphs.last().ended);
}

// The rich-text file of a tag with Polish letters, golden and as unrtf reads it.
TEST(PriceTags, TheTagFileIsGoldenAndReadsBack)
{
    Ceny& c = reset_ceny();
    c.product(1) = product("Zupa", "T-13-Żurek-śląski-z jajem", "0.5 l", 1200, 999);
    c.item_count = 1;
    TagDocument d;
    for (const TagCommand& k : product_tag_commands(c, 1, file))
        d.apply(k);
    const QByteArray rtf = tag_rtf(d);
    const QString golden = QStringLiteral(CENY_SOURCE_TESTS "/golden/cenowka.rtf");
    // With the variable set, the golden file is rewritten before it is compared, so such a run
    // accepts whatever tag_rtf produced.
    if (qEnvironmentVariableIsSet("CENY_WRITE_GOLDEN"))
        probe::write_bytes(golden, rtf);
    EXPECT_EQ(rtf, probe::read_bytes(golden));

    probe::TempFolders folders;
    const QString path = folders.program() + QStringLiteral("/cenowka.rtf");
    probe::write_bytes(path, rtf);
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    // waitForFinished also returns false when the program could not be started, so a missing unrtf
    // ends here.
    ASSERT_TRUE(unrtf.waitForFinished(20000)) << "unrtf (install-deps.sh) is needed";
    QString html = QString::fromUtf8(unrtf.readAllStandardOutput());
    // unrtf writes letters outside ASCII as numeric entities.
    const QRegularExpression entity(QStringLiteral("&#(\\d+);"));
    // Each replacement shortens the text and shifts later positions, so the search starts afresh
    // every time: "&#379;" becomes the single character "Ż".
    for (QRegularExpressionMatch m = entity.match(html); m.hasMatch(); m = entity.match(html))
        html.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt()));
    // Every paragraph centred, each text in its size and weight.
    EXPECT_EQ(html.count(QStringLiteral("<center>")), d.paragraphs.size()) << html.toStdString();
    // The letters match only after the entities are decoded. The 20pt blank comes from the first
    // gap of layout 13.
    for (const char* seen : {"font-size:70pt\"><b>Żurek</b>", "font-size:70pt\"><b>śląski</b>",
                             "font-size:35pt\"><b>z jajem</b>", "font-size:30pt\"><b>0.5 l</b>",
                             "font-size:90pt\"><b>9.99 zł.</b>", "font-size:20pt\"> </span>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(seen))) << seen << "\n" << html.toStdString();
    // Underline: the set tag's title.
    TagDocument set;
    set.apply(cmd(zestaw, "Zestaw"));
    probe::write_bytes(path, tag_rtf(set));
    // The same QProcess can be started again only because its first run has finished.
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    ASSERT_TRUE(unrtf.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(unrtf.readAllStandardOutput()).contains(QStringLiteral("<b><u>Zestaw</u></b>")));
}

}  // namespace
