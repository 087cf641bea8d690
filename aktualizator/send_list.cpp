/*
 * Builds the package list one entry at a time and turns it into marker text, then maps a send
 * target to its marker extension and caption. The list itself is the only state: add_to_send_list
 * cleans it, extends it and describes it in one call. The export's preparation uses that call for
 * its side effect and ignores the text.
 */
#include "aktualizator/send_list.h"

#include "aktualizator/tool.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/text/codec.h"

#include <QFile>
#include <QFileInfo>

namespace aktualizator {

void compact_send_list(QStringList& list)
{
    // A null QString compares equal to an empty one, so both kinds go.
    list.removeAll(QString());
}

QString marker_line(const QString& entry)
{
    // Either separator may come last. With none, cut is -1 and mid(0) keeps the whole entry.
    const qsizetype cut = qMax(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
    const QString name = entry.mid(cut + 1);
    // The disk is asked at each call, so an entry that does not exist is listed like a file,
    // without ">".
    return QFileInfo(io::resolve_path(entry)).isDir() ? QLatin1Char('>') + name : name;
}

QString add_to_send_list(QStringList& list, const QString& entry)
{
    compact_send_list(list);
    const QString end = QString::fromLatin1(text::crlf);
    QString text = date_time_text(io::now()).trimmed() + end;
    // An empty entry passes this test and is not appended below, so a call with one returns the
    // marker text of the list as it stands.
    if (!entry.isEmpty() && list.contains(entry))
        return text;
    for (const QString& e : list)
        text += marker_line(e) + end;
    // At send_list_size entries a new one is neither stored nor given a line.
    if (!entry.isEmpty() && list.size() < send_list_size) {
        list.append(entry);
        text += marker_line(entry) + end;
    }
    return text;
}

void przygotowanie_wysylki(Tool& t)
{
    add_to_send_list(t.send_file_list, t.export_name + QStringLiteral(".akt"));
    // Drops the last four characters, the length of ".exe": "p/tool.exe" gives "p/tool", from
    // which both candidate names are made.
    const QString base = t.export_file.left(t.export_file.size() - 4);
    const QString exe = base + QStringLiteral(".exe");
    const QString dll = base + QStringLiteral(".dll");
    if (QFileInfo::exists(io::resolve_path(exe))) {
        // An old ".dll" has to go first, as QFile::rename does not overwrite an existing file.
        if (QFileInfo::exists(io::resolve_path(dll)) && !QFile::remove(io::resolve_path(dll))) {
            io::debug_log(QStringLiteral("------------------"));
            io::debug_log(QStringLiteral("error KillFile w przygotowanie_wysylki  1160"));
            io::debug_log(dll);
            io::debug_log(QStringLiteral("------------------"));
        }
        if (!QFile::rename(io::resolve_path(exe), io::resolve_path(dll))) {
            io::debug_log(QStringLiteral("------------------"));
            io::debug_log(QStringLiteral("error rename w przygotowanie_wysylki   1162"));
            io::debug_log(exe);
            io::debug_log(dll);
            io::debug_log(QStringLiteral("------------------"));
        }
        add_to_send_list(t.send_file_list, dll);
    } else if (QFileInfo::exists(io::resolve_path(dll))) {
        add_to_send_list(t.send_file_list, dll);
    } else {
        add_to_send_list(t.send_file_list, t.export_file);
    }
}

QString marker_extension(int channel)
{
    switch (channel) {
    case channel::all:
        return QStringLiteral(".akt");
    case channel::test:
        return QStringLiteral(".bkt");
    case channel::beta:
        return QStringLiteral(".ckt");
    default:
        break;
    }
    // The slot number itself stands in the extension: slot 11 gives ".11kt".
    if (channel >= channel::first_slot && channel <= channel::last_slot)
        return QLatin1Char('.') + QString::number(channel) + QStringLiteral("kt");
    return {};
}

QString send_button_caption(int channel, const QStringList& terminal_names)
{
    switch (channel) {
    case channel::all:
        return QString::fromUtf8("Wyślij\r\nDo Wszystkich");
    case channel::test:
        return QString::fromUtf8("Wyślij\r\nBeta Test");
    case channel::beta:
        return QString::fromUtf8("Wyślij\r\nTest");
    default:
        break;
    }
    // The names are indexed by the channel number itself, not by a count from the first slot; a
    // channel outside the list leaves the name empty.
    const QString name = channel >= 0 && channel < terminal_names.size() ? terminal_names[channel] : QString();
    return QString::fromUtf8("Wyślij\r\ndo ") + name;
}

int send_target_channel(int k)
{
    // Jumps over the numbers between: 2 stays 2, 3 becomes 11, 4 becomes 12.
    return k < 3 ? k : k + 8;
}

}  // namespace aktualizator
