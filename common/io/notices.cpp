/*
 * Holds the program-wide receiver of notices and the quiet flag; say_not_saved reports through
 * whichever receiver is set at the moment of the call.
 */
#include "common/io/notices.h"

#include "common/io/service.h"

#include <QFileInfo>

namespace io {

namespace {
ServiceSlot<Notices, SilentNotices> g_notices;
int g_quiet_mode = 0;
}  // namespace

Notices& notices()
{
    return g_notices.get();
}

void set_notices(Notices* n)
{
    g_notices.set(n);
}

void say_not_saved(const QString& path)
{
    notices().message(QStringLiteral("Nie można zapisać pliku ") + QFileInfo(path).fileName());
}

int& quiet_mode()
{
    return g_quiet_mode;
}

}  // namespace io
