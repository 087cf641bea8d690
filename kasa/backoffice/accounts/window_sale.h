// The sale the accounts window holds, as one value with its state: the receipt
// rung up for an invoice ("Faktura", paid at the till), or the order being paid
// on the payment screen ("Karta klienta"), which the account pays. A sale is on
// one document: it is open while the window may still put it on one; kept while
// an account operation kept on the till's disk holds it (the number its kept
// file has); booked, invoiced or on a receipt once it is on its document. Every
// key of the window that would book or document the sale asks this value first.
#pragma once
#include "kasa/order/receipt.h"

#include <QVector>
#include <QtGlobal>

namespace kasa {
struct Till;
}

namespace backoffice {

enum class SaleState { none, open, kept, booked, invoiced, on_receipt };

struct WindowSale {
    SaleState state = SaleState::none;
    // The order still on the payment screen, neither paid at the till nor
    // issued: the account takes it ("Karta klienta").
    bool on_payment_screen = false;
    // The number of the kept operation that holds it (state kept).
    qint64 operation = 0;
};

// A receipt just recorded: an invoice's receipt becomes the window's open sale,
// a fiscal receipt's sale is on its receipt. The order on the payment screen
// that the account takes is left as it is: it is issued when it is booked.
void receipt_recorded(kasa::Till& t, const QVector<order::StoredOrder>& orders, bool invoice);
// "Karta klienta": the order being paid becomes the window's open sale, its
// lines the invoice's (none when no order is being paid).
void take_payment_screen_sale(kasa::Till& t);

// The sale booked by "Zachowaj", or kept by the operation of that number to be
// booked: an order still on the payment screen is issued as the account's sale
// and the payment screen closes (it is never paid at the till again).
void sale_booked(kasa::Till& t);
void sale_kept(kasa::Till& t, qint64 operation);
// The invoice of the sale has taken its number: the same for its order.
void sale_invoiced(kasa::Till& t);
// The window lets its sale go (on its document, or given up).
void sale_let_go(kasa::Till& t);

// Whether a kept operation holds the window's sale: said ("Operacja konta czeka
// na zapis."), and the key does nothing else. Where that operation was finished
// since (the till screen's key, or the next booking), the sale is the account's
// purchase on its ledger: said ("Faktura zachowana"), the window closes and the
// sale is never booked or documented again.
bool window_sale_held();

}  // namespace backoffice
