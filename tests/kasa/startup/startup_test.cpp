#include "common/ui/messages.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/program_startup.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/windows.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString u(const char* s)
{
    return QString::fromUtf8(s);
}
}  // namespace

TEST(StartupSequence, PrinterPortAndCountdownMessages)
{
    const struct {
        const char* name;
        bool port_opens;
        int answers_at;
        QStringList messages;
        bool starts;
        int mode;
        int queries;
    } cases[] = {
        {"no port", false, 0, {}, true, 3, 0},
        {"answers at once", true, 1, {}, true, 0, 1},
        {"answers at the second query", true, 2, {u("Podłączanie drukarki...")}, true, 0, 2},
        {"silent",
         true,
         0,
         {u("Podłączanie drukarki..."), u("Sprawdź połączenie."), u("Zamknięcie za  6 sec."), u("Sprawdź połączenie."),
          u("Zamknięcie za  3 sec.")},
         false,
         0,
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
        EXPECT_EQ(till().fiscal.last_receipt_state, 2);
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
        EXPECT_EQ(till().screen.screen_width_a.toInt(), 1024);
        EXPECT_EQ(ui::find_form(QStringLiteral("frm1"))->size(), QSize(1030, 774));
    }
}

TEST(StartupSequence, CallsThePartsInTheirOrder)
{
    FreshTill fresh;
    FakePrinter printer;
    printer.port_opens = false;
    printer.install();
    StartupHooks& h = startup_hooks();
    QStringList calls;
    const auto note = [&calls](const char* name) {
        return [&calls, name] { calls << QString::fromLatin1(name); };
    };
    h.outlook_express_setup = note("outlook_express_setup");
    h.load_staff_file = [&calls] {
        // A switched-on scale in the settings just read.
        till().startup.scale_mode = 1;
        calls << QStringLiteral("load_staff_file");
    };
    h.open_sales_day_file = note("open_sales_day_file");
    h.read_day_orders = [&calls] {
        // The start forms and nothing of the till window exist yet.
        EXPECT_NE(ui::find_form(QStringLiteral("frm1")), nullptr);
        EXPECT_EQ(ui::find_form(QStringLiteral("frm3")), nullptr);
        calls << QStringLiteral("read_day_orders");
    };
    h.show_product_buttons = note("show_product_buttons");
    h.build_cash_count_form = [&calls] {
        EXPECT_NE(ui::find_form(QStringLiteral("frm3")), nullptr);
        EXPECT_NE(ui::find_form(QStringLiteral("frm19")), nullptr);
        EXPECT_EQ(ui::find_form(QStringLiteral("frm16")), nullptr);
        EXPECT_EQ(ui::find_form(QStringLiteral("frm7")), nullptr);
        calls << QStringLiteral("build_cash_count_form");
    };
    h.build_scale_form = [&calls] {
        EXPECT_NE(ui::find_form(QStringLiteral("frm16")), nullptr);
        EXPECT_NE(ui::find_form(QStringLiteral("frm11")), nullptr);
        EXPECT_EQ(ui::find_form(QStringLiteral("frm9")), nullptr);
        calls << QStringLiteral("build_scale_form");
    };
    h.build_virtual_restaurant_form = [&calls](double arg) {
        EXPECT_NE(ui::find_form(QStringLiteral("frm9")), nullptr);
        EXPECT_EQ(arg, -1);
        calls << QStringLiteral("build_virtual_restaurant_form");
    };
    h.build_settings_form = [&calls] {
        EXPECT_EQ(ui::find_form(QStringLiteral("frm6")), nullptr);
        calls << QStringLiteral("build_settings_form");
    };
    h.refresh_main_keys = note("refresh_main_keys");
    h.set_main_keys = [&calls](const QString& how) { calls << QStringLiteral("set_main_keys ") + how; };
    h.read_scale = [&calls](qint32 channel) {
        calls << QStringLiteral("read_scale %1 mode %2").arg(channel).arg(till().startup.scale_mode);
    };
    h.open_scale_port = note("open_scale_port");
    // Orders left in the kitchen order table by the last run are dropped by the
    // start-up, and only there.
    const QString kitchen = fresh.folders.desktop() + QStringLiteral("/Kuchnia.zam");
    probe::write_bytes(kitchen, "~1=zupa#\r\n");

    ASSERT_TRUE(program_startup());
    EXPECT_FALSE(QFileInfo::exists(kitchen));
    EXPECT_EQ(calls, (QStringList{"outlook_express_setup", "load_staff_file", "open_sales_day_file",
                                  "read_day_orders", "show_product_buttons", "build_cash_count_form",
                                  "build_scale_form",
                                  "build_virtual_restaurant_form", "build_settings_form", "refresh_main_keys",
                                  "set_main_keys on", "read_scale 54 mode 2"}));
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
        QStringList calls;
        StartupHooks& h = startup_hooks();
        h.check_server_import = [&calls] { calls << QStringLiteral("check_server_import"); };
        h.import_server_data = [&calls] {
            calls << QStringLiteral("import_server_data quiet %1 errors %2")
                         .arg(ui::quiet_mode())
                         .arg(till().startup.ftp_error_count);
        };
        h.show_account_form = [&calls](const QString& mode) { calls << QStringLiteral("account ") + mode; };
        till().startup.ftp_error_count = 5;
        qputenv("KASA_OFFICE", office ? "1" : "0");

        ASSERT_TRUE(start_program(QStringLiteral("@Firma/Kasa@")));
        qunsetenv("KASA_OFFICE");
        EXPECT_EQ(till().startup.office_mode, office ? 1 : 0);
        EXPECT_EQ(ui::quiet_mode(), 0);
        EXPECT_EQ(till().startup.command_line_firm, QStringLiteral("Firma"));
        EXPECT_EQ(till().startup.command_line_till, QStringLiteral("Kasa"));
        if (office) {
            EXPECT_EQ(calls, (QStringList{"check_server_import", "import_server_data quiet 1 errors 0",
                                          "account biuro"}));
            EXPECT_FALSE(form_shown("frm1"));
        } else {
            EXPECT_EQ(calls, (QStringList{"import_server_data quiet 1 errors 0"}));
            EXPECT_TRUE(form_shown("frm1"));
        }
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
        StartupState& st = till().startup;
        st.command_line_firm = st.command_line_till = st.command_line_mode = QStringLiteral("old");
        ASSERT_TRUE(start_program(QString::fromLatin1(c.argument)));
        EXPECT_EQ(st.command_line_firm, QString::fromLatin1(c.firm));
        EXPECT_EQ(st.command_line_till, QString::fromLatin1(c.till));
        EXPECT_EQ(st.command_line_mode, QString::fromLatin1(c.mode));
    }
}

TEST(MainProgram, ReconnectOnceAndAskToRepeatOnlyAnUnrepeatedReceipt)
{
    const struct {
        int last_receipt_state;
        int requests;
        bool asks;
    } cases[] = {{0, 1, true}, {0, 2, true}, {1, 1, false}, {2, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last_receipt_state);
        FreshTill fresh;
        build_yes_no_window();
        int closes = 0, opens = 0;
        StartupHooks& h = startup_hooks();
        h.close_printer_port = [&closes] { ++closes; };
        h.open_printer_port = [&opens] { ++opens; };
        till().fiscal.last_receipt_state = c.last_receipt_state;
        // Two failures before the loop comes round still make one reconnect.
        for (int i = 0; i < c.requests; ++i)
            till().fiscal.printer_reconnect_request = 1;
        main_loop_turn();
        main_loop_turn();
        EXPECT_EQ(till().fiscal.printer_reconnect_request, 0);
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
    int opens = 0;
    startup_hooks().open_printer_port = [&opens] { ++opens; };
    till().fiscal.last_receipt_state = 2;
    QWidget* background = ui::make_form(QStringLiteral("frm1"), QStringLiteral("kasa"), QRect(0, 0, 1030, 774));
    background->show();

    QList<int> seen;
    const auto queue = [](std::function<void()> handler) {
        QMetaObject::invokeMethod(
            qApp, [handler] { deliver_as_one_dispatch([&] { handler(); return true; }); }, Qt::QueuedConnection);
    };
    // A failed print, whose handler then waits while a timer's event arrives.
    queue([&] {
        till().fiscal.printer_reconnect_request = 1;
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
    EXPECT_EQ(till().fiscal.printer_reconnect_request, 0);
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
    set_folder_copy({});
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
    // The non-fiscal mode and the first start's default settings; no missing file.
    EXPECT_EQ(messages.texts.join(QLatin1Char('|')).toStdString(),
              "Drukarka fiskalna nie podłączona|Tryb niefiskalny|Zapis ustawień początkowych");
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
