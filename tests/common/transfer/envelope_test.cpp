/*
 * Tests the packed text format, whole-file text reading and writing, and the server profile with
 * its address forms. A local writer builds envelopes, sound or with a shifted length, a shifted
 * checksum or no end mark, and unpack_envelope reads them back. Damage gives empty text, so the
 * tests also check where the trace line went: the output window or the debug log, depending on the
 * policy.
 */
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/text/codec.h"
#include "common/transfer/envelope.h"
#include "common/transfer/ftp_client.h"
#include "common/transfer/transfer_state.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <gtest/gtest.h>

namespace {

// An envelope as a writer of one would store it: "SSD" + the scrambled body
// (payload, checksum, "~", length digits, "#").
QByteArray envelope(const QByteArray& payload, int length_shift = 0, int checksum_shift = 0, bool end_mark = true)
{
    // The checksum is the low byte of the byte sum: for dane 100 + 97 + 110 + 101 = 408, which
    // leaves 152.
    unsigned sum = 0;
    for (char c : payload)
        sum += static_cast<unsigned char>(c);
    QByteArray body = payload;
    body += char((sum + unsigned(checksum_shift)) & 0xFF);
    // The length follows in decimal digits, so dane ends in ~4, or in ~5 with a shift of 1.
    body += '~' + QByteArray::number(payload.size() + length_shift);
    if (end_mark)
        body += '#';
    // Only the body is scrambled; SSD stays readable in front of it. scramble undoes itself, so
    // the same function serves for packing and unpacking.
    return "SSD" + transfer::scramble(body);
}

QString unpacked(const QByteArray& stored,
                 const transfer::TransferPolicy& policy = transfer::TransferPolicy::till())
{
    return transfer::unpack_envelope(text::from_cp1250(stored), policy);
}

QString log_text()
{
    return text::from_cp1250(io::read_file(io::debug_log_path()));
}

}  // namespace

TEST(Envelope, UnpacksSoundEnvelopesAndLeavesPlainText)
{
    probe::TempFolders t;
    // The payload carries its own ~ and #, so unpacking cannot take the first ~ for the start of
    // the length field.
    const QByteArray polish = text::to_cp1250(QString::fromUtf8("~klucz=Zażółć gęślą jaźń#\r\n"));
    QByteArray long_text;
    for (int i = 0; i < 700; ++i)
        long_text += char('a' + i % 26);  // crosses two changes of the block value

    EXPECT_EQ(unpacked(envelope(polish)), text::from_cp1250(polish));
    EXPECT_EQ(unpacked(envelope(long_text)), QString::fromLatin1(long_text));
    // An empty payload is sound too: its body is a zero checksum byte and ~0#. It gives the same
    // empty text as a damaged envelope, but no trace line.
    EXPECT_EQ(unpacked(envelope({})), QString());
    EXPECT_EQ(unpacked("plain ~text# SSD"), QStringLiteral("plain ~text# SSD"));
    EXPECT_NE(transfer::scramble(polish), polish);
    EXPECT_EQ(transfer::scramble(transfer::scramble(long_text)), long_text);
    // No trace line for sound envelopes.
    EXPECT_EQ(log_text(), QString());
    EXPECT_EQ(probe::take_output_text(), QString());
}

TEST(Envelope, DamagedEnvelopesGiveEmptyTextAndATraceLine)
{
    // trace is the message expected for the damage. A full envelope of dane has 11 bytes; the
    // first 7 are SSD and the four scrambled payload bytes, so checksum, length and end mark are
    // gone.
    struct Case {
        const char* what;
        QByteArray stored;
        const char* trace;
    } cases[] = {
        {"no end mark", envelope("dane", 0, 0, false), "Nie ma #"},
        {"length too big", envelope("dane", 1), "błedna długosć"},
        {"length too small", envelope("dane", -1), "błedna długosć"},
        {"checksum", envelope("dane", 0, 1), "błedna suma kontrolna"},
        {"cut short", envelope("dane").left(7), "Nie ma #"},
        {"marker only", "SSD", "Nie ma #"},
    };
    // The till prints its trace lines on the text output window; the price-list
    // program and the release tool write them into their debug log.
    transfer::TransferState release_tool;
    release_tool.policy = transfer::TransferPolicy::release_tool();
    probe::take_output_text();
    for (const Case& c : cases) {
        // New folders for each case, so the log checked below cannot hold a trace from the case
        // before.
        probe::TempFolders t;
        EXPECT_EQ(unpacked(c.stored), QString()) << c.what;
        EXPECT_EQ(probe::take_output_text(), QString::fromUtf8(c.trace)) << c.what;
        EXPECT_EQ(log_text(), QString()) << c.what;

        EXPECT_EQ(unpacked(c.stored, release_tool.policy), QString()) << c.what;
        EXPECT_TRUE(log_text().contains(QString::fromUtf8(c.trace))) << c.what;
        EXPECT_EQ(probe::take_output_text(), QString()) << c.what;
    }
}

TEST(Envelope, ReadsAndWritesWholeFilesByteForByte)
{
    probe::TempFolders t;
    const QString path = t.program() + QStringLiteral("\\Firma\\plik.txt");
    probe::write_bytes(t.program() + QStringLiteral("/Firma/plik.txt"), QByteArray());
    QString text = QString::fromUtf8("ąę\r\nbez końca");
    EXPECT_TRUE(transfer::write_text_file(path, text));
    EXPECT_EQ(probe::read_bytes(t.program() + QStringLiteral("/Firma/plik.txt")),
              text::to_cp1250(QString::fromUtf8("ąę\r\nbez końca")));
    // A write past a full disk (a file-size limit here) fails and keeps the file.
    QString longer = text + QStringLiteral(" i dalej");
    bool written = true;
    {
        // The file holds 13 bytes and the new text has 21, so a limit of 8 stops the write
        // partway.
        const probe::FileSizeLimit limit(8);
        ASSERT_TRUE(limit.held());
        written = transfer::write_text_file(path, longer);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(probe::read_bytes(t.program() + QStringLiteral("/Firma/plik.txt")),
              text::to_cp1250(QString::fromUtf8("ąę\r\nbez końca")));

    // Still the first text, read back with its CR LF and with no line end added.
    EXPECT_EQ(transfer::read_text_file(path), text);
    EXPECT_EQ(transfer::read_text_file(t.program() + QStringLiteral("\\brak.txt")), QString());
}

TEST(ServerProfile, ReadsTheFirstProfile)
{
    // A profile has one value per line between ~ and #: after serwer and 0 come host, login and
    // password, then the mark 1. Only the outer marks are stripped, so ~a~b#c# gives a~b#c. The
    // damaged layouts give three empty values, never a part of them.
    struct Case {
        const char* what;
        QByteArray file;
        const char* host;
        const char* login;
        const char* password;
    } cases[] = {
        {"CR LF", "~serwer#\r\n~0#\r\n~ftp.firma.pl#\r\n~kasa#\r\n~tajne#\r\n~1#\r\n~b#\r\n~c#\r\n~d#\r\n~2#",
         "ftp.firma.pl", "kasa", "tajne"},
        {"LF alone", "~serwer#\n~0#\n~ftp.firma.pl#\n~kasa#\n~tajne#\n~1#\n~b#\n~c#\n~d#\n~2#", "ftp.firma.pl",
         "kasa", "tajne"},
        {"port and marks inside the password", "~serwer#\r\n~0#\r\n~127.0.0.1:2121#\r\n~kasa#\r\n~a~b#c#\r\n~1#\r\n~2#",
         "127.0.0.1:2121", "kasa", "a~b#c"},
        {"first line not serwer", "~inny#\r\n~0#\r\n~h#\r\n~u#\r\n~p#\r\n~1#\r\n~2#", "", "", ""},
        {"stored as an envelope", envelope("~serwer#\r\n~0#\r\n~h#\r\n~u#\r\n~p#\r\n~1#\r\n~2#"), "", "", ""},
        {"profile 1 mark missing", "~serwer#\r\n~0#\r\n~h#\r\n~u#\r\n~p#\r\n~7#\r\n~2#", "", "", ""},
        {"too short", "~serwer#\r\n~0#\r\n~h#", "", "", ""},
        {"empty", "", "", "", ""},
    };
    for (const Case& c : cases) {
        probe::TempFolders t;
        probe::write_bytes(t.program() + QStringLiteral("/serwer.log"), c.file);
        // Filled beforehand, so an empty result shows that the function clears what the caller
        // passed in.
        QString host = QStringLiteral("x"), login = QStringLiteral("y"), password = QStringLiteral("z");
        transfer::load_server_settings(host, login, password);
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.what;
        EXPECT_EQ(login, QString::fromLatin1(c.login)) << c.what;
        EXPECT_EQ(password, QString::fromLatin1(c.password)) << c.what;
    }
    probe::TempFolders none;
    QString host = QStringLiteral("x"), login, password;
    transfer::load_server_settings(host, login, password);
    EXPECT_EQ(host, QString());
}

// A profile's server address: its scheme says plain FTP, FTP with TLS required
// (ftpes) or TLS from the first byte (ftps); a bare host is plain FTP as before.
// The server's URLs follow it.
TEST(ServerProfile, TheAddressSaysHowToReachTheServer)
{
    using transfer::LinkSecurity;
    // The scheme is matched without regard to capitals and needs both slashes, so ftpes:/h is
    // taken as a plain host. A scheme alone gives an empty host but keeps its security.
    const struct Case {
        const char* address;
        LinkSecurity security;
        const char* host;
        const char* url;
    } cases[] = {
        {"ftp.firma.pl", LinkSecurity::plain, "ftp.firma.pl", "ftp://ftp.firma.pl/%2Fa/b"},
        {"127.0.0.1:2121", LinkSecurity::plain, "127.0.0.1:2121", "ftp://127.0.0.1:2121/%2Fa/b"},
        {"ftpes://ftp.firma.pl", LinkSecurity::explicit_tls, "ftp.firma.pl", "ftp://ftp.firma.pl/%2Fa/b"},
        {"ftpes://127.0.0.1:2121", LinkSecurity::explicit_tls, "127.0.0.1:2121", "ftp://127.0.0.1:2121/%2Fa/b"},
        {"FTPES://Serwer", LinkSecurity::explicit_tls, "Serwer", "ftp://Serwer/%2Fa/b"},
        {"ftps://ftp.firma.pl", LinkSecurity::implicit_tls, "ftp.firma.pl", "ftps://ftp.firma.pl/%2Fa/b"},
        {"ftps://10.0.0.2:2990", LinkSecurity::implicit_tls, "10.0.0.2:2990", "ftps://10.0.0.2:2990/%2Fa/b"},
        {"ftpes://", LinkSecurity::explicit_tls, "", "ftp:///%2Fa/b"},
        {"ftpes:/h", LinkSecurity::plain, "ftpes:/h", "ftp://ftpes:/h/%2Fa/b"},
    };
    for (const Case& c : cases) {
        const transfer::ServerAddress a = transfer::server_address(QString::fromLatin1(c.address));
        EXPECT_EQ(a.security, c.security) << c.address;
        EXPECT_EQ(a.host, QString::fromLatin1(c.host)) << c.address;
        // The URL says ftps only for implicit TLS; ftpes still goes out as ftp, as its TLS starts
        // after connecting. The path's leading slash is written %2F, which makes it start at the
        // server's root and not at the login folder.
        EXPECT_EQ(transfer::FtpClient::url(QString::fromLatin1(c.address), QStringLiteral("/a/b"), false),
                  QByteArray(c.url))
            << c.address;
    }
}
