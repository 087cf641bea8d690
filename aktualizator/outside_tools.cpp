/*
 * Runs a program named by an environment variable, either detached or waited for in a local event
 * loop, and reports the result as an OutsideRun.
 */
#include "aktualizator/outside_tools.h"

#include "common/io/debug_log.h"
#include "common/io/notices.h"

#include <QEventLoop>
#include <QProcess>

namespace aktualizator {

OutsideRun run_outside_tool(const char* variable, const QString& argument, const QString& folder, bool wait)
{
    const QString name = QString::fromLatin1(variable);
    // splitCommand honours double quotes, so a program path with blanks must be quoted in the
    // variable. The first part becomes the program; the rest stay in front of the argument.
    QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
    if (command.isEmpty()) {
        io::notices().message(QStringLiteral("Brak programu ") + name);
        return OutsideRun::not_set;
    }
    const QString program = command.takeFirst();
    command << argument;
    bool started = false;
    if (!wait) {
        started = QProcess::startDetached(program, command, folder);
    } else {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(program, command);
        started = process.waitForStarted();
        // A short program may already have ended here. Its finished signal would then come before
        // the connection, and the loop would never quit.
        if (started && process.state() != QProcess::NotRunning) {
            QEventLoop loop;
            QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    if (!started) {
        io::debug_log(QStringLiteral("------------------"));
        io::debug_log(QStringLiteral("error Exec ") + name);
        io::debug_log(program);
        io::debug_log(argument);
        io::debug_log(QStringLiteral("------------------"));
        return OutsideRun::not_started;
    }
    return OutsideRun::started;
}

}  // namespace aktualizator
