#include "kasa/order/order_state.h"

namespace kasa {

void OrderState::apply_defaults()
{
    wydawka_dish_name.fill_all(QStringLiteral("Nazwa produktu"));
    rabaty_caption[1] = QStringLiteral("Suma: ");
    rabaty_caption[2] = QStringLiteral("Rabat: ");
    rabaty_caption[3] = QStringLiteral("Do zapłaty: ");
}

}  // namespace kasa
