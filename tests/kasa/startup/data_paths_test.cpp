/*
 * Checks how the till's data paths and folder tree are made, by running set_data_paths and
 * refresh_data_paths in temporary program and desktop folders. The tests put names in
 * till().startup or files on the disk, make the call, then compare the stored paths, the resulting
 * files and the messages shown. Till state, clock and services are shared by the whole process, so
 * the fixture resets the till and sets the clock before a test, and puts clock and services back
 * after it. Several tests make more than one call in a row, and there the later checks depend on
 * what the earlier calls left.
 */
#include "common/io/clock.h"
#include "kasa/startup/data_paths.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/temp_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using kasa::till;
using startup::refresh_data_paths;
using startup::set_data_paths;

namespace {

// Every folder and file under root, relative, sorted; folders end with "/".
QStringList tree(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash keeps an empty folder apart from a file of the same name in the expected
        // lists.
        entries << QDir(root).relativeFilePath(path) + (QFileInfo(path).isDir() ? QStringLiteral("/") : QString());
    }
    // QDirIterator promises no order. The sort goes by character code, capitals first, so
    // "Firma/Nowe/" comes before "Firma/faktury/" in the expected list.
    entries.sort();
    return entries;
}

class DataPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        kasa::reset_till();
        // One minute before midnight: the order files carry 05.03.2026, and a small step of the
        // clock reaches the next day.
        io::set_clock(QDateTime(QDate(2026, 3, 5), QTime(23, 59, 0)));
    }
    void TearDown() override
    {
        io::set_clock(QDateTime());
        // The photo test registers the address of a local object, which must not stay in the
        // services for a later test.
        kasa::reset_services();
    }
    QString program(const QString& rel) const { return t.program() + QLatin1Char('/') + rel; }
    probe::TempFolders t;
    MessageLog messages;
};

}  // namespace

TEST_F(DataPaths, FirstRunInAnEmptyFolderLaysOutTheTree)
{
    set_data_paths(true);

    EXPECT_EQ(tree(t.program()),
              QStringList({"Firma/", "Firma/Kasa/", "Firma/Kasa/Kuchnia/", "Firma/Kasa/Raporty/",
                           "Firma/Kasa/Rozliczenia/", "Firma/Kasa/Zamowienia/", "Firma/Kasa/pracownicy.baz",
                           "Firma/Nowe/", "Firma/faktury/", "Firma/konta/", "init.inf"}));
    // The desktop gets nothing: the kitchen files are only named here.
    EXPECT_TRUE(tree(t.desktop()).isEmpty()) << tree(t.desktop()).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Firma=Kasa#\r\n"));
    EXPECT_EQ(probe::read_bytes(program("Firma/Kasa/pracownicy.baz")), QByteArray("~Welkor=7942#3+2901736458120#\r\n"));
    const QString sale = QString::fromUtf8("Sprzedaż nie możliwa");
    // The comparison covers order and repeats: the sale warning follows the missing products, menu
    // and customers, but not the missing employees, whose file is created with one record.
    EXPECT_EQ(messages.texts, QStringList({QString::fromUtf8("Brak bazy pracowników"),
                                           QString::fromUtf8("Brak bazy produktów"), sale, QStringLiteral("Brak menu"),
                                           sale, QString::fromUtf8("Brak bazy klientów"), sale}));

    const kasa::StartupState& s = till().startup;
    EXPECT_EQ(s.company_name, QStringLiteral("Firma"));
    EXPECT_EQ(s.till_name, QStringLiteral("Kasa"));
    const QString desktop = t.desktop();
    // These paths are relative to the program folder and use backslashes, except the settings path
    // with its forward slashes. The two kitchen paths are checked apart because they begin with
    // the desktop folder.
    const struct {
        QString value;
        const char* expected;
    } paths[] = {
        {s.settings_file_path, "Firma/Kasa/ustawienia.dat"},
        {s.order_par_path, "Firma\\Kasa\\Zamowienia\\05.03.2026.par"},
        {s.order_fis_path, "Firma\\Kasa\\Zamowienia\\05.03.2026.fis"},
        {s.orders_folder_path, "Firma\\Kasa\\Zamowienia\\"},
        {s.news_file_path, "Firma\\Kasa\\Nowosci.txt"},
        {s.pkp_file_path, "Firma\\Kasa\\kasa.pkp"},
        {s.settlements_folder_path, "Firma\\Kasa\\Rozliczenia\\"},
        {s.expenses_file_path, "Firma\\Kasa\\wydatki.roz"},
        {s.pkp_picture_path, "Firma\\Kasa\\PKP.jpg"},
        {s.development_picture_path, "Firma\\Kasa\\Rozwoj.bmp"},
        {s.employees_file_path, "Firma\\Kasa\\pracownicy.baz"},
        {s.products_file_path, "Firma\\Kasa\\produkty.baz"},
        {s.menu_file_path, "Firma\\Kasa\\menu.baz"},
        {s.customers_file_path, "Firma\\Kasa\\baza.dat"},
        {s.orders_archive_path, "Firma\\Kasa\\zamowienia.szb"},
        {s.settling_cashier_path, "Firma\\Kasa\\rozliczajacy.roz"},
    };
    for (const auto& p : paths)
        EXPECT_EQ(p.value, QString::fromLatin1(p.expected));
    EXPECT_EQ(s.kitchen_orders_path, desktop + QStringLiteral("\\Kuchnia.zam"));
    EXPECT_EQ(s.kitchen_served_path, desktop + QStringLiteral("\\Kuchnia.odb"));
}

TEST_F(DataPaths, SeedCopiesAreTakenSilentlyAndNothingIsOverwritten)
{
    // Each seed holds its own name, so a copy found in the till's folder shows which file it came
    // from.
    for (const char* name : {"pracownicy.baz", "produkty.baz", "menu.baz", "baza.dat", "zamowienia.szb",
                             "rozliczajacy.roz"})
        probe::write_bytes(program(QString::fromLatin1(name)), QByteArray("seed ") + name);
    // The till already has its staff, under another letter case of its folders.
    probe::write_bytes(program("FIRMA/kasa/Pracownicy.baz"), "~Anna=1111#1+#\r\n");

    set_data_paths();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(probe::read_bytes(program("FIRMA/kasa/Pracownicy.baz")), QByteArray("~Anna=1111#1+#\r\n"));
    EXPECT_EQ(probe::read_bytes(program("FIRMA/kasa/produkty.baz")), QByteArray("seed produkty.baz"));
    EXPECT_EQ(probe::read_bytes(program("FIRMA/kasa/rozliczajacy.roz")), QByteArray("seed rozliczajacy.roz"));
    // The names in use are still Firma and Kasa, yet the existing FIRMA/kasa is taken. Where the
    // file system tells letter case apart, a second tree would show here.
    EXPECT_FALSE(QFileInfo::exists(program("Firma")));

    // A later call copies nothing over the till's files.
    probe::write_bytes(program("FIRMA/kasa/menu.baz"), "changed");
    set_data_paths();
    EXPECT_EQ(probe::read_bytes(program("FIRMA/kasa/menu.baz")), QByteArray("changed"));
}

TEST_F(DataPaths, KitchenOrdersSurviveAllButTheStartUpCall)
{
    const QString kitchen = t.desktop() + QStringLiteral("/Kuchnia.zam");
    probe::write_bytes(kitchen, "~1=zupa#\r\n");
    set_data_paths();
    EXPECT_TRUE(QFileInfo::exists(kitchen));
    refresh_data_paths();
    EXPECT_TRUE(QFileInfo::exists(kitchen));
    // The deleting call comes last, since the two checks before it need the file still there.
    set_data_paths(true);
    EXPECT_FALSE(QFileInfo::exists(kitchen));
}

TEST_F(DataPaths, PathsOnlyCallFollowsTheDateAndTouchesNothing)
{
    refresh_data_paths();
    EXPECT_TRUE(tree(t.program()).isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(till().startup.order_fis_path, QStringLiteral("Firma\\Kasa\\Zamowienia\\05.03.2026.fis"));
    // 2 * 60 * 1000 ms takes 23:59 to 00:01 on 6 March. The paths are stored text, so they keep
    // the old date until the next refresh.
    io::advance_clock(2 * 60 * 1000);
    EXPECT_EQ(till().startup.order_fis_path, QStringLiteral("Firma\\Kasa\\Zamowienia\\05.03.2026.fis"));
    refresh_data_paths();
    EXPECT_EQ(till().startup.order_fis_path, QStringLiteral("Firma\\Kasa\\Zamowienia\\06.03.2026.fis"));
    EXPECT_EQ(till().startup.order_par_path, QStringLiteral("Firma\\Kasa\\Zamowienia\\06.03.2026.par"));
}

TEST_F(DataPaths, InitFileIsTrimmedAndRewrittenOnlyWhenItChanges)
{
    till().startup.company_name = QStringLiteral(" Bar Mleczny ");
    till().startup.till_name = QStringLiteral("Kasa2 ");
    set_data_paths();
    // Only the outer spaces go: " Bar Mleczny " keeps the one between its words.
    EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Bar Mleczny=Kasa2#\r\n"));
    // The folders carry the names that the next start reads from init.inf.
    EXPECT_EQ(till().startup.company_name, QStringLiteral("Bar Mleczny"));
    EXPECT_TRUE(QFileInfo(program("Bar Mleczny/Kasa2/Zamowienia")).isDir());
    EXPECT_EQ(till().startup.order_par_path, QStringLiteral("Bar Mleczny\\Kasa2\\Zamowienia\\05.03.2026.par"));

    QFile f(program("init.inf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is given an old time because a rewrite would stamp it with the present one, which
    // shows even when the bytes come out the same.
    const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    set_data_paths();
    EXPECT_EQ(QFileInfo(program("init.inf")).lastModified(), old);

    // One empty name is enough to bring both defaults back: the company turns from "Bar Mleczny"
    // to "Firma" although only the till name was cleared.
    till().startup.till_name.clear();
    set_data_paths();
    EXPECT_EQ(till().startup.company_name, QStringLiteral("Firma"));
    EXPECT_EQ(probe::read_bytes(program("init.inf")), QByteArray("~Firma=Kasa#\r\n"));
}

TEST_F(DataPaths, PhotosOfANewTillComeThroughTheFolderCopy)
{
    // Stands in for the real folder copy and notes each call as folder and mode, without touching
    // the disk.
    struct RecordingCopy final : startup::FolderCopy {
        QStringList calls;
        void copy(const QString& folder, transfer::CopyMode mode) override
        {
            calls << folder + QLatin1Char(' ') + transfer::copy_mode_name(mode);
        }
    } copier;
    QStringList& calls = copier.calls;
    kasa::services().folder_copy.set(&copier);
    set_data_paths();
    EXPECT_EQ(calls, QStringList({"Potrawy dysk_copy", "Firma\\Kasa\\Potrawy dysk_paste"}));
    // The recorder created nothing, so the test makes the folder itself. Even empty, it is enough
    // to stop the next call from copying.
    QDir().mkpath(program("Firma/Kasa/Potrawy"));
    calls.clear();
    set_data_paths();
    EXPECT_TRUE(calls.isEmpty());
}
