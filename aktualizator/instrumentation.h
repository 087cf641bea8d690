// Program sources of the development environment (".g32" files, Windows-1250
// text in CR LF lines) prepared in two ways. Instrumentation puts a two-line
// block at the top of a source: a comment line holding the start of the
// program's launcher with the export command line, then the program's GUID; its
// first line ends with "//sys", so that a second run replaces the block. The
// export copies a source to "pliki potrzebne do instalacji.g32" and inserts,
// before every statement that names a file (program starts, pictures, files
// opened for reading), a block that copies that file into Do_exportu on the
// desktop, and appends the copy procedure: run in the development environment,
// the copy collects the files the program uses.
#pragma once
#include <QString>
#include <QStringList>

namespace aktualizator {

struct Tool;

inline constexpr const char* install_list_name = "pliki potrzebne do instalacji.g32";

// The desktop folder + "\Do_exportu", as the copy blocks name it.
QString export_folder();

// The lines of a source file's bytes (CR LF or LF; a last line without its end counts).
QStringList source_lines(const QByteArray& bytes);

// The instrumentation block for an update name and a GUID: two lines, each ended
// by CR LF. Also written to the debug log between "----" and "----".
QString make_source_lines(const QString& name, const QString& guid);

// Puts the block at the top of the source, replacing an older one (a first line
// ending with "//sys", or holding "pppsys", goes with the line after it; in the
// second case that line is shown). The file is rewritten whole; false when it
// cannot be read or written.
bool rewrite_source(const QString& path, const QString& block);

// The two matchers of one line against a pattern of pieces cut at "~" ("." ".."
// "..." the gap). match_pattern_gap needs every fixed piece and refuses one with
// "//" or "°" at or before it, and any piece on a line ending with "//sys";
// match_pattern stops at the first piece it misses and knows no comments. Both
// give the lower-cased text in the gap, "" for no match.
QString match_pattern_gap(const QString& line, const QString& pattern);
QString match_pattern(const QString& line, const QString& pattern);

// The launcher's file name a hook line starts, in lower case ("" for another line).
QString launcher_in_line(const QString& line);

// The file expression pass 1 (open for input), 2 (LoadPicture) or 3 (Exec) finds
// in a line; "" when the line gets no copy block.
QString copied_expression(int pass, const QString& line);
// The four lines of the copy block of a pass for a file expression.
QStringList copy_block(int pass, const QString& folder, const QString& expression);
// The copy procedure appended to the export copy.
QStringList copy_procedure_lines();

// Copies a file, making the target's folders; a failure is logged.
bool kopiowanie_pliku(const QString& source, const QString& target);

// One pass over the export copy: 0 copies chosen_source to the copy, finds the
// launcher in the hook line and appends the copy procedure (false, with a
// message, when the copy could not be made); 1, 2, 3 insert the copy blocks (1
// then copies the launcher and the support files into the export folder); 4
// does nothing.
bool szukaj_open(Tool& t, int pass);

// Warns about a missing or old compiled file (outside release mode), then runs
// the passes 0 to 4; false when the export stopped.
bool check_compiled_and_scan(Tool& t);

}  // namespace aktualizator
