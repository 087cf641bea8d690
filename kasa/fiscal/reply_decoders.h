// The printer's data replies in the ESC-P framing, turned into the record tables:
// "wkasie" (VAT rates, totals per letter, cash) into daily_record_value,
// "readrekord" (one stored record) into cash_record_value, "stankasy" (the
// running state and the printer's clock) into cash_state_value; each also into
// printer_reply_field. Amounts are stored in grosze, VAT rates in hundredths of
// a percent.
#pragma once

// Each decodes the reply in printer_reply_bytes and returns whether its header
// matched; a reply that does not match changes nothing ("wkasie" in printer
// modes 1 and 3 still sets the default VAT rates 23, 8, 5 %).
bool decode_wkasie_reply();
bool decode_record_reply();
bool decode_cash_state_reply();
