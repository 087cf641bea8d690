/*
 * Prepares program sources as text: it puts the hook block at their top and turns a copy of a
 * source into one that gathers its own files. check_compiled_and_scan drives the export by calling
 * szukaj_open pass by pass; pass 0 writes the copy and sets copy_done and launcher_name in the
 * tool, which the later passes rely on. Passes 1 to 3 each read the copy, ask copied_expression
 * about every line and write it back with copy blocks added, so each works on the result of the
 * one before.
 */
#include "aktualizator/instrumentation.h"

#include "aktualizator/tool.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"

#include <QDir>
#include <QFileInfo>

namespace aktualizator {

namespace {

const QString crlf = QString::fromLatin1(text::crlf);

// The wording is read back by other methods: launcher_in_line needs pppsys, =, Exec, the quoted
// name and a comma in this order, rewrite_source and match_pattern_gap need //sys as the last five
// characters of the first line, and rewrite_source counts on exactly two lines.
const char* const hook_template[] = {
    "// If Upper$(Right$(App.FileName, 4)) =\".G32\" Then  Local pppsys% = Exec(\"$N$.exe\", "
    "\"~eksport@$N$@\"+ app.name + \".dll@\") : End //sys",
    "Global x_guid$= \"$GUID$\"",
};

// copy_block writes calls to kopiowanie_pliku with the source first and the target second, so name
// and parameter order here must stay the same. The loop builds link$ up character by character and
// tests it as a folder before adding each separator: for D\E/a.txt it tests D, then D\E, and
// copies to the whole path.
const char* const copy_procedure[] = {
    "Sub Win_27_Close(Cancel?)",
    "  infb(\"Skopiowane na pulpit/Do_eksportu\")",
    "EndSub",
    "Procedure kopiowanie_pliku(t$, tx$)   // procedura do skopiowania ",
    "//ahxd",
    " Local i%, r$",
    " Local k% = 1",
    " Local link$ = \"\"",
    "  Static cs% = 0",
    " If cs = 0",
    "    cs = 1",
    "    OpenW # 27, 0, 0, 400, 800",
    "    Win_27.OnTop = true",
    "    win_27.Caption = \"Lista zapisanych plików\"",
    "    Ocx ListBox rrr = \"\", 0, 0, 400, 800",
    "    rrr.AddItem \"************************* Lista plików **************************\"",
    "    EndIf",
    " For i = 1 To Len(tx$)",
    "   r$ = Mid$(tx$, i, 1)",
    " If r$ = \"/\" Or r$ = \"\\\"",
    "//-------- tworzenie folderu ---------",
    "   If GetAttr(link$) And 16",
    "    Else",
    "    MkDir(link$)",
    "     //Print link$, i, Len(tx$)",
    "    EndIf",
    "   EndIf",
    "  link$ = link$ + r$",
    "  Next i",
    "  FileCopy t$ To  link$",
    "  rrr.AddItem  link$",
    " End Proc",
    "Sub rrr_MouseDown(Button&, Shift&, x!, y!)",
    "  If Button& = 1",
    "    rrr.FontSize = rrr.FontSize + 2",
    "    rrr.Width = rrr.Width + 160",
    "    Win_27.Width = Win_27.Width + 160 * 15",
    "  EndIf",
    "  If Button& = 2",
    "    rrr.FontSize = rrr.FontSize - 2",
    "    rrr.Width = rrr.Width - 160",
    "    Win_27.Width = Win_27.Width - 160 * 15",
    "  EndIf",
    "EndSub",
};

// The patterns of the passes, and the hook line's two.
const char* const pattern_of_pass[] = {"", "open~.~for~input~as", "LoadPicture~(~.~)~", "Exec~(~.~)~"};
const char* const hook_pattern = "pppsys~=~Exec~..~,~eksport,";
const char* const quoted_pattern = "\"~..~\"";
// The line marks of a failed rewrite of the copy, by pass.
const char* const rewrite_error[] = {"", "sel=1   2131", "sel=2   2101", "sel=3   2043"};

struct Piece {
    QString text;  // lower case
    bool gap = false;
};

// The pattern's pieces up to the first empty one.
QList<Piece> pieces_of(const QString& pattern)
{
    QList<Piece> out;
    for (const QString& p : pattern.split(QLatin1Char('~'))) {
        // A pattern ending with ~ gives an empty last piece, where the list ends:
        // LoadPicture~(~.~)~ becomes loadpicture, (, the gap and ).
        if (p.isEmpty())
            break;
        const bool gap = p == QLatin1String(".") || p == QLatin1String("..") || p == QLatin1String("...");
        out.append({p.toLower(), gap});
    }
    return out;
}

QString joined(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + crlf;
    return text;
}

QString tool_file(const Tool& t, const QString& name)
{
    return io::resolve_path(t.program_folder + QLatin1Char('/') + name);
}

void log_block(const QStringList& lines)
{
    io::debug_log(QStringLiteral("------------------"));
    for (const QString& l : lines)
        io::debug_log(l);
    io::debug_log(QStringLiteral("------------------"));
}

bool is_empty_literal(const QString& expression)
{
    return expression == QLatin1String("\"\"");
}

// Pass 0: the copy of the chosen source, the launcher from its hook line, the
// copy procedure at its end.
bool make_export_copy(Tool& t)
{
    t.copy_done = 0;
    t.launcher_name.clear();
    const QString source = io::resolve_path(t.chosen_source);
    const QString copy = tool_file(t, QString::fromUtf8(install_list_name));
    bool read = false;
    QByteArray bytes = io::read_file(source, &read);
    // Passes 1 to 3 must not work on the copy of an earlier export.
    if (!read || !io::write_file(copy, bytes)) {
        log_block({QStringLiteral("error copy w szukaj_open  sel=0"), t.chosen_source, copy});
        io::notices().message(QString::fromUtf8("Błąd kopiowania pliku"));
        return false;
    }
    t.copy_done = 1;
    for (const QString& line : source_lines(bytes)) {
        const QString launcher = launcher_in_line(line);
        if (!launcher.isEmpty()) {
            t.launcher_name = launcher;
            break;
        }
    }
    // Without this line end the procedure's first line would be glued to the source's last one.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += text::crlf;
    bytes += text::to_cp1250(joined(copy_procedure_lines()));
    if (!io::write_file(copy, bytes)) {
        log_block({QStringLiteral("error copy w szukaj_open  sel=0"), t.chosen_source, copy});
        io::notices().message(QString::fromUtf8("Błąd kopiowania pliku"));
        t.copy_done = 0;
        return false;
    }
    return true;
}

// Passes 1 to 3: the copy blocks before the lines that name a file.
void insert_copy_blocks(Tool& t, int pass)
{
    const QString copy = tool_file(t, QString::fromUtf8(install_list_name));
    const QString folder = export_folder();
    QString text;
    for (const QString& line : source_lines(io::read_file(copy))) {
        const QString expression = copied_expression(pass, line);
        if (!expression.isEmpty())
            text += joined(copy_block(pass, folder, expression));
        text += line + crlf;
    }
    // The rewritten copy replaces the old one in one step.
    if (!io::write_file(copy, text::to_cp1250(text)))
        log_block({QStringLiteral("error rename w szukaj_open  ") + QString::fromLatin1(rewrite_error[pass]),
                   QStringLiteral("axbxcx"), copy});
}

// After pass 1: the launcher and the support files into the export folder.
void copy_support_files(const Tool& t)
{
    const QString folder = export_folder();
    // The launcher is copied only when it exists, while the two files below are tried in any case
    // and a missing one is logged. No result is checked, so a failure here does not stop the
    // export.
    if (!t.launcher_name.isEmpty() && QFileInfo::exists(tool_file(t, t.launcher_name)))
        kopiowanie_pliku(tool_file(t, t.launcher_name), folder + QLatin1Char('/') + t.launcher_name);
    for (const char* name : {"Serwer.log", "GUID.key"})
        kopiowanie_pliku(tool_file(t, QString::fromLatin1(name)), folder + QLatin1Char('/') + QString::fromLatin1(name));
    // The certificates the office trusts go with the server's profile, where the tool has them.
    const QString certificates = QStringLiteral("serwer.pem");
    if (QFileInfo::exists(tool_file(t, certificates)))
        kopiowanie_pliku(tool_file(t, certificates), folder + QLatin1Char('/') + certificates);
}

}  // namespace

QString export_folder()
{
    return io::desktop_folder() + QStringLiteral("\\Do_exportu");
}

QStringList source_lines(const QByteArray& bytes)
{
    QString text = text::from_cp1250(bytes);
    if (text.isEmpty())
        return {};
    // The last line end is dropped before splitting, as it would otherwise add an empty line: a CR
    // LF b CR LF gives two lines, a and b, while a blank line inside the text is kept.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    return lines;
}

QString make_source_lines(const QString& name, const QString& guid)
{
    QStringList lines;
    for (const char* line : hook_template) {
        QString l = QString::fromUtf8(line);
        l.replace(QStringLiteral("$N$"), name);
        l.replace(QStringLiteral("$GUID$"), guid);
        lines << l;
    }
    io::debug_log(QStringLiteral("----"));
    for (const QString& l : lines)
        io::debug_log(l);
    io::debug_log(QStringLiteral("----"));
    return joined(lines);
}

bool rewrite_source(const QString& path, const QString& block)
{
    const QString file = io::resolve_path(path);
    bool read = false;
    const QStringList lines = source_lines(io::read_file(file, &read));
    if (!read)
        return false;
    QString text = block + crlf;
    qsizetype first = 0;
    if (!lines.isEmpty()) {
        // Skips the old hook line and the GUID line under it, so copying starts at index 2; with
        // fewer than three lines the loop below adds nothing. The tests are case-sensitive and
        // look at the first line only.
        if (lines[0].right(5) == QLatin1String("//sys")) {
            first = 2;
        } else if (lines[0].contains(QLatin1String("pppsys"))) {
            first = 2;
            io::notices().message(lines.value(1));
        }
    }
    for (qsizetype i = first; i < lines.size(); ++i)
        text += lines[i] + crlf;
    // A cut write must not cost the user the source: the file is replaced whole.
    return io::write_file(file, text::to_cp1250(text));
}

// Works through the pieces from left to right on the lower-cased line and returns what lies
// between the piece before the gap and the first piece after it, spaces included. For open "a.txt"
// for input as # 1 and the pass 1 pattern, open ends at 4 and for starts at 13, so the result is
// the nine characters from 4 on.
QString match_pattern_gap(const QString& line, const QString& pattern)
{
    const QString low = line.toLower();
    const bool hook_line = low.right(5) == QLatin1String("//sys");
    const qsizetype comment = low.indexOf(QLatin1String("//"));
    const qsizetype degree = low.indexOf(QChar(0xB0));
    qsizetype previous_start = -1, previous_end = -1, before_gap = -1, after_gap = -1;
    bool in_gap = false;
    for (const Piece& p : pieces_of(pattern)) {
        if (p.gap) {
            in_gap = true;
            before_gap = previous_end;
            continue;
        }
        const qsizetype at = low.indexOf(p.text, qMax<qsizetype>(previous_start, 0));
        if (at < 0 || (previous_start >= 0 && at <= previous_start))
            return {};
        // A statement in a comment, or after a "//" anywhere before it, is no statement.
        if (hook_line || (comment >= 0 && comment <= at) || (degree >= 0 && degree <= at))
            return {};
        if (in_gap && after_gap < 0)
            after_gap = at;
        previous_start = at;
        previous_end = at + p.text.size();
    }
    if (before_gap < 0 || after_gap <= before_gap)
        return {};
    return low.mid(before_gap, after_gap - before_gap);
}

// A missing later piece does not lose a gap already closed, which the hook line needs: its text
// has eksport@, not the eksport, of the pattern, yet the gap between Exec and the comma is still
// returned.
QString match_pattern(const QString& line, const QString& pattern)
{
    const QString low = line.toLower();
    qsizetype previous_start = -1, previous_end = -1, before_gap = -1, after_gap = -1;
    bool in_gap = false;
    for (const Piece& p : pieces_of(pattern)) {
        if (p.gap) {
            in_gap = true;
            before_gap = previous_end;
            continue;
        }
        // Starting one past the previous piece lets two equal pieces match, such as the opening
        // and the closing quote of quoted_pattern.
        const qsizetype at = low.indexOf(p.text, previous_start + 1);
        if (at < 0)
            break;
        if (in_gap && after_gap < 0)
            after_gap = at;
        previous_start = at;
        previous_end = at + p.text.size();
    }
    if (before_gap < 0 || after_gap <= before_gap)
        return {};
    return low.mid(before_gap, after_gap - before_gap);
}

// Works in two steps: for the update name Kasa the first gives ("kasa.exe" with its bracket and
// quotes, the second cuts kasa.exe out of the quotes. match_pattern_gap would not do here, since
// it refuses lines ending with //sys.
QString launcher_in_line(const QString& line)
{
    const QString call = match_pattern(line, QString::fromLatin1(hook_pattern));
    return call.isEmpty() ? QString() : match_pattern(call, QString::fromLatin1(quoted_pattern));
}

QString copied_expression(int pass, const QString& line)
{
    if (pass < 1 || pass > 3)
        return {};
    const QString found = match_pattern_gap(line, QString::fromLatin1(pattern_of_pass[pass]));
    if (pass == 1)
        return found;
    // Exec's arguments come as one text, so "tool.exe","x" is cut at the first comma to
    // "tool.exe".
    if (pass == 3) {
        const QString first = found.section(QLatin1Char(','), 0, 0);
        return is_empty_literal(first) ? QString() : first;
    }
    QString picture = found;
    // The gap ends at the first closing bracket, so LoadPicture(pic$(3)) yields pic$(3 with one
    // bracket open; the missing one is added to give pic$(3).
    const qsizetype open = picture.count(QLatin1Char('(')) - picture.count(QLatin1Char(')'));
    if (!picture.isEmpty() && open > 0)
        picture += QString(open, QLatin1Char(')'));
    return is_empty_literal(picture) ? QString() : picture;
}

// With folder D and expression "a.txt" the target is "D/"+"a.txt", an expression that the copy
// works out when it runs. A file already at the target is not copied again. Passes 2 and 3 also
// test that the source exists; pass 1 does not.
QStringList copy_block(int pass, const QString& folder, const QString& expression)
{
    const QString target = QStringLiteral("\"") + folder + QStringLiteral("/\"+") + expression;
    const QString first = QStringLiteral("If exist(") + target + QLatin1Char(')');
    const QString copy = QStringLiteral("kopiowanie_pliku(") + expression + QStringLiteral(", ") + target
                         + QLatin1Char(')');
    if (pass == 1)
        return {first, QStringLiteral("else"), copy, QStringLiteral("endif   //+++")};
    return {first, QStringLiteral("else"), QStringLiteral("If exist(") + expression + QStringLiteral(") then ") + copy,
            pass == 2 ? QStringLiteral("endif   //++-") : QStringLiteral("endif   //+--")};
}

QStringList copy_procedure_lines()
{
    QStringList lines;
    for (const char* line : copy_procedure)
        lines << QString::fromUtf8(line);
    return lines;
}

bool kopiowanie_pliku(const QString& source, const QString& target)
{
    const QString to = io::resolve_path(target);
    bool ok = QDir().mkpath(QFileInfo(to).absolutePath());
    bool read = false;
    const QByteArray bytes = ok ? io::read_file(io::resolve_path(source), &read) : QByteArray();
    ok = ok && read && io::write_file(to, bytes);
    if (!ok)
        io::debug_log_error(QStringLiteral("copy"), QStringLiteral("kopiowanie_pliku"), 2291, {source, target});
    return ok;
}

bool szukaj_open(Tool& t, int pass)
{
    if (pass == 0)
        return make_export_copy(t);
    // Pass 4 and a copy that was not made end here with true: having nothing to do is not a
    // failure.
    if (pass < 1 || pass > 3 || t.copy_done != 1)
        return true;
    insert_copy_blocks(t, pass);
    if (pass == 1)
        copy_support_files(t);
    return true;
}

bool check_compiled_and_scan(Tool& t)
{
    // Swaps the last three characters for exe, so kasa.g32 becomes kasa.exe; this needs a name
    // with a three-character extension.
    const QString exe = io::resolve_path(t.chosen_source.left(t.chosen_source.size() - 3) + QStringLiteral("exe"));
    if (t.ui_mode != ui_mode::release) {
        // The limit of 0.0003 of a day is about 26 seconds. Both warnings only inform; the passes
        // run whatever they say.
        const QFileInfo compiled(exe);
        if (!compiled.exists())
            io::notices().message(QStringLiteral("Skompiluj plik."));
        else if (compiled.lastModified().msecsTo(io::now()) > qint64(0.0003 * 24 * 3600 * 1000))
            io::notices().message(QStringLiteral("skompiluj ponownie plik"));
    }
    for (int pass = 0; pass <= 4; ++pass) {
        if (!szukaj_open(t, pass))
            return false;
    }
    return true;
}

}  // namespace aktualizator
