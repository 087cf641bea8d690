// Whole runs of a built program: started in its program folder under Qt's
// offscreen platform with every fixed wait at zero, its desktop folder given, no
// serial device, and touches on its controls as a cashier's finger would make
// them (the touches plugin, support/touches/touches.cpp, one "NAME INDEX" a line).
// A program the run starts in turn gets the same touches: give none to such runs.
#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace probe {

// The environment of a whole run: offscreen, the desktop and runtime folders
// given, every fixed wait at zero, no serial device, no crash point and no touches.
QProcessEnvironment program_environment(const QString& desktop, const QString& runtime);

struct ProgramRun {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    bool finished = false;
    // The touches the run went through: fewer than given when the program ended
    // while a touch still waited for its control to be shown.
    int touches_done = 0;
};

// Runs the program to its end (at most 60 s); the variables ("NAME=value", a
// crash point) added to its environment.
ProgramRun run_program(const QString& program, const QStringList& arguments, const QString& folder,
                       const QString& desktop, const QStringList& touches = {}, const QStringList& variables = {});

}  // namespace probe
