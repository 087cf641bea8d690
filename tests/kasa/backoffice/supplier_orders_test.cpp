// The supplier orders' files and editor: templates and the position file read
// back whole, carry over to the next day, and the list editor's keys.
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

using namespace backoffice;

namespace {

class SupplierFiles : public AccountsTill {
protected:
    // A reference into the shared office state, so what one call leaves there is what the next one
    // works on.
    SupplierOrderState& s() { return office().supplier; }
    // The till's own folder. program() alone gives the folder above it, where the templates used
    // for seeding lie.
    QString local(const QString& name) const { return program(QStringLiteral("Firma/Kasa1/") + name); }
    // The readers treat a file from an earlier day differently, so the modification time is part
    // of the test data.
    void write_dated(const QString& path, const QByteArray& bytes, const QDateTime& when)
    {
        QDir().mkpath(QFileInfo(path).path());
        probe::write_bytes(path, bytes);
        QFile f(path);
        // setFileTime needs an open file, and ReadWrite opens it without cutting off the bytes
        // just written.
        f.open(QIODevice::ReadWrite);
        f.setFileTime(when, QFileDevice::FileModificationTime);
    }
    QDateTime today_time() const { return QDateTime(QDate(2026, 3, 5), QTime(9, 0)); }
    QDateTime yesterday() const { return QDateTime(QDate(2026, 3, 4), QTime(9, 0)); }
};

// Each field runs from "~" to "#": the name, the recipients closed by an empty field, the subject,
// the text, which may span lines, and ten view modes. Here the modes are 1, eight zeros and 7.
const QByteArray golden_template = "~Masarnia#\r\n~a@x.pl#\r\n~b@x.pl#\r\n~c@x.pl#\r\n~#\r\n"
                                   "~Zamówienie mięsa#\r\n~Proszę o dostawę\r\ndo 10:00#\r\n"
                                   "~1#\r\n~0#\r\n~0#\r\n~0#\r\n~0#\r\n~0#\r\n~0#\r\n~0#\r\n~0#\r\n~7#\r\n";

}  // namespace

TEST_F(SupplierFiles, TemplateReadsBackWholeAndItsTextLivesOneDay)
{
    // The files are stored in code page 1250, so the UTF-8 literal is converted before it is
    // written or compared.
    const QByteArray golden = text::to_cp1250(QString::fromUtf8(golden_template));
    write_dated(local(QStringLiteral("Szablon1.txt")), golden, today_time());
    read_order_template(s(), 1);
    EXPECT_EQ(s().order_template_name, QStringLiteral("Masarnia"));
    EXPECT_EQ(recipients_text(s()), QStringLiteral("a@x.pl,b@x.pl,c@x.pl"));
    EXPECT_EQ(s().order_mail_subject, QString::fromUtf8("Zamówienie mięsa"));
    EXPECT_EQ(s().order_text, QString::fromUtf8("Proszę o dostawę\r\ndo 10:00"));
    EXPECT_EQ(s().order_view_mode[0], 1);
    EXPECT_EQ(s().order_view_mode[9], 7);
    // Writing out what was read gives the same bytes, so no field is lost or moved on the way.
    EXPECT_EQ(template_bytes(s()), golden);

    write_dated(local(QStringLiteral("Szablon1.txt")), golden, yesterday());
    read_order_template(s(), 1);
    // On a file from the day before only the text is dropped; recipients and view modes are kept
    // for the new order.
    EXPECT_TRUE(s().order_text.isEmpty());
    EXPECT_EQ(recipients_text(s()), QStringLiteral("a@x.pl,b@x.pl,c@x.pl"));
    EXPECT_EQ(s().order_view_mode[9], 7);
}

TEST_F(SupplierFiles, MissingTemplateIsSeededElseWrittenEmpty)
{
    // Placed in the program folder, not the till's, so the first read has to find it there and
    // make the till's own copy.
    probe::write_bytes(program(QStringLiteral("Szablon2.txt")), text::to_cp1250(QString::fromUtf8(golden_template)));
    read_order_template(s(), 2);
    EXPECT_EQ(s().order_template_name, QStringLiteral("Masarnia"));
    EXPECT_TRUE(QFileInfo::exists(local(QStringLiteral("Szablon2.txt"))));

    read_order_template(s(), 3);
    // Four empty fields share the first line: name, end of recipients, subject and text. The ten
    // empty view modes follow, one to a line.
    QByteArray empty = "~#~#~#~#\r\n";
    for (int i = 0; i < 10; ++i)
        empty += "~#\r\n";
    EXPECT_EQ(probe::read_bytes(local(QStringLiteral("Szablon3.txt"))), empty);
    EXPECT_TRUE(s().order_template_name.isEmpty());
    EXPECT_TRUE(recipients_text(s()).isEmpty());
    // The empty template reads back empty.
    read_order_template(s(), 3);
    EXPECT_TRUE(s().order_mail_subject.isEmpty());
    EXPECT_TRUE(recipients_text(s()).isEmpty());
}

TEST_F(SupplierFiles, PositionFileCarriesOverAndKeepsEachFirmsOrder)
{
    // A line holds the firm, name, quantity, first quantity, unit and step:
    // "~3*=+Surówki*+2*+1*!szt.=?5#" is firm 3 with quantity 2, first 1 and step 5. Firm 3's lines
    // stand on both sides of firm 1's, so loading has to sort them by firm.
    const QByteArray golden = "~3*=Kiełbasa*+4*+0*!kg=?0#\r\n~1*=Schabowy*+2*+0*!szt.=?0#\r\n"
                              "~3*=+Surówki*+2*+1*!szt.=?5#\r\n~25*=Obca*+1*+0*!szt.=?0#\r\n";
    write_dated(local(QStringLiteral("zamowienia.szb")), text::to_cp1250(QString::fromUtf8(golden)), today_time());
    // The template number also selects the firm whose positions the list functions work on.
    s().order_template_number = 3;
    load_supplier_positions(s());
    EXPECT_EQ(s().supplier_position_count[1], 1);
    EXPECT_EQ(s().supplier_position_count[3], 2);
    EXPECT_EQ(s().positions[1][1].name, QStringLiteral("Schabowy"));
    EXPECT_EQ(s().positions[3][1].name, QString::fromUtf8("Kiełbasa"));
    EXPECT_EQ(s().positions[3][2].step, 5);
    // Positions are counted from 1; slot 0 stays unused.
    EXPECT_TRUE(s().positions[3][0].name.isEmpty());
    // Firm 25 is beyond the tables: skipped. Firms are written in order, the "+" kept.
    EXPECT_EQ(text_of(probe::read_bytes(local(QStringLiteral("zamowienia.szb")))),
              QString::fromUtf8("~1*=Schabowy*+2*+0*!szt.=?0#\r\n~3*=Kiełbasa*+4*+0*!kg=?0#\r\n~3*=+Surówki*+2*+1*!szt.=?5#\r\n"));
    // A leading "+" puts an empty line before the position and is not printed itself.
    EXPECT_EQ(order_list_text(s()), QString::fromUtf8("Kiełbasa  4  kg\r\n\r\nSurówki  2  szt.\r\n"));
    save_supplier_positions(s());
    // Building the text leaves the stored name untouched, so the separator is still there after a
    // save.
    EXPECT_EQ(s().positions[3][2].name, QString::fromUtf8("+Surówki"));

    write_dated(local(QStringLiteral("zamowienia.szb")), text::to_cp1250(QString::fromUtf8(golden)), yesterday());
    load_supplier_positions(s());
    // The next day starts with quantities of zero, while the first quantity is carried over.
    EXPECT_EQ(s().positions[1][1].quantity, 0);
    EXPECT_EQ(s().positions[3][2].quantity, 0);
    EXPECT_EQ(s().positions[3][2].first, 1);
    // Positions with a quantity of zero are left out, so nothing remains to list.
    EXPECT_TRUE(order_list_text(s()).isEmpty());
}

TEST_F(SupplierFiles, PlusAndMinusSteps)
{
    // With no step set, the jump grows with the quantity: 19 goes to 20 and then to 30, and 200
    // falls to 100. From zero, the first plus goes straight to the first quantity, 5, and the next
    // one gives 6. A set step replaces these jumps, so 10 becomes 12.5. A minus stops at zero: 1
    // with a step of 4 gives 0, not -3.
    struct Case {
        double quantity, first, step;
        const char* keys;
        double result;
    } cases[] = {
        {19, 0, 0, "++", 30}, {200, 0, 0, "-", 100}, {0, 5, 0, "+", 5}, {0, 5, 0, "++", 6},
        {3, 0, 0, "----", 0}, {10, 0, 2.5, "+", 12.5}, {1, 0, 4, "-", 0},
    };
    s().order_template_number = 1;
    for (const Case& c : cases) {
        s().positions[1][1] = SupplierPosition{QStringLiteral("A"), c.quantity, c.first, c.step, QStringLiteral("szt.")};
        // Each character is one key press, so "++" also checks that the second press starts from
        // the first one's result.
        for (const char* k = c.keys; *k; ++k)
            *k == '+' ? position_plus(s(), 1) : position_minus(s(), 1);
        EXPECT_EQ(s().positions[1][1].quantity, c.result) << c.quantity << " " << c.keys;
    }
}

TEST_F(SupplierFiles, EntryPagingMovingAndTheHundredthPosition)
{
    s().order_template_number = 2;
    // Ten positions fill a page, so the tenth still leaves the list on page 1 and the eleventh
    // turns it to page 2.
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(add_position(s(), QStringLiteral("P%1").arg(i), 1, QStringLiteral("szt.")));
    EXPECT_EQ(s().supplier_list_page[2], 1);
    // The marks that separate fields in the position file are taken out of the name and the unit,
    // otherwise the saved line could not be split again.
    add_position(s(), QStringLiteral("P~11*"), 1, QStringLiteral("k=g#"));
    EXPECT_EQ(s().supplier_list_page[2], 2);
    EXPECT_EQ(s().positions[2][11].name, QStringLiteral("P11"));
    EXPECT_EQ(s().positions[2][11].unit, QStringLiteral("kg"));
    // Set back to page 1 so that the later page 2 can only come from the move, which takes the
    // position from 10 to 11 across the page border.
    s().supplier_list_page[2] = 1;
    EXPECT_EQ(move_position(s(), 10, +1), 11);
    EXPECT_EQ(s().positions[2][11].name, QStringLiteral("P10"));
    EXPECT_EQ(s().supplier_list_page[2], 2);
    EXPECT_EQ(move_position(s(), 1, -1), 1);
    EXPECT_EQ(move_position(s(), 11, +1), 11);
    EXPECT_EQ(s().positions[2][1].name, QStringLiteral("P1"));

    // Positions 12 to 99 fill the table to its last usable slot.
    for (int i = 12; i <= 99; ++i)
        ASSERT_TRUE(add_position(s(), QStringLiteral("P%1").arg(i), 1, QStringLiteral("szt.")));
    // Clears earlier notices, so the list compared below holds only what the refused entry said.
    notices.take();
    EXPECT_FALSE(add_position(s(), QStringLiteral("P100"), 1, QStringLiteral("szt.")));
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Brak miejsca")});
    EXPECT_EQ(s().supplier_position_count[2], 99);
}

TEST_F(SupplierFiles, TypedQuantityAndNumbering)
{
    EXPECT_EQ(typed_quantity(QStringLiteral("12")), 12);
    EXPECT_EQ(typed_quantity(QStringLiteral("2,5")), 2.5);
    EXPECT_EQ(typed_quantity(QStringLiteral("0")), 0);
    // Text that is no number counts as zero, the same result as a typed 0.
    EXPECT_EQ(typed_quantity(QStringLiteral("abc")), 0);

    // The flag holds the state between calls: 0 means the next call adds numbers and sets it to 1,
    // and 1 means the next call removes them.
    qint32 numbered = 0;
    const QString plain = QStringLiteral("a\r\n\r\nb");
    const QString once = number_order_text(plain, numbered);
    // An empty line gets no number and doesn't advance the count, so b is 2 and not 3.
    EXPECT_EQ(once, QStringLiteral("1. a\r\n\r\n2. b"));
    EXPECT_EQ(numbered, 1);
    EXPECT_EQ(number_order_text(once, numbered), plain);
    EXPECT_EQ(numbered, 0);
    // Any number of lines.
    QStringList many;
    for (int i = 0; i < 250; ++i)
        many << QStringLiteral("x");
    numbered = 0;
    EXPECT_TRUE(number_order_text(many.join(QStringLiteral("\r\n")), numbered).endsWith(QStringLiteral("250. x")));
}

TEST_F(SupplierFiles, CheckIconMovesTheLinesBeforeTheText)
{
    // The second position has a quantity of 0, so it should give no line and keep its first
    // quantity of 3.
    write_dated(local(QStringLiteral("zamowienia.szb")), "~1*=Schabowy*+2*+0*!szt.=?0#\r\n~1*=Boczek*+0*+3*!kg=?0#\r\n",
                today_time());
    s().order_template_number = 1;
    load_supplier_positions(s());
    s().order_text = QStringLiteral("Dziekuje");
    transfer_list_to_text(s());
    EXPECT_EQ(s().order_text, QStringLiteral("Schabowy  2  szt.\r\nDziekuje"));
    // The quantity sent becomes the first quantity for later orders, and the quantity itself goes
    // back to zero.
    EXPECT_EQ(s().positions[1][1].first, 2);
    EXPECT_EQ(s().positions[1][1].quantity, 0);
    EXPECT_EQ(s().positions[1][2].first, 3);
    EXPECT_EQ(s().order_view_mode[0], 0);
    // The press saves the template as well, so the file already holds the merged text without a
    // separate save.
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon1.txt"))).contains("Schabowy  2  szt.\r\nDziekuje"));
}

// Saves past a full disk (a file-size limit below the new file here): each is
// said and keeps the file as it was. The check icon moves nothing when the
// template cannot take the lines: the text and the quantities stay as stored.
TEST_F(SupplierFiles, SavesCutShortByAFullDiskAreSaidAndKeepTheOldFiles)
{
    const QString template_file = local(QStringLiteral("Szablon1.txt"));
    const QString positions_file = local(QStringLiteral("zamowienia.szb"));
    const QByteArray old_template = text::to_cp1250(QString::fromUtf8(golden_template));
    const QByteArray old_positions = "~1*=Schabowy*+2*+0*!szt.=?0#\r\n";
    const struct {
        const char* name;
        std::function<void()> run;
        // In bytes, and below the size of the new file: the template takes over 100 and the
        // position line is 30 long, so limits of 100 and 20 both cut the write short.
        rlim_t limit;
        const char* said;
    } saves[] = {
        {"template", [&] { s().order_mail_subject = QStringLiteral("Nowy temat"); save_order_template(s(), 1); }, 100,
         "Nie można zapisać pliku Szablon1.txt"},
        {"positions", [&] { position_plus(s(), 1); save_supplier_positions(s()); }, 20,
         "Nie można zapisać pliku zamowienia.szb"},
        {"check icon", [&] { transfer_list_to_text(s()); }, 100, "Nie można zapisać pliku Szablon1.txt"},
    };
    // The last pass is the check icon's, and its state is what the checks after the loop look at.
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        // Both files are restored before the limit applies, so a case doesn't start from what an
        // earlier one left.
        write_dated(template_file, old_template, today_time());
        write_dated(positions_file, old_positions, today_time());
        s().order_template_number = 1;
        read_order_template(s(), 1);
        load_supplier_positions(s());
        // Loading writes the position file again, so this confirms that its bytes are unchanged
        // before the save under test starts.
        ASSERT_EQ(probe::read_bytes(positions_file), old_positions);
        notices.take();
        {
            // Held only inside this block, so the limit is gone before the files are compared and
            // the next pass writes them again.
            const probe::FileSizeLimit limit(save.limit);
            ASSERT_TRUE(limit.held());
            save.run();
        }
        EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8(save.said)});
        EXPECT_EQ(probe::read_bytes(template_file), old_template);
        // Under the check icon's limit of 100 the 30-byte position file would still fit. It stays
        // as it was only if a failed template save stops the press before the positions are
        // written.
        EXPECT_EQ(probe::read_bytes(positions_file), old_positions);
    }
    // The check icon's order: as it was before the press.
    EXPECT_EQ(s().order_text, QString::fromUtf8("Proszę o dostawę\r\ndo 10:00"));
    // Loading gave 2, and the failed press must not have moved it to the first quantity.
    EXPECT_EQ(s().positions[1][1].quantity, 2);
    EXPECT_EQ(s().order_view_mode[0], 1);
}

TEST_F(SupplierFiles, TypedTextsAndFileNames)
{
    EXPECT_EQ(clean_template_text(QStringLiteral("a~b#c")), QStringLiteral("abc"));
    // The leading "+" survives because it marks a separating line in the list; the field marks
    // after it are removed.
    EXPECT_EQ(clean_position_text(QStringLiteral("+a~*=?#b")), QStringLiteral("+ab"));
    // Slashes, backslashes and control characters such as a tab each become one underscore, so the
    // name stays a single path component.
    EXPECT_EQ(order_file_name(QStringLiteral("a/b\\c\td")), QStringLiteral("a_b_c_d"));
    EXPECT_EQ(order_file_name(QString()), QStringLiteral("zamowienie"));
    // Fills slots 0 to 30. The thirty-second address is refused, and the last slot must still hold
    // the thirty-first.
    for (int i = 0; i < 31; ++i)
        EXPECT_TRUE(add_recipient(s(), QStringLiteral("r%1@x.pl").arg(i)));
    EXPECT_FALSE(add_recipient(s(), QStringLiteral("r31@x.pl")));
    EXPECT_EQ(s().order_recipient[30], QStringLiteral("r30@x.pl"));
}

// The mail watch turns the icon through four pictures, four ticks a second, and
// counts down the seconds to the next try.
TEST(SupplierMailWatch, PictureAndSecondsLeftByTick)
{
    // The picture is the remainder of the tick by four, plus one: 237 leaves 1 and shows the
    // second picture. The seconds change in the middle of each group of four, as 60 - (tries + 2)
    // / 4 in whole numbers: tick 1 gives 60, tick 2 gives 59 and tick 237 gives 60 - 59 = 1. Ticks
    // 239 and 240 both show 0.
    const struct {
        qint32 tries;
        const char* picture;
        const char* left;
    } cases[] = {
        {0, "Ikonki\\polaczenia1.jpg", "60sek."}, {1, "Ikonki\\polaczenia2.jpg", "60sek."},
        {2, "Ikonki\\polaczenia3.jpg", "59sek."}, {3, "Ikonki\\polaczenia4.jpg", "59sek."},
        {4, "Ikonki\\polaczenia1.jpg", "59sek."}, {6, "Ikonki\\polaczenia3.jpg", "58sek."},
        {237, "Ikonki\\polaczenia2.jpg", "1sek."}, {239, "Ikonki\\polaczenia4.jpg", "0sek."},
        {240, "Ikonki\\polaczenia1.jpg", "0sek."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mail_watch_picture(c.tries), QLatin1String(c.picture)) << c.tries;
        EXPECT_EQ(mail_watch_countdown(c.tries), QLatin1String(c.left)) << c.tries;
    }
}
