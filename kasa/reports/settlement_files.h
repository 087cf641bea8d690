// The settlement day files ("<till> dd.mm.yyyy.roz" in Rozliczenia): their name,
// their bytes written from the count table and read back into it, the last
// settlement of an earlier day and its label; and the two list files of the
// cash-up, wydatki.roz (expense kinds) and rozliczajacy.roz (settling persons).
#pragma once
#include "kasa/reports/cash_count.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QStringList>

namespace cashup {

// "<till> dd.mm.yyyy.roz".
QString settlement_file_name(const QString& till, const QDate& day);
// The day files of the five days before today, nearest first.
inline constexpr int last_settlement_days = 5;

// Sections 0..5 of the table as the day file holds them (Windows-1250, CR LF):
// an empty line, "~nr raportu=data#", then per section an empty line, its title,
// 21 records "*field0+field1=field2#" (the first field trimmed; a line read from
// an empty record "*+=#" stays so), an empty line and the section's number.
QByteArray settlement_file_bytes(const CountTable& t);
// Reads a day file into sections first..first+5 of the table; the fields after
// the end of a short file read as "0", a number field as its leading number,
// rounded to a whole one within 64 bits.
void read_settlement_file(const QByteArray& bytes, CountTable& t, int first_section = 0);

// The last settlement of an earlier day, read by the file's structure.
struct LastSettlement {
    std::array<CountLine, CountTable::lines> lines{};  // the file's section 5
    QString person;                                    // its section 2, line 20
};
LastSettlement read_last_settlement(const QByteArray& bytes);
// The label ostatnierozliczenie for a file saved at `saved`.
QString last_settlement_label(const QDateTime& saved, const QString& person, qint64 grosze);
QString no_last_settlement_label();

// A name or kind as a day file record holds it whole: the record marks "*", "+",
// "=", "#" taken out, control characters made blanks, a letter Windows-1250 has
// no byte for made "?", blanks trimmed, cut to 30 characters. Every name that goes
// into the count table goes through it, so that it reads back as it was shown.
QString clean_name(const QString& name);
// An entry typed for a list or a name: as clean_name, and the list files' "~"
// taken out too; empty when nothing is left.
QString clean_entry(const QString& typed);
inline constexpr int list_entry_length = 30;

// The entries of a list file: "~" + entry + "=" per line, each cut to 30
// characters, up to the first empty one or the end.
QStringList read_list_file(const QByteArray& bytes);
// A list file: the number written first (entries + 1), the entries as
// "~" + entry + "=#", then an empty line.
QByteArray list_file_bytes(const QStringList& entries);

// The expense kinds always offered first, and the row that adds one.
QStringList fixed_expense_kinds();
QString add_row();

}  // namespace cashup
