/*
 * Gives the keys of the accounts window the till's back-office state, the row in use and the form
 * state by reference, so a change made through one helper is seen by the next. Data goes from the
 * record into the form state's captions in refresh_fields, and from there to the screen by the
 * window's redraw_fields. The record check puts its marks into the same form state and redraws at
 * its end; highlight alone changes nothing on the screen until a redraw.
 */
#include "kasa/backoffice/accounts/account_window_parts.h"

#include "common/io/clock.h"
#include "common/io/notices.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace backoffice {

namespace {

// The NIP in groups of 3, 3, 2 and 2 digits joined by "-".
QString nip_caption(const QString& nip)
{
    if (nip.isEmpty())
        return account_form().entry_field == 2 ? QStringLiteral("...-...-..-..") : QString();
    QString out;
    int pos = 0;
    // A half-typed number is grouped as far as it goes: "12345" gives "123-45", as mid returns
    // what is left and the next round stops. "1234567890" gives "123-456-78-90".
    for (const int len : {3, 3, 2, 2}) {
        if (pos >= nip.size())
            break;
        if (!out.isEmpty())
            out += QLatin1Char('-');
        out += nip.mid(pos, len);
        pos += len;
    }
    if (pos < nip.size())
        out += nip.mid(pos);
    return out;
}

}  // namespace

namespace account_actions {

kasa::BackofficeState& office()
{
    return kasa::till().backoffice;
}

void say(const char* utf8)
{
    io::notices().message(QString::fromUtf8(utf8));
}

AccountsWindow& view()
{
    return kasa::services().accounts.get();
}

CustomerAccountRow& current_row()
{
    kasa::BackofficeState& b = office();
    return b.account.row(b.account_row);
}

// The pointer leads into the record itself, so typing through it edits the current slot. Test it
// for null first.
QString* entered_field(int entry)
{
    CustomerAccountRow& row = current_row();
    switch (entry) {
    case entry_field::number:
        return &row.number;
    case entry_field::nip:
        return &row.nip;
    case entry_field::firm:
        return &row.firm;
    case entry_field::person:
        return &row.person;
    case entry_field::address:
        return &row.address;
    case entry_field::email:
        return &row.email;
    default:
        return nullptr;
    }
}

// Nine digits fail on the size, "0000000000" on the value, letters on the conversion.
bool nip_valid(const QString& nip)
{
    bool ok = false;
    const qint64 value = nip.toLongLong(&ok);
    return nip.size() == 10 && ok && value > 0;
}

void clear_all_fields()
{
    office().account.clear();
}

bool needs_setting()
{
    if (kasa::till().startup.advances_promotions != 0)
        return true;
    say("Funkcja nieaktywna");
    return false;
}

bool needs_account()
{
    if (office().selected_account_number != 0)
        return true;
    say("Wybierz konto");
    return false;
}

// Redraws the data fields from the record of the current slot.
void refresh_fields()
{
    kasa::BackofficeState& b = office();
    const bool open = b.selected_account_number != 0;
    // The number field doubles as the save key. Without an open account it reads "Zapisz" once the
    // NIP is valid; with one, only in edit mode 1.
    if (!open)
        account_form().field_caption[0] =
            nip_valid(current_row().nip) ? QStringLiteral("Zapisz") : current_row().number;
    else
        account_form().field_caption[0] = account_form().account_edit_mode == 1 ? QStringLiteral("Zapisz")
                                                                : QString::number(b.selected_account_number);
    const CustomerAccountRow& row = current_row();
    account_form().field_caption[1] = nip_caption(row.nip);
    account_form().field_caption[2] = row.firm;
    account_form().field_caption[3] = row.person;
    account_form().field_caption[4] = row.address;
    account_form().field_caption[5] = row.email;
    // Only the caption gets "ul."; the record's address stays empty, and so still fails the record
    // check.
    if (row.address.isEmpty() && account_form().entry_field == 5)
        account_form().field_caption[4] = QStringLiteral("ul.");
    account_form().address_name = QStringLiteral("Adres ");
    view().redraw_fields();
}

void highlight(int element)
{
    account_form().highlighted = element;
}

}  // namespace account_actions

using namespace account_actions;

AccountForm& account_form()
{
    return kasa::till().backoffice.account_form;
}

void reset_account_form()
{
    account_form() = AccountForm{};
}

void close_account_form()
{
    kasa::BackofficeState& b = office();
    b.selected_account_number = 0;
    b.account_operation_mode = 0;
    view().close();
}

bool validate_account_record()
{
    io::wait_ms(275);
    highlight(0);
    account_form().entry_field = 0;
    const CustomerAccountRow& row = current_row();
    const bool nip_ok = nip_valid(row.nip);
    const bool name_ok = !(row.firm.isEmpty() && row.person.isEmpty());
    const bool address_ok = row.address.size() >= 5;
    // No early return: a record with several faults gets all its messages and marks at once.
    if (!nip_ok)
        say("Nieprawidłowy NIP");
    if (!name_ok)
        say("Brak nazwy firmy");
    if (!address_ok)
        say("Brak adresu firmy");
    // The marks stand at NIP, firm, person and address. Either name is enough, so a missing name
    // marks both name fields.
    account_form().marker = {!nip_ok, !name_ok, !name_ok, !address_ok};
    const bool ok = nip_ok && name_ok && address_ok;
    if (!ok)
        account_form().search_box = false;
    view().redraw_fields();
    return ok;
}

}  // namespace backoffice
