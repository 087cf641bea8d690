#include "kasa/wiring.h"

#include "kasa/handlers.h"
#include "kasa/screen/screen_seams.h"
#include "kasa/startup/startup_hooks.h"
#include "kasa/till.h"

void wire_till_parts()
{
    // The parts that have landed register here; an entry left empty does nothing.
}
