// The transfer library's readers fed damaged files: the scrambled envelope, the
// server-profile file serwer.log and the server's listing.
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/transfer/envelope.h"
#include "common/transfer/listing.h"
#include "common/transfer/transfer_state.h"
#include "tests/support/damaged_files.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <gtest/gtest.h>

namespace {

// Builds a sound envelope for unpack_envelope to take apart. "SSD" stays in the clear, as it is
// what marks an envelope; the payload, a check byte, "~", the length and "#" are scrambled. For
// the payload "AB" the check byte is 65 + 66 = 131 and the tail after it is "~2#".
QByteArray sealed(const QByteArray& payload)
{
    // Only the low eight bits of the sum are kept: 300 would leave 44.
    unsigned sum = 0;
    for (char c : payload)
        sum += static_cast<unsigned char>(c);
    return "SSD" + transfer::scramble(payload + char(sum & 0xFF) + '~' + QByteArray::number(payload.size()) + '#');
}

}  // namespace

TEST(BadTransferFiles, DamagedEnvelopesGiveTheirTraceLineAndNothingElse)
{
    // The Polish letters in the host name put bytes above 127 through the checksum and the
    // scrambling.
    const QByteArray payload = text::to_cp1250(QString::fromUtf8("~serwer#\r\n~0#\r\n~ftp.żółw.pl#\r\n~kasa#\r\n~tajne#\r\n~1#\r\n"));
    const QByteArray sound = sealed(payload);
    // The lines for a missing "#", a wrong length and a wrong checksum. They are compared whole,
    // letter for letter.
    const QStringList traces{QStringLiteral("Nie ma #"), QString::fromUtf8("błedna długosć"),
                             QString::fromUtf8("błedna suma kontrolna")};
    // Takes away earlier output, so that it is not counted as the trace of the first case.
    probe::take_output_text();
    for (const probe::DamagedFile& d : probe::damaged_files(sound)) {
        SCOPED_TRACE(d.what.toStdString());
        probe::TempFolders t;
        const QString text = transfer::unpack_envelope(text::from_cp1250(d.bytes));
        const QString trace = probe::take_output_text();
        if (!d.bytes.startsWith("SSD")) {
            // Not an envelope: the text as it came.
            EXPECT_EQ(text, text::from_cp1250(d.bytes));
            EXPECT_EQ(trace, QString());
        } else if (trace.isEmpty()) {
            // Only a change the checks cannot see passes: the payload then has the right length.
            EXPECT_EQ(text.size(), payload.size());
        } else {
            // A refused envelope gives exactly one of the three lines and no part of the payload.
            EXPECT_TRUE(traces.contains(trace)) << trace.toStdString();
            EXPECT_EQ(text, QString());
        }
    }
}

TEST(BadTransferFiles, DamagedServerProfileLeavesTheCredentialsWholeOrEmpty)
{
    const QByteArray sound = "~serwer#\r\n~0#\r\n~ftp.firma.pl#\r\n~kasa#\r\n~tajne#\r\n~1#\r\n~b#\r\n~c#\r\n~d#\r\n~2#";
    // The profile is damaged both in its plain form and inside an envelope.
    for (const probe::DamagedFile& d : probe::damaged_files(sound) + probe::damaged_files(sealed(sound))) {
        SCOPED_TRACE(d.what.toStdString());
        probe::TempFolders t;
        probe::write_bytes(t.program() + QStringLiteral("/serwer.log"), d.bytes);
        // Not empty at the start: for a file that does not begin with "~serwer#", sealed ones
        // included, the check below passes only if the call has cleared all three.
        QString host = QStringLiteral("x"), login = QStringLiteral("y"), password = QStringLiteral("z");
        transfer::load_server_settings(host, login, password);
        if (!host.isEmpty() || !login.isEmpty() || !password.isEmpty()) {
            // Read at all only when the marks around the first profile are whole.
            EXPECT_TRUE(d.bytes.startsWith("~serwer#")) << host.toStdString();
            // All three are cut from the one file, so together they cannot be longer than it.
            EXPECT_LE(host.size() + login.size() + password.size(), d.bytes.size());
        }
    }
}

TEST(BadTransferFiles, DamagedListingGivesEntriesWithSizesNotNegative)
{
    // Most rows give a time but no year, so the clock is fixed to keep the test the same on any
    // day.
    io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(11, 0)));
    // A folder with a year in place of the time, a file with a time, and a 29 February without a
    // year, a day that 2026 does not have.
    const QByteArray sound = "total 12\r\n"
                             "drwxr-xr-x   2 kasa kasa 4096 Nov 30  2023 Raporty\r\n"
                             "-rw-r--r--   1 kasa kasa 1234 Mar 05 14:07 produkty.baz\r\n"
                             "-rw-r--r--   1 kasa kasa   77 Feb 29 10:00 menu.baz\r\n";
    QList<probe::DamagedFile> cases = probe::damaged_files(sound);
    // Many entries, and numbers past every type.
    cases << probe::DamagedFile{QStringLiteral("many entries"),
                                QByteArray("-rw-r--r-- 1 u g 5 Jan 01 10:00 plik.txt\r\n").repeated(3000)}
          << probe::DamagedFile{QStringLiteral("huge fields"),
                                "-rw-r--r-- 99999999999 u 99999999999 999999999999999999999999 Jan 99999999999 "
                                "99:99 produkty.baz\r\n"}
          << probe::DamagedFile{QStringLiteral("negative size"), "-rw-r--r-- 1 u g -5 Jan 01 10:00 produkty.baz\r\n"};
    for (const probe::DamagedFile& d : cases) {
        SCOPED_TRACE(d.what.toStdString());
        const transfer::Listing listing = transfer::parse_listing(d.bytes);
        for (const transfer::ListingEntry& e : listing)
            EXPECT_GE(e.size, 0);

        // Looked up in each listing, also where damage has changed or removed the row.
        const transfer::FoundEntry found =
            transfer::find_entry(listing, QStringLiteral("produkty.baz"), transfer::EntryKind::file);
        EXPECT_GE(found.size, 0);
        // "Not found" must come with size 0, not with a size left from some other row.
        if (found.kind == transfer::EntryKind::none) {
            EXPECT_EQ(found.size, 0);
        }
    }
    // Takes the fixed time away again for the tests that follow. A failed EXPECT does not leave
    // the test, so this line is still reached.
    io::set_clock(QDateTime());
}
