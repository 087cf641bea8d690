// The simulator programs answer on their pseudo-terminal until they are told to stop.
#pragma once

namespace sim {

// Returns once the program gets Ctrl+C (SIGINT) or SIGTERM.
void wait_for_stop_signal();

}  // namespace sim
