// Booking entries on a customer's ledger on the server: the entries as values,
// appended in one change under the ledger's lock, and found again by the ledger
// sent with them when an answer never came.
#include "kasa/backoffice/account_server/ledger.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/till.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace backoffice {

// The header callback is used only for an invoice, so for other kinds it is never called. A
// registration gets an empty list.
QStringList ledger_entry_lines(LedgerKind kind, const CustomerAccountRow& customer, const QVector<InvoiceItem>& items,
                               const std::function<QString(int)>& header)
{
    QStringList lines;
    switch (kind) {
    case LedgerKind::registration:
        break;
    case LedgerKind::purchase:
        lines = purchase_lines(items);
        break;
    case LedgerKind::invoice:
        lines << customer.payment_term + QLatin1Char('=') + header(7) + QLatin1Char('=') + header(8) + QLatin1Char('-')
                     + header(9) + QLatin1Char('+') + header(10) + QLatin1Char('*') + header(11);
        lines << QLatin1Char('<') + header(12) + QLatin1Char('>') + header(13) + QLatin1Char('/');
        break;
    case LedgerKind::advance:
    // Here "=...*" holds the firm and the person follows in brackets, while a payment puts the
    // person in "=...*" and has no second line.
    case LedgerKind::refund:
        lines << QLatin1Char('=') + customer.firm + QLatin1Char('*');
        lines << QLatin1Char('[') + customer.person + QLatin1Char(']');
        break;
    case LedgerKind::payment:
        lines << QLatin1Char('=') + customer.person + QLatin1Char('*');
        break;
    }
    return lines;
}

LedgerAccount open_ledger_account(const kasa::Till& t)
{
    // Row 0 identifies the account even when another address row is in use; rows added later
    // repeat its number and NIP. Both values are trimmed because accounts are compared field by
    // field and the NIP becomes a file name.
    const CustomerAccountRow& first = t.backoffice.account.row(0);
    return {first.nip.trimmed(), first.number.trimmed()};
}

LedgerEntry open_account_entry(const kasa::Till& t, LedgerKind kind)
{
    const kasa::BackofficeState& b = t.backoffice;
    LedgerEntry e;
    e.kind = kind;
    // The firm and person come from the row in use, which may differ from row 0.
    e.lines = ledger_entry_lines(kind, b.account.row(b.account_row), b.invoice_items,
                                 [&](int k) { return b.invoice_header(k); });
    switch (kind) {
    case LedgerKind::advance:
        e.amount = b.advance_amount;
        break;
    case LedgerKind::payment:
        e.amount = t.order.payment.due;
        break;
    case LedgerKind::refund:
        // This is the balance as last read. If it says 5000 and the server's ledger now holds
        // 3000, append_ledger_entries refuses the refund instead of reducing it.
        e.amount = b.ledger_total.balance;
        break;
    case LedgerKind::purchase:
        // A purchase leaves amount at 0, as its value is carried by the items.
        e.items = b.invoice_items;
        break;
    case LedgerKind::registration:
    case LedgerKind::invoice:
        break;
    }
    return e;
}

WrittenLedger written_ledger(const QByteArray& bytes)
{
    return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

bool ledger_begins_with(const QByteArray& ledger, const WrittenLedger& written)
{
    // Only the first written.size bytes are hashed, so later entries do not matter: a ledger sent
    // with 900 bytes is still recognised when the server's has grown to 1200. A default
    // WrittenLedger matches nothing, since even empty input has a non-empty digest.
    return written.size <= ledger.size() && written_ledger(ledger.left(written.size)) == written;
}

QString booking_text(const BookingResult& r)
{
    const QString not_saved = QStringLiteral(" Operacja nie zapisana.");
    switch (r.outcome) {
    case Booking::booked:
    case Booking::found:
    case Booking::no_link:
    case Booking::held_back:
        return {};
    case Booking::no_connection:
        // The connection may have failed after the ledger was sent, so this text does not say that
        // the operation was not saved.
        return QString::fromUtf8("Brak połączenia.");
    case Booking::missing:
    case Booking::locked:
        return QStringLiteral("Blokada konta");
    case Booking::short_of_funds:
        return QString::fromUtf8("Brak nadpłaty na koncie");
    case Booking::busy:
        return QString::fromUtf8("Konto zajęte przez inną kasę.") + not_saved;
    case Booking::unchecked:
        return QString::fromUtf8("Kartoteka konta na serwerze niezgodna.") + not_saved;
    case Booking::wrong_kind:
        return transfer::wrong_kind_text(r.file, r.ledger) + not_saved;
    case Booking::unsaved:
        return QStringLiteral("Nie można zapisać pliku x.knt.") + not_saved;
    }
    return {};
}

LedgerAppend append_ledger_entries(const std::optional<QByteArray>& current, const LedgerAccount& account,
                                   const QVector<LedgerEntry>& entries, const QDateTime& moment, const QString& till_name)
{
    LedgerAppend a;
    // Only the first entry decides this. A registration further down the list would be appended
    // like any other entry and would not restart the ledger.
    const bool registration = !entries.isEmpty() && entries.front().kind == LedgerKind::registration;
    if (registration) {
        a.bytes = ledger_head(account.nip, account.number, moment);
        // Marked as read although nothing was read: there are no rows, and lock_flag keeps its
        // default "1".
        a.before.outcome = LedgerReading::Outcome::read;
    } else {
        if (!current) {
            a.refused = Booking::missing;
            return a;
        }
        a.before = read_ledger(*current, account.nip, account.number);
        // Only a flag of exactly "0" opens the ledger; an empty or foreign one is refused before
        // its totals are used.
        if (a.before.outcome != LedgerReading::Outcome::read || a.before.lock_flag != QLatin1String("0")) {
            a.refused = Booking::locked;
            return a;
        }
        a.bytes = *current;
        a.totals = a.before.totals;
    }
    for (const LedgerEntry& e : entries) {
        // The balance tested includes the entries before this one in the list. With 3000 grosze, a
        // refund of 3000 passes, while 3001 and 0 are both refused. On refusal a.bytes may already
        // hold earlier entries, so the caller must check refused before using it.
        if (e.kind == LedgerKind::refund && (e.amount <= 0 || e.amount > a.totals.balance)) {
            a.refused = Booking::short_of_funds;
            return a;
        }
        a.totals = next_totals(e.kind, a.totals, e.items, e.amount);
        a.bytes += ledger_entry(e.kind, a.totals, moment, till_name, e.lines);
    }
    return a;
}

BookingResult book_ledger_change(AccountLink& link, const LedgerAccount& account, const QVector<LedgerEntry>& entries,
                                 const QVector<WrittenLedger>& earlier, const LedgerSending& sending)
{
    kasa::Till& t = kasa::till();
    BookingResult r;
    // An empty NIP or an empty list also returns the default no_link, for which booking_text gives
    // no message.
    if (account.nip.isEmpty() || entries.isEmpty() || !link.ready()) {
        io::debug_log(QStringLiteral("book_ledger_change: brak konta lub połączenia"));
        return r;
    }
    const QString local = io::resolve_path(ledger_path(t));
    const QString server = account.nip + QStringLiteral(".knt");
    r.ledger = server;
    // One moment stamps the entries and names the backup.
    const QDateTime moment = io::now();
    QFile::remove(local);
    bool found = false;
    bool held_back = false;
    std::optional<Booking> refused;
    const auto append = [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
        // This test must come before the refusals. A refund that emptied the account on an earlier
        // try would otherwise be refused as short_of_funds instead of being found.
        if (current && std::any_of(earlier.begin(), earlier.end(),
                                   [&](const WrittenLedger& w) { return ledger_begins_with(*current, w); })) {
            found = true;
            return std::nullopt;
        }
        const LedgerAppend appended = append_ledger_entries(current, account, entries, moment, t.startup.till_name);
        if (appended.refused) {
            refused = appended.refused;
            if (*refused == Booking::short_of_funds)
                r.totals = appended.totals;
            return std::nullopt;
        }
        // The keeper gets the digest of exactly the bytes returned below, so a later try can pass
        // it in earlier. An empty function means there is no keeper to ask.
        if (sending && !sending(written_ledger(appended.bytes), appended.before)) {
            held_back = true;
            return std::nullopt;
        }
        // Set before the write, so these totals count only if the outcome is booked.
        r.totals = appended.totals;
        return appended.bytes;
    };
    const auto kept = [](const QByteArray& read_back, const QByteArray& written) {
        return read_back.startsWith(written);
    };
    r.file = change_account_file(link, server, ledger_path(t), append, kept);
    // The callback returns nothing for found, held back and refused alike, so its flags are read
    // before r.file. For found, r.totals stays at its default.
    if (found) {
        QFile::remove(local);
        r.outcome = Booking::found;
        return r;
    }
    if (held_back) {
        r.outcome = Booking::held_back;
        return r;
    }
    switch (r.file) {
    case transfer::SharedFileResult::replaced:
        break;
    case transfer::SharedFileResult::unchanged:
        io::debug_log(QStringLiteral("book_ledger_change: ") + server + QStringLiteral(" nie przyjął wpisu"));
        QFile::remove(local);
        r.outcome = refused.value_or(Booking::missing);
        return r;
    case transfer::SharedFileResult::busy:
        r.outcome = Booking::busy;
        return r;
    case transfer::SharedFileResult::unchecked:
        // The entries stay in the local copy.
        r.outcome = Booking::unchecked;
        return r;
    case transfer::SharedFileResult::not_a_file:
    case transfer::SharedFileResult::not_a_lock:
        r.outcome = Booking::wrong_kind;
        return r;
    case transfer::SharedFileResult::unsaved:
        io::debug_log_error(QStringLiteral("write"), QStringLiteral("book_ledger_change"), __LINE__);
        r.outcome = Booking::unsaved;
        return r;
    case transfer::SharedFileResult::failed:
        // What was written stays in the local copy.
        r.outcome = Booking::no_connection;
        return r;
    }
    r.outcome = Booking::booked;
    // The entries are already on the server, so a failed backup does not change the outcome. On
    // success x.knt has been renamed, and only the stamped copy is left to remove.
    const std::optional<QString> backup = back_up_ledger_copy(link, server, moment);
    if (backup)
        QFile::remove(*backup);
    return r;
}

std::optional<QString> back_up_ledger_copy(AccountLink& link, const QString& ledger, const QDateTime& moment)
{
    const kasa::Till& t = kasa::till();
    const QString local = io::resolve_path(ledger_path(t));
    const QString backup = stamped_backup_name(ledger, moment);
    const QString backup_path = io::resolve_path(accounts_folder(t) + backup);
    // QFile::rename does not overwrite, so a backup with the same stamp has to go first.
    QFile::remove(backup_path);
    if (!QFile::rename(local, backup_path)) {
        io::debug_log_error(QStringLiteral("rename"), QStringLiteral("back_up_ledger_copy"), __LINE__,
                            {local, backup_path});
        return std::nullopt;
    }
    if (!back_up_account_copy(link, backup))
        return std::nullopt;
    return backup_path;
}

BookingResult book_ledger_entry(AccountLink& link, LedgerKind kind)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    if (kind == LedgerKind::registration) {
        // A registration starts a new ledger, so it sets the flag where other kinds must find it
        // already "0".
        b.account_lock_flag = QStringLiteral("0");
    } else if (b.account_lock_flag != QLatin1String("0")) {
        BookingResult locked;
        locked.outcome = Booking::locked;
        return locked;
    }
    // No earlier ledgers are passed, so found cannot occur and done() means booked, with r.totals
    // filled in. Calling this again after a lost answer could book the entry twice.
    const BookingResult r = book_ledger_change(link, open_ledger_account(t), {open_account_entry(t, kind)}, {}, {});
    if (!r.done())
        return r;
    b.ledger_total = r.totals;
    if (kind == LedgerKind::invoice)
        b.invoice_total = 0;
    return r;
}

}  // namespace backoffice
