/*
 * Writes and reads the text of an account's ledger, works out the totals an entry leaves behind,
 * and lays a ledger out as the statement the cashier sees. next_totals gives the figures that
 * ledger_entry writes between marks, and read_ledger finds them again by the same marks, so the
 * two sides must change together. fetch_account_ledger clears what the till holds of the account
 * before, downloads the ledger and fills the till's state from it; the check before a booking and
 * the account statement both start there. Totals are whole hundredths of a złoty, while item
 * values and the invoice total are thousandths of those.
 */
#include "kasa/backoffice/account_server/ledger.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace backoffice {

namespace {

// The order is that of LedgerKind: ledger_kind_text takes the kind as the index, and read_ledger
// turns the index back into a kind. The texts stand in the ledgers themselves, and statement_of
// compares with two of them.
const char* const kind_texts[] = {"Rejestracja", "Zakup", "Faktura", "Zaliczka", "Wplata", "Zwrot"};
const QString crlf = QStringLiteral("\r\n");

QString n(qint64 v)
{
    return QString::number(v);
}

QString money(double zl)
{
    return text::picture(zl, QStringLiteral("0.00"));
}

QString date_text(const QDateTime& m)
{
    return m.date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString time_text(const QDateTime& m)
{
    return m.time().toString(QStringLiteral("hh:mm:ss"));
}

// The nearest whole number to value / 1000, halves away from zero.
qint64 thousandths_rounded(qint64 value)
{
    // The half is added to the size without its sign, since division cuts towards zero: 1500 gives
    // 2, 1499 gives 1 and -1500 gives -2.
    return value >= 0 ? (value + 500) / 1000 : -((-value + 500) / 1000);
}

qint64 read_whole(const QString& s)
{
    return text::whole_int64(text::leading_number(s));
}

}  // namespace

QString ledger_kind_text(LedgerKind kind)
{
    return QLatin1String(kind_texts[int(kind)]);
}

QByteArray ledger_head(const QString& nip, const QString& customer_number, const QDateTime& moment)
{
    // The first line is the lock flag, 0 for an open account. The number, the moment and the
    // customer number follow in the order read_ledger asks for them, each closed by the mark it
    // looks for.
    const QString head = QStringLiteral("0") + crlf + QLatin1Char('~') + nip + QLatin1Char('\'') + date_text(moment)
                         + QLatin1Char('_') + time_text(moment) + QLatin1Char('^') + customer_number.trimmed()
                         + QLatin1Char('#') + crlf + QString(83, QLatin1Char('=')) + crlf;
    return text::to_cp1250(head);
}

QByteArray ledger_entry(LedgerKind kind, const LedgerTotals& t, const QDateTime& moment, const QString& till_name,
                        const QStringList& kind_lines)
{
    QString e = QLatin1Char('~') + date_text(moment) + QLatin1Char('_') + time_text(moment) + QLatin1Char('^')
                + till_name + QLatin1Char('*') + crlf;
    // A purchase of 12.50 on a balance of 50.00, with nothing to invoice before, gives
    // "(-1250)[0]<3750>{1250}nc\Zakup|". The totals are those after the entry, so the last entry
    // alone tells how the account stands.
    e += QLatin1Char('(') + n(t.entry) + QStringLiteral(")[") + n(t.advances) + QStringLiteral("]<")
         + n(t.balance) + QStringLiteral(">{") + n(t.to_invoice) + QStringLiteral("}nc\\")
         + ledger_kind_text(kind) + QLatin1Char('|') + crlf;
    for (const QString& line : kind_lines)
        e += line + crlf;
    // The "#" after the dashes closes the entry: read_ledger skips to it before it looks for the
    // next one.
    e += QString(48, QLatin1Char('-')) + QLatin1Char('#') + crlf;
    return text::to_cp1250(e);
}

QStringList purchase_lines(const QVector<InvoiceItem>& items)
{
    QStringList out;
    for (int i = 0; i < items.size(); ++i) {
        const InvoiceItem& it = items[i];
        // The mark that ends one value begins the next, as in "*1=Kawa+250-2000(500000)23/2>", and
        // read_ledger takes the values in this same order.
        out << QLatin1Char('*') + n(i + 1) + QLatin1Char('=') + it.name + QLatin1Char('+') + n(it.unit_price)
                   + QLatin1Char('-') + n(it.quantity) + QLatin1Char('(') + n(it.value) + QLatin1Char(')') + n(it.vat_rate)
                   + QLatin1Char('/') + n(it.letter_index) + QLatin1Char('>');
    }
    // Written for an empty list too, because this is what ends the reader's loop over the items.
    out << QStringLiteral("*end=");
    return out;
}

LedgerTotals next_totals(LedgerKind kind, const LedgerTotals& before, const QVector<InvoiceItem>& items,
                         qint64 amount)
{
    LedgerTotals t = before;
    switch (kind) {
    case LedgerKind::registration:
        t = {};
        break;
    case LedgerKind::purchase: {
        // Items are rounded one by one and then added: two values of 1500 give 2 + 2 = 4, where
        // their sum rounded once would give 3.
        qint64 s = 0;
        for (const InvoiceItem& it : items)
            s += thousandths_rounded(it.value);
        // The entry is negative as the purchase takes from the balance; the same sum waits in
        // to_invoice until an invoice covers it.
        t.entry = -s;
        t.balance -= s;
        t.to_invoice += s;
        break;
    }
    case LedgerKind::invoice:
        // The entry takes the sum before it is set to zero. The balance stays, since the purchases
        // lowered it when they were booked.
        t.entry = t.to_invoice;
        t.to_invoice = 0;
        break;
    case LedgerKind::advance:
    case LedgerKind::payment:
        t.entry = amount;
        t.balance += amount;
        break;
    case LedgerKind::refund:
        // A refund's entry is positive though the balance falls; read_ledger turns the sign when
        // it shows the row.
        t.entry = amount;
        t.balance -= amount;
        break;
    }
    return t;
}

LedgerReading read_ledger(const QByteArray& bytes, const QString& nip, const QString& customer_number)
{
    LedgerReading r;
    text::FieldChannel f(bytes);
    if (bytes.trimmed().isEmpty())
        return r;
    r.lock_flag = f.read_line();
    // The values are the tax number, then day, month, year, hour, minute and second, then the
    // customer number. The closing mark of one opens the next, so the order of the table is the
    // order in the ledger.
    const struct {
        const char *open, *close;
        int max;
    } head[] = {{"~", "'", 15}, {"'", ".", 4}, {".", ".", 4}, {".", "_", 6}, {"_", ":", 4},
                {":", ":", 4},  {":", "^", 4}, {"^", "#", 15}};
    QString values[8];
    for (int k = 0; k < 8; ++k) {
        f.field_reader(QLatin1String(head[k].open), head[k].max, QLatin1String(head[k].close));
        values[k] = f.field_text;
    }
    // A ledger whose head names another customer is given back as locked, before its outcome is
    // set to read, so none of its figures reach the till's state.
    if (values[0] != nip.trimmed() || values[7] != customer_number.trimmed()) {
        r.lock_flag = QStringLiteral("1");
        return r;
    }
    for (int k = 0; k < 6; ++k)
        r.registration[k] = values[k + 1];
    r.outcome = LedgerReading::Outcome::read;
    while (!f.at_end()) {
        // No date after a "~" means there are no more entries, even if some bytes are left.
        f.field_reader(QStringLiteral("~"), 15, QStringLiteral("_"));
        if (f.field_text.isEmpty())
            break;
        LedgerRow row;
        row.date = f.field_text;
        f.field_reader(QStringLiteral("_"), 15, QStringLiteral("^"));
        row.time = f.field_text;
        const struct {
            const char* open;
            const char* close;
            qint64 LedgerTotals::*total;
        } totals[] = {{"(", ")", &LedgerTotals::entry},
                      {"[", "]", &LedgerTotals::advances},
                      {"<", ">", &LedgerTotals::balance},
                      {"{", "}", &LedgerTotals::to_invoice}};
        for (const auto& t : totals) {
            f.field_reader(QLatin1String(t.open), 12, QLatin1String(t.close));
            // Written over by each entry, so after the loop the totals are those of the last one;
            // nothing is added up here.
            r.totals.*t.total = read_whole(f.field_text);
        }
        f.field_reader(QStringLiteral("\\"), 30, QStringLiteral("|"));
        row.kind = f.field_text;
        LedgerKind kind = LedgerKind::registration;
        bool known = false;
        for (int k = 0; k < 6; ++k) {
            if (row.kind == QLatin1String(kind_texts[k])) {
                kind = LedgerKind(k);
                known = true;
            }
        }
        // A refund is kept as a positive entry, so 5000 becomes -5000 for the row; the totals keep
        // the sign of the ledger.
        const qint64 shown = known && kind == LedgerKind::refund ? -r.totals.entry : r.totals.entry;
        row.amount = money(double(shown) / 100);
        // A registration or an invoice starts the list anew, so what is left at the end are the
        // purchases since the last invoice, the ones to_invoice stands for.
        if (known && (kind == LedgerKind::registration || kind == LedgerKind::invoice))
            r.purchases.clear();
        if (known && kind == LedgerKind::purchase) {
            // Ends at "*end=", at an item without a number or at the end of the ledger, so a list
            // cut short cannot keep the loop going.
            while (!f.at_end()) {
                f.field_reader(QStringLiteral("*"), 4, QStringLiteral("="));
                if (f.field_text == QLatin1String("end") || f.field_text.isEmpty())
                    break;
                InvoiceItem it;
                f.field_reader(QStringLiteral("="), 200, QStringLiteral("+"));
                it.name = f.field_text;
                const char* const item_marks[][2] = {{"+", "-"}, {"-", "("}, {"(", ")"}, {")", "/"}, {"/", ">"}};
                qint64 v[5];
                for (int k = 0; k < 5; ++k) {
                    f.field_reader(QLatin1String(item_marks[k][0]), 12, QLatin1String(item_marks[k][1]));
                    v[k] = read_whole(f.field_text);
                }
                it.unit_price = v[0];
                it.quantity = v[1];
                it.value = v[2];
                it.vat_rate = v[3];
                // Bounded while still 64 bits wide and then narrowed, so a damaged number cannot
                // wrap round: 9 becomes 6 and -5 becomes -1.
                it.letter_index = qint32(qBound(qint64(-1), v[4], qint64(6)));
                r.purchases.append(it);
            }
        }
        // An entry of an unknown kind gets no row, though its totals were taken above, so the
        // balance still follows it.
        if (known)
            r.rows.append(row);
        // Whatever is left of the entry is passed over up to its closing mark, including lines
        // this reader does not use.
        f.skip_to_mark(QStringLiteral("#"));
    }
    return r;
}

Statement no_account_statement()
{
    Statement s;
    // One blank before the next column's words: a wider "lub" ran into "numer".
    s.dates = QString::fromUtf8("Wprowadź NIP lub");
    s.kinds = QStringLiteral("numer klienta");
    return s;
}

Statement blocked_statement()
{
    Statement s;
    s.blocked = true;
    s.dates = QString::fromUtf8("Konto zablokowane.  Dozwolone tylko drukowanie faktur. Operacje nie będą rejestrowane.");
    return s;
}

Statement statement_of(const LedgerReading& reading, int mode, qint64 invoice_total, const QDateTime& now,
                       qint64 kept)
{
    if (reading.outcome == LedgerReading::Outcome::blocked)
        return blocked_statement();
    Statement s;
    const qsizetype count = reading.rows.size();
    // At most the last eleven entries are shown: with 14 rows the loop starts at index 3, with
    // fewer than eleven at 0.
    for (qsizetype i = qMax<qsizetype>(0, count - 11); i < count; ++i) {
        const LedgerRow& row = reading.rows[i];
        s.dates += row.date + QStringLiteral("   ") + row.time.left(5) + crlf;
        s.kinds += row.kind + crlf;
        // The other amounts end in a blank where these have their closing bracket, so one
        // character follows the digits in both.
        if (row.kind == QLatin1String("Rejestracja") || row.kind == QLatin1String("Faktura"))
            s.amounts += QLatin1Char('<') + row.amount + QLatin1Char('>') + crlf;
        else
            s.amounts += row.amount + QLatin1Char(' ') + crlf;
    }
    const double receipt = double(invoice_total) / 100000;
    // The sale in hand is shown as if booked, in two rows that cancel out, hence the stamp twice;
    // nothing is written to the ledger. An invoice total of 1250000 is shown as 12.50.
    if ((mode == 1 || mode == 3) && invoice_total > 0) {
        const QString stamp = date_text(now) + QStringLiteral("  ") + time_text(now).left(5) + crlf;
        s.dates += stamp + stamp;
        if (mode == 1) {
            s.kinds += QStringLiteral("Wplata teraz\r\nZakup teraz\r\n");
            s.amounts += money(receipt) + crlf + money(-receipt) + crlf;
        } else {
            s.kinds += QString::fromUtf8("Zakup teraz\r\nPłatn. zalicz.\r\n");
            s.amounts += money(-receipt) + crlf + money(receipt) + crlf;
        }
    }
    const LedgerTotals& t = reading.totals;
    s.dates += QString(30, QLatin1Char('-')) + crlf;
    s.kinds += QString(21, QLatin1Char('-')) + crlf;
    s.amounts += QString(15, QLatin1Char('-')) + crlf;
    s.dates += QStringLiteral("                         Kwota\r\n");
    s.kinds += QStringLiteral("do faktury :  \r\n");
    // The sale in hand is added to what already waits for an invoice: 1250000 / 1000 + 300 gives
    // 1550, shown as 15.50. In mode 2 the waiting sum stands alone.
    if (mode == 1 || mode == 3 || mode == 4)
        s.amounts += QLatin1Char('<') + money((double(invoice_total) / 1000 + double(t.to_invoice)) / 100)
                     + QStringLiteral(">      \r\n");
    else if (mode == 2)
        s.amounts += QLatin1Char('<') + money(double(t.to_invoice) / 100) + QStringLiteral(">      \r\n");
    if (t.advances > 0) {
        s.dates += QStringLiteral("                Zaliczki do");
        s.kinds += QString::fromUtf8("zaksięgowania :");
        s.amounts += QLatin1Char('<') + money(double(t.advances) / 100) + QStringLiteral(">      ");
    }
    const qint64 balance = t.balance;
    const QString word = balance > 0    ? QString::fromUtf8("Nadpłata  +")
                         : balance == 0 ? QStringLiteral("Stan konta   ")
                                        : QString::fromUtf8("Niedopłata   ");
    s.balance = word + money(double(balance) / 100) + QLatin1Char(' ');
    // A settlement on the account needs the receipt's value in credit.
    if (mode == 3 && double(balance + kept) / 100 < receipt) {
        // Kept credit counts as if it were on the account already: a balance of 3000 and 1000 kept
        // against a receipt of 50.00 leave 10.00 missing.
        const double missing = receipt - double(balance + kept) / 100;
        s.question = QString::fromUtf8("Brak wystarczających środków na koncie.\r\n") + QStringLiteral("Brakujaca kwota: ")
                     + money(missing) + crlf + QString::fromUtf8(" Wpłata lub anulowanie transakcji");
    }
    return s;
}


QString stamped_backup_name(const QString& name, const QDateTime& moment)
{
    const QTime tm = moment.time();
    const QDate d = moment.date();
    // The parts are not padded, so 14:07:09 on the 5th of month 3 ends in "-14-7-9.bak"; sorting
    // such names as text does not give their order in time.
    return name + QLatin1Char('-') + n(d.day()) + QLatin1Char('-') + n(d.month()) + QLatin1Char('-') + n(d.year())
           + QLatin1Char('-') + n(tm.hour()) + QLatin1Char('-') + n(tm.minute()) + QLatin1Char('-') + n(tm.second())
           + QStringLiteral(".bak");
}

namespace {

QString read_lock_key(const kasa::Till& t)
{
    // Both numbers go into the key, so the lock state read for one account is not taken for that
    // of another.
    const LedgerAccount a = open_ledger_account(t);
    return a.nip + QLatin1Char(' ') + a.number;
}

// The ledger of the account before forgotten: no totals, no purchases, locked.
void forget_account_ledger(kasa::BackofficeState& b)
{
    b.ledger_total = {};
    b.purchase_items.clear();
    // Locked until a ledger says otherwise, so no booking passes on an account that was not read.
    // The read_lock fields are left alone: they keep the last answer with the account it belongs
    // to.
    b.account_lock_flag = QStringLiteral("1");
    b.ledger_read = false;
}

Statement show_statement(const Statement& s)
{
    kasa::services().accounts.get().show_statement(s);
    if (!s.question.isEmpty())
        kasa::services().confirmation.get().ask(s.question, reports::action::information_only);
    return s;
}

}  // namespace

LedgerFetch fetch_account_ledger(AccountLink& link)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    // Done before anything can fail, so an early return leaves no figures of the account before.
    forget_account_ledger(b);
    LedgerFetch f;
    if (b.selected_account_number == 0) {
        f.outcome = LedgerFetch::Outcome::missing;
        return f;
    }
    // The old copy goes before the download, so a ledger fetched earlier, perhaps another
    // customer's, is not there to be taken for this one.
    QFile::remove(io::resolve_path(ledger_path(t)));
    if (!link.ready())
        return f;
    const QString nip = b.account.row(0).nip.trimmed();
    const QString name = nip + QStringLiteral(".knt");
    switch (fetch_account_file(link, name, ledger_path(t))) {
    case AccountFetch::fetched:
        break;
    case AccountFetch::missing:
        // The server did answer, so the account is remembered as not open; a failed download below
        // leaves the remembered state as it was.
        f.outcome = LedgerFetch::Outcome::missing;
        b.read_lock_flag = QStringLiteral("1");
        b.read_lock_account = read_lock_key(t);
        return f;
    case AccountFetch::failed:
        return f;
    }
    f.outcome = LedgerFetch::Outcome::read;
    f.reading = read_ledger(io::read_file(io::resolve_path(ledger_path(t))), nip, b.account.row(0).number);
    const LedgerReading& r = f.reading;
    b.account_lock_flag = r.lock_flag;
    b.ledger_read = true;
    // A ledger that could not be read as this customer's is remembered as locked, whatever flag it
    // gave.
    b.read_lock_flag = r.outcome == LedgerReading::Outcome::read ? r.lock_flag : QStringLiteral("1");
    b.read_lock_account = read_lock_key(t);
    if (r.outcome == LedgerReading::Outcome::read) {
        b.account.row(0).registration = r.lock_flag;
        // Row 0 holds the lock flag, so the six parts of the registration's moment go to rows 1 to
        // 6.
        for (int k = 0; k < 6; ++k)
            b.account.row(k + 1).registration = r.registration[k];
        b.ledger_total = r.totals;
        b.purchase_items = r.purchases;
    }
    return f;
}

AccountOpening account_open_for_booking(AccountLink& link)
{
    // Asked before the flag, which the fetch sets to "1" at its start: a lost connection would
    // otherwise be told as a locked account.
    if (fetch_account_ledger(link).outcome == LedgerFetch::Outcome::failed)
        return AccountOpening::no_connection;
    // Anything but "0" is locked, and so is an account without a ledger, as its flag stays at "1".
    if (kasa::till().backoffice.account_lock_flag != QLatin1String("0"))
        return AccountOpening::locked;
    return AccountOpening::open;
}

Statement show_account_statement(AccountLink& link)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    b.advance_sum = 0;
    const LedgerFetch f = fetch_account_ledger(link);
    // A missing ledger and a failed download both show the statement without an account. The kept
    // credit is asked for in mode 3, the one mode in which statement_of compares the balance with
    // the receipt.
    return show_statement(f.outcome == LedgerFetch::Outcome::read
                              ? statement_of(f.reading, b.account_operation_mode, b.invoice_total, io::now(),
                                             b.account_operation_mode == 3 ? kept_credit(t, open_ledger_account(t)) : 0)
                              : no_account_statement());
}

Statement show_no_account_statement()
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    b.advance_sum = 0;
    // Cleared here as well, so that a booking cannot go on with the ledger of the customer shown
    // before.
    forget_account_ledger(b);
    return show_statement(no_account_statement());
}

std::optional<bool> account_read_open(const kasa::Till& t)
{
    const kasa::BackofficeState& b = t.backoffice;
    // Nullopt says that nothing is known of the account now selected, which is not the same as
    // false, a ledger known to be locked or missing.
    if (b.read_lock_account != read_lock_key(t) || b.read_lock_flag.isEmpty())
        return std::nullopt;
    return b.read_lock_flag == QLatin1String("0");
}

}  // namespace backoffice
