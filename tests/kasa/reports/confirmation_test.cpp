#include "common/ui/kit.h"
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
    QStringList* log = nullptr;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            *log << QStringLiteral("reset");
        return QObject::eventFilter(watched, e);
    }
};

struct NotedEnd final : startup::ProgramEnd {
    QStringList* log = nullptr;
    void end() override { *log << QStringLiteral("end"); }
};

class Confirmation : public ::testing::Test {
protected:
    void SetUp() override
    {
        kasa::reset_till();
        startup::build_yes_no_window();
        ui::make_form(QStringLiteral("frm15"), QString(), QRect(0, 0, 100, 100))->show();
        // An overlay of the till screen (frm17), open when a key is touched.
        watch.log = &log;
        overlay = ui::make_form(QStringLiteral("frm17"), QString(), QRect(0, 0, 100, 100));
        overlay->installEventFilter(&watch);
        end.log = &log;
        kasa::services().program_end.set(&end);
    }
    void TearDown() override
    {
        kasa::reset_services();
        ui::destroy_form(QStringLiteral("frm17"));
        ui::destroy_form(QStringLiteral("frm15"));
        ui::destroy_form(QStringLiteral("frm16"));
    }
    qint32 pending() const { return kasa::till().reports.pending_action; }
    QStringList log;
    MessageLog messages;
    ResetWatch watch;
    NotedEnd end;
    QWidget* overlay = nullptr;
};

}  // namespace

TEST_F(Confirmation, QuestionShowsTheWindowAndStoresTheRoundedCode)
{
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

TEST_F(Confirmation, YesRunsTheRegisteredActionAndNoDropsIt)
{
    reports::set_confirmed_actions({ConfirmedAction{40, [this] { log << QStringLiteral("yes 40"); }, {}, true, true},
                           ConfirmedAction{41, [this] { log << QStringLiteral("yes 41"); },
                                           [this] { log << QStringLiteral("no 41"); }, false, false}});
    const struct {
        int code;
        bool yes;
        QStringList log;
        int left;
    } cases[] = {
        {40, true, {"reset", "yes 40"}, 0},
        {40, false, {"reset"}, 40},
        {41, true, {"reset", "yes 41"}, 41},
        {41, false, {"reset", "no 41"}, 0},
        // Nothing registered: the window only closes and the code stays.
        {100, true, {"reset"}, 100},
        {100, false, {"reset"}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.yes);
        log.clear();
        overlay->show();
        ask_confirmation(QStringLiteral("Pytanie"), c.code);
        ASSERT_TRUE(probe::click(c.yes ? QStringLiteral("ptak") : QStringLiteral("pnie")));
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(pending(), c.left);
        EXPECT_FALSE(probe::visible(QStringLiteral("frm16")));
    }
}

TEST_F(Confirmation, BuiltInActionsOnEitherKey)
{
    const QString done = QString::fromUtf8("Operacja została wykonana");
    const QString closing = QStringLiteral("Zamykanie systemu, czekac....");
    const struct {
        int code;
        bool yes;
        QStringList messages;
        QStringList log;
        int left;
    } cases[] = {
        {2, true, {done}, {"reset"}, 0},
        {2, false, {done}, {"reset"}, 0},
        {19, true, {closing}, {"reset", "end"}, 19},
        {19, false, {closing}, {"reset", "end"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.yes);
        log.clear();
        overlay->show();
        messages.take();
        ask_confirmation(QStringLiteral("Pytanie"), c.code);
        c.yes ? reports::ptak_Click() : reports::pnie_Click();
        EXPECT_EQ(messages.take(), c.messages);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(pending(), c.left);
    }
}

TEST(QuestionWindow, BuiltHiddenWithItsElements)
{
    ui::make_form(QStringLiteral("frm1"), QString(), QRect(0, 0, 1030, 774));
    std::vector<int> clicks;
    build_question_window([&](int index) { clicks.push_back(index); });
    QWidget* form = ui::find_form(QStringLiteral("frm9"));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->geometry(), QRect(0, 0, 570, 250));
    EXPECT_EQ(form->parentWidget(), ui::find_form(QStringLiteral("frm1")));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(200, 240, 255));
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
    EXPECT_LT(children.indexOf(ui::find(QStringLiteral("pyt"), 0)), children.indexOf(ui::find(QStringLiteral("pyt"), 3)));

    form->show();
    for (int i : {1, 2, 0})
        probe::click(QStringLiteral("pyt"), i);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 0}));
    // The till's procedure: "Nie" closes the window.
    build_question_window(order::pyt_Click);
    form = ui::find_form(QStringLiteral("frm9"));
    form->show();
    probe::click(QStringLiteral("pyt"), 2);
    EXPECT_FALSE(form->isVisible());
    ui::destroy_form(QStringLiteral("frm9"));
    ui::destroy_form(QStringLiteral("frm1"));
}
