// The till screen's keys of the customer accounts: the document choice keys fakt
// ("Baza danych", "Paragon", "Faktura") and the account key kontokey of the
// payment screen.
#pragma once

namespace screen {
struct TillWindow;
}

namespace backoffice {

void fakt_Click(int index);
void kontokey_Click(int index = -1);

// Connects fakt and kontokey of the till window to their procedures.
void connect_account_keys(const screen::TillWindow& w);

}  // namespace backoffice
