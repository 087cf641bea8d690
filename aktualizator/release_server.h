// The release commands' work on the FTP server: the connection test, the names
// of the programs published in Aktualizacje and the GUID of the one chosen, and
// the first marker and server folder of a program being installed.
#pragma once
#include <QString>
#include <QStringList>

namespace aktualizator {

struct Tool;

// Status "Sprawdzanie połączenia", then a connection with the server, login and
// password as the tool holds them (typed in the server entry, saved or not) that
// looks for Aktualizacje; then the status closes and "Serwer online" or "Brak
// połączenia...." stays until it is touched. True when online.
bool test_connection(Tool& t);

// Opens a connection and lists Aktualizacje: the names of the programs whose
// markers for all terminals or a channel (".akt" to ".lkt") lie there, each
// once, in listing order; none is empty. The connection stays open for the choice.
QStringList published_programs(Tool& t);
// After a program was chosen: its GUID.key from Aktualizacje/<name>/ into the
// tool's GUID.key and program_guid (empty when it could not be fetched), shown;
// then the connection is closed.
void fetch_program_guid(Tool& t, const QString& name);
// Closes the connection when nothing was chosen.
void close_connection(Tool& t);

// Uploads <folder><marker_all> as Aktualizacje/<marker_all> and makes the
// program's folder Aktualizacje/<name>; failures stay in the error count. False
// when the server has no Aktualizacje ("Brak folderu Aktualizacje"): the
// installation stops there.
bool publish_install_marker(Tool& t, const QString& folder, const QString& name);

}  // namespace aktualizator
