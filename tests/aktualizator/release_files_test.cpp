// The release files: GUIDs from names and back, GUID.key, the runtime files,
// split_path and the installer script.
#include "aktualizator/release_files.h"
#include "tests/aktualizator/tool_fixture.h"

using namespace aktualizator;

namespace {

// Compared as raw bytes, so line endings and the Windows-1250 encoding count as well as the text.
QByteArray golden(const char* name)
{
    return probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("golden/") + QString::fromLatin1(name)));
}

}  // namespace

TEST_F(ToolTest, ANameBecomesAGuidAndAGuidItsName)
{
    // Each byte of the name gives two hex digits, and zero bytes fill it up to sixteen: "abc" is
    // 61 62 63, so the first group reads 61626300. "Zażółć" takes six bytes here, where UTF-8
    // would need ten.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"abc", "61626300-0000-0000-0000-000000000000"},
        {"Kasa/Ceny/0002", "4B617361-2F43-656E-792F-303030320000"},
        // Sixteen characters fill the GUID without padding.
        {"ABCDEFGHIJKLMNOP", "41424344-4546-4748-494A-4B4C4D4E4F50"},
        // Windows-1250 bytes.
        {"Zażółć", "5A61BFF3-B3E6-0000-0000-000000000000"},
        {"", "00000000-0000-0000-0000-000000000000"},
        // A GUID gives its name back, without the padding; any letter case.
        {"4B617361-2F43-656E-792F-303030320000", "Kasa/Ceny/0002"},
        {"61626300-0000-0000-0000-000000000000", "abc"},
        {"5a61bff3-b3e6-0000-0000-000000000000", "Zażółć"},
    };
    for (const auto& c : cases) {
        // The conversion works in place: the same string carries the input in and the result out,
        // and the form of the input alone decides the direction.
        QString text = QString::fromUtf8(c.in);
        EXPECT_TRUE(guid_from_name(text)) << c.in;
        EXPECT_EQ(text, QString::fromUtf8(c.out)) << c.in;
    }
    // A conversion that succeeds opens no window, in either direction; the refusal below is what
    // reports.
    EXPECT_TRUE(shown.isEmpty());
    // Seventeen characters are refused, and the text is left alone.
    QString long_name = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    EXPECT_FALSE(guid_from_name(long_name));
    EXPECT_EQ(long_name, QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QString::fromUtf8("zbyt długi klucz GUID")});
}

TEST_F(ToolTest, GuidKeyIsOneLineAndTheRuntimeFilesJoinThePackageOnce)
{
    ASSERT_TRUE(write_guid_key(*tool, QStringLiteral("4B617361-2F43-656E-792F-303030320000")));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("GUID.key"))), golden("GUID.key"));
    // The GUID comes back bare, without the line ending of the file.
    EXPECT_EQ(read_guid_key(*tool), QStringLiteral("4B617361-2F43-656E-792F-303030320000"));

    // serwer.log is already listed, so the first call appends just Quarnel.dll and GUID.key, in
    // that order. The second call finds them there and adds nothing.
    tool->send_file_list = {QStringLiteral("kasa.akt"), QStringLiteral("serwer.log")};
    add_runtime_files(*tool);
    add_runtime_files(*tool);
    EXPECT_EQ(tool->send_file_list, (QStringList{QStringLiteral("kasa.akt"), QStringLiteral("serwer.log"),
                                                 QStringLiteral("Quarnel.dll"), QStringLiteral("GUID.key")}));
}

TEST(SplitPath, TheNameIsWhatFollowsTheLastSeparator)
{
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Programy\\kasa.g32", "C:\\Programy\\", "kasa.g32"},
        {"/home/kasa/zrodla/kasa.g32", "/home/kasa/zrodla/", "kasa.g32"},
        {"a/b\\c.g32", "a/b\\", "c.g32"},
        {"kasa.g32", "", "kasa.g32"},
        {"/home/kasa/", "/home/kasa/", ""},
    };
    for (const auto& c : cases) {
        // The path goes in whole and comes back as the folder with its last separator kept, so
        // folder and name put together give the input again. Either kind of separator counts:
        // "a/b\c.g32" is cut at the backslash. With no separator the folder is empty; with one at
        // the end the name is.
        QString path = QString::fromLatin1(c.path), name;
        split_path(path, name);
        EXPECT_EQ(path, QString::fromLatin1(c.folder)) << c.path;
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.path;
    }
}

TEST_F(ToolTest, TheInstallerScriptFollowsItsTemplate)
{
    const std::array<QString, 4> settings{QStringLiteral("Kasa"), QStringLiteral("1.0"), QStringLiteral("kasa.exe"),
                                          QStringLiteral("kasa.ico")};
    const QStringList lines = installer_script_lines(QStringLiteral("4B617361-2F43-656E-792F-303030320000"), settings,
                                                     QStringLiteral("C:\\Users\\kasa\\Desktop"));
    // The lines hold no endings of their own: join puts CRLF between them, and the one added here
    // ends the last line.
    EXPECT_EQ(text::to_cp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")), golden("zorv.iss"));

    // A value is written as it stands, even one that looks like a field.
    const QStringList odd = installer_script_lines(QStringLiteral("$S0$"), settings, QString());
    // Were the fields filled one after another over the whole text, this GUID could be taken for a
    // field and replaced by a setting.
    EXPECT_EQ(odd[3], QStringLiteral("AppId={{$S0$}"));

    // The file: the desktop folder of this run, and the program's name shown first.
    tool->program_guid = QStringLiteral("4B617361-2F43-656E-792F-303030320000");
    tool->installation_settings = settings;
    ASSERT_TRUE(write_installer_script(*tool, QStringLiteral("zorv.iss")));
    // The desktop folder changes with the run, so the expected text is built by the function
    // already checked against the golden file, not read from it.
    const QStringList written = installer_script_lines(tool->program_guid, settings, io::desktop_folder());
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("zorv.iss"))),
              text::to_cp1250(written.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    EXPECT_EQ(shown_in(QStringLiteral("frm13")),
              (QStringList{QStringLiteral("Stworzenie nowego pliku"), QStringLiteral("aktualizator")}));
}
