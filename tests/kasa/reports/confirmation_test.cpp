/*
 * Drives the yes/no question window from the question to its effects: ask_confirmation stores a
 * code and shows frm16, and a click on ptak or pnie runs the work that belongs to the code.
 * Recording objects registered as services, together with registered actions, write into one
 * shared log, so a single list comparison checks both what ran and in which order. Event filters
 * add the till screen's reset and the activations of the till window. The fixture has to clear the
 * services and actions again, because they refer to its own members. A separate test at the end
 * checks the layout and clicks of the order question window frm9.
 */
#include "common/io/debug_log.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer.h"
#include "tests/support/temp_folders.h"

#include <QApplication>
#include <QFile>
#include "kasa/reports/confirmation.h"
#include "kasa/order/order_handlers.h"
#include "kasa/services.h"
#include "kasa/order/question_window.h"
#include "kasa/startup/windows.h"
#include "kasa/till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/ui_probe.h"

#include <gtest/gtest.h>

using order::build_question_window;
using reports::ask_confirmation;
using reports::ConfirmedAction;

namespace {

// Notes "reset" when the till screen's reset hides the overlay it watches.
struct ResetWatch : QObject {
    // Has to point to the fixture's log before the watched overlay is hidden, as the filter writes
    // through it unchecked.
    QStringList* log = nullptr;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            *log << QStringLiteral("reset");
        // Passing the event on to the base class lets the overlay hide as usual; the filter only
        // listens.
        return QObject::eventFilter(watched, e);
    }
};

// Counts the activations of the window it watches.
struct ActivationWatch : QObject {
    // Set back to 0 before the click under test, so that activations caused by preparing the row
    // do not count.
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate)
            ++count;
        return QObject::eventFilter(watched, e);
    }
};

// Takes the place of the real program end, so an answer that closes the system leaves a note and
// the test process goes on.
struct NotedEnd final : startup::ProgramEnd {
    QStringList* log = nullptr;
    void end() override { *log << QStringLiteral("end"); }
};

// The printer, the cash count and the takings report the actions call.
struct Recorder final : fiscal::Printer, reports::CashUp, reports::TakingsReport {
    // Shared with the fixture and the registered actions, which puts the calls of different
    // services into one sequence. It must be set before an action can run.
    QStringList* log = nullptr;
    // One object serves as all three services. A test calls this itself, as SetUp registers only
    // the menu, the settings form and the program end.
    void install()
    {
        kasa::services().printer.set(this);
        kasa::services().cash_up.set(this);
        kasa::services().takings_report.set(this);
    }
    void open_port() override {}
    void close_port() override {}
    void status(qint32&) override {}
    bool operation(fiscal::PrinterOperation operation) override
    {
        *log << QStringLiteral("printer ") + fiscal::operation_name(operation);
        // Reports success, so the steps after the printer call get their turn and can be noted.
        return true;
    }
    bool receipt_operation(fiscal::ReceiptStep, const order::IssuedReceipt&) override { return false; }
    void correct_cash_and_clock() override {}
    void read_day_records(qint32) override {}
    void outlook_express_setup() override {}
    void build_cash_count_form() override {}
    void build_coin_weighing_form() override {}
    void build_denomination_keypad_form() override {}
    void build_cash_box_keypad_form() override {}
    void find_last_settlement() override { *log << QStringLiteral("find_last_settlement"); }
    void open_section(int section) override { *log << QStringLiteral("open_section %1").arg(section); }
    void print() override { *log << QStringLiteral("takings print"); }
    void preview() override { *log << QStringLiteral("takings preview"); }
};

// The function menu frm15 as a plain form, open when a question comes.
struct PlainMenu final : reports::FunctionMenu {
    // Points to frm15, which SetUp shows, so a test can see that asking a question hides the menu.
    QWidget* form = nullptr;
    void build() override {}
    void show() override {}
    void basket() override {}
    void hide() override { form->hide(); }
};

// The settings form frm17 as a plain form: an overlay of the till screen.
struct PlainSettings final : startup::SettingsForm {
    // Points to the overlay that ResetWatch listens to. The reset of the till screen calls hide()
    // here, the form gets its Hide event, and the filter notes "reset".
    QWidget* form = nullptr;
    void build() override {}
    void hide() override { form->hide(); }
};

class Confirmation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the till data first, so no pending code from an earlier test remains.
        kasa::reset_till();
        io::reset_debug_log();
        startup::build_yes_no_window();
        frm1 = ui::make_form(QStringLiteral("frm1"), QString(), QRect(0, 0, 300, 300));
        ui::set_main_form(frm1);
        frm1->show();
        frm1->installEventFilter(&activations);
        // A second window beside frm1 that can take the activation away. Without it frm1 could
        // stay active throughout, and its coming forward would leave no event to count.
        other = ui::make_form(QStringLiteral("frmother"), QString(), QRect(400, 0, 100, 100));
        other->show();
        menu.form = ui::make_form(QStringLiteral("frm15"), QString(), QRect(0, 0, 100, 100));
        menu.form->show();
        kasa::services().function_menu.set(&menu);
        // An overlay of the till screen (frm17), open when a key is touched.
        watch.log = &log;
        // Left hidden here: the test shows it before a question, since a form that is already
        // hidden gets no further Hide event.
        overlay = ui::make_form(QStringLiteral("frm17"), QString(), QRect(0, 0, 100, 100));
        overlay->installEventFilter(&watch);
        settings.form = overlay;
        kasa::services().settings_form.set(&settings);
        end.log = &log;
        kasa::services().program_end.set(&end);
    }
    void TearDown() override
    {
        // The services refer to members of this fixture and, through them, to the forms, so they
        // are released before the forms are destroyed.
        kasa::reset_services();
        ui::destroy_form(QStringLiteral("frm17"));
        ui::destroy_form(QStringLiteral("frm15"));
        ui::destroy_form(QStringLiteral("frm16"));
        ui::destroy_form(QStringLiteral("frm1"));
        ui::destroy_form(QStringLiteral("frmother"));
        // The registered actions capture the fixture's this pointer and must not outlive it.
        reports::set_confirmed_actions({});
    }
    // The window system may deliver an activation late, so this waits up to 20 rounds of event
    // handling. It gives up silently if the window never becomes active.
    static void activate(QWidget* w)
    {
        w->activateWindow();
        for (int i = 0; i < 20 && QApplication::activeWindow() != w; ++i)
            probe::settle();
    }
    // Counts the notes about codes with no registered work. A log file that does not exist yet
    // counts as 0, so the difference before and after a click is right for the first note as well.
    static int noted_lines()
    {
        QFile f(io::debug_log_path());
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return QString::fromLatin1(f.readAll()).count(QStringLiteral("brak akcji"));
    }
    qint32 pending() const { return kasa::till().reports.pending_action; }
    QStringList log;
    MessageLog messages;
    ResetWatch watch;
    NotedEnd end;
    PlainMenu menu;
    QWidget* overlay = nullptr;
    PlainSettings settings;
    QWidget* frm1 = nullptr;
    ActivationWatch activations;
    QWidget* other = nullptr;
    probe::TempFolders folders;
};

}  // namespace

TEST_F(Confirmation, QuestionShowsTheWindowAndStoresTheRoundedCode)
{
    // The code arrives as a floating-point number and is rounded, not cut: 16.4 becomes 16, and
    // 6.5 further down becomes 7, so a half goes up.
    ask_confirmation(QStringLiteral("Czy przerwać transakcje?"), 16.4);
    EXPECT_TRUE(probe::visible(QStringLiteral("frm16")));
    EXPECT_FALSE(probe::visible(QStringLiteral("frm15")));
    EXPECT_EQ(pending(), 16);
    EXPECT_EQ(probe::caption(QStringLiteral("ptekst")), QStringLiteral("\r\nCzy przerwać transakcje?"));
    // A second question replaces the first in the same window.
    QWidget* window = ui::find_form(QStringLiteral("frm16"));
    ask_confirmation(QString::fromUtf8("Czy powtórzyć ostatnią transakcje?"), 6.5);
    EXPECT_EQ(pending(), 7);
    EXPECT_EQ(ui::find_form(QStringLiteral("frm16")), window);
    EXPECT_EQ(probe::caption(QStringLiteral("ptekst")), QString::fromUtf8("\r\nCzy powtórzyć ostatnią transakcje?"));
}

// Every code of the question window, for TAK and for NIE: what runs, whether the
// code is cleared, whether the till window comes forward, and whether a code
// whose work is not registered yet notes it in debug.txt.
TEST_F(Confirmation, EveryCodeForTakAndNie)
{
    Recorder parts;
    parts.log = &log;
    parts.install();
    // An action holds its code, the work for TAK and the work for NIE. An empty NIE function means
    // that nothing runs for that answer, as for code 7. Codes such as 3, 5 and 12 are left out on
    // purpose, so that their rows expect the note in debug.txt.
    reports::set_confirmed_actions({
        ConfirmedAction{6, [this] { log << QStringLiteral("tare"); }, [this] { log << QStringLiteral("scale back"); }},
        ConfirmedAction{7, [this] { log << QStringLiteral("repeat"); }, {}},
        ConfirmedAction{16, [this] { log << QStringLiteral("abort"); }, {}},
        ConfirmedAction{31, [this] { log << QStringLiteral("new advance"); }, [this] { log << QStringLiteral("same advance"); }},
        ConfirmedAction{32, [this] { log << QStringLiteral("this till's"); }, [this] { log << QStringLiteral("put aside"); }},
    });
    const QString done = QString::fromUtf8("Operacja została wykonana");
    const QString closing = QStringLiteral("Zamykanie systemu, czekac....");
    const QString printing = QStringLiteral("Drukowanie, czekac....");
    // The order matters here: the screen is reset first, then the report is printed, and after
    // that the last settlement is looked up and section 1 opened.
    const QStringList daily = {"reset", "printer raport", "find_last_settlement", "open_section 1"};
    // One row is one click. left is the pending code afterwards, where 0 means cleared, and
    // forward tells whether frm1 was activated. Code 5 shows the difference: TAK clears it and
    // brings the till forward, while NIE leaves 5 pending and does neither. Code 19 ends the
    // program for both answers, and they differ only in the code left, 19 or 0.
    const struct {
        int code;
        bool yes;
        QStringList log;
        QStringList messages;
        int left;
        bool forward;
        bool noted;  // no work registered: one line in debug.txt
    } cases[] = {
        {1, true, daily, {}, 0, false, false},
        {1, false, {"reset"}, {}, 0, false, false},
        {2, true, {"reset"}, {done}, 0, true, false},
        {2, false, {"reset"}, {done}, 0, false, false},
        {3, true, {"reset"}, {}, 0, false, true},
        {3, false, {"reset"}, {}, 0, false, true},
        {5, true, {"reset"}, {}, 0, true, true},
        {5, false, {"reset"}, {}, 5, false, false},
        {6, true, {"reset", "tare"}, {}, 0, true, false},
        {6, false, {"reset", "scale back"}, {}, 0, false, false},
        {7, true, {"reset", "repeat"}, {}, 0, true, false},
        {7, false, {"reset"}, {}, 7, false, false},
        {8, true, {"reset"}, {}, 0, true, true},
        {8, false, {"reset"}, {}, 8, false, false},
        {9, true, {"reset"}, {}, 0, true, true},
        {9, false, {"reset"}, {}, 9, false, false},
        {12, true, {"reset"}, {}, 12, false, true},
        {12, false, {"reset"}, {}, 12, false, false},
        {13, true, {"reset"}, {}, 13, false, true},
        {13, false, {"reset"}, {}, 13, false, false},
        {14, true, {"reset"}, {}, 14, false, true},
        {14, false, {"reset"}, {}, 14, false, false},
        {15, true, {"reset"}, {}, 15, false, true},
        {15, false, {"reset"}, {}, 15, false, false},
        {16, true, {"reset", "abort"}, {}, 16, false, false},
        {16, false, {"reset"}, {}, 16, false, false},
        {17, true, {"reset"}, {}, 17, false, false},
        {17, false, {"reset"}, {}, 17, false, false},
        {18, true, {"reset", "takings print"}, {printing}, 18, false, false},
        {18, false, {"reset"}, {}, 18, false, false},
        {19, true, {"reset", "end"}, {closing}, 19, false, false},
        {19, false, {"reset", "end"}, {closing}, 0, false, false},
        {31, true, {"reset", "new advance"}, {}, 31, false, false},
        {31, false, {"reset", "same advance"}, {}, 0, false, false},
        {32, true, {"reset", "this till's"}, {}, 0, true, false},
        {32, false, {"reset", "put aside"}, {}, 0, false, false},
        // The notices and unknown codes only close the window.
        {100, true, {"reset"}, {}, 100, true, false},
        {100, false, {"reset"}, {}, 100, false, false},
        {42, true, {"reset"}, {}, 42, true, false},
        {42, false, {"reset"}, {}, 42, false, false},
    };
    // Collects the codes of the rows for the completeness check after the loop.
    QList<int> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.yes ? " TAK" : " NIE"));
        covered << c.code;
        // The log and the messages are emptied, so a row sees only its own effects.
        log.clear();
        messages.take();
        // The previous row's reset hid the overlay; it must be visible again for the next "reset"
        // to be noted.
        overlay->show();
        ask_confirmation(QStringLiteral("Pytanie"), c.code);
        // Takes the activation away from frm1 after the question is up, and the count is zeroed
        // only afterwards. An activation counted later therefore comes from the answer.
        activate(other);
        const int noted_before = noted_lines();
        activations.count = 0;
        // An ASSERT, because without the click the remaining checks of the row would say nothing.
        ASSERT_TRUE(probe::click(c.yes ? QStringLiteral("ptak") : QStringLiteral("pnie")));
        // Gives queued events, activations among them, time to arrive before the results are
        // compared.
        for (int i = 0; i < 5; ++i)
            probe::settle();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(messages.take(), c.messages);
        EXPECT_EQ(pending(), c.left);
        EXPECT_EQ(activations.count > 0, c.forward);
        EXPECT_EQ(noted_lines() - noted_before, c.noted ? 1 : 0);
        EXPECT_FALSE(probe::visible(QStringLiteral("frm16")));
    }
    // A code added to known_codes() without a row in the table fails here. The table may hold
    // more, such as the unknown code 42.
    for (int code : reports::known_codes())
        EXPECT_TRUE(covered.contains(code)) << code;
}

// Uses no fixture, so it makes its own frm1 as the parent and destroys both forms at the end.
TEST(QuestionWindow, BuiltHiddenWithItsElements)
{
    ui::set_main_form(ui::make_form(QStringLiteral("frm1"), QString(), QRect(0, 0, 1024, 768)));
    std::vector<int> clicks;
    // This first handler only records the index it is given, which separates the wiring of the
    // elements from what the till does with a click.
    build_question_window(ui::main_form(), [&](int index) { clicks.push_back(index); });
    QWidget* form = ui::find_form(QStringLiteral("frm9"));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->geometry(), QRect(0, 0, 570, 250));
    EXPECT_EQ(form->parentWidget(), ui::find_form(QStringLiteral("frm1")));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(200, 240, 255));
    // Indexes 0 and 3 are the two text lines and 1 and 2 the answers. The text lines overlap: one
    // covers y 0 to 90, the other starts at 50.
    const struct {
        int index;
        QRect geometry;
        const char* caption;
        double points;
        QColor text;
    } elements[] = {
        {0, QRect(20, 0, 550, 90), "", 36, QColor(255, 0, 0)},
        {3, QRect(20, 50, 550, 90), "", 36, QColor(255, 0, 0)},
        {1, QRect(50, 130, 190, 80), "Tak", 24, QColor(0, 0, 0)},
        {2, QRect(320, 130, 190, 80), "Nie", 24, QColor(0, 0, 0)},
    };
    for (const auto& e : elements) {
        QWidget* w = ui::find(QStringLiteral("pyt"), e.index);
        ASSERT_NE(w, nullptr) << e.index;
        EXPECT_EQ(w->geometry(), e.geometry) << e.index;
        EXPECT_EQ(ui::caption(w), QString::fromLatin1(e.caption)) << e.index;
        EXPECT_EQ(w->font().pointSizeF(), e.points) << e.index;
        EXPECT_EQ(w->palette().color(QPalette::WindowText), e.text) << e.index;
    }
    EXPECT_EQ(ui::find(QStringLiteral("pyt"), 1)->palette().color(QPalette::Window), QColor(255, 150, 150));
    // The second text line is drawn over the first.
    const auto children = form->children();
    // Qt paints later siblings over earlier ones, so where the two lines overlap the order of the
    // children decides which text stays readable.
    EXPECT_LT(children.indexOf(ui::find(QStringLiteral("pyt"), 0)), children.indexOf(ui::find(QStringLiteral("pyt"), 3)));

    form->show();
    for (int i : {1, 2, 0})
        probe::click(QStringLiteral("pyt"), i);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 0}));
    // The till's procedure: "Nie" closes the window.
    build_question_window(ui::main_form(), order::pyt_Click);
    // Looked up anew after the second build, as the earlier pointer belongs to the first window.
    form = ui::find_form(QStringLiteral("frm9"));
    form->show();
    probe::click(QStringLiteral("pyt"), 2);
    EXPECT_FALSE(form->isVisible());
    ui::destroy_form(QStringLiteral("frm9"));
    ui::destroy_form(QStringLiteral("frm1"));
}
