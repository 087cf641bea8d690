// Checkout, the collective-order window frm12, the payment keypad frm10, the
// change window frm11 with the drawer, and the issue of the paid receipt.
#pragma once

// Stores the order being entered as the next order of the receipt (checkout).
void receipt_line_texts();
void kasa_Click(int index = -1);
// The checkout keys of the four menu pages: nothing while payment is under way.
void akasa_Click(int index = -1);
void bkasa_Click(int index = -1);
void ckasa_Click(int index = -1);
void dkasa_Click(int index = -1);
void show_collective_order();
void listao_Click(int index = -1);

// A touch of the payment keypad, or a code of another key (1001 .. 2001).
void ckeylog_Click(int index);
void show_change_and_open_drawer();
void wydawka_Click(int index);
void kasownikgrupy_Click(int index);

// Registers checkout and payment by name.
void install_payment_handlers();
// The abort question's YES (action 16): the transaction is given up.
void abort_transaction();
