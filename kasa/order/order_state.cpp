#include "kasa/order/order_state.h"

namespace kasa {

void OrderState::apply_defaults()
{
    // Nothing depends on the machine: the records start with their defaults.
}

}  // namespace kasa
