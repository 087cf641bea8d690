#pragma once
#include "common/io/table.h"

#include <QString>
#include <QVariant>

namespace kasa {

// Back office: products, accounts, invoices, supplier orders: the part of the till's state that this subsystem owns.
struct BackofficeState {
    qint32 backoffice_index = 1;
    qint32 invoice_param_a = 1;
    qint32 invoice_param_b = 2300;
    QVariant invoice_template_count = 5;
    QString mail_sender_program = QStringLiteral("sendmail.exe");
    QString mail_program_path;
    QString product_list_text_path;
    // The supplier order's mail address and subject, and their copies with the
    // Polish letters folded (text::fold_address_letters appends to them).
    QString order_mail_address, order_mail_subject;
    QString order_mail_address_ascii, order_mail_subject_ascii;

    // Tables.
    io::Table<QString> order_text_line{30};
    io::Table<qint32> order_view_mode{9};
    io::Table<QString> invoice_item_name{999};
    io::Table<qint32> invoice_item_field_a{999};
    io::Table<qint32> invoice_item_field_b{999};
    io::Table<qint32> invoice_item_field_c{999};
    io::Table<qint32> invoice_item_field_d{999};
    io::Table<qint32> invoice_item_field_e{999};
    io::Table<qint32> invoice_item_field_f{999};
    io::Table<QString> invoice_a_item_name{999};
    io::Table<qint32> invoice_a_item_field_a{999};
    io::Table<qint32> invoice_a_item_field_b{999};
    io::Table<qint32> invoice_a_item_field_c{999};
    io::Table<qint32> invoice_a_item_field_d{999};
    io::Table<qint32> invoice_a_item_field_e{999};
    io::Table<qint32> invoice_a_item_field_f{999};
    io::Table<QString> invoice_header{19};
    // The open account, indexed (field, row): one row per company or address of
    // the customer; field 0 customer number, 1 NIP, 2 firm, 3 person, 4 address,
    // 7 payment term in days.
    io::Table2<QString> account_field{9, 9};
    io::Table2<QString> account_address{9, 9};
    io::Table<QString> invoice_item_template{99};
    io::Table2<QString> account_ledger_line{9999, 9};
    io::Table<QVariant> invoice_list_a{99};
    io::Table2<QVariant> invoice_line_a{99, 99};
    io::Table2<QVariant> invoice_line_b{99, 99};
    io::Table2<QVariant> invoice_line_c{99, 99};
    io::Table2<QVariant> invoice_line_d{99, 99};
    io::Table2<QVariant> invoice_line_e{99, 99};
    io::Table<qint32> ledger_total{9};
    io::Table<QString> import_field{99};
    io::Table<QVariant> account_download_a{99};
    io::Table<QVariant> account_download_b{99};
    io::Table<QVariant> account_download_c{99};
    io::Table<QVariant> account_download_d{99};
    io::Table<QVariant> account_download_e{99};
    io::Table<QVariant> account_list{99};
    io::Table2<QVariant> account_sheet_a{99, 99};
    io::Table2<QVariant> account_sheet_b{99, 99};
    io::Table2<QVariant> account_sheet_c{99, 99};
    io::Table2<QVariant> account_sheet_d{99, 99};
    io::Table2<QVariant> account_sheet_e{99, 99};
    io::Table2<QVariant> account_sheet_f{99, 99};
    io::Table2<QVariant> account_sheet_g{99, 99};
    io::Table2<QVariant> account_sheet_h{99, 99};
    io::Table<qint32> supplier_template_count{20};
    io::Table<QString> supplier_list_text{200};
    io::Table<qint32> supplier_item_count{20};
    io::Table2<QString> supplier_item_name{20, 99};
    io::Table2<QVariant> supplier_item_quantity{20, 99};
    io::Table2<QVariant> supplier_item_field_b{20, 99};
    io::Table2<QVariant> supplier_item_field_c{20, 99};
    io::Table2<QString> supplier_item_unit{20, 99};

    // Invoices: 1 while an invoice is made for the receipt (no fiscal receipt then);
    // the account operation the issue key finishes (1 to 4).
    qint32 invoice_mode = 0;
    qint32 account_operation_mode = 0;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
