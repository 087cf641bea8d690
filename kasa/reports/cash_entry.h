// Entry of the cash count without windows: money typed on the keypads, the
// denomination and amount keypads' stores, the weight typed on the coin keypad,
// coins counted from a weight with the scale's tare rules, and the cash-box field
// of a note line.
#pragma once
#include "common/text/money_keys.h"
#include "kasa/fiscal/scale.h"
#include "kasa/reports/cash_count.h"

#include <QString>

namespace cashup {

// Keys of the three keypads (key number - 1 = index within the hundred).
namespace key {
inline constexpr int clear = 9;     // " C"
inline constexpr int zero = 10;     // " 0"
inline constexpr int twelfth = 11;  // " ," or " T"
inline constexpr int add = 12;      // " DODAJ"
inline constexpr int save = 13;     // " ZAPISZ" or " WAGA"
inline constexpr int reset_coin_pad = 1004;
}  // namespace key
// The key a touched element stands for (its index within the hundred), or the
// reset codes as they are.
int key_of(int index);
// The digit of keys 0..8 and 10; -1 for the others.
int digit_of(int key);

// Money typed on the denomination and amount keypads, read as every money keypad
// of the till reads its digits (text::MoneyKeys: 5 2 0 0 is 52,00), shown with the
// decimal comma of the count's figures.
struct MoneyEntry : text::MoneyKeys {
    QString display() const { return text::MoneyKeys::display(QLatin1Char(',')); }
};

// The denomination keypad's store of a typed amount on a line of a section: false
// ("błędna kwota") when it is not a whole number of pieces of `value` grosze.
bool store_denomination(CountTable& t, int section, int line, qint64 typed, qint64 value, int coin_mass);
// The denomination as the keypad names it: "50 gr." below 1 zł, else "5 zł.".
QString denomination_text(qint64 value);

// The amount keypad's targets and the line each fills.
namespace target {
inline constexpr int paid_in = 1;
inline constexpr int terminal = 2;
inline constexpr int owner_receipts = 3;
inline constexpr int expense = 4;
inline constexpr int daily_report = 5;
}  // namespace target
struct TargetCell {
    int section = -1;  // -1: none
    int line = 0;
};
TargetCell target_cell(int amount_target, int expense_slot);
// Adds a typed amount to the target line: the count of entries grows, field 2
// becomes `sum` + typed (the running sum, which grows too), field 1 the count; the
// daily report's and the paid-in line's field 0 becomes "1" (typed by hand).
// Nothing happens for 0.
void add_amount(CountTable& t, const TargetCell& cell, qint64 typed, qint64& sum, qint32& entries, bool is_report);
// "+ 12,50 zł." and "(n)".
QString running_sum_text(qint64 sum);
QString entries_text(qint32 entries);

// The coin keypad's hand-typed weight: at most four digits.
int weight_after_digit(int weight, int digit);

// What a touch on a coin picture does with the reading of the scale.
enum class Weighing {
    no_reading,     // "Brak odczytu" (scale configured): the scale's figures zeroed
    reset_tare,     // "Wyzeruj tare"
    count_net,      // tared scale: the net weight counted
    count_gross,    // untared scale: the gross weight counted
    bad_net,        // "Nieprawidłowa waga"
    bad_gross,      // "Nieprawidłowa wagaa"
};
struct WeighingDecision {
    Weighing outcome = Weighing::no_reading;
    int grams = 0;  // what is counted
    QString message;
};
// A frame without its tare field reads as tare 0 (the scale link's rule) and is
// weighed like an untared one; a negative tare asks for the tare to be reset.
WeighingDecision decide_weighing(const fiscal::ScaleFields& f);

// Pieces, mass and amount of a coin line (0..5) from a weight in grams, written
// into the line of the section; other lines are left as they are.
void set_coin_count_from_weight(CountTable& t, int section, int line, double grams);

// What the cashier is told when a weighing replaces a count the line already
// held with another one ("Zważono 38 szt. zamiast 4 szt."); empty otherwise.
QString replaced_count_notice(qint64 before, qint64 after);

// The coin-weighing window's figures (show_coin_weighing).
struct CoinWeighingView {
    QString total;   // pwagatotal: gross grams
    QString pieces;  // pwagamasa
    QString amount;  // pwagacena
    QString line;    // pwagatalerz: "+ 12.5 zł."
    bool scale_tare = false;  // grtarc shown
    QString tare_caption;     // grtarb
    QString tare_label;       // monetytarb
};
CoinWeighingView coin_weighing_view(int gross, int container_tare, int coin_mass, qint64 coin_value,
                                    qint64 line_amount, bool scale_tare);

// A touch at x (twips) on the cash-box field of a note line: the left half takes
// one note back, the right half puts one more in, within 0 .. the end count.
void move_to_cash_box(CountTable& t, int line, int x);
inline constexpr int cash_box_field_middle = 500;

}  // namespace cashup
