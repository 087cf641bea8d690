// The daily report's preview frm18 (the "@" keys of the settings' recipient
// list), the cashier takings report on the page printer and in the preview, and
// the settlement send of the cash-up window's "WYŚLIJ".
#pragma once
#include "kasa/reports/daily_report.h"
#include "kasa/reports/menu_services.h"
#include "kasa/reports/takings_report.h"

class QLabel;
class QWidget;

namespace reports {

// The daily report of recipient row `row` from the till's state now.
ReportInputs daily_report_inputs(int row);
// The takings report from the count table and the printer's date now: the
// settlement as the count stands (cashup::settle), its "Wpłaty/Zaliczki" from
// the drawer's cash (take_drawer_cash).
TakingsInputs current_takings_inputs();
// The drawer's cash outside fiscal receipts on the day the cash-up shows, as
// this till recorded it (order/drawer_cash.h); none in office mode, whose day
// files carry their own.
cashup::DrawerCashFigures shown_day_drawer_cash();

// The settlement day file that heads the takings report in office mode: that of
// the settlement the cash-up window shows (the office list's "Pokaż" names its
// own file).
QString office_settlement_entry();

// "@" of row index: reads the cash state and shows the row's mail in a new
// preview, which replaces an earlier one.
void podgladbox_Click(int index);
// The preview window and its text (null while none is open).
QWidget* report_preview_form();
QLabel* report_preview_label();

// The settlement send (after the names check and the preview): the charts, the
// day file, raport.txt and the till folder to the server, the message, the end
// of the program.
void send_settlement();

// The till's name in raport.txt: the fifth server setting, or the till folder's
// name when that setting is empty.
QString report_till_name();

class DailyReportPreview final : public ReportPreview {
public:
    void show(int row) override { podgladbox_Click(row); }
};

class TakingsReportPages final : public TakingsReport {
public:
    void print() override;
    void preview() override;
};

}  // namespace reports
