#include "kasa/order/held_transaction.h"

#include "common/io/notices.h"
#include "kasa/till.h"

namespace order {

HoldOutcome hold_transaction(kasa::Till& t)
{
    kasa::OrderState& o = t.order;
    if (o.receipt_total == 0)
        return HoldOutcome::nothing_to_hold;
    if (o.checkout_kind == checkout::held)
        return HoldOutcome::already_waiting;
    HeldTransaction& h = o.held;
    h.order_aux_value = o.order_aux_value;
    h.receipt_total = o.receipt_total;
    h.receipt_discount = o.receipt_discount;
    h.groups = o.groups;
    h.lines = o.lines;
    o.lines.clear();
    h.invoice_mode = t.backoffice.invoice_mode;
    t.backoffice.invoice_mode = 0;
    return HoldOutcome::held;
}

void restore_held_transaction(kasa::Till& t)
{
    kasa::OrderState& o = t.order;
    const HeldTransaction& h = o.held;
    t.backoffice.invoice_mode = h.invoice_mode;
    if (h.invoice_mode == 1)
        io::notices().message(QStringLiteral("Faktura"));
    o.order_aux_value = h.order_aux_value;
    o.receipt_total = h.receipt_total;
    o.receipt_discount = h.receipt_discount;
    o.groups = h.groups;
    o.lines = h.lines;
    // The stored orders are the held ones: none of them is this checkout's own.
    o.checkout_group_added = false;
}

screen::DeferredKeys deferred_keys_tick(qint32 checkout_kind, qint32& phase)
{
    if (checkout_kind == checkout::ordinary)
        return screen::DeferredKeys::off;
    const screen::DeferredKeys shown = phase == 0 ? screen::DeferredKeys::red : screen::DeferredKeys::on;
    phase = phase == 0 ? 1 : 0;
    return shown;
}

bool phone_icon_tick(qint32& phase)
{
    const bool shown = phase == 1;
    phase = phase >= 1 ? 0 : phase + 1;
    return shown;
}

}  // namespace order
