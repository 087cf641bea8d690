// The pseudo-terminal a simulator answers on. The simulator keeps the master
// side and reads and writes the till's bytes there; the slave side is the device
// the till opens, offered through a link of its own (see pty_link.h).
#pragma once
#include <QString>

namespace sim {

struct PtyPair {
    int master = -1;
    // Held open in raw mode, so that nothing is echoed before the till sets the
    // line up, and the pty lives while the till opens and closes it; -1 when it
    // could not be opened.
    int slave = -1;
    // The device the till opens: a link of its own to the /dev/pts device.
    QString device;

    bool is_open() const { return master >= 0; }
};

// A new pair whose device is linked under kind ("scale", "printer"); a closed
// pair when no pty could be made.
PtyPair open_pty_pair(const char* kind);

// Closes both sides of an open pair (a closed one is left alone). The link
// stays, for unlink_device once the simulator is done with the path.
void close_pty_pair(PtyPair& pty);

}  // namespace sim
