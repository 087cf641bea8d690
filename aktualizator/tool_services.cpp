/*
 * Keeps the one shared set of replaceable services and implements the starter that launches an
 * existing file as a detached process.
 */
#include "aktualizator/tool_services.h"

#include <QFileInfo>
#include <QProcess>

namespace aktualizator {

bool DetachedStarter::start(const QString& file, const QString& command_line)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return false;
    // With an empty command line the list stays empty, so the program gets no argument rather than
    // an empty one.
    QStringList arguments;
    if (!command_line.isEmpty())
        arguments << command_line;
    return QProcess::startDetached(info.absoluteFilePath(), arguments, info.absolutePath());
}

namespace {
ToolServices g_services;
}

ToolServices& services()
{
    return g_services;
}

void reset_services()
{
    g_services.send_log.set(nullptr);
    g_services.starter.set(nullptr);
    g_services.program_end.set(nullptr);
}

}  // namespace aktualizator
