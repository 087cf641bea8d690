// The invoice keys of the accounts window: fakturakey (0 issue, 1 the template
// keys, 2.. a preview in a template, 99 close the preview), and what the window's
// keys ask before they book or document its sale.
#pragma once

namespace backoffice {

// The invoice keys' click handler. "WYDRUK" issues a new invoice in steps, each
// kept on the disk (pending_invoice.h, invoice_finish.h): the number taken on
// the server's list, the ledger entries booked, the record stored, and only then
// both copies printed and the sale closed.
void fakturakey_Click(int index);
// What "WYDRUK" does: the invoice issued (in office mode reprinted), what was
// kept before finished first.
void issue_invoice();

// Back to the till with the window's invoice waiting: it stays on the disk to be
// printed by the next "WYDRUK" or from the till's screen, its sale with it.
void leave_waiting_invoice();
// Whether a kept operation holds the window's sale (window_sale_hold): said ("Operacja konta czeka
// na zapis."), and the key does nothing else. Where that operation was finished
// since (the till screen's key, or the next booking), the sale is the account's
// purchase on its ledger: said ("Faktura zachowana"), the window closes and the
// sale is never booked or documented again.
bool window_sale_held();

}  // namespace backoffice
