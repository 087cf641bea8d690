// Checksums, reply decoding and STX reply parsing, on bytes held in memory.
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer_frames.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/fiscal/reply_decoders.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

using namespace fiscal;
using kasa::reset_till;
using kasa::Till;
using kasa::till;

namespace {

// Puts a reply into printer_reply as the receivers leave it.
void put_reply(const QByteArray& frame)
{
    PrinterReply& r = till().fiscal.printer_reply;
    r.bytes = frame;
    r.count = int(frame.size());
}

}  // namespace

TEST(PrinterFrames, ChecksumsAndCrcOfKnownBodies)
{
    const struct { const char* body; const char* digits; } escp[] = {
        {"#s", "AF"}, {"28#s", "A5"}, {"0$h", "83"}, {"23#s", "AE"}, {"", "FF"}};
    for (const auto& c : escp) {
        EXPECT_EQ(frames::hex_upper(frames::escp_checksum(c.body)), QByteArray(c.digits)) << c.body;
        EXPECT_EQ(frames::escp_frame(c.body), QByteArray("\x1bP") + c.body + c.digits + "\x1b\\");
    }
    const struct { QByteArray text; const char* digits; } crc[] = {{"123456789", "31c3"}, {"", "0000"}, {"A", "58e5"}};
    for (const auto& c : crc)
        EXPECT_EQ(frames::crc_digits(frames::crc16(c.text)), QByteArray(c.digits)) << c.text.constData();
    // The digits come out as character codes d4 d3 d2 d1, most significant first,
    // and a small CRC keeps its leading zeros.
    int d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    frame_crc16(d1, d2, d3, d4, "123456789");
    EXPECT_EQ(QByteArray() + char(d4) + char(d3) + char(d2) + char(d1), QByteArray("31c3"));
    EXPECT_EQ(frames::crc_digits(0x0a1), QByteArray("00a1"));
    EXPECT_EQ(frames::stx_frame("123456789"), QByteArray("\x02" "123456789#31c3\x03"));
}

TEST(ReplyDecoders, TheThreeLayoutsFillTheirRecords)
{
    probe::TempFolders t;
    Till& s = reset_till();
    using fiscal::PerLetter;

    put_reply(frames::escp_frame("2#X1;2;3;4;5;6;14;03;21/23.00/8.00/5.00/0.00/0.00/0.00/0.00/7/"
                                 "10.00/2.50/0/0/0/0/1.05/99.99/POSNET"));
    ASSERT_TRUE(decode_wkasie_reply());
    const fiscal::VatTotals& d = s.fiscal.vat_totals;
    EXPECT_EQ(d.letters_total, 1355);
    EXPECT_EQ(d.rates, (PerLetter{2300, 800, 500, 0, 0, 0, 0}));
    EXPECT_EQ(d.totals, (PerLetter{1000, 250, 0, 0, 0, 0, 105}));
    EXPECT_EQ(d.cash, 9999);

    // The figures of a record and of the cash state, in their order in the reply.
    auto figures = [](const fiscal::RecordFigures& r) {
        return std::vector<qint64>{r.year, r.month, r.day, r.hour, r.minute, r.count, r.amount, r.letters_total};
    };
    put_reply(frames::escp_frame("10#X26;12;11;22;5;0;12;0;0;1500.00/1000.00/0/500.00/0/0/0/0/"));
    ASSERT_TRUE(decode_record_reply());
    const fiscal::DayRecord& rec = s.fiscal.day_record;
    EXPECT_EQ(figures(rec), (std::vector<qint64>{26, 12, 11, 22, 5, 12, 150000, 150000}));
    EXPECT_EQ(rec.letters, (PerLetter{100000, 0, 50000, 0, 0, 0, 0}));
    EXPECT_EQ(rec.kind, 10);
    put_reply(frames::escp_frame("25#X0;0;0;0;0;0;0;0;0;0/0/0/0/0/0/0/0/"));
    ASSERT_TRUE(decode_record_reply());
    EXPECT_EQ(s.fiscal.day_record.kind, 25);

    // The amount before the letters stays out of the sum; a minus sign gives a
    // negative amount.
    put_reply(frames::escp_frame("10#X26;12;12;9;41;0;3;0;0;77.00/10.00/0.00/5.50/0/0/0/-3.50/"));
    ASSERT_TRUE(decode_cash_state_reply());
    const fiscal::CashState& state = s.fiscal.cash_state;
    EXPECT_EQ(figures(state), (std::vector<qint64>{26, 12, 12, 9, 41, 3, 7700, 1200}));
    EXPECT_EQ(state.letters, (PerLetter{1000, 0, 550, 0, 0, 0, -350}));
    EXPECT_EQ(state.hour, 9);
    EXPECT_EQ(state.minute, 41);
}

TEST(ReplyDecoders, FieldWidthsAndForeignReplies)
{
    probe::TempFolders t;
    Till& s = reset_till();
    // The first record field holds at most 6 characters: "1234567" is cut after
    // 6 and its 7th byte is skipped as if it were the terminator; a further field
    // holds at most 10.
    // Field 1 then starts at the ";" and is empty. Field 9 ("/") reads the 10
    // characters "9;12345678", skips "9", and field 10 reads "01".
    put_reply(frames::escp_frame("10#X1234567;2;3;4;5;6;7;8;9;12345678901/1/"));
    ASSERT_TRUE(decode_cash_state_reply());
    const fiscal::CashState& cut = s.fiscal.cash_state;
    EXPECT_EQ(cut.year, 123456);
    EXPECT_EQ(cut.month, 0);
    EXPECT_EQ(cut.day, 2);
    EXPECT_EQ(cut.amount, 900);
    EXPECT_EQ(cut.letters[0], 100);
    EXPECT_EQ(cut.letters[1], 100);

    // A reply of another kind changes nothing, not even a record a match replaces whole.
    s.fiscal.cash_state.letters_total = 4242;
    s.fiscal.vat_totals.rates[0] = 1234;
    s.fiscal.day_record.kind = 10;
    put_reply(frames::escp_frame("2#X0;0;0;0;0;0;1;1;1/"));
    EXPECT_FALSE(decode_cash_state_reply());
    EXPECT_FALSE(decode_record_reply());
    put_reply(frames::escp_frame("10#X0;0;0;0;0;0;0;0;0;0/"));
    EXPECT_FALSE(decode_wkasie_reply());
    EXPECT_EQ(s.fiscal.cash_state.letters_total, 4242);
    EXPECT_EQ(s.fiscal.day_record.kind, 10);
    EXPECT_EQ(s.fiscal.vat_totals.rates[0], 1234);

    // Without a fiscal device "wkasie" leaves the default rates.
    s.fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
    EXPECT_FALSE(decode_wkasie_reply());
    EXPECT_EQ(s.fiscal.vat_totals.rates, (fiscal::PerLetter{2300, 800, 500, 0, 0, 0, 0}));
}

TEST(StxReplies, FieldsAtFieldStartsAndErrorTexts)
{
    probe::TempFolders t;
    reset_till();
    probe::write_bytes(t.program() + QStringLiteral("/bledy.txt"),
                       text::to_cp1250(QStringLiteral("1 Błąd ogólny\r\n12 Brak papieru\r\n")));
    const struct { QByteArray body; const char* name; QString result; } cases[] = {
        {"!sdev\tds0\t", "ds", QStringLiteral("0")},
        // "ds" inside the earlier field "xxds7" is not the field "ds".
        {"!sdev\txxds7\tds3\t", "ds", QStringLiteral("3")},
        {"!sdev\tab1\t", "ds", QString()},
        {"trinit\t?12\t", "trinit", QStringLiteral("12 Brak papieru")},
        {"trinit\t? 1\t", "trinit", QStringLiteral("1 Błąd ogólny")},
        {"trinit\t?99\t", "trinit", QStringLiteral("Nieokreślony błąd")},
        {"trinit\t?12", "trinit", QStringLiteral("")},  // no closing TAB: not an error
    };
    for (const auto& c : cases) {
        put_reply(frames::stx_frame(c.body));
        QString result = QStringLiteral("old");
        parse_stx_reply(result, QString::fromLatin1(c.name));
        EXPECT_EQ(result, c.result) << c.body.constData();
    }
    // The reply is traced in the debug log, the error text after it.
    EXPECT_TRUE(probe::read_bytes(io::debug_log_path())
                    .contains("[Start]trinit [Tab]  Error = 12 [Tab] CRC16 [Stop]\r\n12 Brak papieru\r\n"));
    put_reply("xyz");
    QString result;
    parse_stx_reply(result, QStringLiteral("ds"));
    EXPECT_EQ(result, QStringLiteral("err"));
    EXPECT_EQ(till().fiscal.printer_reply.count, 0);
}

TEST(FiscalOperation, CashierInitials)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"Jan Kowalski", "JK"}, {"  Anna  ", "A"}, {"Ewa Maria Nowak", "EM"}, {"", ""}};
    for (const auto& c : cases) {
        QString name = QString::fromUtf8(c.in);
        cashier_initials(name);
        EXPECT_EQ(name, QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(FiscalOperation, DryRunWritesTokensToTheCommandLog)
{
    probe::TempFolders t;
    io::set_clock(QDateTime(QDate(2026, 3, 5), QTime(7, 8)));
    Till& s = reset_till();
    s.fiscal.printer_protocol = fiscal::PrinterProtocol::dry_run;
    monitor_log_header();
    EXPECT_TRUE(fiscal_operation(fiscal::PrinterOperation::raport));
    // ESC-P framing only: nothing is logged, and a dry run has no printer to answer.
    EXPECT_TRUE(fiscal_operation(fiscal::PrinterOperation::kasa));
    EXPECT_FALSE(fiscal_operation(fiscal::PrinterOperation::stankasy));
    EXPECT_TRUE(fiscal_operation(fiscal::PrinterOperation::erroron));
    // Each frame opens with the log's dated header ("start").
    const QByteArray header("----- 05.03.2026 07:08:00 -----\r\n");
    EXPECT_EQ(probe::read_bytes(t.program() + QStringLiteral("/monitor.txt")),
              header + header + "1;26;3;5#r\r\nend\r\n" + header + "0#e\r\nend\r\n");
    io::set_clock(QDateTime());
}
