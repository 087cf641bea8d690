// One touch acts once, and on the screen it was made on. A till is touched while it
// works: a finger that lands while a touch's work still closes and opens windows
// (a message waits, a file goes to the server) comes to the program only when that
// work is done, and Qt would then give it to whatever lies under it by then. The
// kit watches every touch the window system delivers, before any control has it:
//   - a touch made before the windows changed by the work before it were shown
//     (the finger saw the old screen) acts on nothing; one made after acts on what
//     is shown. The screen counts as shown when the event loop has come round
//     after the change;
//   - a touch given to a window that is no longer shown acts on nothing;
//   - a release acts only on the control that took the press, and only while that
//     control is still on screen (the clickable label keeps the same rule for its
//     clicks, kit.h).
// A touch's time is the window system's time stamp; the time of the change is
// placed on the same scale through the touch delivered last. Clicks sent straight
// to a control (not through a window) are not the window system's and pass.
#pragma once

namespace ui::detail {

// Watches the application's touches from now on (once; the first form made calls it).
void watch_touches();

}  // namespace ui::detail
