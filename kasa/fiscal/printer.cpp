/*
 * Names a printer operation by indexing a table with its enum value.
 */
#include "kasa/fiscal/printer.h"

namespace fiscal {

QString operation_name(PrinterOperation operation)
{
    // Same order as PrinterOperation: a new enumerator needs its name at the same position.
    static const char* const names[] = {"szuflada", "wyplata",   "wplata",    "kasa",    "raport",
                                        "setczas",  "datarekord", "readrekord", "wkasie", "stankasy",
                                        "stankasy2", "erroron",  "erroroff",  "naglowek", "sumowanierabat"};
    return QString::fromLatin1(names[int(operation)]);
}

}  // namespace fiscal
