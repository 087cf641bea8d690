// The weighing window's logic without the window: the keys of its keypad ekeylog
// (digits, C, T, DODAJ, KASA), the tare answer and the figures the window shows.
#pragma once
#include "kasa/fiscal/scale.h"

#include <QString>
#include <QtGlobal>

namespace fiscal {

// Copies of each key lie on top of each other, indexes raised by 100.
inline constexpr int scale_key_copies = 9;

// The value of a key element: its index within the hundred plus 1, 11 (the key
// " 0") taken as 0. 1..9 and 0 digits, 10 C, 12 T, 13 DODAJ, 14 KASA.
int scale_key_value(int index);

// What a key does beyond the mass it changes.
struct ScaleKeyEffects {
    bool hide_element = false;  // a copy above the lowest was touched: it goes
    bool close_window = false;
    bool add_product = false;   // the mass is accepted: add_product(-1)
    bool checkout = false;      // and then start_payment
    bool too_little = false;    // "Za mała kwota"
    bool ask_tare = false;      // "   Czy wykonać tarowanie?" with action 6
};

// A touch of the keypad: a digit is appended to the gross mass (at most four
// digits); C clears the mass (clear_scale_mass); DODAJ and KASA accept a mass
// above 0; T asks for the tare. A typed mass is a gross mass: the net is the
// typed mass less the tare.
ScaleKeyEffects touch_scale_key(ScaleFields& fields, int index);
// The key C: the window closes when the mass is 0 already; the mass becomes 0.
ScaleKeyEffects clear_scale_mass(ScaleFields& fields);

// The tare answered TAK (action 6): the mass shown becomes the tare, set when it
// is not 0, and the mass starts again from 0.
void take_tare(ScaleFields& fields);

// What frm27 shows: the gross mass, the net mass, the tare and the price.
struct ScaleFigures {
    QString total;  // wagatotal
    QString net;    // wagamasa
    QString tare;   // wagatalerz
    QString price;  // wagacena, złoty "0.00"
    qint64 unit_price = 0;  // grosze per kilogram
    qint64 price_value = 0; // grams x grosze per kilogram
};
// The figures (scale_display_update) for a price per kilogram in grosze; a
// negative net is shown, and kept, as 0.
ScaleFigures scale_figures(ScaleFields& fields, qint64 unit_price);

}  // namespace fiscal
