// One touch acts once, and on the control it was made on. A till is touched while
// it works: a finger that lands while a touch's work still opens and closes windows
// (a message shows and goes, a file goes to the server) comes to the program only
// when that work is done, and Qt would then give it to whatever lies under it by
// then. The kit watches every touch the window system delivers, before any control
// has it:
//   - a touch made on a screen that has not changed since acts on what is shown;
//   - a touch made before the screen showed a change is dropped only where what lay
//     under the finger when it was made is not what lies there now: the control on
//     top at that point, on the screen as shown when the touch was made and on the
//     screen now, must be one and the same (shown and uncovered both then and now),
//     and now in the window the touch came to. A key beside a message that showed
//     and went acts; a point where a window opened or closed, or where the key was
//     hidden, moved or replaced (a keypad's copy under it bared), acts on nothing;
//   - a touch given to a window that is no longer shown acts on nothing;
//   - a release acts only on the control that took the press, and only while that
//     control is still on screen (the clickable label keeps the same rule for its
//     clicks, kit.h).
// To know what lay under a point at a time, the kit keeps each screen the event loop
// came round to after a change (a widget shown, hidden, moved, resized, raised or
// destroyed): the shown controls from the bottom up, each with the part of the
// screen it takes, and when it was shown. Only the screens that a touch not yet
// delivered can have been made on are kept: those since the touch delivered last.
// A touch's time is the window system's time stamp; the times of the screens are
// placed on the same scale through the touch delivered last. Clicks sent straight
// to a control (not through a window) are not the window system's and pass.
#pragma once

namespace ui::detail {

// Watches the application's touches from now on (once; the first form made calls it).
void watch_touches();

}  // namespace ui::detail
