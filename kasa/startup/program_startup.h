// The start-up sequence of the till: tables and defaults, the fiscal printer (or the
// non-fiscal mode), settings and folders, the day's data, every window, the scale
// test and the login screen.
#pragma once

namespace startup {

// Runs once. Returns false when the program must end (a printer port that opened
// but a printer that never answered); true with the till at its login screen.
bool program_startup();

// The countdown texts shown while a silent printer is waited for.
inline constexpr const char* connecting_text = "Podłączanie drukarki...";
inline constexpr const char* check_connection_text = "Sprawdź połączenie.";

}  // namespace startup
