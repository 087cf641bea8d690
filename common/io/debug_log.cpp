#include "common/io/debug_log.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"

#include <QFile>

namespace io {

namespace {
int g_run_counter = 0;
DebugLogView* g_view = nullptr;
}

QString debug_log_path()
{
    return desktop_folder() + QStringLiteral("/debug.txt");
}

void debug_log(const QString& line)
{
    const QString path = debug_log_path();
    if (g_run_counter == 0) {
        g_run_counter = 1;
        // A log that cannot be emptied keeps the lines of the run before; the
        // lines of this run follow them all the same.
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.close();
    }
    append_record(path, text::to_cp1250(line) + text::crlf);
    // Read back only for a window that shows it.
    if (g_view)
        g_view->show(text::from_cp1250(read_file(path)));
}

void set_debug_log_view(DebugLogView* view)
{
    g_view = view;
}

void debug_log_error(const QString& statement, const QString& procedure, int line,
                     const QStringList& files)
{
    debug_log(QStringLiteral("------------------"));
    debug_log(QStringLiteral("error ") + statement + QStringLiteral(" w ") + procedure
              + QStringLiteral("   ") + QString::number(line));
    for (const QString& f : files)
        debug_log(f);
    debug_log(QStringLiteral("------------------"));
}

void reset_debug_log()
{
    g_run_counter = 0;
}

}  // namespace io
