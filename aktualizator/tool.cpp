/*
 * Owns the tool's single state object, created on first use, and fills it from the running file's
 * path. startup derives the folder, program name, key file name and, through set_program_name, the
 * marker names. date_time_text and date_time_value share one format, so a text written by the
 * first can be read back by the second.
 */
#include "aktualizator/tool.h"

#include <QFileInfo>
#include <memory>

namespace aktualizator {

namespace {
std::unique_ptr<Tool> g_tool;
}

Tool::Tool()
{
    // Sized to 100 places first, because the names below are assigned by index; slot 16 stays
    // empty and so ends the list.
    terminal_names.resize(channel::last_slot + 1);
    const char* const names[] = {"aaa", "bbb", "ccc", "ddd", "eee"};
    for (int k = 0; k < 5; ++k)
        terminal_names[channel::first_slot + k] = QString::fromLatin1(names[k]);
    transfer.policy = transfer::TransferPolicy::release_tool();
}

Tool& tool()
{
    if (!g_tool)
        reset_tool();
    return *g_tool;
}

Tool& reset_tool()
{
    // The previous object is destroyed here, so a reference taken earlier from tool() must be
    // fetched again.
    g_tool = std::make_unique<Tool>();
    return *g_tool;
}

void set_program_name(Tool& t, const QString& name)
{
    t.program_name = name;
    t.marker_all = name + QStringLiteral(".akt");
    t.marker_channel1 = name + QStringLiteral(".bkt");
    t.marker_channel2 = name + QStringLiteral(".ckt");
    t.marker_download = name + QStringLiteral(".akx");
}

void startup(Tool& t, const QString& running_file, const QString& command_line)
{
    const QFileInfo file(running_file);
    t.running_file = file.absoluteFilePath();
    t.program_folder = file.absolutePath();
    // completeBaseName cuts at the last dot: "a.b.exe" gives "a.b".
    set_program_name(t, file.completeBaseName());
    t.key_file_name = t.program_name + QStringLiteral(".key");
    t.command_line = command_line;
    t.update_channel = channel::beta;
    t.ui_mode = ui_mode::launcher;
}

QString date_time_text(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QDateTime date_time_value(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString strip_blanks(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() > 32)
            out += c;
    }
    return out;
}

}  // namespace aktualizator
