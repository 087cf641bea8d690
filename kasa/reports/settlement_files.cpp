/*
 * Converts the count table to day file bytes and back, does the same for the cash-up's lists, and
 * builds the labels about the last settlement. Both formats find their fields by mark characters
 * and the writers escape nothing, so texts must pass clean_name or clean_entry before they are
 * stored. Records carry no line number: their place in the file alone decides which section and
 * line they belong to.
 */
#include "kasa/reports/settlement_files.h"

#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "common/text/polish.h"

namespace cashup {

namespace {

// Written for people only: the reader does not compare them. They must stay free of the record
// marks, or the fields after them would be read wrongly.
const char* const section_titles[] = {"Start rozliczenie", "koniec rozliczenie", "rozliczenie głowne",
                                      "Do kasetki",        "czwarty",            "Piąty"};
// The table has sections 0 to 6; the last one is not stored in the day file.
constexpr int file_sections = 6;
constexpr int field_length = 30;
const QString crlf = QStringLiteral("\r\n");

}  // namespace

QString settlement_file_name(const QString& till, const QDate& day)
{
    return till + QLatin1Char(' ') + day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".roz");
}

QByteArray settlement_file_bytes(const CountTable& t)
{
    QString out = crlf + QStringLiteral("~nr raportu=data#") + crlf;
    for (int s = 0; s < file_sections; ++s) {
        out += crlf + QString::fromUtf8(section_titles[s]) + crlf;
        for (int n = 0; n <= last_line; ++n) {
            const CountLine& l = t.line(s, n);
            // Fields of "12", "3" and "300" give the record "*12+3=300#".
            out += QLatin1Char('*') + text::trimmed_blanks(l.field_text(weight_field)) + QLatin1Char('+')
                + l.field_text(pieces_field) + QLatin1Char('=') + l.field_text(amount_field) + QLatin1Char('#') + crlf;
        }
        out += crlf + QString::number(s) + crlf;
    }
    return text::to_cp1250(out);
}

void read_settlement_file(const QByteArray& bytes, CountTable& t, int first_section)
{
    text::FieldChannel ch(bytes);
    // These two reads take the heading "~nr raportu=data#" out of the way; its fields are not
    // used.
    ch.field_reader(QStringLiteral("~"), field_length, QStringLiteral("="));
    ch.field_reader(QStringLiteral("="), field_length, QStringLiteral("#"));
    // The marks as strings of their own: no string is made for each field.
    const QString marks[][2] = {{QStringLiteral("*"), QStringLiteral("+")},
                                {QStringLiteral("+"), QStringLiteral("=")},
                                {QStringLiteral("="), QStringLiteral("#")}};
    for (int s = 0; s < file_sections; ++s) {
        for (int n = 0; n <= last_line; ++n) {
            QString fields[amount_field + 1];
            for (int f = 0; f <= amount_field; ++f) {
                // Past the end of a short file the count reads as zeros.
                if (ch.at_end()) {
                    fields[f] = QStringLiteral("0");
                    continue;
                }
                // Neighbouring fields share a mark: in "*12+3=300#" the "+" closes the first field
                // and opens the second, and the "=" does the same for the next pair.
                ch.field_reader(marks[f][0], field_length, marks[f][1]);
                fields[f] = ch.field_text;
            }
            // Six sections are filled, so first_section can only be 0 or 1 to stay within sections
            // 0 to 6.
            t.line(first_section + s, n) = CountLine::read(fields[0], fields[1], fields[2]);
        }
    }
}

LastSettlement read_last_settlement(const QByteArray& bytes)
{
    CountTable whole;
    read_settlement_file(bytes, whole);
    LastSettlement last;
    for (int n = 0; n <= last_line; ++n)
        last.lines[size_t(n)] = whole.line(file_sections - 1, n);
    last.person = whole.line(settlement, person_line).first;
    return last;
}

QString last_settlement_label(const QDateTime& saved, const QString& person, qint64 grosze)
{
    QString weekday;
    // Qt counts Monday as 1 and Sunday as 7, while this call counts from Sunday: Sunday gives 7 %
    // 7 + 1 = 1, Monday 2 and Saturday 7.
    text::weekday_name(saved.date().dayOfWeek() % 7 + 1, weekday);
    const QDate d = saved.date();
    const QTime time = saved.time();
    return QStringLiteral("Ostatnie rozliczenie: ") + crlf + weekday + QLatin1Char(' ') + QString::number(d.day())
        + QLatin1Char(',') + QString::number(d.month()) + QLatin1Char(',') + QString::number(d.year()) + crlf
        + QStringLiteral("godzina: ") + QString::number(time.hour()) + QLatin1Char(':')
        + text::picture(time.minute(), QStringLiteral("00")) + crlf + person + crlf + QStringLiteral("kwota: ")
        + text::picture(double(grosze) / 100.0, QStringLiteral("0.00")) + QStringLiteral(" zł.");
}

QString no_last_settlement_label()
{
    return crlf + QStringLiteral("Brak rozliczenia") + crlf + QStringLiteral("w ostatnich 5 dniach");
}

QString clean_name(const QString& name)
{
    QString s = text::as_cp1250_holds(name);
    // "~" is kept here because day file records do not use it as a mark; clean_entry removes it
    // for the lists.
    for (QChar mark : {u'*', u'+', u'=', u'#'})
        s.remove(mark);
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    // Trimmed again after the cut, which can leave a blank at the end: a name whose 30th character
    // is a blank comes out with 29.
    return text::trimmed_blanks(s).left(list_entry_length).trimmed();
}

QString clean_entry(const QString& typed)
{
    QString s = typed;
    // Removed before clean_name cuts the length, so a "~" does not use up one of the 30
    // characters.
    s.remove(QLatin1Char('~'));
    return clean_name(s);
}

QStringList read_list_file(const QByteArray& bytes)
{
    QStringList out;
    text::FieldChannel ch(bytes);
    while (!ch.at_end()) {
        // Looking for "~" also passes over the number on the file's first line, which is not
        // checked against the entries.
        ch.field_reader(QStringLiteral("~"), list_entry_length, QStringLiteral("="));
        if (ch.field_text.isEmpty())
            break;
        out << ch.field_text;
        // On past the entry's "=": an entry ending in "~" would otherwise open an
        // empty entry at its own last byte and end the list there.
        ch.skip_to_mark(QStringLiteral("="));
    }
    return out;
}

QByteArray list_file_bytes(const QStringList& entries)
{
    // Two entries give "3" on the first line. The entries go out as they are, so a mark inside one
    // would break the reading, and one longer than 30 characters comes back cut.
    QString out = QString::number(entries.size() + 1) + crlf;
    for (const QString& e : entries)
        out += QLatin1Char('~') + e + QStringLiteral("=#") + crlf;
    out += crlf;
    return text::to_cp1250(out);
}

QStringList fixed_expense_kinds()
{
    return {QStringLiteral("Premia"), QStringLiteral("Zaliczka"), QStringLiteral("Paragony"),
            QStringLiteral("Faktury")};
}

QString add_row()
{
    return QStringLiteral("Dodaj...");
}

}  // namespace cashup
