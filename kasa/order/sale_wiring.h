// Connects the sale to the rest of the till: its handlers by name, the PIN check
// of the login keypad, its steps of the start-up sequence and its question actions.
#pragma once

void install_sale_parts();
