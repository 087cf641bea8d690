#include "kasa/backoffice/invoices/invoice_list.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

namespace backoffice {

namespace {

const QString list_name = QStringLiteral("faktury.lst");

// 1 to 9 digits and nothing else.
std::optional<qint32> list_number(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return text.toInt();
}

// One piece of the list in file order: a line from its "~" to the line's end or
// the next "~", whichever comes first (two lines run together are still two),
// or text standing on a line before its first "~". Blank text is no piece.
struct ListPiece {
    qsizetype line = 0;                   // the file's line it stands on, from 1
    std::optional<InvoiceListLine> read;  // none for a piece that cannot be read
    std::optional<qint32> year;           // the year it names, where that can be read
};

ListPiece list_piece(const QByteArray& text, qsizetype line)
{
    ListPiece p{line, std::nullopt, std::nullopt};
    if (!text.startsWith('~'))
        return p;
    const qsizetype equals = text.indexOf('=');
    const qsizetype hash = text.indexOf('#', equals + 1);
    if (equals < 0 || hash < 0)
        return p;
    p.year = list_number(text.mid(equals + 1, hash - equals - 1).trimmed());
    const std::optional<qint32> number = list_number(text.mid(1, equals - 1).trimmed());
    if (number && p.year)
        p.read = InvoiceListLine{*number, *p.year, text.mid(hash + 1).trimmed()};
    return p;
}

QVector<ListPiece> list_pieces(const QByteArray& bytes)
{
    QVector<ListPiece> pieces;
    qsizetype line = 1;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype line_end = bytes.indexOf('\n', at);
        const qsizetype end = line_end < 0 ? bytes.size() : line_end;
        qsizetype from = at;
        while (from < end) {
            // The next "~" looked for on this line only.
            const qsizetype next = QByteArrayView(bytes).sliced(from + 1, end - from - 1).indexOf('~');
            const qsizetype to = next < 0 ? end : from + 1 + next;
            const QByteArray text = bytes.mid(from, to - from);
            if (!text.trimmed().isEmpty())
                pieces.append(list_piece(text, line));
            from = to;
        }
        at = end + 1;
        ++line;
    }
    return pieces;
}

// The number the mark took in the year, when a line of the list carries it.
std::optional<qint32> marked_number(const QByteArray& list, qint32 year, const QByteArray& mark)
{
    for (const InvoiceListLine& l : read_invoice_list(list)) {
        if (l.year == year && l.mark == mark)
            return l.number;
    }
    return std::nullopt;
}

const QString not_printed = QStringLiteral(" Faktura nie wydrukowana.");


// The server's copy as the list's change reads and writes it, beside the till's own.
QString server_copy_path(const kasa::Till& t)
{
    return accounts_folder(t) + QStringLiteral("faktury.serwer");
}

}  // namespace

QVector<InvoiceListLine> read_invoice_list(const QByteArray& bytes)
{
    QVector<InvoiceListLine> lines;
    for (const ListPiece& p : list_pieces(bytes)) {
        if (p.read)
            lines.append(*p.read);
    }
    return lines;
}

qsizetype line_that_may_hide_a_number(const QByteArray& list, qint32 year)
{
    qsizetype damaged = 0;
    for (const ListPiece& p : list_pieces(list)) {
        if (p.read && p.read->year == year)
            damaged = 0;  // a line the year's readable line follows held a lower number
        else if (!p.read && !damaged && (!p.year || *p.year == year))
            damaged = p.line;
    }
    return damaged;
}

qint32 highest_invoice_of_year(const QByteArray& list, qint32 year)
{
    qint32 highest = 0;
    for (const InvoiceListLine& l : read_invoice_list(list)) {
        if (l.year == year)
            highest = qMax(highest, l.number);
    }
    return highest;
}

QByteArray invoice_list_line(qint32 number, qint32 year, const QByteArray& mark)
{
    return text::to_cp1250(QStringLiteral("~") + QString::number(number) + QLatin1Char('=') + text::number_text(year)
                           + QLatin1Char('#'))
           + mark + "\r\n";
}

QString invoice_list_path(const kasa::Till& t)
{
    return io::resolve_path(accounts_folder(t) + list_name);
}

qint32 highest_issued_invoice(const kasa::Till& t, qint32 year)
{
    return highest_invoice_of_year(io::read_file(invoice_list_path(t)), year);
}

bool note_issued_invoice(const kasa::Till& t, qint32 number, qint32 year)
{
    const QString path = invoice_list_path(t);
    const QByteArray copy = io::read_file(path);
    for (const InvoiceListLine& l : read_invoice_list(copy)) {
        if (l.number == number && l.year == year)
            return true;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A copy whose last line lost its line end keeps it; the new line stands on its own.
    const QByteArray line = (copy.isEmpty() || copy.endsWith('\n') ? QByteArray() : QByteArray("\r\n"))
                            + invoice_list_line(number, year);
    if (io::append_record(path, line))
        return true;
    io::debug_log_error(QStringLiteral("append"), QStringLiteral("note_issued_invoice"), __LINE__, {path});
    return false;
}

NumberTaking take_invoice_number(AccountLink& link, qint32 year, const QByteArray& mark, const std::function<bool()>& offering)
{
    const kasa::Till& t = kasa::till();
    const qint32 known = highest_issued_invoice(t, year);
    qint32 number = 0;
    bool found = false;    // a line of the list carries the mark
    bool offered = false;  // a list with a new line was handed to the server
    bool full = false;
    qsizetype damaged = 0;  // the line of the list that may hide a higher number
    const auto change = [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
        QByteArray list = current.value_or(QByteArray());
        if (const std::optional<qint32> taken = marked_number(list, year, mark)) {
            number = *taken;
            found = true;
            return std::nullopt;
        }
        damaged = line_that_may_hide_a_number(list, year);
        if (damaged != 0)
            return std::nullopt;
        const qint32 highest = qMax(known, highest_invoice_of_year(list, year));
        if (highest >= last_invoice_number) {
            full = true;
            return std::nullopt;
        }
        number = highest + 1;
        if (offering && !offering())
            return std::nullopt;
        offered = true;
        if (!list.isEmpty() && !list.endsWith('\n'))
            list += "\r\n";
        return list + invoice_list_line(number, year, mark);
    };
    // Another till's number appended after this one keeps this one in place.
    const auto holds = [&](const QByteArray& read_back, const QByteArray&) {
        return marked_number(read_back, year, mark) == number;
    };
    const transfer::SharedFileResult result = change_account_file(link, list_name, server_copy_path(t), change, holds);
    if (found || result == transfer::SharedFileResult::replaced) {
        if (note_issued_invoice(t, number, year))
            return {number, false};
        return {std::nullopt, true, QStringLiteral("Nie można zapisać pliku ") + list_name + QLatin1Char('.') + not_printed};
    }
    if (damaged != 0) {
        io::debug_log(QStringLiteral("take_invoice_number: ") + list_name + QStringLiteral(" uszkodzony wiersz ")
                      + QString::number(damaged));
        return {std::nullopt, false,
                QStringLiteral("Lista faktur na serwerze uszkodzona (wiersz ") + QString::number(damaged)
                    + QStringLiteral(").") + not_printed};
    }
    if (full)
        return {std::nullopt, false, QString::fromUtf8("Brak wolnego numeru faktury w tym roku. Faktura nie wydrukowana.")};
    io::debug_log(QStringLiteral("take_invoice_number: ") + list_name + QStringLiteral(" bez numeru ")
                  + QString::number(number));
    switch (result) {
    case transfer::SharedFileResult::replaced:
    case transfer::SharedFileResult::unchanged:
        break;
    case transfer::SharedFileResult::busy:
        return {std::nullopt, false, QString::fromUtf8("Serwer zajęty przez inną kasę. Faktura nie wydrukowana.")};
    case transfer::SharedFileResult::not_a_file:
    case transfer::SharedFileResult::not_a_lock:
        return {std::nullopt, false, transfer::wrong_kind_text(result, list_name) + not_printed};
    case transfer::SharedFileResult::unsaved:
        return {std::nullopt, false,
                QStringLiteral("Nie można zapisać pliku ") + QFileInfo(server_copy_path(t)).fileName() + QLatin1Char('.')
                    + not_printed};
    case transfer::SharedFileResult::unchecked:
        return {std::nullopt, true, QString::fromUtf8("Lista faktur na serwerze niezgodna. Faktura nie wydrukowana.")};
    case transfer::SharedFileResult::failed:
        // A link that could not be made is said as the link's state, by the key
        // that holds it.
        return {std::nullopt, offered, link.ready() ? QString::fromUtf8("Brak połączenia.") : QString()};
    }
    return {};
}

}  // namespace backoffice
