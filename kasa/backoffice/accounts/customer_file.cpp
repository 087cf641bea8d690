/*
 * Turns the customer database text into records and back, and moves one customer at a time between
 * that file and the open account in the till's state. Loading fetches the server's database,
 * parses the local file and copies the matching record into the account's rows. Saving goes the
 * other way: it parses the local file, replaces, adds or removes one record, rewrites the whole
 * file and then sends it over the link. Both directions depend on the same separator marks, so a
 * field holding one of them stops the write. The row numbers set while loading later tell the save
 * how many rows belong to the customer.
 */
#include "kasa/backoffice/accounts/customer_file.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/till.h"

#include <QFile>
#include <algorithm>

namespace backoffice {

namespace {

const QString crlf = QStringLiteral("\r\n");
constexpr int account_number_length = 11;

QString customer_file_path(const kasa::Till& t)
{
    return io::resolve_path(accounts_folder(t) + QStringLiteral("konta.dat"));
}

QVector<CustomerRecord> local_accounts()
{
    return read_customer_file(io::read_file(customer_file_path(kasa::till())));
}

// Each character of marks is tested on its own, not as a substring; an empty field passes.
bool holds_any(const QString& s, const char* marks)
{
    for (const char* m = marks; *m; ++m) {
        if (s.contains(QLatin1Char(*m)))
            return true;
    }
    return false;
}

// A negative from_row counts as 0, and one past last_row clears nothing, so a caller may pass its
// current row + 1 without checking it.
void clear_rows(CustomerAccount& account, int from_row)
{
    for (int r = qMax(0, from_row); r <= CustomerAccount::last_row; ++r)
        account.row(r) = {};
}

// The record's rows into the open account, each with the customer's number and NIP.
void put_account(CustomerAccount& account, const CustomerRecord& a)
{
    // Only as many rows as the record has are written, so the caller clears the account first, or
    // rows of the previous customer would stay below. The number put in each row is what
    // save_account counts rows by.
    for (int r = 0; r < a.rows.size(); ++r) {
        CustomerAccountRow& row = account.row(r);
        row.number = QString::number(a.number);
        row.nip = a.nip;
        row.firm = a.rows[r].firm;
        row.person = a.rows[r].person;
        row.address = a.rows[r].address;
        row.email = a.rows[r].email;
    }
}

}  // namespace

std::optional<CustomerRecord> read_account_record(const QByteArray& bytes, qsizetype& pos)
{
    text::FieldChannel f(bytes);
    f.seek(pos);
    // The number as the writer puts it: a blank before up to five digits, and
    // whatever a 32-bit number becomes (11 characters at most).
    f.field_reader(QStringLiteral("~"), account_number_length, QStringLiteral("="));
    // Both conditions are needed: text cut off at the end of the data still yields a record, while
    // trailing line ends after the last record yield none.
    if (f.at_end() && f.field_text.isEmpty()) {
        pos = bytes.size();
        return std::nullopt;
    }
    CustomerRecord a;
    a.number = text::whole_int(f.field_number);
    f.field_reader(QStringLiteral("="), 20, QStringLiteral("+"));
    a.nip = f.field_text;
    while (true) {
        AccountRow row;
        f.field_reader(QStringLiteral("+"), 45, QStringLiteral("*"));
        row.firm = f.field_text;
        f.field_reader(QStringLiteral("*"), 45, QStringLiteral("<"));
        row.person = f.field_text;
        f.field_reader(QStringLiteral("<"), 60, QStringLiteral(">"));
        row.address = f.field_text;
        f.field_reader(QStringLiteral(">"), 60, QStringLiteral("<"));
        row.email = f.field_text;
        f.field_reader(QStringLiteral("<"), 5, QStringLiteral("#"));
        // Rows beyond the limit are still read, so that pos ends up after the whole record, but
        // they are dropped.
        if (a.rows.size() < max_account_rows)
            a.rows.append(row);
        // "next" announces another row; "end" or any other word closes the record. The end of the
        // data closes it too, so a cut-off file cannot keep the loop running.
        if (f.field_text != QLatin1String("next") || f.at_end())
            break;
    }
    f.skip_to_mark(QStringLiteral("#"));
    pos = f.pos();
    return a;
}

QVector<CustomerRecord> read_customer_file(const QByteArray& bytes)
{
    QVector<CustomerRecord> out;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype before = pos;
        std::optional<CustomerRecord> a = read_account_record(bytes, pos);
        if (!a)
            break;
        out.append(*a);
        // A record that did not move pos forward would be read again without end.
        if (pos <= before)
            break;
    }
    return out;
}

QByteArray account_record_bytes(const CustomerRecord& a)
{
    // A record without rows is refused as well. "=" and "+" are barred only in the NIP, which
    // stands between these two marks; a firm or an address may contain them.
    if (holds_any(a.nip, "~=+*<>#") || a.rows.isEmpty())
        return {};
    QString s = QLatin1Char('~') + text::number_text(a.number) + QLatin1Char('=') + a.nip;
    const int rows = qMin<int>(int(a.rows.size()), max_account_rows);
    for (int r = 0; r < rows; ++r) {
        const AccountRow& row = a.rows[r];
        for (const QString* field : {&row.firm, &row.person, &row.address, &row.email}) {
            if (holds_any(*field, "~*<>#"))
                return {};
        }
        s += QLatin1Char('+') + row.firm + QLatin1Char('*') + row.person + QLatin1Char('<') + row.address
             + QLatin1Char('>') + row.email + QLatin1Char('<');
        // With three rows, rows 0 and 1 close with "next#" and row 2 with "end#". The line break
        // and 14 blanks lie before the next row's "+", outside the fields.
        s += r + 1 < rows ? QStringLiteral("next#") + crlf + QString(14, QLatin1Char(' ')) : QStringLiteral("end#") + crlf;
    }
    return text::to_cp1250(s);
}

QByteArray customer_file_bytes(QVector<CustomerRecord> accounts)
{
    std::stable_sort(accounts.begin(), accounts.end(),
                     [](const CustomerRecord& x, const CustomerRecord& y) { return x.number < y.number; });
    QByteArray out;
    // One record that cannot be written empties the whole result, so a caller never gets a file
    // with a customer silently left out. No accounts at all still gives a single CR LF, which is
    // not empty.
    for (const CustomerRecord& a : accounts) {
        const QByteArray record = account_record_bytes(a);
        if (record.isEmpty())
            return {};
        out += record;
    }
    return out + "\r\n";
}

qint32 highest_account_number(const QVector<CustomerRecord>& accounts)
{
    qint32 m = 0;
    for (const CustomerRecord& a : accounts)
        m = qMax(m, a.number);
    return m;
}

// Relies on ascending order: 1, 2, 4 gives 3, but 2, 1 gives 1 because the first record already
// differs.
qint32 first_free_account_number(const QVector<CustomerRecord>& accounts)
{
    qint32 n = 1;
    for (const CustomerRecord& a : accounts) {
        if (a.number != n)
            break;
        ++n;
    }
    return n;
}

qint32 highest_account_number()
{
    return highest_account_number(local_accounts());
}

qint32 first_free_account_number()
{
    return first_free_account_number(local_accounts());
}

bool load_account(AccountLink& link, qint32 number)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    const qint32 remembered_row = b.account_row;
    fetch_customer_database(link);
    bool found = false;
    if (number == 0) {
        // Number 0 keeps the rows up to the current one and leaves selected_account_number as it
        // was.
        clear_rows(b.account, remembered_row + 1);
    } else {
        clear_rows(b.account, 0);
        for (const CustomerRecord& a : local_accounts()) {
            if (a.number == number) {
                put_account(b.account, a);
                found = true;
                break;
            }
        }
        b.selected_account_number = found ? number : 0;
    }
    // The current row survives the load only while keep_account_row is 1; otherwise the account
    // opens at row 0.
    b.account_row = b.keep_account_row == 1 ? remembered_row : 0;
    return found;
}

SaveResult save_account(AccountLink& link, qint32 number)
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    QVector<CustomerRecord> accounts = local_accounts();
    SaveResult result;
    if (number < 0) {
        number = -number;
        // The rows keep their texts but lose their numbers, so they no longer belong to a stored
        // customer.
        for (int r = 0; r <= CustomerAccount::last_row; ++r)
            b.account.row(r).number.clear();
        accounts.removeIf([&](const CustomerRecord& a) { return a.number == number; });
    } else {
        CustomerRecord current;
        current.nip = b.account.row(0).nip.trimmed();
        if (current.nip.isEmpty()) {
            io::notices().message(QString::fromUtf8("Wprowadź NIP"));
            return {SaveOutcome::no_nip, 0};
        }
        const qint32 highest = highest_account_number(accounts);
        // A number above the highest is not taken as given: with 7 as the highest, both 0 and 12
        // become 8.
        if (number == 0 || number > highest)
            number = highest + 1;
        current.number = number;
        for (const CustomerRecord& a : accounts) {
            // The account's own record is passed over, so saving it again with an unchanged NIP is
            // not a duplicate.
            if (a.number != number && a.nip.trimmed() == current.nip) {
                io::notices().message(QString::fromUtf8("istnieje już taki NIP"));
                b.nip_control_text = QStringLiteral("numer klienta: ") + text::picture(a.number, QStringLiteral("0000"));
                return {SaveOutcome::duplicate_nip, a.number};
            }
        }
        // Row 0, then every row that follows while the one after it has a number.
        for (int r = 0; r < max_account_rows; ++r) {
            const CustomerAccountRow& row = b.account.row(r);
            if (r > 0 && text::leading_number(row.number) <= 0)
                break;
            current.rows.append({row.firm, row.person, row.address, row.email});
        }
        // Tested before the list is changed, so a refusal leaves both the file and the open
        // account's row numbers untouched.
        if (account_record_bytes(current).isEmpty()) {
            io::debug_log(QStringLiteral("save_account: znak ~ * < > # w polu konta ") + QString::number(number));
            return {SaveOutcome::bad_mark, number};
        }
        accounts.removeIf([&](const CustomerRecord& a) { return a.number == number; });
        accounts.append(current);
        for (int r = 0; r < current.rows.size(); ++r)
            b.account.row(r).number = QString::number(number);
    }
    const QByteArray bytes = customer_file_bytes(accounts);
    const QString path = customer_file_path(t);
    // The list being non-empty tells a failed build from a deletion of the last customer. The
    // record being saved has passed its own test by now, so the fault lies in another one, and the
    // file on disk is left as it is.
    if (bytes.isEmpty() && !accounts.isEmpty()) {
        io::debug_log(QStringLiteral("save_account: błędny rekord w konta.dat"));
        return {SaveOutcome::bad_mark, number};
    }
    if (!write_local_file(path, bytes)) {
        io::debug_log_error(QStringLiteral("write"), QStringLiteral("save_account"), __LINE__);
        return {SaveOutcome::not_written, number};
    }
    // Sent only after the local write succeeded; the outcome reported is that of the local file.
    send_account_copy(link, QStringLiteral("konta.dat"));
    result = {SaveOutcome::saved, number};
    return result;
}

}  // namespace backoffice
