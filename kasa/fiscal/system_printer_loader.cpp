/*
 * Finds the printing module at run time by trying two folders in turn. The outcome is kept for the
 * rest of the run, so a failure is logged once and not tried again.
 */
#include "kasa/fiscal/system_printer.h"

#include "common/io/debug_log.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>

namespace fiscal {

SystemPrinter* system_printer()
{
    static SystemPrinter* const printer = [] () -> SystemPrinter* {
        using Entry = SystemPrinter* (*)();
        QStringList tried;
        for (const QString& folder : {QCoreApplication::applicationDirPath(), QStringLiteral(SYSTEM_PRINTER_BUILT_IN)}) {
            // Never unloaded: the printer and its jobs live in the module.
            QLibrary module(folder + QStringLiteral("/kasa_system_printer"));
            // resolve loads the library when needed and gives null both when loading fails and
            // when the name is missing. Either way the next folder is tried.
            if (const auto entry = reinterpret_cast<Entry>(module.resolve("kasa_system_printer")))
                return entry();
            tried << module.errorString();
        }
        io::debug_log_error(QStringLiteral("load"), QStringLiteral("system_printer"), __LINE__, tried);
        return nullptr;
    }();
    return printer;
}

}  // namespace fiscal
