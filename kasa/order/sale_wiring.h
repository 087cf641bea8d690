// Connects the sale to the rest of the till: its handlers by name and the PIN
// check of the login keypad.
#pragma once

void install_sale_parts();
