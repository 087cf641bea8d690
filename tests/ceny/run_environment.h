// The environment of a whole run of the built price-list program in a test's
// folders: offscreen, the test's desktop and runtime folder, no fixed waits, and
// no crash point unless the test names one.
#pragma once
#include "tests/support/temp_folders.h"

#include <QProcessEnvironment>

inline QProcessEnvironment ceny_run_environment(const probe::TempFolders& folders, const QString& runtime)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KASA_DESKTOP"), folders.desktop());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("KASA_WAIT_SCALE"), QStringLiteral("0"));
    env.remove(QStringLiteral("KASA_CRASH_AT"));
    return env;
}
