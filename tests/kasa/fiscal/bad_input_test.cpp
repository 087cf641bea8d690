// The printer's error texts (bledy.txt) read from a damaged file: the text is a
// whole line of the file with the code's number, or "Nieokreślony błąd".
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/till.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

using fiscal::printer_error_text;

// Writes a series of damaged copies of a three-line CP1250 error file and looks up five codes in
// each. A result passes if it is the unknown-error text, or one line of the damaged file whose
// leading number matches the code. The loop is framed by a lookup before the file exists and one
// after the intact file is back, so a lookup that finds nothing at all would still fail the test.
TEST(BadErrorTexts, DamagedFileGivesAWholeLineOrTheUnknownErrorText)
{
    probe::TempFolders t;
    kasa::reset_till();
    const QByteArray sound = text::to_cp1250(QStringLiteral("1 Błąd ogólny\r\n12 Brak papieru\r\n301 Zła stawka VAT\r\n"));
    const QString unknown = QStringLiteral("Nieokreślony błąd");
    EXPECT_EQ(printer_error_text(QStringLiteral("12")), unknown);  // no file
    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        SCOPED_TRACE(d.what.toStdString());
        probe::write_bytes(t.program() + QStringLiteral("/bledy.txt"), d.bytes);
        for (const char* code : {"12", " 301", "-1", "99999999999999999999", ""}) {
            const QString text = printer_error_text(QString::fromLatin1(code));
            if (text == unknown)
                continue;
            EXPECT_FALSE(text.contains(QLatin1Char('\n')));
            EXPECT_FALSE(text.endsWith(QLatin1Char('\r')));
            EXPECT_TRUE(text::from_cp1250(d.bytes).contains(text)) << code;
            // The code is trimmed before the comparison, so " 301" may return "301 Zła stawka
            // VAT", but a line that begins with 12 would fail.
            EXPECT_EQ(text::leading_number(text.trimmed().section(QLatin1Char(' '), 0, 0)),
                      text::leading_number(QString::fromLatin1(code).trimmed()))
                << code;
        }
    }
    probe::write_bytes(t.program() + QStringLiteral("/bledy.txt"), sound);
    EXPECT_EQ(printer_error_text(QStringLiteral("12")), QStringLiteral("12 Brak papieru"));
}
