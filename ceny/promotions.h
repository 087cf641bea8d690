// The till's promotion: a weekly timetable of happy-hour discounts, one product's
// price reduction and the switch that puts it in force, kept as one text in the
// product file and copied to atest.txt.
#pragma once
#include "ceny/price_state.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace ceny {

// Discount kinds: 0 none, 1 10 %, 2 20 %, 3 50 %.
inline constexpr int discount_kinds = 4;
// The reduction's row of the grid: hour 0 the product, 1 its discount kind, 2 its duration.
inline constexpr int reduction_day = 9;
namespace reduction_place {
inline constexpr int product = 0;
inline constexpr int discount = 1;
inline constexpr int duration = 2;
}  // namespace reduction_place

// Reads a promotion text into the values: a text of three characters or fewer
// changes nothing; the cells it names are set, the others kept.
void read_promotion(const QString& text, Promotion& p);

// The cells a window shows: its day rows and hour columns as built.
struct PromotionLayout {
    int day_rows = 5;
    int open_hour = 11;
    int close_hour = 18;
};
PromotionLayout layout_of(const Promotion& p);

// The promotion text of the cells a window of that layout holds, in the window's
// order (each day row's hours, then the reduction), six entries a line.
QString promotion_text(const Promotion& p, const PromotionLayout& shown);
// The bytes of atest.txt: the text and CR LF, in Windows-1250.
QByteArray promotion_file_bytes(const QString& text);

// The captions of a timetable cell and of the reduction's discount.
QString discount_caption(int kind);
QString reduction_caption(int kind);
QString duration_caption(int duration);
// Cycles: a discount 0..3, a duration 0..1.
int next_discount(int kind);
int next_duration(int duration);

// The reduced price in grosze: the new price (else the price) by the discount,
// to the nearest grosz, then to the nearest 10 grosze (halves to even).
qint64 reduced_price(const Product& p, int kind);

// Hour choices: "Otwarcie" moves a closing hour that is not after it.
void set_open_hour(Promotion& p, int hour);
void set_close_hour(Promotion& p, int hour);

// The products a promotion list offers: place on the menu buttons, flagged,
// from 1 to item_count.
QList<int> products_in_promotion(const Ceny& c);

}  // namespace ceny
