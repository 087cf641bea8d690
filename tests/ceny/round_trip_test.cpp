// New prices from the office to the counter and back, both programs against one
// real FTP server: the till lays out its own folders on the server, the
// price-list program exports prices due tomorrow, the till fetches them at its
// start, activates them at its start a day later, the price-list program sees each
// step in its status panel and confirms, and the price-list program started by the
// till for price printing takes the copies the till's import left behind. And the
// demo's till, reached from the office as the export steps of
// docs/tour-office-programs.md go.
#include "ceny/main_window.h"
#include "ceny/wiring.h"
#include "ceny/price_files.h"
#include "ceny/price_tag_view.h"
#include "ceny/price_window.h"
#include "ceny/startup.h"
#include "ceny/server_commands.h"
#include "ceny/till_list.h"
#include "common/catalog/announcement.h"
#include "common/catalog/catalog_format.h"
#include "common/io/folders.h"
#include "common/transfer/markers.h"
#include "common/ui/prompt.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/price_import.h"
#include "kasa/startup/server_folders.h"
#include "tests/ceny/fixture_till.h"
#include "tests/ceny/run_environment.h"
#include "tests/kasa/startup/server_link_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/ui_probe.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>

using kasa::till;
namespace status = catalog::announcement_status;

namespace {

// The office's answers to the price-list program's popup menus.
class Choices final : public ui::Prompt {
public:
    QList<int> choices;
    std::optional<QString> read_line(const ui::LineRequest&) override { return QString(); }
    int popup(const QStringList&) override { return choices.isEmpty() ? -1 : choices.takeFirst(); }
    QString choose_file(const ui::FileRequest&) override { return {}; }
};

// The till's screen during the import: how often the news showed and the prices were reloaded.
struct CountingScreen final : startup::ImportScreen {
    int news = 0;
    int reloads = 0;
    void show_news() override { ++news; }
    void reload_prices() override { ++reloads; }
};

// Entries of the server menu.
constexpr int export_entry = 2;
constexpr int status_entry = 5;

const QString P = QStringLiteral("Bistro/Kasa1/");
const QString products_fix = QStringLiteral("produkty Bistro_Kasa1.fix");
const QString menu_fix = QStringLiteral("menu Bistro_Kasa1.fix");
const QString products_edit = QStringLiteral("produkty Bistro_Kasa1.baz");
const QString menu_edit = QStringLiteral("menu Bistro_Kasa1.baz");

class RoundTrip : public ServerLinkTest {
public:
    QTemporaryDir office_folder;  // the price-list program's program folder
    Choices office_choices;
    ceny::Ceny* price_list = nullptr;

    void SetUp() override
    {
        ServerLinkTest::SetUp();
        ASSERT_TRUE(office_folder.isValid());
        server.write_profile(office_folder.path());
        price_list = &ceny::reset_ceny();
        ui::set_prompt(&office_choices);
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("efrm1"));
        ui::set_prompt(nullptr);
        io::set_program_folder(folders.program());
        ServerLinkTest::TearDown();
    }

    // The two programs run on different machines: each works in its own program
    // folder with its own transfer state.
    void at_the_counter() { io::set_program_folder(folders.program()); }
    ceny::Ceny& in_the_office()
    {
        io::set_program_folder(office_folder.path());
        return *price_list;
    }
    static void on_day(const QDate& day) { io::set_clock(QDateTime(day, QTime(9, 30))); }

    QByteArray till_file(const QString& rel) const { return probe::read_bytes(program(rel)); }
    int server_status() const { return catalog::read_announcement(server_bytes(P + "aktualizacja.baz")).status; }
};

// A product's price and a menu place's price as the till reads its files.
QString price_of(const QByteArray& products, int number)
{
    for (const catalog::ProductRecord& r : catalog::read_product_file_for_till(products).records)
        if (r.number == number)
            return r.price;
    return QStringLiteral("none");
}
QString slot_price_of(const QByteArray& menu, int code)
{
    for (const catalog::SlotLine& s : catalog::read_menu_file_for_till(menu))
        if (s.code == code)
            return s.price;
    return QStringLiteral("none");
}

}  // namespace

TEST_F(RoundTrip, PricesGoToTheTillAndTheTillsStepsComeBack)
{
    const QDate feb1(2027, 2, 1);
    const QDate feb2(2027, 2, 2);

    // The till's owner sets the firm and the till up on the server with this
    // installation's key and authorisation entry.
    at_the_counter();
    kasa::StartupState& s = till().startup;
    s.server_settings.firm = QStringLiteral("Bistro");
    s.server_settings.till = QStringLiteral("Kasa1");
    s.server_settings.authorisation = QString::number(transfer::till_marker_value);
    s.server_settings.key = QString::number(transfer::firm_marker_value);
    ASSERT_TRUE(startup::save_settings_form(true).renamed);
    ASSERT_EQ(s.company_name, QStringLiteral("Bistro"));
    startup::set_data_paths();
    const QByteArray products_before = till_file(P + "produkty.baz");
    messages.take();

    // The office exports the fixture's new prices, due tomorrow.
    ceny::Ceny& c = in_the_office();
    fill_fixture_till(c);
    c.firm_list[1] = QStringLiteral("Bistro");
    c.till_list[1] = QStringLiteral("Kasa1");
    ceny::select_till(c, 1);
    ceny::build_main_window().efrm1->show();
    ceny::wiring().main().eczas_DateClick(feb2);
    ASSERT_EQ(c.new_prices_date, feb2);
    office_choices.choices = {export_entry};
    ceny::wiring().main().edata_Click(6);
    ASSERT_EQ(server_status(), status::sent) << shown();
    // The window drew the set rows, so the sets' new prices are as the office sees them.
    const QString set_price = QString::number(c.menu_slots[401].slot_new_price);
    EXPECT_EQ(catalog::read_announcement(server_bytes(P + "aktualizacja.baz")).files,
              (QStringList{products_fix, menu_fix, products_edit, menu_edit}));

    // The till's start on the day before: fetched, the cashier told, prices kept.
    at_the_counter();
    CountingScreen screen;
    startup::import_server_data(screen);
    EXPECT_EQ(shown(), "");
    const catalog::Announcement fetched = catalog::read_announcement(server_bytes(P + "aktualizacja.baz"));
    EXPECT_EQ(fetched.status, status::fetched);
    EXPECT_EQ(fetched.date, QStringLiteral("01.02.2027"));
    EXPECT_EQ(fetched.time, QStringLiteral("09:30"));
    EXPECT_EQ(screen.news, 1);
    EXPECT_EQ(screen.reloads, 0);
    EXPECT_EQ(till_file(P + "produkty.baz"), products_before);
    for (const QString& name : {products_fix, menu_fix, products_edit, menu_edit})
        EXPECT_EQ(till_file(name + "a"), server_bytes(P + name)) << name.toStdString();

    // The office sees the fetch, with the activation tomorrow.
    in_the_office();
    office_choices.choices = {status_entry};
    ceny::wiring().main().edata_Click(6);
    const QString fetched_text = probe::caption(QStringLiteral("estatus"), 0);
    EXPECT_TRUE(fetched_text.contains(QStringLiteral("2.  Kasa pobrała 01.02.2027  09:30"))) << fetched_text.toStdString();
    EXPECT_TRUE(fetched_text.contains(QStringLiteral(" (Jutro)"))) << fetched_text.toStdString();
    EXPECT_EQ(c.transfer_status, 2);
    EXPECT_FALSE(probe::visible(QStringLiteral("estatus"), 2));
    ceny::wiring().main().estatus_Click(1);

    // The till's start a day later puts the new prices in place.
    on_day(feb2);
    at_the_counter();
    screen = CountingScreen{};
    startup::import_server_data(screen);
    EXPECT_EQ(shown(), "");
    const catalog::Announcement activated = catalog::read_announcement(server_bytes(P + "aktualizacja.baz"));
    EXPECT_EQ(activated.status, status::activated);
    EXPECT_EQ(activated.date, QStringLiteral("02.02.2027"));
    EXPECT_EQ(activated.files, (QStringList{P + products_fix, P + menu_fix}));
    EXPECT_EQ(screen.reloads, 1);
    const QByteArray products = till_file(P + "produkty.baz");
    const QByteArray menu = till_file(P + "menu.baz");
    EXPECT_EQ(till_file(P + "produkty.back"), products_before);
    EXPECT_EQ(price_of(products, 1), QStringLiteral("13.50"));   // the soup's new price
    EXPECT_EQ(price_of(products, 2), QStringLiteral("20.00"));   // no new price: kept
    EXPECT_EQ(price_of(products, 5), QStringLiteral("31.00"));   // the set's new price
    EXPECT_EQ(slot_price_of(menu, 0), QStringLiteral("1350"));
    EXPECT_EQ(slot_price_of(menu, 401), set_price);
    EXPECT_EQ(catalog::read_product_file_for_till(products).new_prices_date_text, QStringLiteral("02.02.2027"));

    // The office sees the activation and confirms from the status panel: its
    // working pair holds the new prices as the current ones, on the server too.
    in_the_office();
    office_choices.choices = {status_entry};
    ceny::wiring().main().edata_Click(6);
    const QString activated_text = probe::caption(QStringLiteral("estatus"), 0);
    EXPECT_TRUE(activated_text.contains(QStringLiteral("02.02.2027 o godz. 09:30"))) << activated_text.toStdString();
    EXPECT_EQ(c.transfer_status, 3);
    ASSERT_TRUE(probe::visible(QStringLiteral("estatus"), 2));
    probe::click(QStringLiteral("estatus"), 2);
    EXPECT_EQ(probe::caption(QStringLiteral("kom")), QStringLiteral("Ceny zostały zatwierdzone"));
    const QByteArray confirmed = server_bytes(P + products_edit);
    EXPECT_TRUE(confirmed.startsWith("/\xB3/|02.02.2027|02.02.2027|")) << confirmed.left(40).constData();
    EXPECT_EQ(price_of(confirmed, 1), QStringLiteral("13.50"));
    EXPECT_EQ(server_bytes(P + menu_edit), probe::read_bytes(office_folder.path() + QLatin1Char('/') + c.menu_file));
    ui::destroy_form(QStringLiteral("efrm1"));

    // At the counter the price-list program started for price printing takes the
    // copies of the announced files that the import left in the program folder.
    at_the_counter();
    probe::write_bytes(program("einit.inf"), "~Bistro=Kasa1#\r\n");
    QTemporaryDir runtime;
    QProcess run;
    run.setWorkingDirectory(folders.program());
    run.setProcessEnvironment(ceny_run_environment(folders, runtime.path()));
    QFile::remove(folders.desktop() + QStringLiteral("/debug.txt"));
    run.start(QStringLiteral(CENY_BIN), {QStringLiteral("@Bistro/Kasa1/drukowanie@")});
    ASSERT_TRUE(run.waitForStarted(10000));
    // The program stays open for printing; it has taken the copies once it logs
    // the till whose files it reads.
    const QByteArray opened("======== Bistro Kasa1 ========");
    QDeadlineTimer deadline(20000);
    while (!probe::read_bytes(folders.desktop() + QStringLiteral("/debug.txt")).contains(opened)
           && !deadline.hasExpired() && run.state() == QProcess::Running)
        run.waitForFinished(50);
    const bool still_open = run.state() == QProcess::Running;
    run.kill();
    run.waitForFinished(10000);
    EXPECT_TRUE(still_open);
    EXPECT_TRUE(probe::read_bytes(folders.desktop() + QStringLiteral("/debug.txt")).contains(opened));
    for (const QString& name : {products_fix, menu_fix, products_edit, menu_edit}) {
        EXPECT_FALSE(QFile::exists(program(name + "a"))) << name.toStdString();
        EXPECT_EQ(till_file(name), till_file(P + name)) << name.toStdString();
    }

    // The same start in this process: the printing view on the announced prices;
    // a click on the soup's row lays out its tag, "Drukuj" prints one A4 page.
    ceny::Ceny& counter = ceny::reset_ceny();
    ceny::read_command_line(counter, QStringLiteral("@Bistro/Kasa1/drukowanie@"));
    ceny::init_price_settings(counter);
    const int listed = ceny::read_till_list(counter);
    ASSERT_GT(listed, 0);
    counter.till_to_open = listed;
    counter.view_mode = 1;
    ceny::open_till();
    EXPECT_EQ(counter.view_mode, 1);
    ceny::wiring().price().open_page(2);
    const int soup = ceny::wiring().price().table().product_row.value(1);
    ASSERT_GT(soup, 0);
    QWidget* name_cell = ceny::wiring().price().cell(ceny::enazwa, ceny::wiring().price().table().row(soup)->control);
    ASSERT_NE(name_cell, nullptr);
    QTest::mouseClick(name_cell, Qt::LeftButton, {}, QPoint(20, 10));
    probe::settle();
    EXPECT_TRUE(ceny::wiring().tags().document().lines().contains(QStringLiteral("13.50 zł.")))
        << ceny::wiring().tags().document().lines().join('|').toStdString();
    const QString pdf = folders.program() + QStringLiteral("/cenowka.pdf");
    qputenv("CENY_PRINTER_PDF", pdf.toLocal8Bit());
    ceny::wiring().main().edata_Click(7);
    qunsetenv("CENY_PRINTER_PDF");
    EXPECT_TRUE(probe::pdf_text(pdf).contains(QStringLiteral("13.50 zł.")));
}

// The demo's export steps: the office adds the demo till from the demo's server
// (with the till's live pair there, as the run command puts it) and sends prices.
TEST_F(RoundTrip, TheDemoTillTakesPricesFromTheOffice)
{
    probe::copy_tree(QStringLiteral(DEMO_DATA "/serwer"), server.root());
    for (const char* live : {"produkty.baz", "menu.baz"})
        put_on_server(P + live, probe::read_bytes(QStringLiteral(DEMO_DATA "/") + live));
    ceny::Ceny& c = in_the_office();
    ASSERT_TRUE(ceny::add_till(c, QStringLiteral("Bistro"), QStringLiteral("Kasa1")));
    EXPECT_EQ(probe::read_bytes(office_folder.path() + QLatin1Char('/') + products_edit),
              probe::read_bytes(QStringLiteral(DEMO_DATA "/produkty.baz")));
    c.new_prices_date = QDate(2027, 2, 2);
    EXPECT_EQ(ceny::export_prices(c).note, QStringLiteral("Ceny zostały wysłane."));
    EXPECT_EQ(server_status(), status::sent);
}
