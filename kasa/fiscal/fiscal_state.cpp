/*
 * The start values come from the member initializers; apply_defaults changes nothing.
 */
#include "kasa/fiscal/fiscal_state.h"

namespace kasa {

void FiscalState::apply_defaults()
{
}

}  // namespace kasa
