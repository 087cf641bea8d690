#include "kasa/screen/screen_state.h"

namespace kasa {

void ScreenState::apply_defaults()
{
    // Pictures start empty; nothing else depends on the machine.
}

}  // namespace kasa
