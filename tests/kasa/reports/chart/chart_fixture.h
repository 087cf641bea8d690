// A till "Firma"/"Kasa" on 15 March 2024 at 23:00 with the day's receipt journal
// (receipts at 8:15, twice at 9:00, at 12:34 and at 22:30) and ten settlement
// day files among the 93 days of the growth chart; and the golden files.
#pragma once
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "tests/support/temp_folders.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace chart_fixture {

inline const QDate today(2024, 3, 15);

// Days before today that have a settlement, and the takings of each (grosze).
struct Settlement {
    int days_back;
    qint64 takings;
};
inline const Settlement settlements[] = {{90, 120000}, {80, 250000}, {70, 180000}, {60, 600000}, {45, 420000},
                                         {30, 90000},  {20, 700000}, {10, 310000}, {3, 520000},  {0, 450000}};

// A settlement day file as the cash-up writes it, with the takings of the daily
// report in section 2, line 2, field 2.
inline QByteArray settlement_file(qint64 takings)
{
    const char* titles[] = {"Start rozliczenie", "koniec rozliczenie", "rozliczenie głowne",
                            "Do kasetki",        "czwarty",            "Piąty"};
    QString s = QStringLiteral("\r\n~nr raportu=data#\r\n");
    for (int section = 0; section <= 5; ++section) {
        s += QStringLiteral("\r\n") + QString::fromUtf8(titles[section]) + QStringLiteral("\r\n");
        for (int line = 0; line <= 20; ++line) {
            const bool report = section == 2 && line == 2;
            const QString who = section == 2 && line == 20 ? QStringLiteral("Anna") : QStringLiteral("0");
            s += QLatin1Char('*') + who + QStringLiteral("+0=") + (report ? QString::number(takings) : QStringLiteral("0"))
                + QStringLiteral("#\r\n");
        }
        s += QStringLiteral("\r\n") + QString::number(section) + QStringLiteral("\r\n");
    }
    return text::to_cp1250(s);
}

inline void lay_out_till(const QString& program_folder, bool with_settlements = true)
{
    const QString till = program_folder + QStringLiteral("/Firma/Kasa");
    probe::write_bytes(till + QStringLiteral("/Zamowienia/15.03.2024.fis"),
                       probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("reports/chart/data/15.03.2024.fis"))));
    QDir().mkpath(till + QStringLiteral("/Rozliczenia"));
    if (!with_settlements)
        return;
    for (const Settlement& s : settlements)
        probe::write_bytes(till + QStringLiteral("/Rozliczenia/Kasa ")
                               + today.addDays(-s.days_back).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".roz"),
                           settlement_file(s.takings));
}

inline QString golden(const QString& name)
{
    return probe::TempFolders::fixture(QStringLiteral("reports/chart/golden/") + name);
}

// scripts/render-chart-goldens.sh sets it: the tests write their goldens anew.
inline bool rendering_goldens()
{
    return qEnvironmentVariableIntValue("KASA_RENDER_GOLDENS") == 1;
}

// Compares bytes with a golden file, or writes the golden when rendering.
inline void expect_golden_bytes(const QByteArray& actual, const QString& name)
{
    if (rendering_goldens()) {
        probe::write_bytes(golden(name), actual);
        return;
    }
    const QByteArray expected = probe::read_bytes(golden(name));
    ASSERT_FALSE(expected.isEmpty()) << "no golden " << name.toStdString();
    EXPECT_TRUE(actual == expected) << name.toStdString() << " differs from its golden";
}

}  // namespace chart_fixture
