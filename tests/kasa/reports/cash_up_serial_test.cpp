// The cash count at the fully wired till, offscreen, with the printer simulator
// on the printer's port and the scale simulator on "com2": the start of day with
// the last settlement of an earlier day, a whole end of shift saved as the day
// file, and a scale that does not answer.
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "kasa/fiscal/scale_link.h"
#include "kasa/reports/cash_count.h"
#include "kasa/reports/cash_count_form.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/till.h"
#include "tests/kasa/fiscal/scale_on_pty.h"

#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

using kasa::till;
using namespace cashup;

namespace {

class CashUpOnPty : public TillWithScaleOnPty {
protected:
    static QString day_file(const QDate& day)
    {
        return io::resolve_path(till().startup.settlements_folder_path
                                + settlement_file_name(till().startup.till_name, day));
    }
    // A settlement of an earlier day: its section 5 holds `left` grosze in 100 zł notes.
    static void write_day_file(const QDate& day, qint64 left, const QString& person, const QTime& saved)
    {
        CountTable t;
        t.line(stays_in_till, 7).amount = left;
        t.line(stays_in_till, 7).pieces = left / 10000;
        t.line(stays_in_till, total_line).amount = left;
        t.line(settlement, person_line).first = person;
        const QString path = day_file(day);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(io::write_file(path, settlement_file_bytes(t)));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(day, saved), QFileDevice::FileModificationTime));
    }
    static void log_in()
    {
        ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
        type_keys("keylog", "7942", "frm7");
        ASSERT_TRUE(probe::click(QStringLiteral("logend")));
    }
    static CountTable& table() { return till().reports.cash_count_line; }
    static void choose_row(QListWidget* list, int row)
    {
        ASSERT_NE(list, nullptr);
        ASSERT_LT(row, list->count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        probe::settle();
    }
};

}  // namespace

TEST_F(CashUpOnPty, StartOfDayShowsTheLastSettlementWithinFiveDays)
{
    const QDate today = io::today();
    write_day_file(today.addDays(-4), 99900, QStringLiteral("Jan Kowalski"), QTime(20, 1));
    write_day_file(today.addDays(-2), 123400, QStringLiteral("Anna Nowak"), QTime(21, 47));
    log_in();
    ASSERT_TRUE(form_shown("frm28"));
    EXPECT_TRUE(probe::visible(QStringLiteral("ostatnierozliczenie")));
    EXPECT_EQ(probe::caption(QStringLiteral("ostatnierozliczenie")),
              QString::fromUtf8("Ostatnie rozliczenie: \r\nczwartek 10,12,2026\r\ngodzina: 21:47\r\nAnna Nowak\r\n"
                                "kwota: 1234.00 zł."));
    EXPECT_EQ(probe::caption(QStringLiteral("wczoraj"), 7), QString::fromUtf8("1234 zł."));
    // A touch copies the last settlement into the opening count.
    ASSERT_TRUE(probe::click(QStringLiteral("ostatnierozliczenie")));
    EXPECT_EQ(table().line(start_count, 7).amount, 123400);
    EXPECT_EQ(table().line(start_count, 7).pieces, 12);
    EXPECT_EQ(probe::caption(QStringLiteral("rozl"), 7), QStringLiteral("1234"));
    EXPECT_EQ(probe::caption(QStringLiteral("bilon"), 3), QStringLiteral("1234,00"));
}

TEST_F(CashUpOnPty, StartOfDayWithoutASettlementInFiveDays)
{
    write_day_file(io::today().addDays(-6), 50000, QStringLiteral("Anna Nowak"), QTime(21, 0));
    log_in();
    ASSERT_TRUE(form_shown("frm28"));
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Brak ostatniego rozliczenia")));
    const QString label = probe::caption(QStringLiteral("ostatnierozliczenie"));
    EXPECT_EQ(label, QStringLiteral("\r\nBrak rozliczenia\r\nw ostatnich 5 dniach"));
}

TEST_F(CashUpOnPty, EndOfShiftIsSavedAsTheDayFile)
{
    sim::DayRecord report;
    report.when = QDateTime(io::today(), QTime(11, 0));
    report.letters = {100000, 20000, 0, 0, 0, 0, 0};
    report.count = 25;
    printer.add_record(report);
    // The test's own persons in place of the demo's.
    QFile::remove(io::resolve_path(till().startup.settling_cashier_path));
    ASSERT_TRUE(QFile::copy(probe::TempFolders::fixture(QStringLiteral("reports/data/rozliczajacy.roz")),
                            io::resolve_path(till().startup.settling_cashier_path)));
    log_in();
    ASSERT_TRUE(form_shown("frm28"));

    // The opening count: five 100 zł notes typed.
    ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 7));
    type_keys("gkeylog", "500,W", "frm30");
    EXPECT_FALSE(form_shown("frm30"));

    // The end count: 131 g of 5 zł coins on the scale.
    ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 1));
    scale.set_weight(131);
    ASSERT_TRUE(probe::press(QStringLiteral("monety"), 0));
    EXPECT_EQ(table().line(end_count, 0).first, QStringLiteral("13080"));
    EXPECT_EQ(table().line(end_count, 0).pieces, 20);
    EXPECT_EQ(table().line(end_count, 0).amount, 10000);
    EXPECT_EQ(probe::caption(QStringLiteral("rozl"), 0), QStringLiteral("100"));
    // 100 zł typed at 50 zł: two notes; the picture moves both into the cash box,
    // the left half of the cash-box field takes one back.
    ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 8));
    type_keys("gkeylog", "100,DC", "frm30");
    EXPECT_EQ(table().line(end_count, 8).pieces, 2);
    ASSERT_TRUE(probe::press(QStringLiteral("monety"), 8));
    EXPECT_EQ(table().line(cash_box, 8).amount, 10000);
    EXPECT_TRUE(probe::visible(QStringLiteral("kasetka"), 8));
    ASSERT_TRUE(probe::press(QStringLiteral("kasetka"), 8, {2, 5}));
    EXPECT_EQ(table().line(cash_box, 8).amount, 5000);
    EXPECT_EQ(table().line(cash_box, 8).pieces, 1);
    EXPECT_EQ(probe::caption(QStringLiteral("kasetka"), 8), QStringLiteral("- 50 +"));
    EXPECT_EQ(probe::caption(QStringLiteral("bilon"), 0), QStringLiteral("50,00"));

    // The drawer picture opens the drawer through the till window's key.
    const int openings = printer.state().drawer_openings;
    ASSERT_TRUE(probe::press(QStringLiteral("rszuflada"), -1));
    EXPECT_TRUE(printer.wait_for([&](const sim::PrinterState& p) { return p.drawer_openings == openings + 1; }));

    // The settlement page: the daily report from the printer, the terminal typed,
    // a bonus booked, both names from the list.
    ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 2));
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), 2), QString::fromUtf8("1200,00 zł."));
    ASSERT_TRUE(probe::click(QStringLiteral("podsuma"), 3));
    type_keys("xgkeylog", "300,W", "frm31");
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), 3), QString::fromUtf8("300,00 zł."));
    ASSERT_TRUE(probe::click(QStringLiteral("wydatki"), 0));
    choose_row(cash_count_form().wydatkilist, 0);
    ASSERT_TRUE(probe::click(QStringLiteral("wydatki"), 8));
    ASSERT_TRUE(form_shown("frm31"));
    type_keys("xgkeylog", "50,W", "frm31");
    ASSERT_TRUE(probe::click(QStringLiteral("rnazwisko")));
    choose_row(cash_count_form().nazwiskolist, 0);
    ASSERT_TRUE(probe::click(QStringLiteral("rnazwiskoB")));
    choose_row(cash_count_form().nazwiskolist, 1);
    EXPECT_EQ(probe::caption(QStringLiteral("rnazwisko")), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(probe::caption(QStringLiteral("rnazwiskoB")), QStringLiteral("Jan Kowalski"));
    messages.take();
    ASSERT_TRUE(probe::click(QStringLiteral("bilon"), 5));
    EXPECT_EQ(messages.take(), QStringList{QStringLiteral("Zapis")});
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), 6), QString::fromUtf8("1350,00 zł."));

    const QByteArray saved = io::read_file(day_file(io::today()));
    QFile golden(probe::TempFolders::fixture(QStringLiteral("reports/data/Kasa1 12.12.2026.roz")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.toStdString(), golden.readAll().toStdString());
}

TEST_F(CashUpOnPty, SilentScaleLeavesTheKeypadOpenForTyping)
{
    log_in();
    ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 1));
    messages.take();
    set_scale_fault(sim::ScaleFault::silent);
    ASSERT_TRUE(probe::press(QStringLiteral("monety"), 2));
    EXPECT_TRUE(messages.take().contains(QString::fromUtf8("Waga odłączona")));
    ASSERT_TRUE(form_shown("frm29"));
    EXPECT_EQ(probe::caption(QStringLiteral("pwagatotal")), QStringLiteral("0"));
    // 50 g typed and weighed: 1 zł coins of 5 g, the container's 6 g off.
    type_keys("fkeylog", "56", "frm29");
    touch_key("fkeylog", 13, "frm29");
    EXPECT_EQ(table().line(end_count, 2).pieces, 10);
    EXPECT_FALSE(form_shown("frm29"));
}

// A touch on the 5 zł picture of the end count with the scale in each state
// its frame can report, on an empty line or over a count: what is counted and
// what the cashier is told.
TEST_F(CashUpOnPty, CoinWeighingFollowsTheScalesTare)
{
    struct Case {
        const char* what;
        int weight, tare, tare_flag;
        bool tare_field;
        sim::ScaleFault fault;
        const char* message;  // "" none
        const char* pieces;
        int before = 0;  // 5 zł coins counted on the line before the touch
    };
    const Case cases[] = {
        {"untared", 131, 0, -1, true, sim::ScaleFault::none, "", "20"},
        {"tared", 131, 100, -1, true, sim::ScaleFault::none, "", "20"},
        {"no tare field", 131, 0, -1, false, sim::ScaleFault::none, "", "20"},
        {"tare without its flag", 131, 100, 0, true, sim::ScaleFault::none, "Wyzeruj tare", "0"},
        {"flag without a tare", 131, 0, 1, true, sim::ScaleFault::none, "Wyzeruj tare", "0"},
        {"negative", -5, 0, -1, true, sim::ScaleFault::none, "Wyzeruj tare", "0"},
        {"tared, nothing on it", 0, 100, -1, true, sim::ScaleFault::none, "Nieprawidłowa waga", "0"},
        {"untared, nothing on it", 0, 0, -1, true, sim::ScaleFault::none, "Nieprawidłowa wagaa", "0"},
        {"invalid frame", 131, 0, -1, true, sim::ScaleFault::garbage, "Brak odczytu", "0"},
        // The weighing replaces a count typed before, and says so; the same count
        // weighed again is no news.
        {"over a typed count", 131, 0, -1, true, sim::ScaleFault::none, "Zważono 20 szt. zamiast 4 szt.", "20", 4},
        {"over the same count", 131, 0, -1, true, sim::ScaleFault::none, "", "20", 20},
        {"refused over a typed count", 131, 100, 0, true, sim::ScaleFault::none, "Wyzeruj tare", "4", 4},
    };
    log_in();
    ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_line(table(), end_count, 0);
        if (c.before) {
            table().line(end_count, 0).pieces = c.before;
            table().line(end_count, 0).amount = c.before * 500;
        }
        scale.set_weight(c.weight);
        scale.set_tare(c.tare);
        scale.set_tare_flag(c.tare_flag);
        scale.set_tare_field(c.tare_field);
        set_scale_fault(c.fault);
        messages.take();
        ASSERT_TRUE(probe::press(QStringLiteral("monety"), 0));
        const QStringList told = messages.take();
        if (*c.message)
            EXPECT_EQ(told, QStringList{QString::fromUtf8(c.message)});
        else
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QString::number(table().line(end_count, 0).pieces), QLatin1String(c.pieces));
    }
}
