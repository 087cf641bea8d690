// The printer's figures as its data replies give them (reply_decoders.h): the day
// totals of "wkasie", one stored record of "readrekord" and the running state of
// "stankasy". Amounts are in grosze, VAT rates in hundredths of a percent (23 %
// is 2300); fields marked whole are the nearest whole number to their text.
#pragma once
#include <QtGlobal>

#include <array>

namespace fiscal {

// One value per VAT letter, "A" to "G".
using PerLetter = std::array<qint64, 7>;

// "wkasie": the printer's VAT rates, today's totals per letter and its cash.
struct VatTotals {
    qint64 letters_total = 0;  // the sum of `totals`
    PerLetter rates{};         // hundredths of a percent
    PerLetter totals{};        // grosze
    qint64 cash = 0;           // grosze: the printer's cash, compared with the sales at start-up
};

// The figures of a stored record ("readrekord") and of the running state
// ("stankasy"): the same fields in the same places.
struct RecordFigures {
    qint64 year = 0;  // the last two digits
    qint64 month = 0;
    qint64 day = 0;
    qint64 hour = 0;
    qint64 minute = 0;
    qint64 letters_total = 0;  // the sum of `letters` (not of `amount`)
    qint64 count = 0;          // whole: the receipts it covers
    qint64 amount = 0;         // grosze
    PerLetter letters{};       // grosze
};

// One stored record of the printer; kind 10 is a record of sales, 25 and 0 end a
// scan of the records.
struct DayRecord : RecordFigures {
    qint64 kind = 0;
};

// The printer's running state: its clock, today's amounts per letter and the
// receipt count.
struct CashState : RecordFigures {};

}  // namespace fiscal
