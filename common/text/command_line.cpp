#include "common/text/command_line.h"

#include <QStringList>

namespace text {

void split_command_line(const QString& argument, CommandLine& parts)
{
    const QStringList at = argument.split(QLatin1Char('@'));
    const QString inner = at.size() >= 2 ? at[1] : QString();
    const QStringList p = inner.split(QLatin1Char('/'));
    // Splitting an empty text still gives one (empty) piece, as the runtime does.
    if (p.size() >= 1)
        parts.firm = p[0];
    if (p.size() >= 2)
        parts.till = p[1];
    if (p.size() >= 3)
        parts.mode = p[2];
    if (p.size() >= 4)
        parts.extra = p[3];
}

}  // namespace text
