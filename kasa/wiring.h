// Connects the parts of the till: registers each subsystem's event handlers under
// their names and fills the start-up sequence's entries into other subsystems.
#pragma once

namespace kasa {

void wire_till_parts();

}  // namespace kasa
