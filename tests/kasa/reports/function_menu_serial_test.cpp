// The function menu frm15 at the fully wired till, offscreen, with the fiscal
// printer simulator on a pseudo-terminal: each key as a cashier touches it after
// "FUNKCJE", the basket key and the background tiles.
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "kasa/backoffice/account_server/kept_booking.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/held_transaction.h"
#include "kasa/reports/confirmation_service.h"
#include "kasa/reports/function_menu.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/startup/main_program.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/text_fit.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using kasa::till;

namespace {

// Compared with the whole caption by expect_question, so the spelling, the punctuation and both
// sentences must match what the till shows.
const char* const held_question =
    "Transakcja odłożona nie jest zapłacona. Pozostanie odłożona po raporcie. Czy wykonać raport dobowy?";

// Counts the calls for today's chart instead of drawing one; the sales analysis case expects
// exactly one call. The fixture owns the object and the services hold only its address.
struct RecordingCharts final : reports::Charts {
    int shown = 0;
    void show_todays_chart() override { ++shown; }
    void draw_growth_chart_picture() override {}
};

// Starts a demo till against the simulated printer and logs in before each test. The helpers
// prepare what can be left waiting at the end of a day: a held order in the running till, an
// invoice and a refund as files in the till's folder. Their ASSERT checks return only from the
// helper itself, so a caller that must not go on looks at HasFatalFailure() afterwards.
class FunctionMenuOnPty : public ::testing::Test {
public:
    FreshTill fresh;
    MessageLog messages;
    sim::FiscalPrinterSim printer;
    RecordingCharts charts;
    QTemporaryDir beside;  // stands for the folder of the till's executable
    // Filled by the "cash state" case just before its key, so that exactly one more report can be
    // expected.
    int shift_reports = 0;  // the printer's shift reports before a key

    void SetUp() override
    {
        start_demo_till(fresh.folders.program(), printer);
        ASSERT_FALSE(HasFatalFailure());
        // Set after the till has started. The next-day test resets the services and therefore has
        // to set the charts a second time.
        kasa::services().charts.set(&charts);
        // The price program is looked for in this temporary folder, so the test decides whether
        // one is there.
        reports::set_price_program_folder(beside.path());
        log_in();
        ASSERT_FALSE(HasFatalFailure());
    }
    void TearDown() override
    {
        // The folder and the clock are set through free functions and would outlive the fixture,
        // so both are put back here for the tests that follow.
        reports::set_price_program_folder(QString());
        // The till lets go of the port before the simulator at its other end stops.
        fiscal::close_printer_port();
        printer.stop();
        io::set_clock({});
    }
    static void log_in()
    {
        // The start of the day opens the count and may ask about the clock.
        log_in_at_demo_till();
        // The count must be closed by now, since several tests take a visible frm28 as proof that
        // a key opened it.
        ASSERT_FALSE(form_shown("frm28"));
    }
    static void open_menu()
    {
        ASSERT_TRUE(probe::click(QStringLiteral("funkcje")));
        // Checked here so that a later "menu is closed" result can only come from the key or tile
        // touched.
        ASSERT_TRUE(form_shown("frm15"));
    }
    static QString debug_text()
    {
        QFile f(io::debug_log_path());
        // A log that cannot be opened gives an empty text, so a search in it fails as an ordinary
        // expectation.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The cutlet ordered and held on the payment screen: "Transakcja odłożona" waits.
    static void hold_an_order()
    {
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        ASSERT_TRUE(form_shown("frm10"));
        ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
        // The till's own state is checked as well as the key, because later steps tell a held
        // order from a paid one by checkout_kind.
        ASSERT_EQ(till().order.checkout_kind, order::checkout::held);
        ASSERT_TRUE(probe::visible(QStringLiteral("kasadwa"), 0));
    }
    // An invoice kept to be printed, as a server gone after its number leaves one.
    void keep_an_invoice()
    {
        backoffice::PendingInvoice waiting;
        // The same path is tested later with QFile::exists, to show that NIE leaves the invoice
        // waiting.
        waiting.path = kept_invoice;
        waiting.till = {QStringLiteral("Bistro"), QStringLiteral("Kasa1")};
        waiting.mark = "Kasa1 00000000000000ab";
        waiting.day = io::today();
        // Number 1 appears in the questions padded to three digits, as "FA 001/2026".
        waiting.number = 1;
        waiting.offered = true;
        waiting.account = {QStringLiteral("5210001111"), QStringLiteral("1")};
        waiting.record.buyer.firm = QStringLiteral("BAR LIPA");
        ASSERT_TRUE(backoffice::save_pending_invoice(waiting));
    }
    // A refund of 50.00 to BAR LIPA kept to be paid out, as a server gone after
    // its booking leaves one.
    void keep_a_refund()
    {
        backoffice::KeptOperation refund;
        refund.till = {QStringLiteral("Bistro"), QStringLiteral("Kasa1")};
        refund.account = {QStringLiteral("5210001111"), QStringLiteral("1")};
        refund.customer = QStringLiteral("BAR LIPA");
        // Amounts are whole hundredths: 5000 is what the question shows as "50.00 zł". The
        // customer's name above gives the "dla BAR LIPA" part.
        refund.changes = {backoffice::KeptChange{
            {backoffice::LedgerEntry{backoffice::LedgerKind::refund, 5000, {}, {QStringLiteral("=BAR LIPA*")}}}, true, {}}};
        // The file is written straight into the kept folder without any booking, so the till meets
        // it only when it looks for what still waits.
        probe::write_bytes(backoffice::kept_folder(till()) + QStringLiteral("/operacja-000002.tmp"),
                           backoffice::kept_operation_bytes(refund));
    }
    // Built from fresh, which is declared above and so is already constructed when this
    // initializer runs. Moving it above fresh would read an object that does not exist yet.
    QString held_file = fresh.folders.program() + QStringLiteral("/Bistro/Kasa1/odlozona.tmp");
    // The question shown, read whole above its keys.
    static void expect_question(const char* text)
    {
        const QString shown = probe::caption(QStringLiteral("ptekst"));
        EXPECT_EQ(shown, QString::fromUtf8(text)) << shown.toStdString();
        // A caption can hold the right text and still be cut off on the screen; overflow gives the
        // part that does not fit, which must be empty.
        const QString hidden = fit::overflow(probe::control(QStringLiteral("ptekst")));
        EXPECT_TRUE(hidden.isEmpty()) << hidden.toStdString();
    }
    // NIE on a question of what waits: back to the till screen, nothing printed.
    void expect_no_goes_back()
    {
        // A question about something waiting has its own pending action; the report's own question
        // has 1. This tells the two apart before NIE clears the value to 0.
        EXPECT_EQ(till().reports.pending_action, reports::action::day_end_waiting);
        ASSERT_TRUE(probe::click(QStringLiteral("pnie")));
        EXPECT_FALSE(form_shown("frm16"));
        EXPECT_FALSE(form_shown("frm15"));
        EXPECT_FALSE(form_shown("frm28"));
        EXPECT_EQ(till().reports.pending_action, 0);
        // Compared with the count the case loop stored before the key, so this helper is usable
        // only after daily_reports has been set for the current case.
        EXPECT_EQ(printer.state().daily_reports, daily_reports);
    }
    // Set by the loop for each case after its preparation, so reports printed by earlier cases are
    // not counted.
    int daily_reports = 0;  // the printer's daily reports before a key
    QString kept_invoice = fresh.folders.program() + QStringLiteral("/Bistro/konta/zachowane/faktura-000001.tmp");

    // A stand-in for the price program: writes its argument and its working folder.
    void place_stand_in()
    {
        const QString script = beside.filePath(QStringLiteral("ceny"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes to args.tmp and then renames it to args within the same folder. A test
        // waiting for args therefore never reads a half-written file.
        f.write("#!/bin/sh\nprintf '%s\\n%s\\n' \"$1\" \"$(pwd)\" > \"" + beside.path().toLocal8Bit()
                + "/args.tmp\" && mv \"" + beside.path().toLocal8Bit() + "/args.tmp\" \"" + beside.path().toLocal8Bit()
                + "/args\"\n");
        // Closed first so that the whole script is on the disk, and because Linux refuses to run a
        // file still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
};

}  // namespace

TEST_F(FunctionMenuOnPty, EachKeyClosesTheMenuAndStartsItsJob)
{
    // Two cases capture this path by reference, so it is declared before the table and lives as
    // long as it does.
    const QString args = beside.filePath(QStringLiteral("args"));
    const struct {
        const char* title;
        const char* key;
        // May be empty when a case needs no preparation; the loop tests it before calling. The
        // after function is called without a test and must be given, even if it does nothing.
        std::function<void(FunctionMenuOnPty&)> before;
        std::function<void(FunctionMenuOnPty&)> after;
    } cases[] = {
        {"daily report with takings", "frapdobowy",
         [](FunctionMenuOnPty& t) { t.printer.set_letter_totals({12300, 0, 0, 0, 0, 0, 0}); },
         [](FunctionMenuOnPty& t) {
             EXPECT_EQ(probe::caption(QStringLiteral("ptekst")),
                       QString::fromUtf8("   Czy wykonać raport dobowy i wysłać stan kasy?"));
             EXPECT_EQ(till().reports.pending_action, 1);
             // The count is taken before TAK, because the report reaches the printer over the
             // terminal line and is then waited for, not expected at once.
             const int reports_before = t.printer.state().daily_reports;
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             EXPECT_TRUE(t.printer.wait_for([&](const sim::PrinterState& s) { return s.daily_reports > reports_before; }));
             EXPECT_TRUE(form_shown("frm28"));
             // The count opened after a daily report starts in section 1, while the "Rozliczenie
             // gotówki" key opens section 2.
             EXPECT_EQ(till().reports.cashup_section, 1);
             EXPECT_EQ(till().reports.pending_action, 0);
             // Closes the count so that the next case starts from the till screen and its own
             // check of frm28 means something.
             ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
         }},
        {"daily report already made", "frapdobowy",
         [](FunctionMenuOnPty& t) { t.printer.set_letter_totals({}); },
         [](FunctionMenuOnPty& t) {
             // With all letter totals at zero the till takes the day as already reported and asks
             // whether to repeat it.
             EXPECT_EQ(probe::caption(QStringLiteral("ptekst")),
                       QString::fromUtf8("Raport dobowy został już wykonany. Czy ponownie wykonać raport dobowy?"));
             EXPECT_EQ(till().reports.pending_action, 1);
             const int reports_before = t.printer.state().daily_reports;
             ASSERT_TRUE(probe::click(QStringLiteral("pnie")));
             EXPECT_EQ(t.printer.state().daily_reports, reports_before);
             EXPECT_FALSE(form_shown("frm28"));
             EXPECT_EQ(till().reports.pending_action, 0);
         }},
        // The shift report on the paper, and the cash in the drawer as the top
        // row's cash key shows it (never the date of the last "wkasie" reply).
        {"cash state", "fstkasy",
         [](FunctionMenuOnPty& t) {
             // 2500 + 900 = 3400 hundredths, the "34.00zł" expected below.
             t.printer.set_letter_totals({2500, 900, 0, 0, 0, 0, 0});
             t.shift_reports = t.printer.state().shift_reports;
         },
         [](FunctionMenuOnPty& t) {
             EXPECT_TRUE(t.printer.wait_for(
                 [&](const sim::PrinterState& s) { return s.shift_reports == t.shift_reports + 1; }));
             // Each figure stays shown until a touch on it.
             for (const char* key : {"", "stankasy"}) {
                 // The empty key stands for the figure already shown by "fstkasy"; the second pass
                 // touches the top row's key and must give the same figure.
                 if (*key)
                     ASSERT_TRUE(probe::click(QLatin1String(key)));
                 // take() also empties the log, so each pass sees only its own message.
                 EXPECT_EQ(t.messages.take(), QStringList{QString::fromUtf8("34.00zł")}) << key;
                 EXPECT_TRUE(form_shown("frm13")) << key;
                 EXPECT_EQ(probe::caption(QStringLiteral("komunikatb")), QString::fromUtf8("34.00zł")) << key;
                 ASSERT_TRUE(probe::click(QStringLiteral("komunikatb")));
                 EXPECT_FALSE(form_shown("frm13")) << key;
             }
         }},
        {"sales analysis", "fzamowienia", {},
         [](FunctionMenuOnPty& t) { EXPECT_EQ(t.charts.shown, 1); }},
        {"product availability", "fkuchnia", {},
         [](FunctionMenuOnPty&) {
             EXPECT_TRUE(form_shown("frm34"));
             // Hidden directly, so the form does not stay over the till for the next cases.
             ui::find_form(QStringLiteral("frm34"))->hide();
         }},
        {"cash count", "frozliczenia",
         [](FunctionMenuOnPty&) { till().reports.cashup_day_offset = 3; },
         [](FunctionMenuOnPty&) {
             EXPECT_TRUE(form_shown("frm28"));
             EXPECT_EQ(till().reports.cashup_section, 2);
             // The offset was set to 3 before the key, so 0 shows that the key goes back to today
             // and does not keep the day last looked at.
             EXPECT_EQ(till().reports.cashup_day_offset, 0);
             ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
         }},
        {"price printing", "fcennik", [](FunctionMenuOnPty& t) { t.place_stand_in(); },
         [&args](FunctionMenuOnPty&) {
             // The program runs as a separate process, so its result is awaited for up to ten
             // seconds while events go on being handled.
             ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(args); }, 10000));
             QFile f(args);
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
             // The output ends with a line break, so the split gives an empty third item; only the
             // first two carry the argument and the folder.
             ASSERT_GE(lines.size(), 2);
             EXPECT_EQ(lines[0], QStringLiteral("@Bistro/Kasa1/drukowanie@"));
             // Canonical paths are compared because pwd and the till may name the same folder
             // differently, for example through a symbolic link.
             EXPECT_EQ(QFileInfo(lines[1]).canonicalFilePath(), QFileInfo(io::program_folder()).canonicalFilePath());
             // Removed so that the next case can take a missing args file as proof that nothing
             // was started.
             QFile::remove(args);
         }},
        {"price printing without the program", "fcennik",
         [](FunctionMenuOnPty& t) { QFile::remove(t.beside.filePath(QStringLiteral("ceny"))); },
         [&args](FunctionMenuOnPty& t) {
             EXPECT_FALSE(QFile::exists(args));
             EXPECT_TRUE(t.messages.take().isEmpty());
             // A missing program is noted only in the debug log; the cashier gets no message.
             EXPECT_TRUE(debug_text().contains(QStringLiteral("brak programu")));
         }},
        {"supplier orders without internet", "fzamow",
         [](FunctionMenuOnPty&) { till().reports.internet_enabled = 0; },
         [](FunctionMenuOnPty& t) {
             EXPECT_EQ(t.messages.take(), QStringList{QStringLiteral("Brak Internetu")});
             EXPECT_FALSE(probe::visible(QStringLiteral("logkosz")));
             // The menu stayed open under the message, so it is closed by its own key before the
             // next case.
             ASSERT_TRUE(probe::click(QStringLiteral("fzamknij")));
         }},
        {"supplier orders", "fzamow",
         [](FunctionMenuOnPty&) { till().reports.internet_enabled = 1; },
         [](FunctionMenuOnPty&) { EXPECT_TRUE(probe::visible(QStringLiteral("logkosz"))); }},
        {"close key", "fzamknij", {}, [](FunctionMenuOnPty&) {}},
        // What the end of the day would leave behind is said first, one question
        // each; NIE goes back and prints nothing, TAK goes on to the report.
        {"daily report with a held order: NIE goes back", "frapdobowy",
         [](FunctionMenuOnPty& t) {
             t.printer.set_letter_totals({12300, 0, 0, 0, 0, 0, 0});
             // This order is left held on purpose: the next case asks about it again, and the one
             // after that pays it.
             hold_an_order();
         },
         [](FunctionMenuOnPty& t) {
             expect_question(held_question);
             t.expect_no_goes_back();
             EXPECT_EQ(till().order.checkout_kind, order::checkout::held);
         }},
        {"daily report with a held order and a waiting invoice: TAK on each goes on", "frapdobowy",
         [](FunctionMenuOnPty& t) { t.keep_an_invoice(); },
         [](FunctionMenuOnPty& t) {
             // The held order comes from the case before, the invoice from this one; the order is
             // asked about first.
             expect_question(held_question);
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             expect_question("Faktura FA 001/2026 czeka na wydruk. Czy wykonać raport dobowy?");
             // The first TAK only leads to the next question, so nothing may have been printed
             // yet.
             EXPECT_EQ(t.printer.state().daily_reports, t.daily_reports);
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             expect_question("   Czy wykonać raport dobowy i wysłać stan kasy?");
             EXPECT_EQ(till().reports.pending_action, 1);
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             EXPECT_TRUE(t.printer.wait_for([&](const sim::PrinterState& s) { return s.daily_reports > t.daily_reports; }));
             EXPECT_TRUE(form_shown("frm28"));
             ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
             // The held order stays held, on the disk too.
             EXPECT_EQ(till().order.checkout_kind, order::checkout::held);
             EXPECT_TRUE(QFile::exists(t.held_file));
         }},
        {"daily report with a waiting invoice: NIE goes back", "frapdobowy",
         [](FunctionMenuOnPty& t) {
             t.printer.set_letter_totals({12300, 0, 0, 0, 0, 0, 0});
             // The held order paid at the terminal.
             ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
             ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
             // This is the first sale completed in the whole table, hence exactly one receipt; the
             // reports before it do not count as receipts.
             ASSERT_TRUE(t.printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
             ASSERT_EQ(till().order.checkout_kind, order::checkout::ordinary);
         },
         [](FunctionMenuOnPty& t) {
             expect_question("Faktura FA 001/2026 czeka na wydruk. Czy wykonać raport dobowy?");
             t.expect_no_goes_back();
             EXPECT_EQ(t.printer.state().receipts.size(), 1u);
             EXPECT_TRUE(QFile::exists(t.kept_invoice));
             // Paying the order removed its file, which is why only the invoice is asked about
             // here.
             EXPECT_FALSE(QFile::exists(t.held_file));
         }},
        // Every kind that waits is named: a refund owed beside a waiting invoice too.
        {"daily report with a waiting invoice and a refund owed: each is named", "frapdobowy",
         [](FunctionMenuOnPty& t) { t.keep_a_refund(); },
         [](FunctionMenuOnPty& t) {
             // The invoice still waits from the earlier cases, and its question comes before the
             // refund's.
             expect_question("Faktura FA 001/2026 czeka na wydruk. Czy wykonać raport dobowy?");
             ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
             expect_question("Zwrot 50.00 zł dla BAR LIPA czeka na wypłatę. Czy wykonać raport dobowy?");
             t.expect_no_goes_back();
         }},
    };
    // One till serves all the cases in turn, so what a case leaves behind (totals, a held order,
    // kept files, the internet setting) is what the next one finds. Reordering or removing a case
    // can change the questions that later ones expect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.before)
            c.before(*this);
        // A failed ASSERT inside a case's function leaves only that function, so the loop has to
        // stop here itself.
        ASSERT_FALSE(HasFatalFailure());
        daily_reports = printer.state().daily_reports;
        // Drops messages caused by the preparation, so the case sees only those of its key.
        messages.take();
        open_menu();
        ASSERT_TRUE(probe::click(QLatin1String(c.key)));
        // Without internet the message shows over the menu, which stays.
        const bool stays = till().reports.internet_enabled == 0 && QLatin1String(c.key) == QLatin1String("fzamow");
        EXPECT_EQ(form_shown("frm15"), stays);
        c.after(*this);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// A held order outlives the end of the day: "Raport dobowy", TAK on each
// question, prints the report and leaves it held; the till started the next
// morning shows it, and "Terminal" pays it on that day's receipt and journal.
TEST_F(FunctionMenuOnPty, AHeldOrderWaitsThroughTheDailyReportForTheNextDay)
{
    // Takings other than zero bring the ordinary question and not the one about a report already
    // made.
    printer.set_letter_totals({12300, 0, 0, 0, 0, 0, 0});
    hold_an_order();
    ASSERT_FALSE(HasFatalFailure());
    open_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("frapdobowy")));
    expect_question(held_question);
    ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    expect_question("   Czy wykonać raport dobowy i wysłać stan kasy?");
    const int reports = printer.state().daily_reports;
    ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    EXPECT_TRUE(printer.wait_for([&](const sim::PrinterState& s) { return s.daily_reports > reports; }));
    ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
    ASSERT_TRUE(QFile::exists(held_file));

    // The next morning, the till started again in its folder.
    fiscal::close_printer_port();
    // Forms, services and till state are all thrown away, so the held order can come back only
    // from its file.
    destroy_till_forms();
    kasa::reset_services();
    kasa::reset_till();
    // Set before the program starts, so that the till opens on the new day; the printer's clock is
    // then moved to the same moment.
    io::set_clock(QDateTime(QDate(2026, 12, 13), QTime(8, 0)));
    printer.set_clock(io::now());
    kasa::wire_till_parts();
    ASSERT_TRUE(startup::start_program(QString()));
    kasa::services().charts.set(&charts);
    log_in();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(till().order.checkout_kind, order::checkout::held);
    ASSERT_TRUE(probe::visible(QStringLiteral("kasadwa"), 0));
    ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("24.00"));
    ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
    // The cutlet's price in hundredths, 2400, matches the "24.00" shown on the payment screen
    // above.
    EXPECT_EQ(printer.state().receipts[0].total, 2400);
    EXPECT_FALSE(QFile::exists(held_file));
    EXPECT_EQ(till().order.checkout_kind, order::checkout::ordinary);
    // The journal is named after the day of payment, 13.12.2026, and not after the day the order
    // was taken.
    const QByteArray journal =
        probe::read_bytes(fresh.folders.program() + QStringLiteral("/Bistro/Kasa1/Zamowienia/13.12.2026.par"));
    EXPECT_TRUE(journal.contains("Kotlet")) << journal.constData();
}

TEST_F(FunctionMenuOnPty, BasketKeyTwiceRestoresThePages)
{
    const char* const pages[] = {"frm2", "frm4", "frm5", "frm25"};
    // Lists the visible pages in the fixed order of the array, so two lists are equal exactly when
    // the same pages are shown.
    auto shown_pages = [&] {
        QStringList shown;
        for (const char* p : pages) {
            if (form_shown(p))
                shown << QLatin1String(p);
        }
        return shown;
    };
    // The basket key is hidden while supplier orders are off, so the test shows it directly.
    probe::control(QStringLiteral("logkosz"))->show();
    for (bool page_open : {true, false}) {
        SCOPED_TRACE(page_open);
        screen::hide_menu_pages();
        if (page_open) {
            ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        }
        const QStringList before = shown_pages();
        // Guards the comparison below: with a page open the list must not be empty, or two empty
        // lists would pass unnoticed.
        EXPECT_EQ(before.isEmpty(), !page_open);
        ASSERT_TRUE(probe::press(QStringLiteral("logkosz"), -1));
        ASSERT_TRUE(probe::press(QStringLiteral("logkosz"), -1));
        EXPECT_EQ(shown_pages(), before);
    }
}

TEST_F(FunctionMenuOnPty, OnlyTheOrderPanelTileClosesTheMenu)
{
    // Tile 3 comes last because it is the one that closes the menu; after the others the menu is
    // still open when it is asked for again.
    for (int tile : {1, 2, 4, 5, 3}) {
        SCOPED_TRACE(tile);
        open_menu();
        ASSERT_TRUE(probe::click(QStringLiteral("tlo"), tile));
        EXPECT_EQ(form_shown("frm15"), tile != 3);
    }
    open_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("lbl"), 0));
    EXPECT_FALSE(form_shown("frm15"));
}

TEST_F(FunctionMenuOnPty, MenuIsBuiltHiddenWithItsKeys)
{
    QWidget* menu = ui::find_form(QStringLiteral("frm15"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->size(), QSize(500, 250));
    EXPECT_TRUE(menu->windowFlags() & Qt::FramelessWindowHint);
    // The close key has no colour of its own in this table: it must match tile 3 of the
    // background, read from the running form.
    const struct {
        const char* name;
        QRect rect;
        const char* caption;
        double points;
        QColor back;
    } keys[] = {
        {"frapdobowy", {20, 15, 110, 60}, "Raport dobowy", 16, QColor(255, 120, 120)},
        {"fzamow", {20, 90, 110, 60}, "Wysyłanie zamówień", 14, QColor(0, 200, 200)},
        {"fstkasy", {140, 15, 110, 60}, "    Stan      kasy", 16, QColor(220, 255, 150)},
        {"fzamowienia", {260, 15, 110, 60}, "Analiza sprzedaży", 14, QColor(180, 200, 255)},
        {"fkuchnia", {260, 90, 110, 60}, "Dostępność produktów", 14, QColor(255, 200, 200)},
        {"frozliczenia", {140, 90, 110, 60}, "Rozliczenie gotówki", 14, QColor(250, 200, 120)},
        {"fcennik", {20, 165, 110, 60}, "Drukowanie cen", 14, QColor(255, 255, 100)},
        {"fzamknij", {420, 10, 50, 50}, "X", 36, ui::back_colour(probe::control(QStringLiteral("tlo"), 3))},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        QWidget* w = probe::control(QLatin1String(k.name));
        ASSERT_NE(w, nullptr);
        // window() gives the top-level form, so this shows that the key belongs to the menu and
        // not to another form with the same control name.
        EXPECT_EQ(w->window(), menu);
        EXPECT_EQ(w->geometry(), k.rect);
        EXPECT_EQ(ui::caption(w), QString::fromUtf8(k.caption));
        EXPECT_EQ(w->font().pointSizeF(), k.points);
        EXPECT_EQ(ui::back_colour(w), k.back);
    }
    EXPECT_EQ(ui::fore_colour(probe::control(QStringLiteral("frapdobowy"))), QColor(Qt::white));
    EXPECT_EQ(ui::fore_colour(probe::control(QStringLiteral("fzamow"))), QColor(0, 0, 255));
    EXPECT_EQ(ui::fore_colour(probe::control(QStringLiteral("fzamknij"))), QColor(255, 0, 0));
}

// The return from the receipt-or-invoice choice to the sale.
TEST_F(FunctionMenuOnPty, RegistrationKeysLeaveTheChoice)
{
    for (bool order_open : {false, true}) {
        SCOPED_TRACE(order_open);
        for (int k = 0; k < 6; ++k)
            probe::control(QStringLiteral("rejkey"), k)->show();
        // The keys, "rdodaj" and the caption are all put in the state opposite to the expected
        // one, so a pass can only come from registration_keys().
        probe::control(QStringLiteral("rdodaj"))->hide();
        ui::set_caption(probe::control(QStringLiteral("tlo"), 2), QStringLiteral("Paragon czy faktura"));
        till().order.order_open = order_open;
        reports::registration_keys();
        for (int k = 0; k < 6; ++k)
            EXPECT_FALSE(probe::visible(QStringLiteral("rejkey"), k)) << k;
        EXPECT_EQ(probe::caption(QStringLiteral("tlo"), 2), QStringLiteral("Rejestracja"));
        // The add key returns only while an order is open; without one it stays hidden.
        EXPECT_EQ(probe::visible(QStringLiteral("rdodaj")), order_open);
    }
}
