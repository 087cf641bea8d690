// The till window's fixed keys and timers that are neither product nor basket
// keys: the clock and the receipt/invoice sign, the held transaction (hold, pay
// later, the blinking of its keys), the terminal key that pays the amount due and
// issues at once, the quick items that sell one product straight to payment, the
// banknote, drawer and cash-state keys, the switch between till and price-editor
// mode, and the end of the program with its background form. The till window's
// touches reach these through the order screen's actions (order_screen_actions.h).
#pragma once

namespace order {

// Hold (termkeyB, "Zachowaj"): the receipt on the payment screen goes into the
// held slot, the screen is emptied for the next customer, and the kasadwa keys
// blink after 10 s. A transaction already held is never overwritten: a second
// hold is refused with a message.
void termkeyB_Click(int index = -1);
// Pays the held transaction ("Transakcja odłożona"): it is restored and checked out.
void kasadwa_Click(int index = -1);
// "Terminal": pays exactly the amount due and issues the receipt at once.
void termkeyA_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
// Quick items: one line of their product (the quick-item products of reklamowka .. ncczter) checked out at once.
void reklamowka_Click(int index = -1);
void dostaw_Click(int index = -1);
void sztuc_Click(int index = -1);
void ncczter_Click(int index = -1);
// A key whose function is not there yet: says so in the status window.
void ncpie_Click(int index = -1);
// Banknotes 0 .. 3 (10, 20, 50, 100 zł): pays with that note.
void banknot_MouseDown(int index, int button = 1, int shift = 0, int x = 0, int y = 0);
// The drawer key: opens the drawer, or the product editor without a fiscal printer.
void szuflada_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
// The cash-state key: the cash in the drawer as the printer counts it ("2.50zł").
void stankasy_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
// The settings form's mode keys: price-editor mode (nothing reaches the fiscal
// printer) and back to till mode (only for a till that found its printer).
void edceny_Click(int index = -1);
void edxceny_Click(int index = -1);
// Controls whose touch does nothing.
void kart_MouseDown(int index = -1, int button = 1, int shift = 0, int x = 0, int y = 0);
void rejkey_Click(int index = -1);
void zam_lista_Click(int index = -1);

// The till window's timers.
// tmr (1 s): frm1's caption, the clock and the sign, and the phone icon's blinking
// while the kitchen's served orders wait in Kuchnia.odb.
void tmr_Timer();
// tmra (500 ms): the colon tlok shown and hidden in turn.
void tmra_Timer();
// pulsdelay (10 s): starts the blinking (puls) and stops itself.
void pulsdelay_Timer();
// puls (500 ms): the kasadwa keys red and plain in turn while a transaction is
// held or paid later, hidden once none is.
void puls_Timer();
// htmr (5 s): the kitchen panel's order frames.
void htmr_Timer();

// The background form frm1 closed: the windows of the serving-counter analysis
// close, and with every window gone the program ends.
void frm1_Destroy();

}  // namespace order
