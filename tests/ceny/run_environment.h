// The environment of a whole run of the built price-list program in a test's
// folders: offscreen, the test's desktop and runtime folder, no fixed waits, and
// no crash point unless the test names one.
#pragma once
#include "tests/support/program_run.h"
#include "tests/support/temp_folders.h"

inline QProcessEnvironment ceny_run_environment(const probe::TempFolders& folders, const QString& runtime)
{
    return probe::program_environment(folders.desktop(), runtime);
}
