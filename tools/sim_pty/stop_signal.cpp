/*
 * Blocks the caller until a signal handler sets a flag, which is polled every 100 ms.
 */
#include "tools/sim_pty/stop_signal.h"

#include <csignal>
#include <unistd.h>

namespace sim {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void on_signal(int)
{
    g_stop = 1;
}
}  // namespace

void wait_for_stop_signal()
{
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    while (!g_stop)
        usleep(100000);
}

}  // namespace sim
