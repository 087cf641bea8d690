#include "kasa/services.h"

namespace {
TillServices g_services;
}

TillServices& services()
{
    return g_services;
}

void reset_services()
{
    g_services = TillServices{};
}
