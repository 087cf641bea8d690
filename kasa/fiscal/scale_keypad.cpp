/*
 * Applies keypad touches to the masses in ScaleFields and returns, as ScaleKeyEffects, what the
 * caller still has to do with the window and the sale. Typing, clearing and taring all end in
 * net_of_typed_mass, which keeps the net in step with the gross mass; scale_figures then turns the
 * fields into display text.
 */
#include "kasa/fiscal/scale_keypad.h"

#include "common/text/numbers.h"

#include <algorithm>

namespace fiscal {

namespace {

// A mass typed in the window is a gross mass; the net follows it.
void net_of_typed_mass(ScaleFields& f)
{
    f.weight_previous = f.weight - std::max(f.tare, 0);
}

}  // namespace

int scale_key_value(int index)
{
    // Index 110 is a copy of index 10: 10 + 1 = 11, the digit 0.
    const int v = index % 100 + 1;
    return v == 11 ? 0 : v;
}

ScaleKeyEffects touch_scale_key(ScaleFields& f, int index)
{
    ScaleKeyEffects e;
    e.hide_element = index > 99;
    const int v = scale_key_value(index);
    switch (v) {
    case 10:  // C
        e.close_window = clear_scale_mass(f).close_window;
        return e;
    case 14:  // KASA
        if (f.weight > 0)
            e.close_window = e.add_product = e.checkout = true;
        else
            e.too_little = true;
        return e;
    case 13:  // DODAJ
        if (f.weight > 0)
            e.close_window = e.add_product = true;
        return e;
    case 12:  // T
        e.ask_tare = true;
        return e;
    default:  // digits
        // 999 may still grow to 9995; from 1000 on a digit is ignored.
        if (f.weight > 999)
            return e;
        f.weight = f.weight * 10 + v;
        break;
    }
    net_of_typed_mass(f);
    return e;
}

ScaleKeyEffects clear_scale_mass(ScaleFields& f)
{
    ScaleKeyEffects e;
    // Tested before the mass is cleared, or each C would close the window.
    e.close_window = f.weight == 0;
    f.weight = 0;
    net_of_typed_mass(f);
    return e;
}

void take_tare(ScaleFields& f)
{
    f.tare = f.weight;
    f.tare_set = f.tare != 0 ? 1 : 0;
    // After a tare of 350 g the net is -350 until something is typed; scale_figures turns that
    // into 0.
    f.weight = 0;
    net_of_typed_mass(f);
}

ScaleFigures scale_figures(ScaleFields& f, qint64 unit_price)
{
    ScaleFigures s;
    s.unit_price = unit_price;
    if (f.weight_previous < 0)
        f.weight_previous = 0;
    // 350 g at 2000 grosze per kilogram is 700000, shown as 7.00.
    s.price_value = qint64(f.weight_previous) * unit_price;
    s.total = QString::number(f.weight);
    s.net = QString::number(f.weight_previous);
    s.tare = QString::number(f.tare);
    s.price = text::picture(double(s.price_value) / 100000.0, QStringLiteral("0.00"));
    return s;
}

}  // namespace fiscal
