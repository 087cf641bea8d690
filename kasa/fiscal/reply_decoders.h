// The printer's data replies in the ESC-P framing, turned into the printer's
// records (printer_records.h): "wkasie" (VAT rates, totals per letter, cash) into
// vat_totals, "readrekord" (one stored record) into day_record, "stankasy" (the
// running state and the printer's clock) into cash_state.
#pragma once

namespace fiscal {

// Each decodes the reply in printer_reply and returns whether its header
// matched; a reply that does not match changes nothing ("wkasie" in the printer
// modes price_editor and no_printer_found still sets the default VAT rates 23, 8
// and 5 %). A matching reply replaces every figure of its record.
bool decode_wkasie_reply();
bool decode_record_reply();
bool decode_cash_state_reply();

}  // namespace fiscal
