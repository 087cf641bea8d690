/*
 * Starts a program as a child process in a controlled environment, waits for it to end and reports
 * how it ended. The environment is built in layers: the test's own, the fixed settings, the
 * caller's variables and last the touches plugin, a later layer replacing an earlier one. Touches
 * go to the program in a temporary script file, and their count comes back in a file beside it.
 */
#include "tests/support/program_run.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace probe {

QProcessEnvironment program_environment(const QString& desktop, const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("KASA_DESKTOP"), desktop);
    env.insert(QStringLiteral("KASA_WAIT_SCALE"), QStringLiteral("0"));
    for (int n = 1; n <= 7; ++n)
        env.insert(QStringLiteral("KASA_COM%1").arg(n), QString());
    env.remove(QStringLiteral("KASA_CRASH_AT"));
    env.remove(QStringLiteral("QT_QPA_GENERIC_PLUGINS"));
    return env;
}

ProgramRun run_program(const QString& program, const QStringList& arguments, const QString& folder,
                       const QString& desktop, const QStringList& touches, const QStringList& variables)
{
    QTemporaryDir runtime;
    QTemporaryFile script;
    QProcessEnvironment env = program_environment(desktop, runtime.path());
    // Splits at the first "=" alone: "A=b=c" sets A to "b=c".
    for (const QString& v : variables)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    if (!touches.isEmpty()) {
        if (!script.open())
            return {};
        script.write(touches.join(QLatin1Char('\n')).toUtf8() + '\n');
        // The program opens the script by name while it is still open here, so buffered text must
        // reach the file first.
        script.flush();
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TOUCHES_PLUGIN_PATH));
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("touches:") + script.fileName());
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, arguments);
    ProgramRun run;
    // Also false when the program could not be started; status and code then keep their defaults,
    // CrashExit and -1.
    run.finished = p.waitForFinished(60000);
    if (!run.finished) {
        p.kill();
        p.waitForFinished();
    } else {
        run.status = p.exitStatus();
        run.code = p.exitCode();
    }
    if (!touches.isEmpty()) {
        // QTemporaryFile removes only its own file, so this one is removed by hand. Without it the
        // count stays 0.
        QFile done(script.fileName() + QStringLiteral(".done"));
        if (done.open(QIODevice::ReadOnly))
            run.touches_done = done.readAll().toInt();
        done.remove();
    }
    return run;
}

}  // namespace probe
