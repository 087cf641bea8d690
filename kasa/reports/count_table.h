// The cash count as the till keeps it (cash_count_line): sections of lines, each
// line a typed record of the three fields a day file record holds,
// "*first+pieces=amount#". Money is in grosze.
#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

namespace cashup {

// Sections of the count.
inline constexpr int start_count = 0;
inline constexpr int end_count = 1;
inline constexpr int settlement = 2;
inline constexpr int cash_box = 3;
inline constexpr int expenses = 4;
inline constexpr int stays_in_till = 5;
inline constexpr int last_settlement = 6;
// The last line of every section, and the fields of a line as a day file
// record orders them.
inline constexpr int last_line = 20;
inline constexpr int weight_field = 0;
inline constexpr int pieces_field = 1;
inline constexpr int amount_field = 2;

// Settlement lines (section 2).
namespace line {
inline constexpr int start = 0;
inline constexpr int paid_in = 1;
inline constexpr int daily_report = 2;
inline constexpr int terminal = 3;
inline constexpr int owner_receipts = 4;
inline constexpr int invoices = 5;
inline constexpr int expected = 6;
inline constexpr int cash = 7;
inline constexpr int balance = 8;
inline constexpr int to_box = 9;
inline constexpr int left = 10;
}  // namespace line

struct CountLine {
    // The first field: the coins' weight in centigrams on a denomination line; the
    // name on the settling person's and the cook's lines of the settlement, the
    // kind on an expense line, "1" on the daily report line when its amount was
    // typed; "0" where none is.
    QString first = QStringLiteral("0");
    qint64 pieces = 0;
    qint64 amount = 0;  // grosze
    // Read from an empty record ("*+=#"): written so while nothing is stored on it.
    bool blank = false;

    // The first field as a whole number (0 when it is none).
    qint64 weight() const;
    // Whether the line is an empty record still.
    bool is_blank() const { return blank && first.isEmpty() && pieces == 0 && amount == 0; }
    // A field (0..2) as a day file record holds it, and set from a record's text:
    // a number reads as its leading number, rounded to a whole one and held within
    // 64 bits.
    QString field_text(int field) const;
    void set_field_text(int field, const QString& text);
    // A line of a day file from the texts of its three fields.
    static CountLine read(const QString& first, const QString& pieces, const QString& amount);

    friend bool operator==(const CountLine&, const CountLine&) = default;
};

class CountTable {
public:
    static constexpr int sections = last_settlement + 1;
    static constexpr int lines = last_line + 1;

    static bool in_range(int section, int line) { return section >= 0 && section < sections && line >= 0 && line < lines; }
    // A line; outside the table a scratch line that nothing reads (writes) or a
    // fresh line (reads).
    CountLine& line(int section, int n);
    const CountLine& line(int section, int n) const;
    // A line to store figures on: as line(), and an empty record read from a day
    // file is one no longer (its zeros are written as numbers, "*+0=0#").
    CountLine& store(int section, int n);
    // A field of a line as a day file record holds it, and set from such text.
    QString field_text(int section, int n, int field) const { return line(section, n).field_text(field); }
    void set_field_text(int section, int n, int field, const QString& text) { line(section, n).set_field_text(field, text); }

private:
    std::array<std::array<CountLine, lines>, sections> lines_{};
    CountLine scratch_;
};

}  // namespace cashup
