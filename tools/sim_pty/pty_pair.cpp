/*
 * Makes a raw-mode pseudo-terminal pair and closes it again; the caller owns both descriptors in
 * between.
 */
#include "tools/sim_pty/pty_pair.h"

#include "tools/sim_pty/pty_link.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

PtyPair open_pty_pair(const char* kind)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return {};
    if (grantpt(master) != 0 || unlockpt(master) != 0) {
        ::close(master);
        return {};
    }
    const QString device = QString::fromLocal8Bit(ptsname(master));
    const int slave = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    // A slave that fails to open is tolerated, as is_open looks at the master alone.
    if (slave >= 0) {
        termios t{};
        tcgetattr(slave, &t);
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
    }
    return {master, slave, link_device(device, kind)};
}

void close_pty_pair(PtyPair& pty)
{
    if (pty.master >= 0)
        ::close(pty.master);
    if (pty.slave >= 0)
        ::close(pty.slave);
    // Marked closed, so a second call cannot close descriptor numbers since reused elsewhere.
    pty.master = pty.slave = -1;
}

}  // namespace sim
