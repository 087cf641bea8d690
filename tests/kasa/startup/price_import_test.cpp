/*
 * Runs the till's price import against a live test server and checks the announcement on the
 * server, the till's own files and the cashier's notice after each run. A change goes from sent to
 * fetched to activated: fetching copies the announced files, and activation, once the change is
 * due, swaps two of them in and keeps the old ones as .back. Cases in a loop share one fixture, so
 * each wipes the folders, sets the clock and lays its files before import_server_data is called.
 * The last tests check the list of the firm's till folders.
 */
#include "common/catalog/announcement.h"
#include "common/io/folders.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/price_import.h"
#include "tests/kasa/startup/server_link_fixture.h"

#include <QDir>
#include <functional>

using catalog::Announcement;
using kasa::till;
using namespace startup;
namespace status = catalog::announcement_status;

namespace {

// Counts the import's calls to the screen, so a test can tell one notice or reload from none or
// two; assigning a new one resets both counts.
struct CountingScreen final : ImportScreen {
    int news = 0;
    int reloads = 0;
    void show_news() override { ++news; }
    void reload_prices() override { ++reloads; }
};

const QString P = QStringLiteral("Bistro/Kasa1/");
const QString products_fix = QStringLiteral("produkty A.fix");
const QString menu_fix = QStringLiteral("menu A.fix");

class PriceImport : public ServerLinkTest {
public:
    CountingScreen screen;

    void SetUp() override
    {
        ServerLinkTest::SetUp();
        kasa::StartupState& s = till().startup;
        s.company_name = QStringLiteral("Bistro");
        s.till_name = QStringLiteral("Kasa1");
        set_data_paths();
        messages.take();
    }
    // With the time fixed at 09:30, io::now() gives one moment to the import and to the expected
    // bytes, which can then be compared exactly.
    void at(const QDate& day) { io::set_clock(QDateTime(day, QTime(9, 30))); }

    static QByteArray products_change(const char* due)
    {
        // The third field of the first line is the date the change falls due, as dd.MM.yyyy; a
        // text such as jutro makes it unreadable. The ł is why the line goes through cp1250.
        return cp1250("/ł/|01.01.2027|") + QByteArray(due) + "|\r\n~1=Zupa#\r\n";
    }
    QByteArray local(const QString& rel) const { return probe::read_bytes(program(rel)); }
    void put_local(const QString& rel, const QByteArray& bytes) const { probe::write_bytes(program(rel), bytes); }

    // The price program's upload: the announcement with status sent and its four files.
    void announce(const char* due)
    {
        put_on_server(P + "aktualizacja.baz",
                      catalog::write_announcement(catalog::prices_sent(products_fix, menu_fix,
                                                                       QStringLiteral("produkty A.baz"),
                                                                       QStringLiteral("menu A.baz"))));
        put_on_server(P + products_fix, products_change(due));
        put_on_server(P + menu_fix, "menu nowe");
        put_on_server(P + "produkty A.baz", "produkty edycja");
        put_on_server(P + "menu A.baz", "menu edycja");
    }
    // A till that fetched the announcement on an earlier day.
    void fetched_earlier(const char* due)
    {
        // Only the announcement goes on the server: the two change files already lie in the till
        // folder, so activation has to work from these local copies. The early stamp lets a
        // rewritten announcement be told from an untouched one.
        put_on_server(P + "aktualizacja.baz", step_bytes(status::fetched, QDateTime(QDate(2027, 1, 20), QTime(8, 0))));
        put_local(P + products_fix, products_change(due));
        put_local(P + menu_fix, "menu nowe");
    }
    static QByteArray step_bytes(int st, const QDateTime& moment)
    {
        return catalog::write_announcement(catalog::till_step(st, moment, P + products_fix, P + menu_fix));
    }
    void working_files()
    {
        put_local(P + "produkty.baz", "produkty stare");
        put_local(P + "menu.baz", "menu stare");
    }
    QString news() const
    {
        return text::from_cp1250(probe::read_bytes(io::resolve_path(till().startup.news_file_path)));
    }
};

// The announcement's states on the live server with a set clock: what the server
// holds afterwards, the cashier's news and the till's product and menu files.
TEST_F(PriceImport, StatesOfTheAnnouncement)
{
    enum class After { unchanged, fetched, activated };
    enum class News { none, tomorrow, today };
    struct Case {
        const char* what;
        QDate today;
        std::function<void(PriceImport&)> before;
        After server;
        News news;
    };
    // Due dates are set against this day: 04.02 is only fetched, 02.02 also brings the notice for
    // tomorrow, and 01.02 and the overdue 28.01 are activated in the same run that fetches them.
    // The case on 31.01 shows that tomorrow is found across the end of a month.
    const QDate feb1(2027, 2, 1);
    const Case cases[] = {
        {"sent, due in three days", feb1, [](PriceImport& t) { t.announce("04.02.2027"); }, After::fetched, News::none},
        {"sent, due tomorrow", feb1, [](PriceImport& t) { t.announce("02.02.2027"); }, After::fetched, News::tomorrow},
        {"sent, due today", feb1, [](PriceImport& t) { t.announce("01.02.2027"); }, After::activated, News::today},
        {"sent, overdue", feb1, [](PriceImport& t) { t.announce("28.01.2027"); }, After::activated, News::today},
        {"fetched, due in two days", feb1, [](PriceImport& t) { t.fetched_earlier("03.02.2027"); }, After::unchanged,
         News::none},
        {"fetched, due tomorrow", feb1, [](PriceImport& t) { t.fetched_earlier("02.02.2027"); }, After::unchanged,
         News::tomorrow},
        {"fetched, 31.01 before 01.02", QDate(2027, 1, 31), [](PriceImport& t) { t.fetched_earlier("01.02.2027"); },
         After::unchanged, News::tomorrow},
        {"fetched, due today", feb1, [](PriceImport& t) { t.fetched_earlier("01.02.2027"); }, After::activated,
         News::today},
        {"activated", feb1,
         [](PriceImport& t) {
             t.fetched_earlier("01.02.2027");
             // Replaces the announcement that fetched_earlier has just put there. The change is
             // due today, yet with status activated it must not be put in place a second time.
             t.put_on_server(P + "aktualizacja.baz",
                             step_bytes(status::activated, QDateTime(QDate(2027, 1, 31), QTime(7, 0))));
         },
         After::unchanged, News::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(server.root()).removeRecursively();
        QDir(program("Bistro/Kasa1")).removeRecursively();
        set_data_paths();
        working_files();
        at(c.today);
        c.before(*this);
        const QByteArray server_before = server_bytes(P + "aktualizacja.baz");
        screen = CountingScreen{};

        import_server_data(screen);

        EXPECT_EQ(shown(), "");
        const QByteArray after = server_bytes(P + "aktualizacja.baz");
        if (c.server == After::unchanged) {
            EXPECT_EQ(after, server_before);
        } else {
            EXPECT_EQ(after, step_bytes(c.server == After::fetched ? status::fetched : status::activated, io::now()));
        }
        // step_bytes comes from write_announcement itself, so a changed writer would change that
        // expectation as well. The literal bytes here hold the format fast: status 1 or 2 first,
        // and the date and time as separate fields one after the other.
        if (c.server == After::fetched || c.server == After::activated) {
            // Written back with the moment and the two files put in place.
            EXPECT_TRUE(after.startsWith(c.server == After::fetched ? "~1#\r\n~" : "~2#\r\n~"));
            EXPECT_TRUE(after.contains("~" + c.today.toString("dd.MM.yyyy").toLatin1() + "#\r\n~09:30#\r\n"));
        }
        // The case's name decides: the download is checked only where it begins with "sent", so a
        // renamed case would lose these checks without any failure.
        if (QString::fromUtf8(c.what).startsWith(QLatin1String("sent"))) {
            for (const char* name : {"produkty A.fix", "menu A.fix", "produkty A.baz", "menu A.baz"}) {
                EXPECT_EQ(local(P + name), server_bytes(P + name)) << name;
                // Each fetched file is found twice: under its own name in the till folder and,
                // with an "a" added, straight in the program folder, as in "produkty A.fixa".
                EXPECT_EQ(local(QString::fromLatin1(name) + "a"), server_bytes(P + name)) << name;
            }
        }
        const char* expected_news = c.news == News::tomorrow ? tomorrow_notice
                                    : c.news == News::today  ? today_notice
                                                             : nullptr;
        EXPECT_EQ(news(), expected_news ? QString::fromUtf8(expected_news) + "\r\n" : QString());
        EXPECT_EQ(screen.news, expected_news ? 1 : 0);
        if (c.server == After::activated) {
            EXPECT_EQ(local(P + "produkty.baz"), local(P + products_fix));
            EXPECT_EQ(local(P + "menu.baz"), QByteArray("menu nowe"));
            EXPECT_EQ(local(P + "produkty.back"), QByteArray("produkty stare"));
            EXPECT_EQ(local(P + "menu.back"), QByteArray("menu stare"));
            EXPECT_EQ(screen.reloads, 1);
        } else {
            EXPECT_EQ(local(P + "produkty.baz"), QByteArray("produkty stare"));
            EXPECT_EQ(local(P + "menu.baz"), QByteArray("menu stare"));
            EXPECT_FALSE(QFileInfo::exists(program(P + "produkty.back")));
            EXPECT_EQ(screen.reloads, 0);
        }
        QFile::remove(io::resolve_path(till().startup.news_file_path));
    }
}

// What goes wrong, each with the smallest setting that shows it: the till keeps
// its prices, and the server's status moves only when the step is complete. A
// notice that cannot be written is said, and the cashier's window shows nothing.
TEST_F(PriceImport, FailuresKeepThePricesAndTheStatus)
{
    struct Case {
        const char* what;
        std::function<void(PriceImport&)> before;
        const char* shown;
        bool server_unchanged;
        QByteArray products_after;
        QByteArray products_back_after;  // empty: none
        bool news_shown = false;
    };
    const QByteArray old_products("produkty stare");
    const Case cases[] = {
        {"no server",
         [](PriceImport& t) {
             t.announce("01.02.2027");
             probe::write_bytes(t.program("serwer.log"),
                                "~serwer#\r\n~0#\r\n~127.0.0.1:1#\r\n~kasa#\r\n~haslo#\r\n~1#\r\n~#\r\n~#\r\n~#\r\n~2#");
         },
         "Brak połączenia....", true, old_products, {}},
        {"an announced file missing on the server",
         [](PriceImport& t) {
             // A missing file gives the message of a lost connection, while an empty one, in the
             // next case, stops the import without a word. Either way three good files are not
             // enough and the status stays sent.
             t.announce("01.02.2027");
             QFile::remove(t.server.path(P + "menu A.baz"));
         },
         "Brak połączenia....", true, old_products, {}},
        {"an announced file empty",
         [](PriceImport& t) {
             t.announce("01.02.2027");
             t.put_on_server(P + "menu A.baz", "");
         },
         "", true, old_products, {}},
        {"the menu change missing at activation",
         [](PriceImport& t) {
             // The product change is still there, but without the menu change produkty.baz must
             // stay as it was: both go in together or not at all.
             t.fetched_earlier("01.02.2027");
             QFile::remove(t.program(P + menu_fix));
         },
         "", true, old_products, {}},
        {"an unreadable activation date",
         [](PriceImport& t) { t.fetched_earlier("jutro"); }, "", true, old_products, {}},
        {"an empty announcement",
         [](PriceImport& t) { t.put_on_server(P + "aktualizacja.baz", ""); }, "", true, old_products, {}},
        {"a damaged announcement",
         [](PriceImport& t) { t.put_on_server(P + "aktualizacja.baz", "~0#\r\n~../../init.inf#\r\n~end#\r\n"); }, "",
         true, old_products, {}},
        // An activation whose upload failed: the new files are in place and the only
        // copy of the old prices is the backup, which must survive the retry.
        {"the retry after a failed upload",
         [](PriceImport& t) {
             t.fetched_earlier("01.02.2027");
             // Here produkty.baz already equals the .fix file. Backing it up again would put the
             // new prices over "produkty stare" in .back and lose the old ones, so the retry must
             // leave the backup alone, complete the status and show the notice.
             t.put_local(P + "produkty.baz", products_change("01.02.2027"));
             t.put_local(P + "produkty.back", "produkty stare");
             t.put_local(P + "menu.baz", "menu nowe");
             t.put_local(P + "menu.back", "menu stare");
         },
         "", false, products_change("01.02.2027"), "produkty stare", true},
        {"a notice that cannot be written (a folder in its place)",
         [](PriceImport& t) {
             t.fetched_earlier("02.02.2027");
             // A folder under the notice's name makes the write fail. The change is due on 02.02
             // and the clock stands at 01.02, so tomorrow's notice is called for and the write is
             // really tried.
             QDir().mkpath(io::resolve_path(till().startup.news_file_path));
         },
         "Nie można zapisać pliku Nowosci.txt", true, old_products, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(server.root()).removeRecursively();
        QDir(program("Bistro/Kasa1")).removeRecursively();
        // Restores the server link for each case, since the first one overwrites serwer.log with a
        // profile that cannot connect.
        server.write_profile(folders.program());
        // The paths must be set before c.before runs, as the last case reads news_file_path there;
        // working_files must come before it too, as the retry case lays its own products and menu
        // over these.
        set_data_paths();
        working_files();
        at(QDate(2027, 2, 1));
        c.before(*this);
        const QByteArray server_before = server_bytes(P + "aktualizacja.baz");
        screen = CountingScreen{};

        import_server_data(screen);

        EXPECT_EQ(shown(), c.shown);
        if (c.server_unchanged) {
            EXPECT_EQ(server_bytes(P + "aktualizacja.baz"), server_before);
        } else {
            EXPECT_EQ(server_bytes(P + "aktualizacja.baz"), step_bytes(status::activated, io::now()));
        }
        EXPECT_EQ(local(P + "produkty.baz"), c.products_after);
        EXPECT_EQ(QFileInfo::exists(program(P + "produkty.back")), !c.products_back_after.isEmpty());
        if (!c.products_back_after.isEmpty()) {
            EXPECT_EQ(local(P + "produkty.back"), c.products_back_after);
        }
        EXPECT_EQ(screen.reloads, c.server_unchanged ? 0 : 1);
        EXPECT_EQ(screen.news, c.news_shown ? 1 : 0);
        // The damaged announcement names ../../init.inf. A download leaves a copy with an "a"
        // added in the program folder, so following that name would create init.infa two folders
        // above it.
        EXPECT_FALSE(QFileInfo::exists(program("../../init.infa")));
        QFile::remove(io::resolve_path(till().startup.news_file_path));
    }
}

// The office's list of the firm's tills: the folders that hold ds.x, once a run.
TEST_F(PriceImport, TheFirmsTillsAreListedOnce)
{
    // A folder counts as a till by holding ds.x: Magazyn, which has none, and the plain file cs.s
    // stay out of the list.
    put_on_server("Bistro/Kasa1/ds.x", " \r\n \r\n");
    put_on_server("Bistro/Kasa2/ds.x", " \r\n \r\n");
    QDir().mkpath(server.path("Bistro/Magazyn"));
    put_on_server("Bistro/cs.s", " \r\n~48213#\r\n \r\n");

    till().startup.company_folder_state = 1;
    check_server_import();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(till().backoffice.firm_till_names(0), QString());

    till().startup.company_folder_state = 2;
    check_server_import();
    EXPECT_EQ(shown(), "import danych");
    QStringList tills;
    // The list ends at its first empty text. The names are sorted before comparing, so the order
    // in which the folders were found does not matter.
    for (int i = 0; !till().backoffice.firm_till_names(i).isEmpty(); ++i)
        tills << till().backoffice.firm_till_names(i);
    tills.sort();
    EXPECT_EQ(tills, (QStringList{"Kasa1", "Kasa2"}));

    put_on_server("Bistro/Kasa3/ds.x", " \r\n \r\n");
    check_server_import();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(till().backoffice.firm_till_names(2), QString());
}

}  // namespace

namespace {

// More till folders than the list holds: it stops one short of its end, which
// stays the empty text that ends it.
TEST_F(PriceImport, TheListOfTillsStopsAtItsBound)
{
    const int bound = till().backoffice.firm_till_names.bound();
    // Makes bound + 2 folders: were bound 10, K000 to K011. Entries 0 to 9 are then filled and
    // entry 10 stays empty, so a reader that loops until the first empty text stops inside the
    // list.
    for (int k = 0; k <= bound + 1; ++k)
        put_on_server(QStringLiteral("Bistro/K%1/ds.x").arg(k, 3, 10, QLatin1Char('0')), " \r\n \r\n");
    till().startup.company_folder_state = 2;
    check_server_import();
    EXPECT_EQ(shown(), "import danych");
    for (int i = 0; i < bound; ++i)
        EXPECT_FALSE(till().backoffice.firm_till_names(i).isEmpty()) << i;
    EXPECT_EQ(till().backoffice.firm_till_names(bound), QString());
}

}  // namespace
