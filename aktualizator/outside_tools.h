// The outside programs of a release, which exist only on the release PC: the
// development environment (AKTUALIZATOR_IDE) and the Inno Setup compiler
// (AKTUALIZATOR_INSTALLER). Each variable holds a command line; the tool appends
// its argument to it as one argument.
#pragma once
#include <QString>

namespace aktualizator {

inline constexpr const char* ide_variable = "AKTUALIZATOR_IDE";
inline constexpr const char* installer_variable = "AKTUALIZATOR_INSTALLER";

enum class OutsideRun {
    not_set,      // the variable is unset or empty: "Brak programu " + its name was shown
    not_started,  // the program could not be started (logged)
    started,      // started, and, when waited for, ended
};

// Starts the command line of the variable with the argument appended, in the
// folder given. With wait it returns when the program has ended, the windows
// handling their events meanwhile; otherwise the program runs on its own.
OutsideRun run_outside_tool(const char* variable, const QString& argument, const QString& folder, bool wait);

}  // namespace aktualizator
