// The steps of the accounts window's sale (sale_state.h): every key of the
// window that would book or document the sale asks it first.
#pragma once
#include "kasa/backoffice/accounts/sale_state.h"
#include "kasa/order/receipt.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace kasa {
struct Till;
}

namespace backoffice {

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

// What holds the window's sale back from a key that would book or document it.
enum class SaleHold {
    free,      // nothing: the key goes on
    kept,      // its "Zachowaj" waits, kept, to be booked
    damaged,   // its kept operation was put aside damaged: the sale is open again
    finished,  // its kept operation was booked since: the sale is the account's
               // purchase, never booked or documented again
};
SaleHold window_sale_hold(kasa::Till& t);
// The window's sale's amount as its messages name it ("24.00").
QString sale_amount_text(const kasa::Till& t);


}  // namespace backoffice
