// The tool's three roles, chosen at every start by the running file's name and
// the command line, and the export command line's fields.
#pragma once
#include <QString>

namespace aktualizator {

enum class Role {
    release,       // a name beginning with "aktualizator" (letter case kept)
    exporter,      // "~eksport@" + update name + "@" + compiled file + "@"
    launcher,      // any other command line: the launcher of the program it is named after
    unknown_verb,  // "~" with another verb: nothing to do
};

// The running file's name without its extension.
QString program_name_of(const QString& file_name);

// The role of a run: the running file's name (with or without folder) and the
// command line (the arguments joined by blanks).
Role role_of(const QString& running_file, const QString& command_line);

struct ExportCommand {
    QString verb, name, file;
};

// The first three "@" pieces of a command line without its "~" (the fourth is not
// used); missing pieces stay empty.
ExportCommand split_export_command(const QString& text);

}  // namespace aktualizator
