// Named steps at which a test run makes a program kill itself, as a power cut
// would: the variable KASA_CRASH_AT names the step. Tests show with it that every
// step leaves whole files behind and that the next start finishes the work.
#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <unistd.h>

namespace io {

inline void crash_point(const char* step)
{
    const QByteArray at = qgetenv("KASA_CRASH_AT");
    if (!at.isEmpty() && at == step)
        ::kill(::getpid(), SIGKILL);
}

}  // namespace io
