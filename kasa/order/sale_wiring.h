// Connects the sale to the till window and the menu pages, whose keys still raise
// the sale's procedures by name.
#pragma once

void install_sale_parts();
