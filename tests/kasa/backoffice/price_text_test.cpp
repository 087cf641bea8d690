// The desktop price list: its export, the reading of its lines and the import's
// two passes with their trace and questions, on the catalogue fixture's till.
#include "kasa/backoffice/products/price_text.h"
#include "kasa/backoffice/products/product_editing.h"
#include "tests/kasa/backoffice/editor_fixture.h"
#include "tests/support/file_size_limit.h"

#include <QFileInfo>
#include <functional>

using namespace backoffice;

namespace {

// Records each question and hands out the prepared answers in order. When they run out it returns
// an empty text instead of failing, so a test must compare the asked list to notice a question too
// many.
struct ScriptedQuestions final : PriceQuestions {
    QStringList asked;
    QStringList answers;
    QString ask_number(const QString& question) override
    {
        asked << question;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// The questions member hides the one inherited from AccountsTill, which is why the key test names
// that class to reach the other list.
class PriceText : public EditorTill {
protected:
    ScriptedQuestions questions;
    QString desktop_file(const QString& name) const { return folders.desktop() + QLatin1Char('/') + name; }
};

}  // namespace

TEST_F(PriceText, TheKeysAskAndTheExportWritesEveryNamedProduct)
{
    // The keys only ask; the export itself is called directly further down.
    xpceny_Click(0);
    ipceny_Click(0);
    EXPECT_EQ(AccountsTill::questions.asked,
              (QStringList{QStringLiteral("8 Czy wyeksportować ceny do pliku Produkty.txt na pulpicie"),
                           QStringLiteral("9 Importować ceny z pliku Produkty.txt na pulpicie")}));
    export_prices_text(till());
    EXPECT_EQ(probe::read_bytes(desktop_file(QStringLiteral("produkty.txt"))), fixture_bytes("produkty_demo.txt"));
    EXPECT_EQ(said.messages,
              (QStringList{QStringLiteral("export"), QStringLiteral("Ceny zostały wyeksportowane do pliku Produkty.txt")}));
}

TEST_F(PriceText, LinesAreReadWhole)
{
    struct Case {
        const char* line;
        int code;
        const char* name;
        std::optional<qint64> value;
    };
    // A line is read as ~code-name=amount. Text before the tilde and blanks around the parts are
    // dropped, and only the first dash separates, so a name may hold dashes. A bad code gives -1
    // and a bad amount no value, but the line still counts as read. 99999999999999 zł would fit
    // qint64 in grosz and is refused all the same, as is the last case, exactly the lowest qint64.
    const Case cases[] = {
        {"~1-Schabowy=24.00\r", 1, "Schabowy", 2400},
        {"~7-Zupa=12,5", 7, "Zupa", 1250},
        {"xx~ 12 - Kotlet-mielony = 9 zł", 12, "Kotlet-mielony", std::nullopt},
        {"~3-Nazwa dłuższa niż trzydzieści znaków w sumie=5", 3, "Nazwa dłuższa niż trzydzieści znaków w sumie", 500},
        {"~1000-Za daleko=5", -1, "Za daleko", 500},
        {"~abc-Nic=5", -1, "Nic", 500},
        // Amounts beyond every grosz a price can hold are no value.
        {"~13-Obiad dnia=9999999999999", 13, "Obiad dnia", 999999999999900},
        {"~13-Obiad dnia=99999999999999", 13, "Obiad dnia", std::nullopt},
        {"~13-Obiad dnia=1e300", 13, "Obiad dnia", std::nullopt},
        {"~13-Obiad dnia=-92233720368547758.08", 13, "Obiad dnia", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<PriceLine> l = read_price_line(QString::fromUtf8(c.line));
        // Must stop the test on failure, since the lines below dereference the optional.
        ASSERT_TRUE(l);
        EXPECT_EQ(l->code, c.code);
        EXPECT_EQ(l->name, QString::fromUtf8(c.name));
        EXPECT_EQ(l->value, c.value);
    }
    // Without the markers there is no line at all, unlike a line whose code or amount is bad.
    EXPECT_FALSE(read_price_line(QStringLiteral("bez znaczników")));
}

TEST_F(PriceText, ExportThenImportChangesNoSingleProductAndPricesEverySetBelowItsPrice)
{
    kasa::Till& t = till();
    // Two sets whose price-list value lies apart from their price.
    t.catalogue.product_at(10).prices = 100;
    t.catalogue.product_at(13).prices = 2000;
    export_prices_text(t);
    // The two values above were changed in memory only; the file still holds 4 and 30, as the
    // changed lines show later.
    const QByteArray before = probe::read_bytes(till_file(QStringLiteral("produkty.baz")));
    said.output.clear();
    EXPECT_TRUE(import_prices_text(t, questions));
    EXPECT_TRUE(questions.asked.isEmpty());
    // No single product is reported. Each set takes two lines, and its new price-list value is its
    // price less the last amount: 30.00 - 4.40 = 25.60, and 4.00 - 4.40 = -0.40, so the value may
    // go below zero.
    EXPECT_EQ(said.output, (QStringList{
                               QStringLiteral("-------------- sprawdzainie pojedynczych pozycji ------------"),
                               QStringLiteral("---------- sprawdzanie zestawów -------------"),
                               QStringLiteral("Woda\t4.00\t4.00"),
                               QStringLiteral("-0.40\t4.40"),
                               QStringLiteral("Obiad dnia\t30.00\t30.00"),
                               QStringLiteral("25.60\t4.40"),
                           }));
    EXPECT_EQ(product(13).prices, 2560);
    EXPECT_EQ(product(13).price, QStringLiteral("30.00"));
    EXPECT_EQ(product(1).prices, 2400);
    // The control file opens with product 13, although product 10 was repriced before it.
    const QString control = text_of(probe::read_bytes(desktop_file(QStringLiteral("kontrol.txt"))));
    EXPECT_TRUE(control.startsWith(QStringLiteral("\r\n~013=Obiad dnia#\r\n*link=#\r\n*cena=30.00#\r\n*ceny=25.6#\r\n")))
        << control.toStdString();
    // Only the two sets' price-list values changed in the product file; the till reads them back.
    const QByteArray after = probe::read_bytes(till_file(QStringLiteral("produkty.baz")));
    EXPECT_EQ(changed_lines(before, after),
              (QStringList{QStringLiteral("*ceny=4# -> *ceny=-0.4#"), QStringLiteral("*ceny=30_#(1,2,3,4) -> *ceny=25.6_#(1,2,3,4)")}));
    // Reading the file again makes the checks below test what was saved, not what is in memory.
    // The list in brackets and the negative value must both survive.
    reload();
    EXPECT_EQ(product(13).prices, 2560);
    EXPECT_EQ(product(13).price_list.value(3), 4.0);
    EXPECT_EQ(product(10).prices, -40);
}

TEST_F(PriceText, ANewPriceAsksOnlyWhatItCannotDerive)
{
    kasa::Till& t = till();
    // Coffee goes from 8.00 to 10.00, which its extra price already equals, and must raise no
    // question. Tea goes from 6.00 to 6.50 and must be asked for both its extra price and its
    // discount.
    order::Product& coffee = t.catalogue.product_at(9);  // 8.00
    coffee.discount_kind = QStringLiteral("max");
    coffee.extra_price = 10;
    order::Product& tea = t.catalogue.product_at(8);  // 6.00
    tea.discount_kind = QStringLiteral("max");
    tea.extra_price = 9;
    tea.discount = 50;
    // The file's name differs in case from the path set below, which also uses a backslash; the
    // import still has to find it.
    const QString file = desktop_file(QStringLiteral("Produkty.TXT"));
    // The list is read as cp1250, so the Polish letters are converted first. After the two new
    // prices come a bad amount, a name that does not belong to the catalogue and a code out of
    // range.
    probe::write_bytes(file, text::to_cp1250(QStringLiteral("~9-") + coffee.receipt_name + QStringLiteral("=10\r\n~8-")
                                                + tea.receipt_name + QStringLiteral("=6,5\r\n~1-Schabowy=dużo\r\n")
                                                + QStringLiteral("~1-Kotlet=20\r\n~2000-Zupa=3\r\n")));
    t.backoffice.product_list_text_path = folders.desktop() + QStringLiteral("\\produkty.txt");
    // The answers are used in the order of the questions: 7,5 for the extra price, 1 for the
    // discount.
    questions.answers = {QStringLiteral("7,5"), QStringLiteral("1")};
    EXPECT_TRUE(import_prices_text(t, questions));
    EXPECT_EQ(questions.asked, (QStringList{QStringLiteral("jaka ma być cena ") + tea.receipt_name + QStringLiteral(" max"),
                                            QStringLiteral(" ile ma wynieść rabat kwotowy ") + tea.receipt_name}));
    // Units differ by field: prices and discount are in grosz, so the answer 1 becomes 100;
    // extra_price is in złoty and price is a text.
    EXPECT_EQ(product(9).prices, 1000);
    EXPECT_EQ(product(9).extra_price, 10.0);
    EXPECT_EQ(product(8).price, QStringLiteral("6.50"));
    EXPECT_EQ(product(8).extra_price, 7.5);
    EXPECT_EQ(product(8).discount, 100);
    // The Kotlet line carried code 1 with a price of 20, yet product 1 keeps its own: a code whose
    // name does not match changes nothing.
    EXPECT_EQ(product(1).prices, 2400);
    EXPECT_TRUE(said.output.contains(QStringLiteral("nazwy produktu nie ma w bazie danych\tKotlet")));
    EXPECT_TRUE(said.output.contains(QStringLiteral("pominięta linia\t1\tSchabowy\tdużo")));
    EXPECT_TRUE(said.output.contains(QStringLiteral("pominięta linia\t2000\tZupa\t3")));
    reload();
    EXPECT_EQ(product(8).prices, 650);
    EXPECT_EQ(product(8).discount, 100);
}

TEST_F(PriceText, AnAmountBeyondAnyPriceIsASkippedLineEvenForASet)
{
    kasa::Till& t = till();
    // A set whose price-list value lies apart from its price takes the second pass.
    t.catalogue.product_at(13).prices = 2000;
    // Works on bytes and the catalogue, without the desktop files. Product 13 would be repriced to
    // 25.60 in the second pass, as in the export test, if its skipped lines still counted.
    const PriceImport import = import_price_bytes(
        t.catalogue, "~13-Obiad dnia=1e300\r\n~13-Obiad dnia=-92233720368547758.08\r\n", questions);
    EXPECT_TRUE(import.changed.isEmpty());
    // -1 means that no product was chosen for the control file.
    EXPECT_EQ(import.control_record, -1);
    EXPECT_EQ(product(13).prices, 2000);
    EXPECT_EQ(product(13).price, QStringLiteral("30.00"));
    EXPECT_TRUE(said.output.contains(QStringLiteral("pominięta linia\t13\tObiad dnia\t1e300")));
}

TEST_F(PriceText, AMissingFileIsSaidAndChangesNothing)
{
    const QByteArray before = probe::read_bytes(till_file(QStringLiteral("produkty.baz")));
    // Nothing was exported in this test, so the desktop has no list to read.
    EXPECT_FALSE(import_prices_text(till(), questions));
    EXPECT_EQ(said.messages, QStringList{QStringLiteral("Brak pliku Produkty.txt na pulpicie")});
    EXPECT_EQ(probe::read_bytes(till_file(QStringLiteral("produkty.baz"))), before);
}

// The export and the import past a full disk (a file-size limit here): each file
// cut short is said and keeps its old bytes, and the export is not called done.
TEST_F(PriceText, FilesCutShortByAFullDiskAreSaidAndKeepTheirOldBytes)
{
    kasa::Till& t = till();
    // Gives the import a set to reprice; otherwise it might have nothing to write and could not
    // fail.
    t.catalogue.product_at(13).prices = 2000;
    // Runs before any limit, so that a complete list exists for the import to read and for the
    // failed export to leave alone.
    export_prices_text(t);
    const QString list = desktop_file(QStringLiteral("produkty.txt"));
    const QString control = desktop_file(QStringLiteral("kontrol.txt"));
    const QString products = till_file(QStringLiteral("produkty.baz"));
    const struct {
        const char* name;
        std::function<void()> run;
        QStringList said;
    } saves[] = {
        {"export", [&] { export_prices_text(t); },
         {QStringLiteral("export"), QStringLiteral("Nie można zapisać pliku Produkty.txt")}},
        {"import", [&] { import_prices_text(t, questions); },
         {QStringLiteral("Nie można zapisać pliku kontrol.txt"), QStringLiteral("Brak pliku produkty.baz")}},
    };
    // The old bytes are taken anew for each case, before the limit is set, because writing the
    // control file must itself succeed.
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        const QByteArray old_list = probe::read_bytes(list);
        probe::write_bytes(control, "stary zapis");
        const QByteArray old_products = probe::read_bytes(products);
        said.messages.clear();
        {
            // The limit lasts for this block only, so the reads and the next round's writes run
            // without it.
            const probe::FileSizeLimit limit(50);
            // Without a working limit the saves would go through and the test would say nothing
            // about a full disk.
            ASSERT_TRUE(limit.held());
            save.run();
        }
        // The import reports both files: failing to write the control file does not keep it from
        // trying the product file.
        EXPECT_EQ(said.messages, save.said);
        EXPECT_EQ(probe::read_bytes(list), old_list);
        EXPECT_EQ(probe::read_bytes(control), "stary zapis");
        EXPECT_EQ(probe::read_bytes(products), old_products);
    }
}
