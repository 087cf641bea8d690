/*
 * Passes clicks on the document keys and the payment screen's account key to the account
 * procedures, then adjusts the till screen to match.
 */
#include "kasa/backoffice/accounts/account_keys.h"

#include "kasa/backoffice/accounts/account_procedures.h"
#include "kasa/order/change_window.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/overlays.h"

namespace backoffice {

void fakt_Click(int index)
{
    choose_document(index);
    screen::reset_screen();
}

void kontokey_Click(int)
{
    const QList<ui::ClickLabel*>& issue = order::change_window().wydawka;
    if (!settle_on_account())
        return;
    // The list may hold fewer than four labels, so its size is checked before the fourth.
    if (issue.size() > 3)
        issue[3]->hide();
}

void connect_account_keys(const screen::TillWindow& w)
{
    for (ui::ClickLabel* key : w.fakt)
        ui::on_click(key, fakt_Click);
    if (w.kontokey)
        ui::on_click(w.kontokey, kontokey_Click);
}

}  // namespace backoffice
