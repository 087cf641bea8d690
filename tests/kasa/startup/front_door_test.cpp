// Damaged files given to the whole till at start-up, in the demo folder: each of
// the files a start reads (init.inf, ustawienia.dat, the staff, customer, product
// and menu files of the till) empty, cut, with other line ends, with bytes above
// 127 in its names, with an over-long field, with "~" and "#" inside its texts.
// The till starts to its login screen every time; a damaged file that the start
// rewrites (init.inf always, ustawienia.dat when it is unusable) is replaced
// whole, the latter with its message ("Zapis ustawień początkowych"); names that
// come out unusable give the first start's message ("Pierwsze uruchomienie");
// nothing is written over any other damaged file.
#include "common/text/codec.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/main_program.h"
#include "kasa/startup/settings.h"
#include "kasa/wiring.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Damage {
    const char* what;
    std::function<QByteArray(const QByteArray&)> make;
};

// The same insert after every "=" of a field-mark file (in the middle of a file
// without one).
QByteArray after_each_mark(const QByteArray& sound, const QByteArray& inserted)
{
    if (!sound.contains('='))
        return sound.left(sound.size() / 2) + inserted + sound.mid(sound.size() / 2);
    QByteArray out = sound;
    return out.replace("=", "=" + inserted);
}

const Damage damages[] = {
    {"empty", [](const QByteArray&) { return QByteArray(); }},
    {"cut in half", [](const QByteArray& s) { return s.left(s.size() / 2); }},
    {"LF line ends", [](const QByteArray& s) { return QByteArray(s).replace("\r\n", "\n"); }},
    {"CR line ends", [](const QByteArray& s) { return QByteArray(s).replace("\r\n", "\r"); }},
    {"bytes above 127 in names",
     [](const QByteArray& s) { return QByteArray(s).replace('a', '\xff').replace('e', '\x81').replace('o', '\x98'); }},
    {"over-long field", [](const QByteArray& s) { return after_each_mark(s, QByteArray(5000, 'x')); }},
    {"~ and # inside texts", [](const QByteArray& s) { return after_each_mark(s, "Zupa~dnia#2 "); }},
};

struct StartFile {
    const char* path;  // in the program folder
    bool rewritten;    // the start rewrites it whole (when unusable)
};

const StartFile start_files[] = {
    {"init.inf", true},
    {"Bistro/Kasa1/ustawienia.dat", true},
    {"Bistro/Kasa1/pracownicy.baz", false},
    {"Bistro/Kasa1/baza.dat", false},
    {"Bistro/Kasa1/produkty.baz", false},
    {"Bistro/Kasa1/menu.baz", false},
};

// The demo folder, its till laid out by a first start: every file a start reads.
void lay_out_demo(const QString& program)
{
    probe::copy_tree(QStringLiteral(DEMO_DATA), program);
    QFile::remove(program + QStringLiteral("/README.txt"));
    for (const char* seed : {"produkty.baz", "menu.baz", "baza.dat"})
        QFile::copy(program + QLatin1Char('/') + QLatin1String(seed),
                    program + QStringLiteral("/Bistro/Kasa1/") + QLatin1String(seed));
}

}  // namespace

TEST(FrontDoor, DamagedStartFilesStillStartTheTillAndAreNotWrittenOver)
{
    for (int n = 1; n <= 7; ++n)
        qputenv(("KASA_COM" + QByteArray::number(n)).constData(), QByteArray());
    // The sound settings file: what a first start in the demo folder writes.
    QByteArray sound_settings;
    {
        FreshTill fresh;
        lay_out_demo(fresh.folders.program());
        kasa::wire_till_parts();
        ASSERT_TRUE(startup::start_program(QString()));
        sound_settings = probe::read_bytes(fresh.folders.program() + QStringLiteral("/Bistro/Kasa1/ustawienia.dat"));
        ASSERT_EQ(sound_settings.size(), startup::settings_file_size);
    }
    const QString first_start = QStringLiteral("Pierwsze uruchomienie");
    const QString defaults = QString::fromUtf8("Zapis ustawień początkowych");

    for (const StartFile& f : start_files) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(f.path) + ", " + d.what);
            FreshTill fresh;
            const QString program = fresh.folders.program();
            lay_out_demo(program);
            probe::write_bytes(program + QStringLiteral("/Bistro/Kasa1/ustawienia.dat"), sound_settings);
            const QString path = program + QLatin1Char('/') + QLatin1String(f.path);
            const QByteArray damaged = d.make(probe::read_bytes(path));
            probe::write_bytes(path, damaged);
            kasa::wire_till_parts();
            MessageLog messages;

            ASSERT_TRUE(startup::start_program(QString()));
            EXPECT_TRUE(form_shown("frm6"));
            const kasa::StartupState& s = kasa::till().startup;
            const QByteArray now = probe::read_bytes(path);
            if (!f.rewritten) {
                EXPECT_EQ(now, damaged);
            } else if (QByteArray(f.path) == "init.inf") {
                // One whole line with the names the till took.
                EXPECT_EQ(now, text::to_cp1250(startup::init_file_line(s.company_name, s.till_name)) + "\r\n");
                EXPECT_EQ(messages.texts.contains(first_start), s.company_name == QLatin1String("Firma"));
            } else if (now != damaged) {
                EXPECT_TRUE(messages.texts.contains(defaults));
                EXPECT_TRUE(startup::read_settings_bytes(now).usable);
            }
        }
    }
    for (int n = 1; n <= 7; ++n)
        qunsetenv(("KASA_COM" + QByteArray::number(n)).constData());
}
