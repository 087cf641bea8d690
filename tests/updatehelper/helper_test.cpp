// The update helper: when it has work, the swap with its one retry, and the
// progress count that ends with the request to restart.
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/text/codec.h"
#include "common/ui/messages.h"
#include "tests/support/temp_folders.h"
#include "tests/support/text_fit.h"
#include "updatehelper/helper_window.h"
#include "updatehelper/swap.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <vector>


namespace {

// Runs the update helper against a temporary program folder, with its waits and shown texts
// captured in lists. The scripted pause notes each wait and may run a hook in the middle of it, so
// a test can change the disk between two attempts without real time passing. The fixture installs
// the pause and the message recorder before each test and detaches them afterwards. Tests then
// compare the return value, the waits, the texts in order and the files left on disk.
class ScriptedPause final : public updatehelper::Pause {
public:
    std::vector<int> waits;
    std::function<void(int)> during;
    void wait(int ms) override
    {
        waits.push_back(ms);
        if (during)
            during(ms);
    }
};

class Helper : public ::testing::Test {
protected:
    probe::TempFolders folders;
    ScriptedPause pause;
    std::unique_ptr<updatehelper::HelperWindow> helper = std::make_unique<updatehelper::HelperWindow>();
    QStringList shown;

    void SetUp() override
    {
        updatehelper::pause().set(&pause);
        ui::set_message_recorder([this](const QString& window, const QString& text) {
            if (window == QLatin1String("frm13"))
                shown << text;
        });
    }
    void TearDown() override
    {
        // The recorder goes first because a test may have left one that captures its own locals,
        // which are gone by now; destroying the form must not reach it.
        ui::set_message_recorder({});
        updatehelper::pause().set(nullptr);
        ui::destroy_form(QStringLiteral("frm13"));
    }

    QString path(const QString& name) const { return folders.program() + QLatin1Char('/') + name; }
    // A false result covers both having no work and a failed swap; the tests tell them apart by
    // the texts, none in the first case and three in the second.
    bool start(const QString& argument) { return helper->start(argument, QStringLiteral("Quarnel.dll"), folders.program()); }
};

}  // namespace

TEST_F(Helper, WithoutATargetItEndsAtOnceAndWithoutAWindow)
{
    // With a new file waiting, only the argument can be the reason for doing nothing.
    probe::write_bytes(path(QStringLiteral("akt.akt")), "nowy");
    // Blank arguments, the name start() passes as its second argument, in quotes with or without
    // spaces around it, and names that lead elsewhere than a plain file in the program folder.
    const char* const arguments[] = {"", "   ", "\"Quarnel.dll\"", "  \"Quarnel.dll\" ", "../kasa", "/tmp/kasa",
                                     "Firma/kasa", ".."};
    for (const char* a : arguments) {
        EXPECT_FALSE(start(QString::fromLatin1(a))) << a;
        EXPECT_EQ(helper->controls().form, nullptr) << a;
    }
    // Neither list is cleared inside the loop, so these two checks cover all the arguments
    // together.
    EXPECT_EQ(shown, QStringList());
    EXPECT_TRUE(pause.waits.empty());
    EXPECT_EQ(probe::read_bytes(path(QStringLiteral("akt.akt"))), QByteArray("nowy"));
    // A name that would lead out of the folder is logged.
    const QString log = text::from_cp1250(io::read_file(io::debug_log_path()));
    EXPECT_TRUE(log.contains(QStringLiteral("error nazwa w Quarnel\r\n../kasa\r\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("error nazwa w Quarnel\r\n/tmp/kasa\r\n")));
}

TEST_F(Helper, TheNewFileTakesTheTargetsPlaceOrTheOldOneStays)
{
    const struct {
        const char* what;
        bool new_file;
        const char* target;  // "file", "none", "folder"
        bool freed_by_the_wait;
        bool swapped;
        // Success at the first try waits 1099 ms only; a retry adds 2747, and giving up after it
        // adds 3297.
        std::vector<int> waits;
    } cases[] = {
        {"target there", true, "file", false, true, {1099}},
        {"target absent", true, "none", false, true, {1099}},
        {"a folder in the way, gone after the wait", true, "folder", true, true, {1099, 2747}},
        {"a folder in the way twice", true, "folder", false, false, {1099, 2747, 3297}},
        {"no new file", false, "file", false, false, {1099, 2747, 3297}},
    };
    for (const auto& c : cases) {
        // Each case needs an empty folder, since a target or new file left by the one before would
        // change its outcome.
        QDir(folders.program()).removeRecursively();
        QDir().mkpath(folders.program());
        helper = std::make_unique<updatehelper::HelperWindow>();
        shown.clear();
        pause.waits.clear();
        if (c.new_file)
            probe::write_bytes(path(QStringLiteral("akt.akt")), "nowy");
        const QString target = path(QStringLiteral("kasa"));
        if (QLatin1String(c.target) == QLatin1String("file"))
            probe::write_bytes(target, "stary");
        // A file written below the target's name makes that name a folder that is not empty.
        if (QLatin1String(c.target) == QLatin1String("folder"))
            probe::write_bytes(target + QStringLiteral("/w_srodku.txt"), "x");
        // The folder vanishes during the 2747 ms wait, so only the second attempt can succeed. The
        // hook refers to this turn's case and target, hence it is set anew each time.
        pause.during = [&](int ms) {
            if (ms == 2747 && c.freed_by_the_wait)
                QDir(target).removeRecursively();
        };

        EXPECT_EQ(start(QStringLiteral("kasa")), c.swapped) << c.what;

        EXPECT_EQ(pause.waits, c.waits) << c.what;
        if (c.swapped) {
            EXPECT_EQ(probe::read_bytes(target), QByteArray("nowy")) << c.what;
            EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("akt.akt")))) << c.what;
            EXPECT_EQ(shown, QStringList{QStringLiteral("Aktualizacja systemu...")}) << c.what;
            ASSERT_NE(helper->timer(), nullptr);
            EXPECT_TRUE(helper->timer()->isActive()) << c.what;
            continue;
        }
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Aktualizacja systemu..."), QString::fromUtf8("Błąd aktualizacji"),
                                      QStringLiteral("end")}))
            << c.what;
        EXPECT_EQ(helper->controls().form, nullptr) << c.what;
        // Whatever held the target's name still does, and a new file waits for the next try.
        if (QLatin1String(c.target) == QLatin1String("file")) {
            EXPECT_EQ(probe::read_bytes(target), QByteArray("stary")) << c.what;
        } else {
            EXPECT_TRUE(QFileInfo(target).isDir()) << c.what;
        }
        // A failed swap neither uses up the new file nor creates one: it exists afterwards exactly
        // when the case supplied it.
        EXPECT_EQ(QFileInfo::exists(path(QStringLiteral("akt.akt"))), c.new_file) << c.what;
    }
}

TEST_F(Helper, TheCountRunsFromZeroToNinetyNineThenAsksForARestart)
{
    probe::write_bytes(path(QStringLiteral("akt.akt")), "nowy");
    ASSERT_TRUE(start(QStringLiteral("kasa")));
    const updatehelper::HelperControls& w = helper->controls();
    ASSERT_NE(w.form, nullptr);
    EXPECT_EQ(w.form->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(w.form->size(), QSize(600, 90));
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("info"));
    EXPECT_EQ(w.komunikatb->geometry(), QRect(0, 0, 600, 90));
    EXPECT_EQ(w.komunikatb->palette().color(QPalette::Window), QColor(150, 170, 200));
    EXPECT_EQ(w.komunikatb->font().pointSizeF(), 26);
    // Kept because it is asked again after the window has closed, so the timer has to outlive the
    // form.
    QTimer* tim = helper->timer();
    // The ticks are driven here, one by one; each text the window shows is whole
    // in it, inside the screen.
    tim->stop();
    // Drops the text and the 1099 ms wait that start() left, so the lists below hold the count
    // alone.
    shown.clear();
    pause.waits.clear();
    fit::Walk walk;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("frm13"))
            shown << text;
        walk.look(text);
    });
    // A hundred calls must give 102 texts, 0% to 99% and then the request and "end", so closing
    // takes no further tick.
    for (int tick = 0; tick < 100; ++tick)
        helper->tim_Timer();
    walk.report();
    QStringList expected;
    for (int k = 0; k < 100; ++k)
        expected << QStringLiteral("Aktualizacja systemu... %1%").arg(k);
    expected << QStringLiteral("Uruchom ponownie program") << QStringLiteral("end");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(pause.waits, std::vector<int>{2747});
    EXPECT_FALSE(tim->isActive());
    EXPECT_EQ(helper->controls().form, nullptr);
}
