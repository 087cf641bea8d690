// The wired demo till made ready for "WYŚLIJ": the end of the program counted,
// its name in raport.txt, both parts of the daily report of row 0 in the file,
// the settling person and the cook named.
#pragma once
#include "kasa/reports/cash_count.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/startup/startup_fixture.h"

inline void prepare_settlement_send(CountedEnd& end, const QString& report_name)
{
    kasa::services().program_end.set(&end);
    kasa::StartupState& s = kasa::till().startup;
    s.server_settings.till = report_name;
    s.report_recipients[0].address = QStringLiteral("biuro@bistro.pl");
    s.report_recipients[0].reports = 1;
    s.report_recipients[0].statistics = 1;
    cashup::CountTable& t = kasa::till().reports.cash_count_line;
    t.line(cashup::settlement, cashup::person_line).first = QStringLiteral("Anna Nowak");
    t.line(cashup::settlement, cashup::cook_line).first = QStringLiteral("Jan Kowal");
}
