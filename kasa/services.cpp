/*
 * Holds the program's one set of service slots and hands it out by reference.
 */
#include "kasa/services.h"

namespace kasa {

namespace {
TillServices g_services;
}

TillServices& services()
{
    return g_services;
}

void reset_services()
{
    // Assigned in place, so a reference taken from services() earlier stays valid.
    g_services = TillServices{};
}

}  // namespace kasa
