/*
 * Checks that a window's builder can be set aside under its form's name and run later: after the
 * first paint of a shown window, when something needs the window, or when ui::build_waiting is
 * called. The tests hand builders over through LaterWindows, whose log of names shows which ones
 * ran and in what order, then trigger the building and compare the log. The waiting builders and
 * the forms outlast a single test, so LaterWindows clears both when it goes out of scope.
 */
#include "common/ui/built_later.h"
#include "common/ui/kit.h"
#include "tests/support/ui_probe.h"

#include <QApplication>
#include <QHash>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Windows named for later, each noting when its builder ran and which form its
// make_form gave.
struct LaterWindows {
    // Steps given to ui::do_later write here too, so one list shows their order among the
    // builders.
    QStringList built;
    QHash<QString, QWidget*> made;

    // With no place the form is a top-level window; otherwise it becomes a child of place. The
    // builder keeps this object's address, so it must not run after the object is gone.
    void name(const QString& form, QWidget* place = nullptr)
    {
        ui::build_later(
            form,
            [this, form] {
                QWidget* f = ui::make_form(form, QStringLiteral("Później"), QRect(40, 50, 200, 100));
                // The form's name is part of the label's, as in "latefrmlateb", so a test can look
                // up a control of one particular form.
                ui::make_label(f, QStringLiteral("late") + form, -1, QRect(1, 2, 30, 20), QStringLiteral("L"));
                made.insert(form, f);
                built << form;
            },
            place);
    }
    ~LaterWindows()
    {
        // Destroying a form also drops its waiting builder, so these builders do not run below.
        for (const char* form : {"frmlatea", "frmlateb", "frmshown"})
            ui::destroy_form(QLatin1String(form));
        // Runs any steps still waiting while the members they write to exist.
        ui::build_waiting();
    }
};

// Searches Qt's own list because ui::find_form would run the waiting builder and spoil the check.
QWidget* top_level(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

}  // namespace

TEST(BuiltLater, TheFormComesAtOnceAndTheWindowAfterTheShownWindowsFirstPaint)
{
    LaterWindows later;
    later.name(QStringLiteral("frmlatea"));
    later.name(QStringLiteral("frmlateb"));
    QWidget* form_a = top_level(QStringLiteral("frmlatea"));
    ASSERT_NE(form_a, nullptr);
    EXPECT_FALSE(form_a->isVisible());
    EXPECT_EQ(ui::built_form(QStringLiteral("frmlatea")), nullptr);
    EXPECT_TRUE(later.built.isEmpty());

    QWidget* shown = ui::make_form(QStringLiteral("frmshown"), QString(), QRect(0, 0, 300, 200));
    ui::build_waiting_after_paint(shown);
    shown->show();
    EXPECT_TRUE(later.built.isEmpty());
    // The wait runs the event loop, which delivers the paint; show() alone builds nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui::builds_waiting(); }));
    // In their order, each in the form it was given, as its builder made it.
    EXPECT_EQ(later.built, (QStringList{QStringLiteral("frmlatea"), QStringLiteral("frmlateb")}));
    // The builder's make_form gave back the widget that already stood for the form, so pointers
    // taken earlier stay good.
    EXPECT_EQ(later.made.value(QStringLiteral("frmlatea")), form_a);
    EXPECT_EQ(ui::built_form(QStringLiteral("frmlatea")), form_a);
    EXPECT_EQ(form_a->windowTitle(), QStringLiteral("Później"));
    EXPECT_EQ(form_a->geometry(), QRect(40, 50, 200, 100));
    EXPECT_FALSE(form_a->isVisible());
}

TEST(BuiltLater, WhatNeedsAWindowSoonerBuildsItFirst)
{
    // Looking up a form runs its builder alone, while looking up a control runs both in order,
    // even though the control is in the second form.
    const struct {
        const char* name;
        std::function<void()> need;
        QStringList built;
    } cases[] = {
        {"the form looked up by name",
         [] { EXPECT_NE(ui::find_form(QStringLiteral("frmlateb")), nullptr); },
         {QStringLiteral("frmlateb")}},
        {"a control looked up by name",
         [] { EXPECT_NE(probe::control(QStringLiteral("latefrmlateb")), nullptr); },
         {QStringLiteral("frmlatea"), QStringLiteral("frmlateb")}},
        {"a key pressed",
         [] {
             QWidget* shown = ui::make_form(QStringLiteral("frmshown"), QString(), QRect(0, 0, 300, 200));
             QTest::keyClick(shown, Qt::Key_1);
         },
         {QStringLiteral("frmlatea"), QStringLiteral("frmlateb")}},
        {"the window made again",
         [] { ui::make_form(QStringLiteral("frmlatea"), QString(), QRect()); },
         {QStringLiteral("frmlatea")}},
        {"a form destroyed before it is built",
         [] {
             ui::destroy_form(QStringLiteral("frmlatea"));
             ui::destroy_form(QStringLiteral("frmlateb"));
             ui::build_waiting();
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaterWindows later;
        later.name(QStringLiteral("frmlatea"));
        later.name(QStringLiteral("frmlateb"));
        c.need();
        EXPECT_EQ(later.built, c.built);
    }
}

TEST(BuiltLater, AFormNamedWithItsPlaceKeepsItAmongItsSiblings)
{
    // Declared before later, so it is destroyed after it and the page goes while its parent still
    // exists.
    QWidget background;
    auto* first = new QWidget(&background);
    LaterWindows later;
    later.name(QStringLiteral("frmlatea"), &background);
    auto* last = new QWidget(&background);
    ui::build_waiting();
    QWidget* page = later.made.value(QStringLiteral("frmlatea"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), &background);
    EXPECT_FALSE(page->isWindow());
    // Qt lists children in the order they were added, so the page between first and last took its
    // place when named, not when built.
    EXPECT_EQ(background.children(), (QObjectList{first, page, last}));
}

TEST(BuiltLater, AStepDoneLaterRunsInItsPlaceAmongTheBuildersOrAtOnceWhenNoneWaits)
{
    LaterWindows later;
    ui::do_later([&] { later.built << QStringLiteral("step at once"); });
    EXPECT_EQ(later.built, QStringList{QStringLiteral("step at once")});

    later.built.clear();
    later.name(QStringLiteral("frmlatea"));
    ui::do_later([&] { later.built << QStringLiteral("step"); });
    later.name(QStringLiteral("frmlateb"));
    // Building one window alone leaves the step in its place.
    EXPECT_NE(ui::find_form(QStringLiteral("frmlateb")), nullptr);
    EXPECT_EQ(later.built, QStringList{QStringLiteral("frmlateb")});
    ui::build_waiting();
    // The step was queued after frmlatea and before frmlateb; with frmlateb already built,
    // frmlatea and then the step remain.
    EXPECT_EQ(later.built, (QStringList{QStringLiteral("frmlateb"), QStringLiteral("frmlatea"), QStringLiteral("step")}));
    EXPECT_FALSE(ui::builds_waiting());
}
