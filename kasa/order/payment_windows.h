// The payment keypad frm10, the collective-order window frm12 beside it and the
// payment window frm11 with its serving-point keys. Built once at start-up, hidden;
// checkout and payment fill, show and hide them.
#pragma once
#include <QStringList>

// frm10 with its displays and the 126 stacked keys ckeylog; placed from the
// banknote picture banknot(3) of the till window, which must exist already.
void build_order_keypad();
// frm12 with its list and 31 delete keys; placed from frm10, which must exist.
void build_collective_order_window();
// frm11 with the amounts due, paid and change, the titles graf(5..7) and the keys
// wydawka(0..3).
void build_payment_window();

// Shows the serving-point keys of frm11 for the serving staff slots 1 to 3
// (names[0..2], empty = free): each filled slot's key and its title above it, placed
// as the number of filled slots asks; with none only "WYDRUK". The rest are hidden.
void arrange_serving_keys(const QStringList& names);
