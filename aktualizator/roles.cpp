/*
 * Chooses the role from two strings alone. The file name is tested first, so no command line
 * changes the role of a file whose name begins with the release prefix; only then is the text
 * after "~" cut at "@" and its first piece compared.
 */
#include "aktualizator/roles.h"

#include <QFileInfo>
#include <QStringList>

namespace aktualizator {

QString program_name_of(const QString& file_name)
{
    // Only the last extension is cut: "a.b.exe" gives "a.b".
    return QFileInfo(file_name).completeBaseName();
}

Role role_of(const QString& running_file, const QString& command_line)
{
    if (program_name_of(running_file).left(12) == QLatin1String("aktualizator"))
        return Role::release;
    // A command line shorter than 4 characters is no command.
    if (command_line.size() < 4 || !command_line.startsWith(QLatin1Char('~')))
        return Role::launcher;
    if (split_export_command(command_line.mid(1)).verb == QLatin1String("eksport"))
        return Role::exporter;
    return Role::unknown_verb;
}

ExportCommand split_export_command(const QString& text)
{
    const QStringList pieces = text.split(QLatin1Char('@'));
    const auto piece = [&](int k) { return k < pieces.size() ? pieces[k] : QString(); };
    return {piece(0), piece(1), piece(2)};
}

}  // namespace aktualizator
