#include "kasa/order/order_state.h"

void OrderState::apply_defaults()
{
    wydawka_dish_name.fill_all(QStringLiteral("Nazwa produktu"));
}
