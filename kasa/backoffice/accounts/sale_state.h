// The sale the accounts window holds, as one value with its state (its steps
// are in window_sale.h): the receipt rung up for an invoice ("Faktura", paid at
// the till), or the order being paid on the payment screen ("Karta klienta"),
// which the account pays. A sale is on one document: it is open while the window
// may still put it on one; kept while an account operation kept on the till's
// disk holds it (the number its kept file has); booked, invoiced or on a receipt
// once it is on its document.
#pragma once
#include <QtGlobal>

namespace backoffice {

enum class SaleState { none, open, kept, booked, invoiced, on_receipt };

struct WindowSale {
    SaleState state = SaleState::none;
    // The order still on the payment screen, neither paid at the till nor
    // issued: the account takes it ("Karta klienta").
    bool on_payment_screen = false;
    // The number of the kept operation that holds it (state kept).
    qint64 operation = 0;
    // What the sale brings to the drawer is on the day's record of the drawer's
    // cash: its cash, noted when it was first put on a document, or nothing at
    // all for the order the account pays. A sale given back to the window (its
    // kept operation damaged) keeps it, and is never noted twice.
    bool drawer_noted = false;
};

}  // namespace backoffice
