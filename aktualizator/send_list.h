// The package of one program: the list of its files and folders, the marker text
// that lists them, and the marker extension of each send target.
#pragma once
#include <QString>
#include <QStringList>

namespace aktualizator {

struct Tool;

// Removes the empty entries, keeping the order.
void compact_send_list(QStringList& list);

// An entry's line in a marker: its last path component, after ">" for a folder.
QString marker_line(const QString& entry);

// Appends entry unless the list holds it already, and returns the marker text of
// the list: the date-time text of now, then one line per entry, each ended by CR
// LF. An entry that is there already returns the date line alone.
QString add_to_send_list(QStringList& list, const QString& entry);

// The export's package: the placeholder export_name + ".akt", then the compiled
// program: its ".exe" renamed to ".dll", or the ".dll" there is, or export_file as
// it stands (the file status view then reports it missing).
void przygotowanie_wysylki(Tool& t);

// ".akt" (all), ".bkt" (1), ".ckt" (2), "." + n + "kt" (slot n); "" for the commands 3 and 4.
QString marker_extension(int channel);

// The send button's caption for a target.
QString send_button_caption(int channel, const QStringList& terminal_names);

// The channel set_send_target(k) chooses: 0, 1, 2, and from 3 on slot k + 8.
int send_target_channel(int k);

}  // namespace aktualizator
