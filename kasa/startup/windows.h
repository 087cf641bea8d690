// The till's yes/no window frm16: its keys answer through ptak_Click and
// pnie_Click, and losing the focus hides the menu pages.
#pragma once
#include "common/ui/kit.h"
#include "common/ui/yes_no.h"

namespace startup {

// Builds frm16 (ptekst, ptak "TAK", pnie "NIE"), hidden.
const ui::YesNoForm& build_yes_no_window();

}  // namespace startup
