/*
 * Turns the results of the account server's steps into the messages the till shows. The text
 * functions only build strings, with an empty text or list for nothing to say, and say_texts
 * passes the rest to the notices. KeyLink ties this to a connection's life: its constructor shows
 * and says how the attempt went, its destructor ends the link and says a failure.
 */
#include "kasa/backoffice/accounts/account_words.h"

#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "kasa/services.h"

namespace backoffice {

QString link_text(LinkState state)
{
    switch (state) {
    case LinkState::no_connection:
        return QString::fromUtf8("Brak połączenia.");
    case LinkState::no_accounts_folder:
        return QString::fromUtf8("Brak połaczenia...");
    case LinkState::ended_failed:
        return QString::fromUtf8("błąd połaczenia.86");
    case LinkState::open:
    case LinkState::ended:
        break;
    }
    return {};
}

QString refund_waiting_text(const KeptOperation& refund)
{
    // The key holds two lines: a long firm is cut to its first words' room.
    constexpr qsizetype customer_room = 24;
    // The name is trimmed after the cut, so a cut that falls just behind a word leaves no second
    // space before "czeka".
    return QStringLiteral("Zwrot ") + text::grosze_text(refund.refund())
           + QString::fromUtf8(" zł dla ") + refund.customer.left(customer_room).trimmed() + QString::fromUtf8(" czeka na wypłatę");
}

QStringList account_opening_texts(AccountOpening opening)
{
    switch (opening) {
    case AccountOpening::open:
        break;
    case AccountOpening::no_connection:
        return {QString::fromUtf8("Brak połączenia.")};
    case AccountOpening::locked:
        return {QStringLiteral("Blokada konta"), QStringLiteral("Tylko WYDRUK ")};
    }
    return {};
}

QStringList booking_texts(const BookingResult& r)
{
    QStringList texts{booking_text(r)};
    // These two outcomes get the same second line as a locked account in account_opening_texts.
    if (r.outcome == Booking::missing || r.outcome == Booking::locked)
        texts << QStringLiteral("Tylko WYDRUK ");
    return texts;
}

QStringList kept_notes_texts(const KeptNotes& notes)
{
    QStringList texts;
    for (const KeptNote& n : notes) {
        switch (n.what) {
        case KeptNote::What::unsaved:
            texts << QStringLiteral("Nie można zapisać pliku ") + n.name + QStringLiteral(". Operacja nie zapisana.");
            break;
        case KeptNote::What::bad_character:
            texts << QString::fromUtf8("Niedozwolony znak w danych konta. Operacja nie zapisana.");
            break;
        case KeptNote::What::waiting:
            texts << QString::fromUtf8("Operacja konta ") + n.name + QString::fromUtf8(" czeka na zapis: ")
                         + booking_text(n.booking);
            break;
        }
    }
    return texts;
}

QString office_download_text(OfficeFiles files, OfficeDownload::Outcome outcome)
{
    // The four texts differ only in their closing punctuation, which tells the settlements from
    // the invoices and a missing folder from a failed step. Keep them distinct.
    const bool settlements = files == OfficeFiles::settlements;
    switch (outcome) {
    case OfficeDownload::Outcome::fetched:
        break;
    case OfficeDownload::Outcome::no_firm_folder:
        return QString::fromUtf8(settlements ? "Brak połączenia.." : "Brak połączenia,");
    case OfficeDownload::Outcome::failed:
        return QString::fromUtf8(settlements ? "Brak połączenia..." : "Brak połączenia,,");
    }
    return {};
}

void say_texts(const QStringList& texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            io::notices().message(text);
    }
}

// The AccountLink base is constructed before this body runs, so ready() and state() already speak
// of the base's link.
KeyLink::KeyLink()
{
    // The window's sign follows each attempt: made now, and how it ended.
    kasa::services().accounts.get().show_link(ready());
    say_texts({link_text(state())});
}

// Whether the link was made is read before end(), and the state after it, since the end can turn
// it to ended_failed. A link that was never made had its failure said by the constructor and is
// not said twice.
KeyLink::~KeyLink()
{
    // Said once the connection ends: only a link that was made ends.
    const bool made = connected();
    end();
    if (made)
        say_texts({link_text(state())});
    // A link that was ready but counted errors turns the window's sign to offline, though the
    // constructor had set it to online.
    if (ready() && error_count() != 0)
        kasa::services().accounts.get().show_link(false);
}

bool open_for_entries(AccountLink& link)
{
    const AccountOpening opening = account_open_for_booking(link);
    say_texts(account_opening_texts(opening));
    return opening == AccountOpening::open;
}

void finish_kept_operations_said(AccountLink& link, const QString& except)
{
    say_texts(kept_notes_texts(finish_kept_operations(link, except)));
}

bool write_ledger_entry(AccountLink& link, LedgerKind kind)
{
    const BookingResult r = book_ledger_entry(link, kind);
    if (r.done())
        return true;
    // These refusals bring no message here but still return false, so a caller must go by the
    // result and not by the silence.
    const bool said_elsewhere =
        r.outcome == Booking::no_connection || r.outcome == Booking::missing || r.outcome == Booking::locked;
    if (!said_elsewhere)
        say_texts({booking_text(r)});
    return false;
}

// The names are handed back whatever the outcome; a failure is said and not returned.
QStringList download_settlements()
{
    const OfficeDownload d = fetch_office_settlements();
    say_texts({office_download_text(OfficeFiles::settlements, d.outcome)});
    return d.files;
}

QStringList download_invoices()
{
    const OfficeDownload d = fetch_office_invoices();
    say_texts({office_download_text(OfficeFiles::invoices, d.outcome)});
    return d.files;
}

}  // namespace backoffice
