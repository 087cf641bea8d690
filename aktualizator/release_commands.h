// The commands of pyt's buttons that prepare a program for release: the send
// target's popup, the help, the installation into a program's source, the
// export form, the choice of a program from the server, the development
// environment, the connection test, the installer compiler and the terminal
// question. pytanie_Click runs them by the button's index, on
// its window.
#pragma once

namespace aktualizator {

struct ReleaseWindow;

// Button 1, right mouse button: "Test", "Test Beta", "Do wszystkich" and the
// named terminals; the choice becomes the send target.
void choose_send_target(ReleaseWindow& w);
// Button 4: the help lines in listy, or the file status view again.
void toggle_help(ReleaseWindow& w);
// Button 6: the GUID, the hook block in a chosen source, the launcher and the
// runtime files beside it, the program's marker and folder on the server, and
// the first send.
void install_into_source(ReleaseWindow& w);
// Button 7: the export form podst; the main window waits for it.
void open_export_form(ReleaseWindow& w);
// Button 8: a program name chosen from those the server publishes, and its GUID.
void choose_from_server(ReleaseWindow& w);
// Button 10: the development environment on the source, then the end.
void run_ide();
// Button 11: the connection test; the button turns green, or dark on white.
void connection_test(ReleaseWindow& w);
// Button 14: zorv.iss and the installer compiler on it, then the end.
void run_installer();
// Button 15: the terminal question; the answer is shown and not kept.
void add_terminal();

}  // namespace aktualizator
