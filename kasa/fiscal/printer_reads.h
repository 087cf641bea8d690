// Reads of the printer's records and state: today's figures and the printer's
// date for the daily report and the cash count, the status queries.
// (correct_cash_and_clock, read_day_records and printer_status: fiscal.h.)
#pragma once
#include <QtGlobal>

namespace fiscal {

// Today's sales amount and receipt count from the stored records and the
// running state, and the printer's date. Without a complete answer every
// figure is 0 and "Blad polaczenia z drukarka fiskalna." is shown.
void read_cash_state();
// After a receipt frame: 0 when the printer accepted it, -1 when it did not (or
// did not answer) and has been reset.
void receipt_status_check(qint32& result);

// Most record reads one scan makes, and most status queries one wait makes.
inline constexpr int max_records_per_scan = 2000;
inline constexpr int max_status_queries = 20;

}  // namespace fiscal
