// The invoice list faktury.lst: one line per invoice number taken, "~12= 2026#"
// CR LF, the number trimmed and the year with its leading blank, each at most 9
// characters. The till keeps its own copy (<company>/konta/faktury.lst), appended
// with every number it issues; the firm's tills take their numbers from the list
// on the server (<firm>/konta/faktury.lst), where a line goes on with the mark of
// the invoice that took it ("~12= 2026#Kasa1 5f0c..."), so that a till that never
// heard whether its line went on finds it there.
#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

class AccountLink;

// The highest number the list's 9 characters hold.
inline constexpr qint32 last_invoice_number = 999999999;

struct InvoiceListLine {
    qint32 number = 0;
    qint32 year = 0;
    QByteArray mark;  // what follows "#" on the line, trimmed; empty in the till's copy
    bool operator==(const InvoiceListLine&) const = default;
};

// The lines that can be read, in file order. A line whose number or year is not
// 1 to 9 digits (blanks around them aside), or that lacks its "=" or "#", is
// skipped: it counts as no number at all, never as 0.
QVector<InvoiceListLine> read_invoice_list(const QByteArray& bytes);
// The list is only appended to, so its numbers of a year grow along the file: a
// line that cannot be read before the year's last readable line held a lower
// number, one after it may have held a higher one. Gives the first line (counted
// from 1) that cannot be read and stands after the year's last readable line (or
// anywhere, when the year has none), unless the year it names is another; 0
// where no such line stands.
qsizetype line_that_may_hide_a_number(const QByteArray& list, qint32 year);
// The highest number of the year that can be read in the list; 0 when none.
qint32 highest_invoice_of_year(const QByteArray& list, qint32 year);
// One line of the list, with a mark for the server's list.
QByteArray invoice_list_line(qint32 number, qint32 year, const QByteArray& mark = {});

// The till's copy of the list.
QString invoice_list_path(const kasa::Till& t);
// The highest number of the year in the till's copy (0 without the file).
qint32 highest_issued_invoice(const kasa::Till& t, qint32 year);
// Appends the number to the till's copy unless a line of the copy holds it for
// that year already; false when the copy cannot be written (logged).
bool note_issued_invoice(const kasa::Till& t, qint32 number, qint32 year);

// What taking a number on the server's list gave: the number, noted in the
// till's copy too; or none, with whether the server's list may hold a line of
// this mark all the same (a write whose answer never came) and the reason for the
// cashier ("" where the link could not be made: its state is said).
struct NumberTaking {
    std::optional<qint32> number;
    bool maybe_taken = false;
    QString refusal;
};
// Takes the year's next number on the server's list over the account link:
// under the list's lock, above the highest readable number of the year there and
// in the till's copy, appended with the mark and read back. A line of the list
// that already carries the mark gives its number again, and nothing is written.
// A number past last_invoice_number is refused, and so is any number while a
// damaged line of the list may hide a higher one (line_that_may_hide_a_number).
// `offering` is called before a list with a line of the mark is handed to the
// server; a false from it (its reason said by it) hands nothing over.
NumberTaking take_invoice_number(AccountLink& link, qint32 year, const QByteArray& mark, const std::function<bool()>& offering = {});

}  // namespace backoffice
