#pragma once
#include "kasa/reports/chart/chart_state.h"
#include "kasa/reports/count_table.h"

#include <QString>

namespace kasa {

// Cash-up, reports and charts: the part of the till's state that this subsystem owns.
struct ReportsState {
    // The sales charts' fixed values: the business day in minutes after midnight,
    // the hour block, the factors of the two lines, and the growth chart's days
    // and largest daily step (grosze).
    qint32 chart_open_minute = 540;
    qint32 chart_close_minute = 1260;
    qint32 chart_hour_minutes = 60;
    double chart_minute_factor = 1;
    double chart_hour_factor = 0.1;
    qint32 growth_chart_step = 7000;
    qint32 growth_chart_days = 92;
    // The analyses window's size when it is built (frm22).
    qint32 chart_form_width = 700;
    qint32 chart_form_height = 400;
    // Recipients of the report mail that replace those of the settings when set.
    QString report_recipient_1, report_recipient_2, report_recipient_3;
    // Grams of the coin container that the coin weighing takes off the gross weight:
    // the tare typed on the coin keypad or the scale's own (monetytara).
    qint32 coin_tare = 6;
    // Action run by "TAK" of the yes/no window.
    qint32 pending_action = 0;
    // 1 when the till reaches the Internet (a setting of ustawienia.dat): the
    // supplier orders need it.
    qint32 internet_enabled = 1;

    // The cash count's window state (frm28 and its keypads).
    qint32 cashup_section = 0;        // the page shown: 0 start, 1 end and cash box, 2/3 settlement
    qint32 cashup_counter = 0;        // the denomination line being counted or weighed
    qint32 coin_mass = 1;             // centigrams of one piece of that line
    qint64 coin_unit_value = 0;       // grosze of one weighed coin
    qint64 cashcount_denomination = 100;  // grosze of one piece of the line on the keypad
    qint32 cashup_day_offset = 0;     // days from today of the settlement shown
    QString cashup_date_text;         // the day file's name, the date title
    qint32 manual_tare = 0;           // grams, the tare typed on the coin keypad
    qint32 coin_weight = 0;           // grams on the coin keypad: read from the scale or typed
    qint32 expense_slot = 0;          // the expense button last touched
    qint32 name_target = 0;           // whom the person list names, one of:
    static constexpr qint32 name_settling_person = 0;
    static constexpr qint32 name_advance = 1;  // the advance of the expense slot touched
    static constexpr qint32 name_cook = 2;
    bool settlement_complete = false; // as the last command key found it

    // The cash count (sections 0..6 of lines 0..20).
    cashup::CountTable cash_count_line;
    // The chart script, the interpreter, the chosen analysis (growth_chart_mode
    // starts smoothed) and the analyses window's geometry.
    chart::ChartState chart;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
