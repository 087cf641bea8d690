// A set's composition as the row editor changes it: up to eight components in
// order, element 0 the set's slot, copied into the slot's product list.
#pragma once
#include "ceny/price_state.h"

#include <array>

namespace ceny {

inline constexpr int set_places = 8;
using SetComponents = std::array<int, 21>;

// The number of filled places from the first.
int component_count(const SetComponents& s);
// Replaces the component at position (1..8).
void change_component(SetComponents& s, int position, int product);
// Inserts a product at position, the components from there one place down;
// false when all eight places are filled.
bool insert_component(SetComponents& s, int position, int product);
// Removes the component at position, the later ones one place up; only when the
// set has two components or more (false otherwise).
bool remove_component(SetComponents& s, int position);
// Copies places 1..8 into the slot's product list, places 0..7.
void store_components(Ceny& c, const SetComponents& s);

}  // namespace ceny
