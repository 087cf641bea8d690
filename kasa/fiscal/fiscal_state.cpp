#include "kasa/fiscal/fiscal_state.h"

void FiscalState::apply_defaults()
{
}
