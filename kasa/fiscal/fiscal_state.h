#pragma once
#include "common/io/table.h"
#include "kasa/fiscal/printer_records.h"
#include "kasa/fiscal/scale.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fiscal {

// The codes of printer_mode. In every mode but fiscal_printer the till works
// without a fiscal device: nothing goes to the port and every printer operation
// is simulated.
struct PrinterMode {
    static constexpr qint32 fiscal_printer = 0;    // a fiscal printer on a serial port
    static constexpr qint32 price_editor = 1;      // the settings keys' price-editor mode
    static constexpr qint32 simulated = 2;         // a further mode without a fiscal device
    static constexpr qint32 no_printer_found = 3;  // the port search opened no port
};

// The codes of printer_protocol: the framing of the requests.
struct PrinterProtocol {
    static constexpr qint32 escp = 0;     // ESC-P framing, XOR checksum (the one in use)
    static constexpr qint32 stx = 1;      // STX framing, CRC-16
    static constexpr qint32 dry_run = 2;  // every frame piece to the printer command log only
};

// The codes of last_receipt_state.
struct LastReceipt {
    static constexpr qint32 printed = 0;    // a receipt was printed and is not being repeated
    static constexpr qint32 repeating = 1;  // the last receipt is being printed again
    static constexpr qint32 none_yet = 2;   // no receipt yet in this run
};

// The printer's last reply as the receivers left it; it stays until the next
// receive. `bytes` holds the frame from its first byte (STX, or the ESC of ESC P)
// to its last (ETX, or the "\" of ESC "\"). `count` says how many of them make the
// reply: the frame's length, 0 when no complete frame with a right checksum (or
// CRC) arrived, 1 for the faked reply without a fiscal device (the bytes are then
// left as they were).
struct PrinterReply {
    static constexpr int max_bytes = 299;  // a longer frame is no reply

    QByteArray bytes;
    qint32 count = 0;

    bool arrived() const { return count != 0; }
    // The byte at a position counted from 1, the frame's first byte, as the reply
    // layouts number them; 0 outside the frame.
    quint8 at(int position) const
    {
        return position >= 1 && position <= bytes.size() ? quint8(bytes[position - 1]) : 0;
    }
};

}  // namespace fiscal

namespace kasa {

// The fiscal printer, receipts and scale: the part of the till's state that this subsystem owns.
struct FiscalState {
    qint32 printer_mode = fiscal::PrinterMode::fiscal_printer;
    qint32 printer_mode_copy = fiscal::PrinterMode::fiscal_printer;  // printer_mode when start-up began
    qint32 printer_protocol = fiscal::PrinterProtocol::escp;
    bool printer_error_reporting = false;  // receipt frames are checked with the printer
    bool printer_reconnect_request = false;  // a write failed: the main loop reopens the port
    qint32 last_receipt_state = fiscal::LastReceipt::none_yet;

    // Fiscal printer link, operations and reads.
    fiscal::PrinterReply printer_reply;
    QByteArray printer_frame_text;        // STX frame being sent, for its CRC
    qint32 printer_frame_checksum = 0;    // ESC-P frame being sent, running XOR
    qint64 receipt_print_total = 0;       // grosze, the positions sent by "liniarabat"
    io::Table<double> vat_letter_total{6};  // złoty per letter A..G, non-fiscal copy
    QStringList nonfiscal_copy_lines;     // the on-screen non-fiscal copy
    bool command_date_given = false;  // the next operation takes the command date, not the clock
    qint32 command_date_year = 0, command_date_month = 0, command_date_day = 0;
    qint32 command_date_hour = 0, command_date_minute = 0;
    QString cash_out_amount_text, cash_in_amount_text;
    // The printer's records as its last matching replies gave them.
    fiscal::VatTotals vat_totals;
    fiscal::DayRecord day_record;
    fiscal::CashState cash_state;
    bool cash_correction_done = false;  // start-up booked a cash difference
    qint64 day_records_amount = 0, day_records_count = 0, day_records_found = 0;
    qint64 cash_state_amount = 0, cash_state_count = 0;
    qint32 report_date_year = 0, report_date_month = 0, report_date_day = 0;
    qint64 month_sales_amount = 0, turnover_forecast = 0;

    // The scale: the last reading (or typed mass), the consecutive failed reads
    // that stop the polling at the fifth.
    fiscal::ScaleFields scale;
    qint32 scale_failure_count = 0;

    // Page printing: the invoice's pages and the height of one page in the
    // preview's scroll range (page units).
    qint32 print_page_number = 1;
    qint32 print_line_pitch = 340;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
