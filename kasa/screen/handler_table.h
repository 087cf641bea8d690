// Puts the event procedures of every subsystem that has them into the screen's
// table of procedures (see handlers.h). Start-up runs it once before the windows
// are built; running it again changes nothing.
#pragma once

void install_screen_handlers();
