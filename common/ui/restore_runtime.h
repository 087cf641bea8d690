// Start-up hook kept as the first call of every program. The programs once ran on
// a runtime library whose code had to be patched in memory at start; this build
// links no such library, so there is nothing to restore and the call returns at once.
#pragma once

namespace ui {
inline void restore_runtime_compatibility() {}
}
