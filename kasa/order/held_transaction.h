// The held transaction: one slot into which a hold copies the receipt waiting for
// payment (its stored orders, the lines of the order entered, the totals and the
// invoice mode), and from which paying the held transaction restores it; its file
// in the till's folder, which keeps it from the hold until it is paid, whatever
// comes between (a restart, a kill, the daily report and the next day); and the
// arithmetic of the till window's blinking keys.
#pragma once
#include "kasa/order/receipt.h"
#include "kasa/screen/key_states.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <optional>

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
    bool operator==(const HeldTransaction&) const = default;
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
    not_saved,        // its file could not be written: nothing is held, the receipt stays
    held,
};

// The state part of a hold: the receipt and the order's lines copied into the
// held slot and its file, the order's lines emptied, and the till back to
// receipts (the held slot keeps the invoice mode). A transaction already
// waiting is never overwritten. Nothing changes unless the file is written whole.
HoldOutcome hold_transaction(kasa::Till& t);
// Copies the held slot back (it keeps its contents); the invoice mode too, with
// "Faktura" when it is an invoice. From now on the receipt carries it.
void restore_held_transaction(kasa::Till& t);

// The held transaction's file: odlozona.tmp in the till's folder (a path of this
// machine). It names the till that held it; the rest is the slot's values.
// UTF-8, "\n" line ends; texts and counts with their lengths, every one checked
// on reading: anything else is refused whole.
QString held_transaction_file(const kasa::Till& t);
struct HeldFile {
    QString firm, till;  // the till that held it
    HeldTransaction held;
    bool operator==(const HeldFile&) const = default;
};
QByteArray held_file_bytes(const HeldFile& file);
std::optional<HeldFile> read_held_file(const QByteArray& bytes);

// The start-up's step after the data folders are known: a transaction held
// before the till stopped waits again, as it waited (checkout_kind held). A
// file that cannot be read whole, or that another till wrote (a copied folder),
// is put aside under a name of its own and said; the till goes on.
void load_held_transaction(kasa::Till& t);
// The receipt that carried the recalled held transaction was paid (a receipt,
// an account or an invoice) or given up: once nothing holds it any more (the
// till is not waiting to pay it), its file goes.
void held_transaction_ended(kasa::Till& t);
// A receipt handed over to be issued (its payment accepted, or its orders issued
// to an account): the stored orders become the receipt being issued
// (receipt_orders), the next checkout draws a new order number and has no group
// of its own yet, and the held transaction the receipt carried ends
// (held_transaction_ended). A held transaction being paid is back to ordinary
// checkout before this step, which then finds its file no longer waited for.
void hand_over_receipt(kasa::Till& t);

inline constexpr const char* held_file_name = "odlozona.tmp";

// One tick of the blinking of the deferred-transaction keys (puls, every 500 ms):
// hidden once nothing is held or paid later, otherwise red and plain in turn,
// red at the first tick of the run; the phase moves on.
screen::DeferredKeys deferred_keys_tick(qint32 checkout_kind, qint32& phase);
// One tick of the phone icon's blinking (testtel, every 250 ms): whether the icon
// shows, hidden at the first tick; the phase moves on.
bool phone_icon_tick(qint32& phase);

}  // namespace order
