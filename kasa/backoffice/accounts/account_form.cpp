/*
 * Handles data entry in the accounts window: typing into the account fields, finding an account by
 * number or NIP and stepping through its rows. An index enters through fpole_Click; a key code
 * enters through literki_KeyDown, which has literki_key turn it into an index or a character.
 * dispatch offers an index to the account buttons, then the invoice buttons, then run_entry_key,
 * and the result decides whether the fields are refreshed. The steps share the form state, above
 * all entry_field, which says where a character goes, and the selected account in office().
 */
#include "kasa/backoffice/accounts/account_form.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/ui/letter_keys.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <cmath>

namespace backoffice {

namespace {

using namespace account_actions;

// The record fields a typed text may not hold (they close the fields of
// konta.dat), and the lengths the reader keeps of firm, person, address, e-mail.
const QString record_marks = QStringLiteral("~*<>#");
constexpr int field_limit[] = {45, 45, 60, 60};

bool is_digit(const QString& c)
{
    return c.size() == 1 && c.at(0) >= QLatin1Char('0') && c.at(0) <= QLatin1Char('9');
}

// The number set to 0 here is what search_by_number tests after the transfer to decide whether to
// ask again.
void no_such_account(AccountLink& link)
{
    kasa::BackofficeState& b = office();
    say("Nie ma takiego konta.");
    b.selected_account_number = 0;
    b.account_row = 0;
    account_form().account_edit_mode = 0;
    show_account_statement(link);
}

// Empty text converts to 0, which loads nothing and ends as an unknown account.
void search_by_number()
{
    kasa::BackofficeState& b = office();
    account_form().entry_field = 0;
    b.selected_account_number = qint32(std::lround(account_form().entry_text.toDouble()));
    account_form().entry_text.clear();
    view().search_key_down(true);
    with_transfer([&](AccountLink& link) {
        const qint32 wanted = b.selected_account_number;
        if (wanted > 0)
            load_account(link, wanted);
        else
            clear_all_fields();
        // An empty NIP in the first row counts as not found, and a number above the highest one is
        // turned down even when that row is filled.
        if (b.account.row(0).nip.isEmpty())
            no_such_account(link);
        else if (highest_account_number() < wanted)
            no_such_account(link);
        else
            show_account_statement(link);
    });
    view().search_key_down(false);
    // The search is over: the number field shows the account found, the slot keys
    // come back; where none was found a number is asked for again.
    account_form().search_box = false;
    if (b.selected_account_number == 0) {
        say("Wprowadź Numer klienta");
        choose_field(account_key::number_field);
    }
}

// Takes the number from the first matching record in konta.dat, then loads that account over the
// transfer. An unreadable file or no match returns silently, leaving the typed NIP in place.
void search_by_nip()
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    bool ok = false;
    const QByteArray bytes = io::read_file(io::resolve_path(accounts_folder(t) + QStringLiteral("konta.dat")), &ok);
    if (!ok)
        return;
    const QString nip = current_row().nip;
    for (const CustomerRecord& a : read_customer_file(bytes)) {
        if (a.nip.trimmed() != nip)
            continue;
        say("Szukanie w bazie...");
        b.selected_account_number = a.number;
        with_transfer([&](AccountLink& link) {
            load_account(link, a.number);
            show_account_statement(link);
        });
        return;
    }
}

// A character typed into the current entry field.
void type_character(const QString& c)
{
    if (c.isEmpty())
        return;
    switch (account_form().entry_field) {
    case entry_field::number:
        if (is_digit(c))
            account_form().entry_text += c;
        else
            say("Numer - TYLKO CYFRY !!!");
        return;
    case entry_field::nip: {
        if (!is_digit(c)) {
            say("NIP - TYLKO CYFRY !!!");
            return;
        }
        QString& nip = current_row().nip;
        if (nip.size() < 10)
            nip += c;
        // The refresh comes first so that the tenth digit shows before the search. A further digit
        // is not added, but runs the search again.
        if (nip.size() == 10) {
            refresh_fields();
            search_by_nip();
        }
        return;
    }
    case entry_field::firm:
    case entry_field::person:
    case entry_field::address:
    case entry_field::email: {
        QString clean = c;
        for (const QChar m : record_marks)
            clean.remove(m);
        if (clean.isEmpty())
            return;
        QString& f = *entered_field(account_form().entry_field);
        // The limits start at entry field 3, the firm, hence the offset. Text that would pass the
        // limit is refused whole, not cut: 44 characters plus one fit in the firm, 45 plus one do
        // not.
        if (f.size() + clean.size() > field_limit[account_form().entry_field - 3]) {
            say("Przekroczono limit znaków");
            return;
        }
        f += clean;
        return;
    }
    default:
        return;
    }
}

// In field 1 this searches instead of moving on. Past field 6 entry wraps to 1 and save_check
// runs. The highlight is numbered one above the field, so going from 2 to 3 highlights 4.
void next_field()
{
    if (account_form().entry_field == 1) {
        search_by_number();
        return;
    }
    ++account_form().entry_field;
    if (account_form().entry_field > 6) {
        account_form().entry_field = 1;
        highlight(0);
        save_check();
    } else {
        highlight(account_form().entry_field + 1);
    }
}

void erase_character()
{
    if (account_form().entry_field == 1)
        account_form().entry_text.chop(1);
    else if (QString* f = entered_field(account_form().entry_field))
        f->chop(1);
}

void relabel(ui::LetterLayout layout)
{
    account_form().layout = layout;
    view().relabel_keys();
}

// The toggle is 0 or 2 and the hint adds 0 or 1, so the toggle alone decides the layout: sums of 0
// or 1 give capitals, 2 or 3 the Polish letters.
void switch_size()
{
    account_form().size_toggle = account_form().size_toggle == 0 ? 2 : 0;
    if (account_form().entry_field == 3)
        account_form().size_hint = 1;
    else if (account_form().entry_field >= 4 && account_form().entry_field <= 6)
        account_form().size_hint = 0;
    relabel(account_form().size_toggle + account_form().size_hint <= 1 ? ui::LetterLayout::capitals : ui::LetterLayout::polish);
}

// Runs after a letter key of the window, so the Polish layout lasts for one character: a toggle of
// 2 drops to 0 and the sum to 1 at most.
void back_to_large_keys()
{
    if (account_form().size_toggle == 2)
        account_form().size_toggle = 0;
    else if (account_form().size_hint == 0)
        account_form().size_hint = 1;
    relabel(account_form().size_toggle + account_form().size_hint <= 1 ? ui::LetterLayout::capitals : ui::LetterLayout::polish);
}

// The open account read again from the server's database.
void reload_account()
{
    with_transfer([](AccountLink& link) { load_account(link, office().selected_account_number); });
}

// The keys of the entry: the fields, the keyboard, the address slots and the search.
bool run_entry_key(int index)
{
    kasa::BackofficeState& b = office();
    using namespace account_key;
    switch (index) {
    case reload:
        reload_account();
        return true;
    case search_box:
        return false;
    case size_key:
        switch_size();
        return true;
    case cancel_edit:
        b.account_row = 0;
        account_form().account_edit_mode = 0;
        highlight(0);
        reload_account();
        return true;
    // In the number and NIP fields a space is passed over, as type_character would answer it with
    // the digits-only message.
    case space:
        if (account_form().entry_field >= 3)
            type_character(QStringLiteral(" "));
        return true;
    case backspace:
        erase_character();
        return true;
    case enter:
        next_field();
        return true;
    case typed_character:
        type_key(account_form().typed_key_text);
        return false;
    // Rows run from 0 to 9, and the step stops before a row whose NIP is empty.
    case next_slot:
        if (b.selected_account_number != 0 && b.account_row < 9 && !b.account.row(b.account_row + 1).nip.isEmpty())
            ++b.account_row;
        return true;
    case previous_slot:
        if (b.selected_account_number != 0)
            b.account_row = qBound(0, b.account_row - 1, 9);
        return true;
    case search:
        if (account_form().entry_field == 1)
            search_by_number();
        else if (b.selected_account_number == 0)
            say("Wprowadź Numer klienta");
        return true;
    default:
        break;
    }
    if (index >= number_field && index <= email_field) {
        choose_field(index);
        return false;
    }
    // The key's caption in the current layout is the text typed. A position past the captions
    // types nothing, and the enter key leaves the layout as it is.
    if (index >= first_letter && index <= last_letter) {
        const QStringList keys = ui::letter_key_captions(account_form().layout);
        const int k = index - first_letter;
        if (k < keys.size() && keys[k] == ui::enter_caption) {
            next_field();
            return true;
        }
        type_character(k < keys.size() ? keys[k] : QString());
        back_to_large_keys();
        return true;
    }
    return true;
}

// Runs one index; false when the dispatch stops before the field refresh or the
// operation it ran refreshed them.
bool dispatch(int index)
{
    // The condition tests whether the handler knew the index, not the value it returned: a
    // returned false still ends the dispatch.
    if (const std::optional<bool> done = run_account_button(index))
        return *done;
    if (const std::optional<bool> done = run_invoice_button(index))
        return *done;
    return run_entry_key(index);
}

}  // namespace

// The two size values are carried over the reset, so the keyboard's state outlasts it. Entry
// starts at the NIP field.
bool start_account_form(AccountLink& link)
{
    kasa::BackofficeState& b = office();
    const AccountForm keep = account_form();
    reset_account_form();
    account_form().size_toggle = keep.size_toggle;
    account_form().size_hint = keep.size_hint;
    clear_all_fields();
    b.selected_account_number = 0;
    b.account_row = 0;
    load_account(link, 0);
    show_account_statement(link);
    choose_field(account_key::nip_field);
    return link.ready();
}

void fpole_Click(int index)
{
    if (dispatch(index))
        refresh_fields();
}

void type_key(const QString& text)
{
    type_character(text);
    refresh_fields();
}

// Index 0 in the result means the key is ignored. Letters come out as capitals whatever the shift:
// 65 gives A, or Ą when shift is 6.
TypedKey literki_key(int code, int shift)
{
    if (code == 8 || code == 46)
        return {account_key::backspace, {}};
    if (code == 13)
        return {account_key::enter, {}};
    // These codes must leave before the fallback below, which would type them as characters: 37
    // would become a percent sign.
    if ((code >= 33 && code <= 40) || code == 12 || code == 45)
        return {};
    QString c;
    if (shift == 6) {
        static const std::pair<int, const char*> pl[] = {{'E', "Ę"}, {'O', "Ó"}, {'A', "Ą"}, {'S', "Ś"}, {'L', "Ł"},
                                                         {'Z', "Ż"}, {'X', "Ź"}, {'C', "Ć"}, {'N', "Ń"}};
        for (const auto& [key, text] : pl)
            if (code == key)
                c = QString::fromUtf8(text);
    } else if (shift == 1) {
        // Indexed by the digit, so the key 2 gives @. Marks such as # and * are later removed by
        // type_character in the text fields.
        static const char digits[] = ")!@#$%^&*(";
        if (code >= '0' && code <= '9')
            c = QLatin1Char(digits[code - '0']);
        static const std::pair<int, const char*> marks[] = {{222, "\""}, {191, "?"}, {188, "<"}, {190, ">"},
                                                            {189, "_"},  {187, "+"}, {186, ":"}, {220, "`"}};
        for (const auto& [key, text] : marks)
            if (code == key)
                c = QLatin1String(text);
    } else {
        static const std::pair<int, const char*> marks[] = {{220, "\\"}, {186, ";"}, {188, ","}, {190, "."},
                                                            {110, "."},  {191, "/"}, {189, "-"}, {187, "="},
                                                            {111, "/"},  {106, "*"}, {109, "-"}, {107, "+"}};
        for (const auto& [key, text] : marks)
            if (code == key)
                c = QLatin1String(text);
        // Code 101 types 5. These codes lie above the fallback's range, so with shift 1 or 6 they
        // type nothing.
        if (code >= 96 && code <= 105)
            c = QString::number(code - 96);
    }
    // Catches keys the tables did not match, such as B with shift 6, which gives a plain B.
    if (c.isEmpty() && code >= 32 && code <= 90)
        c = QChar(code);
    if (c.isEmpty())
        return {};
    return {account_key::typed_character, c};
}

// A character goes straight to type_key, because through fpole_Click the text would be read from
// typed_key_text in the form instead.
void literki_KeyDown(int key_code, int shift)
{
    const TypedKey key = literki_key(key_code, shift);
    if (key.index == 0)
        return;
    if (key.index == account_key::typed_character)
        type_key(key.text);
    else
        fpole_Click(key.index);
}

}  // namespace backoffice
