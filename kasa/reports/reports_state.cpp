/*
 * Puts the count table back to its initial value, leaving other fields alone.
 */
#include "kasa/reports/reports_state.h"

namespace kasa {

void ReportsState::apply_defaults()
{
    cash_count_line = cashup::CountTable{};
}

}  // namespace kasa
