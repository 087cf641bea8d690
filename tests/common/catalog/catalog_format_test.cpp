/*
 * Checks the text form of the product and menu files from both ends. The first tests build records
 * in memory, write them and compare either the exact text or the fields that the till's reading
 * gives back. The later ones start from files on disk: these are split into a head and records
 * that keep their bytes, edited by record number and joined again, and what was not edited has to
 * stay as it was. Text goes through the Windows-1250 codec on the way in and out, so Polish
 * letters are one byte each in the files.
 */
#include "common/catalog/catalog_format.h"
#include "common/text/codec.h"
#include "tests/support/damaged_files.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace catalog;

namespace {

// A complete record of kind "selrabat" that the tests copy and then change where they need to. Its
// values appear literally in the expected text of the line-by-line test, so changing one here
// means changing it there.
ProductRecord soup()
{
    ProductRecord r;
    r.number = 7;
    r.name = QStringLiteral("Zupa dnia");
    r.link = QStringLiteral("zupa.jpg");
    // Prices are text and are written as they stand: "12.50" and "12.5" keep their own spelling in
    // "*cena=12.50#" and "*ceny=12.5#".
    r.price = QStringLiteral("12.50");
    r.prices = QStringLiteral("12.5");
    r.discount = QStringLiteral("0");
    // The kind is itself the key of its line, with the first value behind "=" and the second in
    // brackets: "*selrabat=0#(0)".
    r.kind = QStringLiteral("selrabat");
    r.kind_value = QStringLiteral("0");
    r.kind_second = QStringLiteral("0");
    r.vat = QStringLiteral("B");
    r.receipt_name = QStringLiteral("Zupa");
    r.category = QStringLiteral("0"), r.kept_number = QStringLiteral("0");
    // From the category on, the lines have no key names, and the values stand in front of "=".
    // These three fields share one line, "*1350=0/0#", and the next three take a line each:
    // "*1=#", "*0=#", "*3=#". Only their order tells them apart.
    r.new_price = QStringLiteral("1350"), r.new_mini = QStringLiteral("0"), r.new_max = QStringLiteral("0");
    r.new_unit_kind = QStringLiteral("1"), r.promotion = QStringLiteral("0"), r.group = QStringLiteral("3");
    return r;
}

QString as_text(const QByteArray& b) { return text::from_cp1250(b); }

}  // namespace

TEST(CatalogFormat, ProductRecordIsWrittenLineByLine)
{
    ProductFile f;
    f.header.list_date = QStringLiteral("12.05.2025");
    f.header.new_prices_date = QStringLiteral("19.05.2025");
    // The names are joined with "_" into "[Obiady_Tembo]". The "X" behind the empty name does not
    // reach the file.
    f.header.menu_names = {QStringLiteral("Obiady"), QStringLiteral("Tembo"), QString(), QStringLiteral("X")};
    // Eight parts joined with "_"; the empty last one still gets its separator, so the line ends
    // in "0_".
    f.header.groups = {GroupLine{{QStringLiteral("3"), QStringLiteral("Zupy"), QStringLiteral("1250"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString()}}};
    f.records << soup();
    // A record without a name leaves no trace in the file: the expected text ends with the closing
    // line of record 7, whose number is padded to "~007".
    ProductRecord unnamed;
    unnamed.number = 8;
    f.records << unnamed;
    const QString expected = QStringLiteral(
        "/ł/|12.05.2025|19.05.2025|\r\n\r\n[Obiady_Tembo]\r\n\r\n\r\n\r\n@\r\n3_Zupy_1250_0_0_0_0_\r\n#\r\n\r\n"
        "\r\n~007=Zupa dnia#\r\n*link=zupa.jpg#\r\n*cena=12.50#\r\n*ceny=12.5#\r\n*rabat=0#\r\n*selrabat=0#(0)\r\n"
        "*vat=B#\r\n*druk=Zupa#\r\n*0/0=#\r\n*1350=0/0#\r\n*1=#\r\n*0=#\r\n*3=#\r\n_-----------------------\r\n\r\n");
    EXPECT_EQ(as_text(write_product_file(f)), expected);
}

TEST(CatalogFormat, TillReadsBackWhatIsWritten)
{
    ProductFile f;
    f.header.list_date = QStringLiteral("01.02.2026");
    f.header.new_prices_date = QStringLiteral("03.02.2026");
    f.header.menu_names = {QStringLiteral("Obiady"), QStringLiteral("Tembo"), QStringLiteral("Smakol")};
    f.header.groups = {GroupLine{{QStringLiteral("3"), QStringLiteral("Zupy"), QStringLiteral("1250")}},
                       GroupLine{{QStringLiteral("4"), QStringLiteral("Dania"), QStringLiteral("0")}}};
    ProductRecord set = soup();
    set.number = 20;
    set.name = QStringLiteral("Zestaw żółty");
    set.prices = QStringLiteral("24.5");
    // The zero ends the list: 1, 12 and 15 come back, and the 9 behind it is lost. A list with a
    // real zero in the middle would not survive the trip.
    set.price_list = {1, 12, 15, 0, 9};
    ProductRecord weighed = soup();
    weighed.number = 21;
    weighed.kind = QStringLiteral("tara");
    weighed.kind_value = QStringLiteral("120");
    // The mark is the "_" behind the kind value, as in "14_#(8)". With it the till reads the
    // bracketed 7.5 back; soup() has no mark, so its "(0)" is written but read as nothing.
    weighed.kind_value_mark = true;
    weighed.kind_second = QStringLiteral("7.5");
    weighed.promotion = QStringLiteral("1");
    weighed.set_prefix = QStringLiteral("opis");
    f.records << soup() << set << weighed;

    const TillProductRead r = read_product_file_for_till(write_product_file(f));
    EXPECT_TRUE(r.extended);
    EXPECT_EQ(r.list_date_text, QStringLiteral("01.02.2026"));
    EXPECT_EQ(r.new_prices_date_text, QStringLiteral("03.02.2026"));
    EXPECT_EQ(r.menu_names, (QStringList{QStringLiteral("Obiady"), QStringLiteral("Tembo"), QStringLiteral("Smakol")}));
    // Sizes are asserted before anything is indexed, since a short list would otherwise end the
    // whole test program instead of failing this test.
    ASSERT_EQ(r.groups.size(), 2);
    EXPECT_EQ(r.groups[1], (QStringList{QStringLiteral("4"), QStringLiteral("Dania"), QStringLiteral("0")}));
    ASSERT_EQ(r.records.size(), 3);
    EXPECT_EQ(r.records[1].number, 20);
    EXPECT_EQ(r.records[1].name, QStringLiteral("Zestaw żółty"));
    EXPECT_EQ(r.records[1].prices, QStringLiteral("24.5"));
    EXPECT_EQ(r.records[1].price_list, (QList<double>{1, 12, 15}));
    EXPECT_EQ(r.records[2].kind, QStringLiteral("tara"));
    EXPECT_EQ(r.records[2].kind_value, QStringLiteral("120"));
    EXPECT_EQ(r.records[2].kind_second, QStringLiteral("7.5"));
    EXPECT_EQ(r.records[2].vat, QStringLiteral("B"));
    EXPECT_EQ(r.records[2].receipt_name, QStringLiteral("Zupa"));
    EXPECT_EQ(r.records[2].promotion, QStringLiteral("1"));
    EXPECT_EQ(r.records[2].set_prefix, QStringLiteral("opis"));
    EXPECT_EQ(r.records[2].new_mini, QStringLiteral("0"));
    EXPECT_EQ(r.records[0].kind_second, QString());  // a second value only behind "_"
}

TEST(CatalogFormat, HeaderWithoutSlashHasNoExtendedLines)
{
    // The text opens straight with a record, without the "/ł/" line, so neither dates, menu names
    // nor groups can be read. The second record also lacks its closing dashes and ends with the
    // bytes.
    const QByteArray bytes = text::to_cp1250(QStringLiteral(
        "\r\n~005=Kawa#\r\n*link=#\r\n*cena=6#\r\n*ceny=6#\r\n*rabat=0.5#\r\n*selrabat=1#\r\n*vat=A#\r\n*druk=Kawa#\r\n"
        "_-----------------------\r\n\r\n~000=Zero#\r\n*link=#\r\n*cena=1#\r\n*ceny=1#\r\n*rabat=0#\r\n*max=3#\r\n"
        "*vat=A#\r\n*druk=Z#\r\n"));
    const TillProductRead r = read_product_file_for_till(bytes);
    EXPECT_FALSE(r.extended);
    EXPECT_FALSE(r.has_menu_names);
    EXPECT_TRUE(r.groups.isEmpty());
    ASSERT_EQ(r.records.size(), 2);  // a record numbered 000 does not end the till's reading
    EXPECT_EQ(r.records[0].name, QStringLiteral("Kawa"));
    EXPECT_EQ(r.records[0].discount, QStringLiteral("0.5"));
    EXPECT_EQ(r.records[0].kind, QStringLiteral("selrabat"));
    EXPECT_EQ(r.records[0].vat, QStringLiteral("A"));
    EXPECT_EQ(r.records[1].number, 0);
    // The kind comes from the key of the line, so "*max=3#" gives "max" just as "*selrabat=1#"
    // gives "selrabat".
    EXPECT_EQ(r.records[1].kind, QStringLiteral("max"));
}

TEST(CatalogFormat, MenuSlotLinesAndEndMark)
{
    SlotLine s;
    s.code = 12;
    s.type = QStringLiteral("1");
    s.caption = QStringLiteral("Zestaw obiadowy");
    s.set_discount = QStringLiteral("0");
    s.price = QStringLiteral("2500");
    s.new_price = QStringLiteral("2700");
    s.set_price_mode = QStringLiteral("0");
    // The price mode and the list share one field, joined with "_": mode 0 and the list {0} give
    // "0_0".
    s.list = {0};
    s.square_mark = QStringLiteral("0");
    s.picture = QStringLiteral("obiad.jpg");
    // 9999 is left out on writing, and the list closes with an empty "#'": 14, 9999, 15 become
    // "#14'#15'#'".
    s.products = {14, 9999, 15};
    EXPECT_EQ(slot_line_text(s), QStringLiteral("*012=1{Zestaw obiadowy{0{2500{2700{0_0{0{obiad.jpg{#14'#15'#'"));

    const QString file = text::from_cp1250(write_menu_file({s}));
    // The count sees only lines with a line end in front of the star. One slot was given, so the
    // writer fills the other 119 places itself.
    EXPECT_EQ(file.count(QStringLiteral("\r\n*")), 121);  // 120 places and the end mark
    EXPECT_TRUE(file.endsWith(QStringLiteral("*_=\r\n\r\n")));
    EXPECT_TRUE(file.startsWith(QStringLiteral("/ł/\r\n------------------------- menu 0 --------------------------------\r\n")));

    // The slot with code 12 comes back at index 7: places follow the file's own order, so a code
    // must not be used as an index into this list.
    const QList<SlotLine> back = read_menu_file_for_till(write_menu_file({s}));
    ASSERT_EQ(back.size(), 120);
    ASSERT_EQ(back[7].code, 12);
    EXPECT_EQ(back[7].caption, QStringLiteral("Zestaw obiadowy"));
    EXPECT_EQ(back[7].products, (QList<int>{14, 15}));
    EXPECT_EQ(back[7].price, QStringLiteral("2500"));
    EXPECT_EQ(back[7].picture, QStringLiteral("obiad.jpg"));
}

TEST(CatalogFormat, MenuReadingStopsAtEndMarkAndSkipsListsOfHiddenSlots)
{
    // Slot 000 has type 0 and slot 001 type 2. Only the type 2 line has a text field between the
    // picture and the products. The line behind "*_=" is well formed, so only the end mark can
    // keep it out.
    const QByteArray bytes = text::to_cp1250(QStringLiteral(
        "/ł/\r\n*000=0{Ukryte{0{100{0{0_0{0{{#5'#'\r\n*001=2{Zupa{0{900{0{0_5_7{0{zupa.jpg{tekst{#5'#6'#'\r\n"
        "*_=\r\n*002=2{Po końcu{0{1{0{0{0{{#1'#'\r\n"));
    const QList<SlotLine> s = read_menu_file_for_till(bytes);
    ASSERT_EQ(s.size(), 2);
    EXPECT_TRUE(s[0].products.isEmpty());
    // The field reads "0_5_7": the mode is the part before the first "_", and the numbers behind
    // it are the list.
    EXPECT_EQ(s[1].set_price_mode, QStringLiteral("0"));
    EXPECT_EQ(s[1].text, QStringLiteral("tekst"));
    EXPECT_EQ(s[1].products, (QList<int>{5, 6}));
}

TEST(CatalogFormat, OnlyTheFileNameOfALinkCounts)
{
    // The cut falls behind the last separator of either sort, so "a/b\c.jpg" gives "c.jpg", and a
    // link ending in a separator gives an empty name.
    const struct {
        const char* link;
        const char* name;
    } cases[] = {{"schabowy.jpg", "schabowy.jpg"}, {"C:\\Potrawy\\zupa.jpg", "zupa.jpg"},
                 {"/Potrawy_jpg/kompot.jpg", "kompot.jpg"}, {"a/b\\c.jpg", "c.jpg"}, {"", ""}, {"folder/", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(link_file_name(QLatin1String(c.link)), QLatin1String(c.name)) << c.link;
}

// The confirmed form has no kind line for a product of another kind, and the
// till's product editor writes none for "tara": such a record keeps its VAT
// letter and receipt name, and the next record is read as it stands.
TEST(CatalogFormat, RecordWithoutKindLineKeepsItsVatAndReceiptName)
{
    // In records 002 and 004 "*vat=" follows "*rabat=" directly, so a reader that took the next
    // line for the kind by position alone would shift everything behind it. Record 004 also stops
    // after "*druk=", although the header is the extended one.
    const QByteArray bytes = text::to_cp1250(QStringLiteral(
        "/ł/|01.02.2026|0|\r\n\r\n[]\r\n\r\n\r\n\r\n"
        "\r\n~002=Zupa pomidorowa#\r\n*link=#\r\n*cena=9.00#\r\n*ceny=9#\r\n*rabat=0#\r\n*vat=B#\r\n*druk=Zupa#\r\n"
        "*0/0=#\r\n*0=0/0#\r\n*0=#\r\n*1=opis#\r\n*2=#\r\n_-----------------------\r\n\r\n"
        "\r\n~003=Frytki#\r\n*link=#\r\n*cena=8.00#\r\n*ceny=8#\r\n*rabat=0#\r\n*max=12#(8)\r\n*vat=A#\r\n*druk=Frytki#\r\n"
        "*0/0=#\r\n*0=0/0#\r\n*4=#\r\n*0=#\r\n*3=#\r\n_-----------------------\r\n\r\n"
        "\r\n~004=Kawa#\r\n*link=#\r\n*cena=6#\r\n*ceny=6#\r\n*rabat=0.5#\r\n*vat=A#\r\n*druk=Kawa#\r\n"));
    const TillProductRead r = read_product_file_for_till(bytes);
    ASSERT_EQ(r.records.size(), 3);
    const struct {
        const char* name;
        const char* kind;
        const char* kind_value;
        const char* vat;
        const char* receipt_name;
        bool kind_line;
    } expected[] = {{"Zupa pomidorowa", "", "", "B", "Zupa", false},
                    {"Frytki", "max", "12", "A", "Frytki", true},
                    {"Kawa", "", "", "A", "Kawa", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ProductRecord& rec = r.records[i];
        EXPECT_EQ(rec.name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(rec.kind, QLatin1String(expected[i].kind));
        EXPECT_EQ(rec.kind_value, QLatin1String(expected[i].kind_value));
        EXPECT_EQ(rec.vat, QLatin1String(expected[i].vat));
        EXPECT_EQ(rec.receipt_name, QLatin1String(expected[i].receipt_name));
        EXPECT_EQ(rec.has_kind_line, expected[i].kind_line);
    }
    // The fourth and fifth lines without key names are "*1=opis#" and "*2=#". The promotion stands
    // in front of "=" and the set prefix behind it, and the missing kind line must not move this
    // count.
    EXPECT_EQ(r.records[0].promotion, QStringLiteral("1"));
    EXPECT_EQ(r.records[0].set_prefix, QStringLiteral("opis"));
    EXPECT_EQ(r.records[0].group, QStringLiteral("2"));
    EXPECT_EQ(r.records[1].new_unit_kind, QStringLiteral("4"));
    EXPECT_EQ(r.records[2].discount, QStringLiteral("0.5"));
}

// The demo folder's menu file is in the writer's form, byte for byte.
TEST(CatalogFormat, DemoMenuFileIsInTheWritersForm)
{
    QFile f(QStringLiteral(DEMO_DATA "/menu.baz"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<SlotLine> lines = read_menu_file_for_till(bytes);
    ASSERT_EQ(lines.size(), 120);
    // This holds only while the till's reading drops nothing from the file. A product list on a
    // slot of type 0, for one, is skipped on reading and would be missing from the written bytes.
    EXPECT_EQ(write_menu_file(lines), bytes);
}

// The demo folder's product file is in the writer's edit form, byte for byte. The
// till reads no second value behind a kind line, so the test takes it from the
// file itself.
TEST(CatalogFormat, DemoProductFileIsInTheWritersForm)
{
    QFile f(QStringLiteral(DEMO_DATA "/produkty.baz"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const TillProductRead r = read_product_file_for_till(bytes);
    ProductFile file;
    file.header.list_date = r.list_date_text;
    file.header.new_prices_date = r.new_prices_date_text;
    file.header.menu_names = r.menu_names;
    for (const QStringList& g : r.groups)
        file.header.groups << GroupLine{g};
    QStringList seconds;
    for (const QString& line : text::from_cp1250(bytes).split(QStringLiteral("\r\n"))) {
        // Takes the text between the brackets. For "*max=14_#(8)" the "#(" is at 8 and the size is
        // 12, so mid(10, 1) gives "8". Lines starting with "*ceny=" are passed over because a
        // set's price list has the same shape, as in "#(2,1,8)".
        const qsizetype open = line.indexOf(QStringLiteral("#("));
        if (line.startsWith(QLatin1Char('*')) && !line.startsWith(QLatin1String("*ceny=")) && open > 0
            && line.endsWith(QLatin1Char(')')))
            seconds << line.mid(open + 2, line.size() - open - 3);
    }
    // The values are matched to the records by index alone, so every record in the demo file needs
    // exactly one bracketed kind line.
    ASSERT_EQ(seconds.size(), r.records.size());
    for (int i = 0; i < r.records.size(); ++i) {
        ProductRecord rec = r.records[i];
        rec.has_kind_second = true;
        rec.kind_second = seconds[i];
        file.records << rec;
    }
    EXPECT_EQ(text::from_cp1250(write_product_file(file)), text::from_cp1250(bytes));
}

namespace {

// A file that cannot be opened gives the same empty bytes as an empty one, so a caller that must
// tell a missing file apart has to check for that first.
QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A file added here goes through the byte-for-byte test below, which expects the extended header
// and at least two records.
const QStringList whole_files = {QStringLiteral(DEMO_DATA "/produkty.baz"),
                                 QStringLiteral(CATALOG_DATA "/ceny_style.baz")};

// The lines of a file that differ from another's, in order.
QStringList changed_lines(const QByteArray& before, const QByteArray& after)
{
    const QStringList a = as_text(before).split(QStringLiteral("\r\n"));
    const QStringList b = as_text(after).split(QStringLiteral("\r\n"));
    QStringList out;
    // Lines are paired by position, not matched as in a diff: one inserted line makes the lines
    // behind it count as changed too. Past the end of the shorter file the missing side counts as
    // empty text.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QString(), y = i < b.size() ? b[i] : QString();
        if (x != y)
            out << x + QStringLiteral(" -> ") + y;
    }
    return out;
}

}  // namespace

TEST(CatalogWholeFile, EveryFileAndEveryRecordIsWrittenBackByteForByte)
{
    for (const QString& path : whole_files) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray bytes = file_bytes(path);
        ASSERT_FALSE(bytes.isEmpty());
        const ProductFileText f = read_product_file_whole(bytes);
        EXPECT_TRUE(f.extended);
        EXPECT_GE(f.records.size(), 2);
        EXPECT_EQ(write_product_file(f), bytes);
        // A record written anew from its own fields gives its own lines.
        for (const ProductFileText::Record& r : f.records) {
            // Only the start is compared, because the bytes of a record may run on past its own
            // lines, and those further bytes are not among its fields.
            const QByteArray own = text::to_cp1250(record_text(read_record(r, true), true));
            EXPECT_TRUE(r.bytes.startsWith(own)) << as_text(r.bytes).toStdString();
        }
        // An edit that changes nothing keeps every byte.
        EXPECT_EQ(edit_product_file(bytes, {RecordEdit{.number = f.records.first().number}}), bytes);
    }
}

TEST(CatalogWholeFile, AnEditChangesOnlyTheEditedFieldsOfItsRecord)
{
    const QByteArray ceny = file_bytes(QStringLiteral(CATALOG_DATA "/ceny_style.baz"));
    struct Case {
        const char* what;
        QByteArray file;
        RecordEdit edit;
        QStringList changed;
    };
    RecordEdit tara{.number = 1};
    tara.kind = QStringLiteral("tara");
    tara.kind_value = QStringLiteral("1");
    tara.kind_value_mark = false;
    // An empty optional given as the value differs from a field left unset: it takes the second
    // value out. Together with the cleared mark it turns "*max=14_#(8)" into "*tara=1#".
    tara.kind_second = std::optional<QString>();
    // Only the two price texts are set, so the mark and the list behind the set price have to
    // stay: "25.6_#(2,1,8)" becomes "26.6_#(2,1,8)".
    RecordEdit price{.number = 5};
    price.price = QStringLiteral("31.00");
    price.prices = QStringLiteral("26.6");
    RecordEdit added{.number = 9};
    added.name = QStringLiteral("Kompot");
    added.price = QStringLiteral("5.00");
    added.prices = QStringLiteral("5");
    const Case cases[] = {
        {"kind", ceny, tara, {QStringLiteral("*max=14_#(8) -> *tara=1#")}},
        {"set price", ceny, price,
         {QStringLiteral("*cena=30.00# -> *cena=31.00#"), QStringLiteral("*ceny=25.6_#(2,1,8) -> *ceny=26.6_#(2,1,8)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray after = edit_product_file(c.file, {c.edit});
        EXPECT_EQ(changed_lines(c.file, after), c.changed);
        // This remark is not a field of any edit. Its double blanks would be the first thing lost
        // if the file were rebuilt from parsed fields instead of kept bytes.
        EXPECT_TRUE(as_text(after).contains(QStringLiteral("<Promocja  2+1  na zupy>")));
    }
    // A number the file does not hold: a record of its own at the end, which the till reads.
    const QByteArray grown = edit_product_file(ceny, {added});
    EXPECT_TRUE(grown.startsWith(ceny));
    const ProductRead r = read_product_file_for_till(grown);
    ASSERT_EQ(r.records.size(), 3);
    EXPECT_EQ(r.records[2].number, 9);
    EXPECT_EQ(r.records[2].name, QStringLiteral("Kompot"));
    EXPECT_EQ(r.records[2].price, QStringLiteral("5.00"));
    // The edit gave no VAT letter, and a new record has no old line to take one from, so it reads
    // back empty.
    EXPECT_EQ(r.records[2].vat, QString());
}

// Damaged product files: the whole reading gives back every byte, and an edit
// touches only its own record, whatever the file holds.
TEST(CatalogWholeFile, DamagedFilesAreWrittenBackAsTheyWere)
{
    const QByteArray sound = file_bytes(QStringLiteral(CATALOG_DATA "/ceny_style.baz"));
    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        SCOPED_TRACE(d.what.toStdString());
        const ProductFileText f = read_product_file_whole(d.bytes);
        // Holds for whatever the reading makes of the damage: bytes it cannot place still have to
        // end up in the head or in some record.
        EXPECT_EQ(write_product_file(f), d.bytes);
        RecordEdit e{.number = 5};
        e.price = QStringLiteral("1.00");
        const QByteArray edited = edit_product_file(d.bytes, {e});
        // If the damage left no record 5, the edit adds one at the end, as with number 9 above.
        // The head in front of the records has to stay in either case, so that is the part
        // compared.
        EXPECT_TRUE(edited.startsWith(f.head));
    }
}
