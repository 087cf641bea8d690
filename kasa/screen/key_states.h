// The states the till screen's key groups are painted in (key_painters.h) and
// the kitchen order table is redrawn in, as the order logic asks for them.
#pragma once

namespace screen {

// A key group shown (on) or hidden and greyed (off); the kitchen order table
// drawn for the telephone mode (on) or put away (off).
enum class Shown { on, off };

// The deferred-transaction keys kasadwa.
enum class DeferredKeys {
    blink,  // arms the blinking (the timer pulsdelay on)
    stop,   // ends it (pulsdelay and puls off)
    red,    // shown red
    on,     // shown plain
    off,    // hidden
};

// The pay keys' reminder: the deferred keys' blinking armed or ended.
enum class Blink { start, stop };

}  // namespace screen
