/*
 * Holds the program's single state object, made with start-up values on first use and replaced
 * whole by a reset.
 */
#include "ceny/price_state.h"

#include <memory>

namespace ceny {

namespace {
std::unique_ptr<Ceny> g_state;
}

QStringList default_menu_names()
{
    return {QStringLiteral("Wirmola"), QStringLiteral("Tembo"), QStringLiteral("Smakol"), QString(),
            QStringLiteral("MenuD"),   QStringLiteral("MenuE"), QStringLiteral("MenuF"),  QString(),
            QString(),                 QString()};
}

Ceny::Ceny()
{
    menu_name = default_menu_names();
    transfer.policy = transfer::TransferPolicy::price_list();
}

Product& Ceny::product(int number)
{
    // Growth may move the entries, so references from earlier calls must not be kept across it.
    if (products.size() <= number)
        products.resize(number + 1);
    return products[number];
}

const Product* Ceny::find_product(int number) const
{
    return number >= 0 && number < products.size() ? &products[number] : nullptr;
}

Ceny& ceny()
{
    if (!g_state)
        return reset_ceny();
    return *g_state;
}

Ceny& reset_ceny()
{
    // The old state is destroyed here, and references to it end with it.
    g_state = std::make_unique<Ceny>();
    return *g_state;
}

}  // namespace ceny
