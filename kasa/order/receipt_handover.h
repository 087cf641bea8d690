// The receipt handed to another station through paragon.txt on the desktop
// (kasa/fiscal/receipt_file.h): the kitchen station writes the receipt being paid
// and reads one back to take its payment.
#pragma once

namespace order {

// "Wysyłanie"; a receipt whose total is not 0 is appended to paragon.txt with the
// amount on the payment display (paid_display, payment_display_amount()).
void write_receipt_file(double paid_display);
// Loads record block of paragon.txt into the receipt and opens it for payment as a
// transaction paid later. A missing file is reported and changes nothing, a block
// that does not exist changes nothing, a malformed record sets block to -999.
void read_receipt_file(int& block);
// The number of the last record of paragon.txt (-1 when there is none).
int last_receipt_block();

}  // namespace order
