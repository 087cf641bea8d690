/*
 * Keeps the one Till behind a file-local pointer, made on first use and replaced whole by either
 * reset.
 */
#include "kasa/till.h"

#include <memory>
#include <utility>

namespace kasa {

Till::Till()
{
    startup.apply_defaults();
    screen.apply_defaults();
    order.apply_defaults();
    fiscal.apply_defaults();
    reports.apply_defaults();
    backoffice.apply_defaults();
}

namespace {
std::unique_ptr<Till> g_till;
}

Till& till()
{
    if (!g_till)
        g_till = std::make_unique<Till>();
    return *g_till;
}

Till& reset_till()
{
    // References from an earlier till() dangle once this assignment destroys the old object.
    g_till = std::make_unique<Till>();
    return *g_till;
}

Till& reset_till(std::unique_ptr<Till>& previous)
{
    previous = std::exchange(g_till, std::make_unique<Till>());
    return *g_till;
}

}  // namespace kasa
