// Source instrumentation and the export copy: the matchers, the hook block at the
// top of a source, the passes over the copy, and the copy with its folders.
#include "aktualizator/instrumentation.h"
#include "tests/aktualizator/tool_fixture.h"

#include <QFileInfo>

using namespace aktualizator;

namespace {

QString fixture(const QString& relative)
{
    return probe::TempFolders::fixture(relative);
}

QByteArray golden(const QString& name)
{
    return probe::read_bytes(fixture(QStringLiteral("golden/") + name));
}

const char* const kasa_guid = "6B617361-0000-0000-0000-000000000000";

}  // namespace

TEST(Matchers, FindTheFileOfEachStatementAsThePassesUseThem)
{
    const char* const hook = "// If Upper$(Right$(App.FileName, 4)) =\".G32\" Then  Local pppsys% = "
                             "Exec(\"Kasa.exe\", \"~eksport@Kasa@\"+ app.name + \".dll@\") : End //sys";
    // pass 0 is the hook line's launcher; 1 open for input, 2 LoadPicture, 3 Exec.
    const struct {
        int pass;
        const char* line;
        const char* found;
    } cases[] = {
        {3, "Ret% = Exec(\"Ceny.exe\", \"@Firma\")", "\"ceny.exe\""},
        // "//" or "°" anywhere before the statement, a string too, and a line ending "//sys".
        {3, "x% = 1 // Exec(\"ceny.exe\")", ""},
        {3, "Print \"//\" : Exec(\"ceny.exe\")", ""},
        {2, "\xc2\xb0 Logo.Picture = LoadPicture(\"logo.bmp\")", ""},
        {3, "Exec(\"ceny.exe\") //SYS", ""},
        {3, hook, ""},
        {2, "x = 1 : LoadPicture(\"logo.bmp\") // obrazek", "\"logo.bmp\""},
        // An inner call cuts the argument at its first ")"; pass 3 adds nothing.
        {3, "Ret% = Exec(Dir$(\"kasa*.exe\"), \"x\")", "dir$(\"kasa*.exe\""},
        // Pass 2 closes what the cut left open; what followed is lost.
        {2, "Logo.Picture = LoadPicture(App.Path + Dir$(\"logo.bmp\") + \"x\")", "app.path + dir$(\"logo.bmp\")"},
        // The empty literal gets no block.
        {3, "Ret% = Exec(\"\", \"x\")", ""},
        {2, "Tlo.Picture = LoadPicture(\"\")", ""},
        {3, "Ret% = Exec()", ""},
        // Open for reading keeps the blanks around its file; for writing it needs "input ... as" later.
        {1, "Open \"Dane\\Produkty.baz\" for Input As #1", " \"dane\\produkty.baz\" "},
        {1, "Open \"raport.txt\" for Output As #2", ""},
        {1, "Open \"log.txt\" for Append As #3 ' input as", " \"log.txt\" "},
        {1, "OpenW # 1, 0, 0, 800, 600", ""},
        // Pass 0 finds the hook line although it is a comment ending with "//sys".
        {0, hook, "kasa.exe"},
        {0, "Ret% = Exec(\"Ceny.exe\", \"~eksport@ceny@\")", ""},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const QString found = c.pass == 0 ? launcher_in_line(line) : copied_expression(c.pass, line);
        EXPECT_EQ(found, QString::fromUtf8(c.found)) << c.pass << " " << c.line;
    }
    // The two matchers differ on the hook line: only match_pattern reads it.
    EXPECT_EQ(match_pattern(QString::fromUtf8(hook), QStringLiteral("pppsys~=~Exec~..~,~eksport,")),
              QStringLiteral("(\"kasa.exe\""));
    EXPECT_EQ(match_pattern_gap(QString::fromUtf8(hook), QStringLiteral("pppsys~=~Exec~..~,~eksport,")), QString());
}

TEST_F(ToolTest, TheHookBlockGoesToTheTopOfASourceOnce)
{
    const QString block = make_source_lines(QStringLiteral("kasa"), QString::fromLatin1(kasa_guid));
    EXPECT_EQ(text::to_cp1250(block), golden(QStringLiteral("plain.g32")).left(text::to_cp1250(block).size()));
    EXPECT_TRUE(log_text().contains(QStringLiteral("----\r\n") + block + QStringLiteral("----\r\n")));
    const struct {
        const char* source;
        QStringList shown;
    } cases[] = {
        {"with_block.g32", {}},
        {"pppsys.g32", {QStringLiteral("Global x_guid$= \"stary\"")}},
        {"plain.g32", {}},
    };
    for (const auto& c : cases) {
        shown.clear();
        const QString name = QString::fromLatin1(c.source);
        const QString path = program(name);
        probe::write_bytes(path, probe::read_bytes(fixture(QStringLiteral("data/") + name)));
        ASSERT_TRUE(rewrite_source(path, block)) << c.source;
        EXPECT_EQ(probe::read_bytes(path), golden(name)) << c.source;
        EXPECT_EQ(shown_in(QStringLiteral("frm13")), c.shown) << c.source;
    }
    // Twice: still one block at the top, and the program after it.
    const QString path = program(QStringLiteral("plain.g32"));
    ASSERT_TRUE(rewrite_source(path, block));
    const QStringList lines = source_lines(probe::read_bytes(path));
    EXPECT_EQ(lines.filter(QStringLiteral("//sys")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("x_guid$")).size(), 1);
    EXPECT_TRUE(text::to_cp1250(lines.join(QStringLiteral("\r\n"))).startsWith(text::to_cp1250(block)));
    EXPECT_EQ(lines.last(), QStringLiteral("EndSub"));
    // A source that cannot be read is not written.
    EXPECT_FALSE(rewrite_source(program(QStringLiteral("brak.g32")), block));
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("brak.g32"))));
}

TEST_F(ToolTest, TheExportCopyGetsACopyBlockBeforeEachFileAndTheProcedureAtItsEnd)
{
    const QString source = program(QStringLiteral("zrodla/kasa.g32"));
    probe::write_bytes(source, probe::read_bytes(fixture(QStringLiteral("data/program.g32"))));
    probe::write_bytes(program(QStringLiteral("Kasa.Exe")), "launcher");
    probe::write_bytes(program(QStringLiteral("serwer.log")), "~serwer#");
    probe::write_bytes(program(QStringLiteral("serwer.pem")), "-----BEGIN CERTIFICATE-----");
    probe::write_bytes(program(QStringLiteral("GUID.key")), "4B617361-0000-0000-0000-000000000000\r\n");
    tool->ui_mode = ui_mode::release;
    tool->chosen_source = source;
    ASSERT_TRUE(check_compiled_and_scan(*tool));
    EXPECT_EQ(tool->copy_done, 1);
    EXPECT_EQ(tool->launcher_name, QStringLiteral("kasa.exe"));
    QByteArray expected = golden(QStringLiteral("export_copy.g32"));
    expected.replace("@E@", text::to_cp1250(export_folder()));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("pliki potrzebne do instalacji.g32"))), expected);
    EXPECT_EQ(export_folder(), folders.desktop() + QStringLiteral("\\Do_exportu"));
    // The launcher and the support files wait in the export folder.
    const QString exported = folders.desktop() + QStringLiteral("/Do_exportu/");
    EXPECT_EQ(probe::read_bytes(exported + QStringLiteral("kasa.exe")), QByteArray("launcher"));
    EXPECT_EQ(probe::read_bytes(exported + QStringLiteral("Serwer.log")), QByteArray("~serwer#"));
    EXPECT_EQ(probe::read_bytes(exported + QStringLiteral("serwer.pem")), QByteArray("-----BEGIN CERTIFICATE-----"));
    EXPECT_EQ(probe::read_bytes(exported + QStringLiteral("GUID.key")),
              QByteArray("4B617361-0000-0000-0000-000000000000\r\n"));
    EXPECT_TRUE(shown.isEmpty());

    // A source that cannot be copied stops the export: the old copy is not worked on.
    const QByteArray before = probe::read_bytes(program(QStringLiteral("pliki potrzebne do instalacji.g32")));
    tool->chosen_source = program(QStringLiteral("zrodla/brak.g32"));
    EXPECT_FALSE(check_compiled_and_scan(*tool));
    EXPECT_EQ(tool->copy_done, 0);
    EXPECT_EQ(tool->launcher_name, QString());
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("pliki potrzebne do instalacji.g32"))), before);
    EXPECT_EQ(shown_in(QStringLiteral("frm13")), QStringList{QString::fromUtf8("Błąd kopiowania pliku")});
    EXPECT_TRUE(log_text().contains(QStringLiteral("error copy w szukaj_open  sel=0\r\n") + tool->chosen_source));
}

TEST_F(ToolTest, TheCompileCheckWarnsOutsideReleaseModeOnly)
{
    const QString source = program(QStringLiteral("kasa.g32"));
    probe::write_bytes(source, "OpenW # 1\r\n");
    tool->chosen_source = source;
    const QDateTime now = QDateTime(QDate(2026, 7, 1), QTime(12, 0, 0));
    io::set_clock(now);
    const struct {
        int mode;
        int age_s;  // -1: no compiled file
        QStringList shown;
    } cases[] = {
        {ui_mode::exporter, -1, {QStringLiteral("Skompiluj plik.")}},
        {ui_mode::exporter, 27, {QStringLiteral("skompiluj ponownie plik")}},
        {ui_mode::exporter, 25, {}},
        {ui_mode::release, -1, {}},
    };
    for (const auto& c : cases) {
        QFile::remove(program(QStringLiteral("kasa.exe")));
        if (c.age_s >= 0) {
            probe::write_bytes(program(QStringLiteral("kasa.exe")), "exe");
            QFile f(program(QStringLiteral("kasa.exe")));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.setFileTime(now.addSecs(-c.age_s), QFileDevice::FileModificationTime);
        }
        tool->ui_mode = c.mode;
        shown.clear();
        EXPECT_TRUE(check_compiled_and_scan(*tool));
        EXPECT_EQ(shown_in(QStringLiteral("frm13")), c.shown) << c.mode << " " << c.age_s;
    }
}

TEST_F(ToolTest, ACopyMakesTheFoldersOfItsTarget)
{
    probe::write_bytes(program(QStringLiteral("logo.bmp")), "BM");
    const QString target = export_folder() + QStringLiteral("/Obrazki\\Male/logo.bmp");
    EXPECT_TRUE(kopiowanie_pliku(program(QStringLiteral("logo.bmp")), target));
    EXPECT_EQ(probe::read_bytes(folders.desktop() + QStringLiteral("/Do_exportu/Obrazki/Male/logo.bmp")), QByteArray("BM"));
    // Again over the copy there.
    probe::write_bytes(program(QStringLiteral("logo.bmp")), "BM2");
    EXPECT_TRUE(kopiowanie_pliku(program(QStringLiteral("logo.bmp")), target));
    EXPECT_EQ(probe::read_bytes(folders.desktop() + QStringLiteral("/Do_exportu/Obrazki/Male/logo.bmp")), QByteArray("BM2"));
    EXPECT_FALSE(kopiowanie_pliku(program(QStringLiteral("brak.bmp")), target));
    EXPECT_TRUE(log_text().contains(QStringLiteral("------------------\r\nerror copy w kopiowanie_pliku   2291\r\n")
                                    + program(QStringLiteral("brak.bmp")) + QStringLiteral("\r\n") + target
                                    + QStringLiteral("\r\n------------------\r\n")));
}
