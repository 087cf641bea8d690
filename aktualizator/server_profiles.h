// The server profiles file serwer.log in the program folder: the current profile
// (0) and the previous one (1), each a server, a login and a password. The tool
// writes it; every program reads profile 0 when it opens a connection.
#pragma once
#include <QString>

namespace aktualizator {

struct Tool;

// The file's text: ten field marks "~" + value + "#", CR LF between them, none after the last.
QString server_file_text(const Tool& t);

// Writes the file from the tables as they are.
void write_server_settings(Tool& t);
// Reads the file into the tables and the current values (all empty when it does
// not check out).
void read_server_settings(Tool& t);
// Swaps profiles 0 and 1, makes the new profile 0 current and writes the file.
void restore_previous_server(Tool& t);
// When the current values differ from profile 0 and a connection with them
// succeeds, they become profile 0, the old profile 0 profile 1, and the file is
// written.
void save_current_server(Tool& t);
// read_server_settings on the file's text.
void read_server_text(Tool& t, const QString& text);

// Whether the server takes a login with these values (a connection of its own,
// opened and closed again); a failure adds 1 to the error count.
bool connection_test(Tool& t, const QString& host, const QString& user, const QString& password);

}  // namespace aktualizator
