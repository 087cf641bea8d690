#pragma once
#include "common/io/table.h"

#include <QPixmap>
#include <QString>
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
    io::Table<qint32> payment_amount{5};
    io::Table<qint32> line_buffer{200};
    io::Table<QVariant> zestaw{99};
    io::Table<QVariant> grupa{99};
    io::Table<qint32> printer_reply_bytes{299};
    io::Table<qint32> printer_reply_field{99};
    io::Table<qint32> cash_state_value{99};
    io::Table<QVariant> cash_record_value{99};
    io::Table<qint32> druknrzamowienia{99};
    io::Table2<qint32> druknrpotrawy{99, 99};
    io::Table2<QString> druknazwa{99, 99};
    io::Table2<QVariant> drukcena{99, 99};
    io::Table2<QString> drukopis{99, 99};
    io::Table2<QVariant> drukrabat{99, 99};
    io::Table2<QVariant> drukselrabat{99, 99};
    io::Table2<QVariant> drukvat{99, 99};
    io::Table2<QVariant> druksztuk{99, 99};
    io::Table2<qint32> fiscal_druknrpotrawy{99, 99};
    io::Table2<QString> fiscal_druknazwa{99, 99};
    io::Table2<QVariant> fiscal_drukcena{99, 99};
    io::Table2<QVariant> fiscal_drukrabat{99, 99};
    io::Table2<QVariant> fiscal_drukvat{99, 99};
    io::Table2<QVariant> fiscal_druksztuk{99, 99};
    io::Table<QVariant> printer_operation_field{5};

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};
