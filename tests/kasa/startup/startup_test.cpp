#include "common/ui/messages.h"
#include "kasa/reports/confirmation.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/program_startup.h"
#include "kasa/startup/windows.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"

#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace startup;
using fiscal::PrinterMode;
using kasa::services;
using kasa::till;
using kasa::wire_till_parts;

namespace {
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
reports::YesNoWindow confirmation_window;
}  // namespace

TEST(StartupSequence, PrinterPortAndCountdownMessages)
{
    const struct {
        const char* name;
        bool port_opens;
        int answers_at;
        QStringList messages;
        bool starts;
        qint32 mode;
        int queries;
    } cases[] = {
        {"no port", false, 0, {}, true, PrinterMode::no_printer_found, 0},
        {"answers at once", true, 1, {}, true, PrinterMode::fiscal_printer, 1},
        {"answers at the second query", true, 2, {u("Podłączanie drukarki...")}, true, PrinterMode::fiscal_printer,
         2},
        {"silent",
         true,
         0,
         {u("Podłączanie drukarki..."), u("Sprawdź połączenie."), u("Zamknięcie za  6 sec."), u("Sprawdź połączenie."),
          u("Zamknięcie za  3 sec.")},
         false,
         PrinterMode::fiscal_printer,
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshTill fresh;
        FakePrinter printer;
        printer.port_opens = c.port_opens;
        printer.answers_at = c.answers_at;
        printer.install();
        MessageLog messages;
        printer.log = &messages;

        EXPECT_EQ(program_startup(), c.starts);
        EXPECT_EQ(c.starts ? printer.before_erroron : messages.texts, c.messages);
        EXPECT_EQ(till().fiscal.printer_mode, c.mode);
        EXPECT_EQ(printer.queries, c.queries);
        EXPECT_EQ(printer.port_searches, 2);
        if (!c.starts) {
            EXPECT_TRUE(printer.operations.isEmpty());
            EXPECT_EQ(ui::find_form(QStringLiteral("frm1")), nullptr);
            continue;
        }
        // "erroron" in every mode, then the start-of-day reads.
        EXPECT_EQ(printer.operations, (QStringList{QStringLiteral("erroron"), QStringLiteral("correct_cash_and_clock"),
                                                   QStringLiteral("read_day_records")}));
        EXPECT_EQ(till().fiscal.last_receipt_state, fiscal::LastReceipt::none_yet);
        // The login screen over the background form.
        EXPECT_TRUE(form_shown("frm6"));
        EXPECT_TRUE(form_shown("frm1"));
        EXPECT_FALSE(form_shown("frm3"));
        EXPECT_FALSE(form_shown("frm7"));
        // The splash exists only with the fiscal printer, hidden at the end, with the
        // last progress text.
        QWidget* splash = ui::find_form(QStringLiteral("frm20"));
        if (c.mode == 0) {
            ASSERT_NE(splash, nullptr);
            EXPECT_FALSE(splash->isVisible());
            EXPECT_EQ(probe::caption(QStringLiteral("reklama")), u("\r\n\r\nUruchamianie systemu\r\n zarządzania"));
        } else {
            EXPECT_EQ(splash, nullptr);
        }
        EXPECT_EQ(till().screen.till_screen_width, 1024);
        EXPECT_EQ(ui::find_form(QStringLiteral("frm1"))->size(), QSize(1024, 768));
    }
}

namespace {

// The word of the mode the accounts window was opened in.
QString mode_word(backoffice::AccountsMode mode)
{
    switch (mode) {
    case backoffice::AccountsMode::office:
        return QStringLiteral("biuro");
    case backoffice::AccountsMode::open:
        return QStringLiteral("open");
    case backoffice::AccountsMode::settle:
        return QStringLiteral("rozlicz");
    case backoffice::AccountsMode::database:
        return QStringLiteral("baza");
    }
    return {};
}

// The services of the parts start-up builds and reads, each noting its calls.
struct RecordingParts final : reports::CashUp, reports::FunctionMenu, fiscal::Scale, startup::SettingsForm,
                              startup::ServerImport, backoffice::AccountsWindow {
    QStringList calls;
    std::function<void(const char*)> on_call = [](const char*) {};

    RecordingParts()
    {
        kasa::TillServices& s = services();
        s.cash_up.set(this);
        s.function_menu.set(this);
        s.scale.set(this);
        s.settings_form.set(this);
        s.server_import.set(this);
        s.accounts.set(this);
    }
    ~RecordingParts() override { kasa::reset_services(); }
    void note(const char* name)
    {
        on_call(name);
        calls << QString::fromLatin1(name);
    }

    void outlook_express_setup() override { note("outlook_express_setup"); }
    void build_cash_count_form() override { note("build_cash_count_form"); }
    void build_coin_weighing_form() override {}
    void build_denomination_keypad_form() override {}
    void build_cash_box_keypad_form() override {}
    void find_last_settlement() override {}
    void open_section(int) override {}
    void build() override { note("build"); }
    void show() override { note("show"); }
    void basket() override { note("basket"); }
    void open_port() override { note("open_scale_port"); }
    void read(qint32 channel) override
    {
        calls << QStringLiteral("read_scale %1 mode %2").arg(channel).arg(till().startup.scale_mode);
    }
    void close_port() override {}
    void build_window(QWidget*) override { note("build_scale_form"); }
    fiscal::ScaleFields start_weighing() override { return {}; }
    fiscal::ScaleFields fields() override { return {}; }
    void open_window(const fiscal::ScaleFields&) override {}
    bool read_and_poll() override { return false; }
    void set_polling(bool) override {}
    void set_fields(const fiscal::ScaleFields&) override {}
    // Where the trace lines of the step go: the text output window or debug.txt.
    static QString traces()
    {
        return till().startup.transfer.policy.traces_on_window ? QStringLiteral("window") : QStringLiteral("debug");
    }
    void check() override { calls << QStringLiteral("check_server_import traces ") + traces(); }
    void import() override
    {
        calls << QStringLiteral("import_server_data quiet %1 errors %2 traces %3")
                     .arg(io::quiet_mode())
                     .arg(till().startup.ftp_error_count)
                     .arg(traces());
    }
    bool show(backoffice::AccountsMode mode) override
    {
        calls << QStringLiteral("account ") + mode_word(mode);
        return true;
    }
    bool show(backoffice::AccountsMode mode, backoffice::AccountLink&) override { return show(mode); }
    void show_statement(const backoffice::Statement&) override {}
    void take_typed_advance() override {}
};

}  // namespace

TEST(StartupSequence, CallsThePartsInTheirOrder)
{
    FreshTill fresh;
    probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
    FakePrinter printer;
    printer.port_opens = false;
    printer.install();
    RecordingParts parts;
    // What the steps between the parts' calls have done by then.
    parts.on_call = [](const char* name) {
        const QString n = QString::fromLatin1(name);
        if (n == QLatin1String("outlook_express_setup")) {
            // Before the settings, the folders and any window.
            EXPECT_TRUE(till().startup.orders_folder_path.isEmpty());
            EXPECT_EQ(ui::find_form(QStringLiteral("frm1")), nullptr);
        } else if (n == QLatin1String("build_cash_count_form")) {
            // The staff file, the day's sales and orders and the product tables are
            // read, the till window is built; the yes/no window and keypads are not.
            EXPECT_FALSE(till().order.employees.isEmpty());
            EXPECT_GT(till().catalogue.product_count, 0);
            EXPECT_NE(ui::find_form(QStringLiteral("frm3")), nullptr);
            EXPECT_NE(ui::find_form(QStringLiteral("frm19")), nullptr);
            EXPECT_EQ(ui::find_form(QStringLiteral("frm16")), nullptr);
            EXPECT_EQ(ui::find_form(QStringLiteral("frm7")), nullptr);
            // A switched-on scale in the settings just read.
            till().startup.scale_mode = 1;
        } else if (n == QLatin1String("build_scale_form")) {
            EXPECT_NE(ui::find_form(QStringLiteral("frm16")), nullptr);
            EXPECT_NE(ui::find_form(QStringLiteral("frm11")), nullptr);
            EXPECT_EQ(ui::find_form(QStringLiteral("frm9")), nullptr);
        } else if (n == QLatin1String("build")) {
            // The menu pages and the virtual-restaurant page come before the function
            // menu and the settings form, the login form after them.
            EXPECT_NE(ui::find_form(QStringLiteral("frm9")), nullptr);
            EXPECT_NE(ui::find_form(QStringLiteral("frm25")), nullptr);
            EXPECT_NE(ui::find_form(QStringLiteral("frm37a")), nullptr);
            EXPECT_EQ(ui::find_form(QStringLiteral("frm6")), nullptr);
        }
    };
    // Orders left in the kitchen order table by the last run are dropped by the
    // start-up, and only there.
    const QString kitchen = fresh.folders.desktop() + QStringLiteral("/Kuchnia.zam");
    probe::write_bytes(kitchen, "~1=zupa#\r\n");

    ASSERT_TRUE(program_startup());
    EXPECT_FALSE(QFileInfo::exists(kitchen));
    EXPECT_EQ(parts.calls, (QStringList{"outlook_express_setup", "build_cash_count_form", "build_scale_form",
                                        "build", "build", "read_scale 54 mode 2"}));
    // The main keys were refreshed and set on, and the login form shown.
    EXPECT_FALSE(probe::control(QStringLiteral("dodaj"))->isHidden());
    EXPECT_TRUE(form_shown("frm6"));
}

TEST(MainProgram, OfficeModeIsCtrlAloneOrTheOverride)
{
    const struct {
        Qt::KeyboardModifiers held;
        const char* override_value;
        bool office;
    } cases[] = {
        {Qt::NoModifier, "", false},
        {Qt::ControlModifier, "", true},
        {Qt::ControlModifier | Qt::ShiftModifier, "", false},
        {Qt::ControlModifier | Qt::AltModifier, "", false},
        {Qt::ShiftModifier, "", false},
        {Qt::ControlModifier | Qt::KeypadModifier, "", true},
        {Qt::NoModifier, "1", true},
        {Qt::ControlModifier, "0", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(office_mode_selected(c.held, c.override_value), c.office)
            << int(c.held) << " " << c.override_value;
}

TEST(MainProgram, ImportRunsQuietlyAndTheOfficeOpensTheAccountWindow)
{
    for (const bool office : {false, true}) {
        SCOPED_TRACE(office ? "office" : "counter");
        FreshTill fresh;
        FakePrinter printer;
        printer.port_opens = false;
        printer.install();
        RecordingParts parts;
        till().startup.ftp_error_count = 5;
        qputenv("KASA_OFFICE", office ? "1" : "0");

        ASSERT_TRUE(start_program(QStringLiteral("@Firma/Kasa@")));
        // What follows the start-up sequence.
        QStringList calls;
        for (const QString& call : parts.calls) {
            if (call.startsWith(QLatin1String("check_")) || call.startsWith(QLatin1String("import_"))
                || call.startsWith(QLatin1String("account ")))
                calls << call;
        }
        qunsetenv("KASA_OFFICE");
        EXPECT_EQ(till().startup.office_mode, office ? 1 : 0);
        EXPECT_EQ(io::quiet_mode(), 0);
        EXPECT_EQ(till().startup.command_line.firm, QStringLiteral("Firma"));
        EXPECT_EQ(till().startup.command_line.till, QStringLiteral("Kasa"));
        if (office) {
            // No trace window opens over the office's window.
            EXPECT_EQ(calls, (QStringList{"check_server_import traces debug",
                                          "import_server_data quiet 1 errors 0 traces debug", "account biuro"}));
            EXPECT_FALSE(form_shown("frm1"));
        } else {
            EXPECT_EQ(calls, (QStringList{"import_server_data quiet 1 errors 0 traces debug"}));
            EXPECT_TRUE(form_shown("frm1"));
        }
        // Afterwards the till's traces go where they went.
        EXPECT_EQ(RecordingParts::traces(), QStringLiteral("window"));
        EXPECT_TRUE(any_form_left());
    }
}

// The argument is split only when it is longer than 3 characters; a piece it
// does not hold leaves its value as it was.
TEST(MainProgram, ArgumentOfMoreThanThreeCharactersIsSplit)
{
    const struct {
        const char* argument;
        const char* firm;
        const char* till;
        const char* mode;
    } cases[] = {
        {"@F@", "old", "old", "old"},
        {"@F/", "old", "old", "old"},
        {"@F/K", "F", "K", "old"},
        {"@F/K/drukowanie@", "F", "K", "drukowanie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        FreshTill fresh;
        FakePrinter printer;
        printer.port_opens = false;
        printer.install();
        kasa::StartupState& st = till().startup;
        st.command_line.firm = st.command_line.till = st.command_line.mode = QStringLiteral("old");
        ASSERT_TRUE(start_program(QString::fromLatin1(c.argument)));
        EXPECT_EQ(st.command_line.firm, QString::fromLatin1(c.firm));
        EXPECT_EQ(st.command_line.till, QString::fromLatin1(c.till));
        EXPECT_EQ(st.command_line.mode, QString::fromLatin1(c.mode));
    }
}

TEST(MainProgram, ReconnectOnceAndAskToRepeatOnlyAnUnrepeatedReceipt)
{
    using fiscal::LastReceipt;
    const struct {
        qint32 last_receipt_state;
        int requests;
        bool asks;
    } cases[] = {{LastReceipt::printed, 1, true},
                 {LastReceipt::printed, 2, true},
                 {LastReceipt::repeating, 1, false},
                 {LastReceipt::none_yet, 1, false},
                 {LastReceipt::printed, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last_receipt_state);
        FreshTill fresh;
        build_yes_no_window();
        FakePrinter printer;
        printer.install();
        services().confirmation.set(&confirmation_window);
        const int& closes = printer.port_closes;
        const int& opens = printer.port_searches;
        till().fiscal.last_receipt_state = c.last_receipt_state;
        // Two failures before the loop comes round still make one reconnect.
        for (int i = 0; i < c.requests; ++i)
            till().fiscal.printer_reconnect_request = true;
        main_loop_turn();
        main_loop_turn();
        EXPECT_FALSE(till().fiscal.printer_reconnect_request);
        EXPECT_EQ(opens, c.requests > 0 ? 1 : 0);
        EXPECT_EQ(closes, opens);
        // The question only records action 7; a later TAK runs it.
        EXPECT_EQ(till().reports.pending_action, c.asks ? 7 : 0);
        EXPECT_EQ(form_shown("frm16"), c.asks);
        if (c.asks) {
            EXPECT_TRUE(probe::caption(QStringLiteral("ptekst")).contains(u("Czy powtórzyć ostatnią transakcje?")));
        }
    }
}

// Each event the loop delivers is one dispatch: a reconnect that a handler asked
// for comes before the next waiting event is handled, but not within the handler
// (a wait inside it delivers further events).
TEST(MainProgram, ReconnectFollowsTheDispatchThatAskedForIt)
{
    FreshTill fresh;
    FakePrinter printer;
    printer.install();
    const int& opens = printer.port_searches;
    till().fiscal.last_receipt_state = fiscal::LastReceipt::none_yet;
    QWidget* background = ui::make_form(QStringLiteral("frm1"), QStringLiteral("kasa"), QRect(0, 0, 1024, 768));
    ui::set_main_form(background);
    background->show();

    QList<int> seen;
    const auto queue = [](std::function<void()> handler) {
        QMetaObject::invokeMethod(
            qApp, [handler] { deliver_as_one_dispatch([&] { handler(); return true; }); }, Qt::QueuedConnection);
    };
    // A failed print, whose handler then waits while a timer's event arrives.
    queue([&] {
        till().fiscal.printer_reconnect_request = true;
        deliver_as_one_dispatch([&] {
            seen << opens;
            return true;
        });
        seen << opens;
    });
    // Touches that were already waiting behind it.
    queue([&] { seen << opens; });
    queue([&] { background->close(); });
    main_loop();
    EXPECT_EQ(seen, (QList<int>{0, 0, 1}));
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(till().fiscal.printer_reconnect_request);
}

TEST(MainProgram, LoopEndsWhenNoWindowIsLeft)
{
    FreshTill fresh;
    FakePrinter printer;
    printer.port_opens = false;
    printer.install();
    ASSERT_TRUE(start_program(QString()));
    ASSERT_TRUE(any_form_left());
    // The pick-up display as it stands on a second screen.
    ui::find_form(QStringLiteral("frm21"))->show();
    // Closing the background form closes the windows it owns and the pick-up
    // display; the loop then ends after its turn.
    ui::find_form(QStringLiteral("frm1"))->close();
    ASSERT_FALSE(any_form_left());
    QTimer::singleShot(0, [] {});
    main_loop();
}

TEST(TillParts, NewTillFolderGetsTheProgramFoldersDishPhotos)
{
    FreshTill fresh;
    wire_till_parts();
    probe::write_bytes(fresh.folders.program() + QStringLiteral("/Potrawy/pierogi.jpg"), QByteArray("jpeg"));
    set_data_paths(true);
    EXPECT_EQ(probe::read_bytes(fresh.folders.program() + QStringLiteral("/Firma/Kasa/Potrawy/pierogi.jpg")),
              QByteArray("jpeg"));
}

// The demo folder the README's run command lays out: the till starts in it with no
// missing base file, and the PIN the README names logs the cashier in.
TEST(DemoFolder, StartsWithoutMissingFilesAndTheReadmePinLogsIn)
{
    FreshTill fresh;
    probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
    QFile::remove(fresh.folders.program() + "/README.txt");
    for (int n = 1; n <= 7; ++n)
        qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
    wire_till_parts();
    MessageLog messages;

    ASSERT_TRUE(start_program(QString()));
    // The non-fiscal mode; the demo's own settings (the scale switched on, taken
    // as simulated without a printer); no missing file; no FTP server answers the
    // start-up import here.
    EXPECT_EQ(messages.texts.join(QLatin1Char('|')).toStdString(),
              "Drukarka fiskalna nie podłączona|Tryb niefiskalny|Brak połączenia....");
    EXPECT_EQ(till().startup.scale_mode, 2);
    ASSERT_TRUE(form_shown("frm6"));

    ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
    ASSERT_TRUE(form_shown("frm7"));
    QWidget* pad = ui::find_form(QStringLiteral("frm7"));
    for (const int key : {6, 8, 3, 1}) {  // 7 9 4 2
        QWidget* top = nullptr;
        for (int copy = 3; copy >= 0 && !top; --copy) {
            QWidget* w = ui::find(QStringLiteral("keylog"), key + 100 * copy);
            if (w && w->isVisibleTo(pad))
                top = w;
        }
        ASSERT_NE(top, nullptr);
        QTest::mouseClick(top, Qt::LeftButton, {}, top->rect().center());
    }
    probe::settle();
    EXPECT_EQ(probe::caption(QStringLiteral("logpin"), 0), QStringLiteral("Welkor"));
    for (int n = 1; n <= 7; ++n)
        qunsetenv(("KASA_COM" + QByteArray::number(n)).constData());
}
