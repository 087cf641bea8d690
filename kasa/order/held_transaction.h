// The held transaction: one slot into which a hold copies the receipt waiting for
// payment (its stored orders, the lines of the order entered, the totals and the
// invoice mode), and from which paying the held transaction restores it; and the
// arithmetic of the till window's blinking keys.
#pragma once
#include "kasa/order/receipt.h"
#include "kasa/screen/key_states.h"

#include <QVector>
#include <QtGlobal>

namespace kasa {
struct Till;
}

namespace order {

struct HeldTransaction {
    QVector<OrderLine> lines;
    QVector<StoredOrder> groups;
    qint64 receipt_total = 0;  // grosze
    qint64 receipt_discount = 0;
    qint32 invoice_mode = 0;
    qint32 order_aux_value = 0;
};

// The values of checkout_kind.
namespace checkout {
inline constexpr qint32 ordinary = 0;
inline constexpr qint32 held = 1;      // a transaction waits in the held slot
inline constexpr qint32 deferred = 3;  // the held transaction is being paid
}  // namespace checkout

enum class HoldOutcome {
    nothing_to_hold,  // the receipt's total is 0
    already_waiting,  // a held transaction waits for payment: it is kept, the new one is not held
    held,
};

// The state part of a hold: the receipt and the order's lines copied into the
// held slot, the order's lines emptied, and the till back to receipts (the held
// slot keeps the invoice mode). A transaction already waiting is never
// overwritten.
HoldOutcome hold_transaction(kasa::Till& t);
// Copies the held slot back (it keeps its contents); the invoice mode too, with
// "Faktura" when it is an invoice.
void restore_held_transaction(kasa::Till& t);

// One tick of the blinking of the deferred-transaction keys (puls, every 500 ms):
// hidden once nothing is held or paid later, otherwise red and plain in turn,
// red at the first tick of the run; the phase moves on.
screen::DeferredKeys deferred_keys_tick(qint32 checkout_kind, qint32& phase);
// One tick of the phone icon's blinking (testtel, every 250 ms): whether the icon
// shows, hidden at the first tick; the phase moves on.
bool phone_icon_tick(qint32& phase);

}  // namespace order
