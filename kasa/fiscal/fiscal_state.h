#pragma once
#include "common/io/table.h"
#include "kasa/fiscal/printer_records.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The fiscal printer, receipts and scale: the part of the till's state that this subsystem owns.
struct FiscalState {
    // 0 fiscal printer, 1 price-editor mode, 3 no fiscal printer found; in modes 1
    // and 3 every printer operation is simulated.
    qint32 printer_mode = 0;
    qint32 printer_mode_copy = 0;
    qint32 printer_protocol = 0;
    qint32 printer_error_reporting = 0;
    qint32 printer_reconnect_request = 0;
    // 2 no receipt yet in this run, 0 a receipt printed and not repeated, 1 repeated.
    qint32 last_receipt_state = 2;
    QString fiscal_text_a = QStringLiteral("10.90");
    QString fiscal_text_b = QStringLiteral("10.90");

    // Tables.
    io::Table<qint32> line_buffer{200};
    io::Table<QVariant> zestaw{99};
    io::Table<qint32> printer_reply_bytes{299};
    io::Table<QVariant> printer_operation_field{5};

    // Fiscal printer link, operations and reads.
    QByteArray printer_frame_text;        // STX frame being sent, for its CRC
    qint32 printer_frame_checksum = 0;    // ESC-P frame being sent, running XOR
    double receipt_print_total = 0;       // złoty, the positions sent by "liniarabat"
    io::Table<double> vat_letter_total{6};  // złoty per letter A..G, non-fiscal copy
    QStringList nonfiscal_copy_lines;     // the on-screen non-fiscal copy
    qint32 command_date_given = 0;
    qint32 command_date_year = 0, command_date_month = 0, command_date_day = 0;
    qint32 command_date_hour = 0, command_date_minute = 0;
    QString cash_out_amount_text, cash_in_amount_text;
    // The printer's records as its last matching replies gave them.
    fiscal::VatTotals vat_totals;
    fiscal::DayRecord day_record;
    fiscal::CashState cash_state;
    QString wkasie_reply_text;
    qint32 cash_correction_done = 0;
    qint64 day_records_amount = 0, day_records_count = 0, day_records_found = 0;
    qint64 cash_state_amount = 0, cash_state_count = 0;
    qint32 report_date_year = 0, report_date_month = 0, report_date_day = 0;
    qint64 month_sales_amount = 0, turnover_forecast = 0;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};
