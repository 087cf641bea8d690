#pragma once
#include "common/io/table.h"
#include "kasa/backoffice/account_server/account_records.h"
#include "kasa/backoffice/accounts/account_form_state.h"
#include "kasa/backoffice/accounts/sale_state.h"
#include "kasa/backoffice/supplier_orders/supplier_order_state.h"
#include "kasa/order/receipt.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kasa {

// Back office: products, accounts, invoices, supplier orders: the part of the till's state that this subsystem owns.
struct BackofficeState {
    // The supplier orders: templates, positions, the editor and the mail settings.
    backoffice::SupplierOrderState supplier;
    QString product_list_text_path;

    // Tables.
    io::Table<QString> invoice_header{19};
    // The open account: one row per company or address of the customer.
    backoffice::CustomerAccount account;
    io::Table<QString> invoice_item_template{99};
    // The names of the firm's till folders on the server, ended by an empty text
    // (the office's start-up import finds them; the serving view and the
    // settlement download offer them).
    io::Table<QString> firm_till_names{99};

    // The invoice being made: its lines (from the receipt, merged), the purchases
    // booked on the account since its last invoice (from the ledger), the value of
    // the lines in thousandths of a grosz, and the receipt the lines came from,
    // held so that it can be put back.
    QVector<backoffice::InvoiceItem> invoice_items;
    QVector<backoffice::InvoiceItem> purchase_items;
    qint64 invoice_total = 0;
    QVector<order::StoredOrder> held_receipt;
    // The invoice's number and its printed text, and the kind of invoice (the file
    // key "selfaktura": 1 the items one by one, above 1 a summary line).
    qint32 invoice_number = 0;
    QString invoice_number_text;
    qint32 invoice_template_choice = 1;
    // The file of the invoice kept on the disk until it is printed
    // (pending_invoice.h) that the accounts window holds, its sale waiting for it;
    // empty for none. A new receipt's lines end that.
    QString shown_invoice;
    // The file of the item kept by the version before that the question window
    // asks of (is it this till's?), and whether "WYDRUK" asked it: its answer
    // goes on with that key.
    QString earlier_item_asked;
    bool earlier_item_asked_by_print = false;
    // The template keys of the invoice preview: how many were made (0 before the
    // first "OPCJE"; made once) and whether they are shown.
    qint32 template_key_count = 0;
    bool template_keys_shown = false;

    // What the accounts window shows besides the account record, and its entry.
    backoffice::AccountForm account_form;

    // The open account: its number (0 none chosen), the row in use, whether
    // loading keeps that row, the ledger's lock ("0" open; anything else locked)
    // and its running totals.
    qint32 selected_account_number = 0;
    qint32 account_row = 0;
    qint32 keep_account_row = 0;
    QString account_lock_flag = QStringLiteral("1");
    backoffice::LedgerTotals ledger_total{};
    // Whether the last fetch read the open account's ledger: false while it could
    // not be fetched (its totals, balance and lock unknown then, not locked).
    bool ledger_read = false;
    // The lock as last read from the server's ledger, and the account ("<NIP>
    // <number>") it was read for: a fetch failing for want of the connection
    // leaves both as they were.
    QString read_lock_flag;
    QString read_lock_account;
    // The text of the label nipcontrol after a refused NIP: who holds it.
    QString nip_control_text;

    // Advances: the amount the keypad stored (grosze), the sum of advances the
    // accounts window keeps, and 1 while the keypad keeps its amount to itself.
    qint64 advance_amount = 0;
    // The amount the refund's second question asked to pay out (grosze).
    qint64 refund_asked = 0;
    // The product editor's product and the code of its line last clicked; both
    // keep their values between openings.
    qint32 edited_product = 0;
    qint32 edit_line = 0;
    qint64 advance_sum = 0;
    qint32 keypad_hold_flag = 0;
    // The keypad's entry, kept between presses: the grosze typed and how far
    // (text::MoneyKeys).
    qint64 keypad_amount = 0;
    qint32 keypad_stage = 0;

    // The office downloads: the period and the files fetched (the list listF).
    qint32 office_period_kind = 0;
    qint32 office_day = 1, office_month = 1, office_year = 2000;
    QStringList office_files;

    // Invoices: 1 while an invoice is made for the receipt (no fiscal receipt then);
    // the account operation the issue key finishes (1 to 4).
    qint32 invoice_mode = 0;
    qint32 account_operation_mode = 0;
    // The sale the accounts window holds and what has become of it.
    backoffice::WindowSale window_sale;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
