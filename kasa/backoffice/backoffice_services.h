// What the back office offers the till screen: the customer accounts window, the
// invoice lines taken from a receipt, and the product editor.
#pragma once
#include "kasa/backoffice/account_server/account_records.h"
#include "kasa/order/receipt.h"

#include <QString>

namespace backoffice {

struct InvoiceSheet;
class AccountLink;

// The modes the accounts window opens in.
enum class AccountsMode {
    office,  // "biuro": its office layout, in place of the counter screen
    open,    // "open": a receipt issued to an account (account operation 1)
    settle,  // "rozlicz": a receipt issued to an account (account operation 3)
    database,  // "baza": the customer database (account operation 2)
};

class AccountsWindow {
public:
    virtual ~AccountsWindow() = default;
    // Opens the accounts window in a mode, what it loads from the server over a
    // link of its own; false when there is no window to open.
    virtual bool show(AccountsMode mode) = 0;
    // The same over the key's link, which the key's further steps go on using.
    virtual bool show(AccountsMode mode, AccountLink& link) = 0;
    // Shows a ledger statement: its three columns and the balance label.
    virtual void show_statement(const Statement& statement) = 0;
    // Takes the advance typed on the universal keypad (advance_amount) on the
    // open account.
    virtual void take_typed_advance() = 0;
    // What the window's logic asks of the controls; a window that is not built
    // ignores them.
    // Closes the window.
    virtual void close() {}
    // Relabels the on-screen keys from the layout of account_form().
    virtual void relabel_keys() {}
    // Redraws the data fields, the error marks and the search box from the record
    // and account_form().
    virtual void redraw_fields() {}
    // Opens the universal keypad for an advance ("wplata").
    virtual void open_advance_keypad() {}
    // The search key held down while a search by number runs, and let go.
    virtual void search_key_down(bool) {}
    // Opens the settings window.
    virtual void open_settings() {}
    // The sign of the link to the firm's folder ("BAZA DANYCH : ONLINE" or
    // "OFFLINE") as the last attempt to reach it left it.
    virtual void show_link(bool) {}
};

class NoAccountsWindow final : public AccountsWindow {
public:
    bool show(AccountsMode) override { return false; }
    bool show(AccountsMode, AccountLink&) override { return false; }
    void show_statement(const Statement&) override {}
    void take_typed_advance() override {}
};

class Invoices {
public:
    virtual ~Invoices() = default;
    // The receipt just recorded becomes the lines of an invoice that may follow.
    virtual void receipt_to_invoice_lines(const order::IssuedReceipt& receipt) = 0;
    // What the till's screen says of the invoices kept to be printed ("" none).
    virtual QString waiting_caption() { return {}; }
    // Every kind of item kept to be finished, one text each as the screen's key
    // says it: the invoices to be printed, a refund to be paid out, the account
    // operations to be booked.
    virtual QStringList waiting_kinds() { return {}; }
    // A touch on that: the kept invoices finished, oldest first, each said.
    virtual void print_waiting() {}
};

class NoInvoices final : public Invoices {
public:
    void receipt_to_invoice_lines(const order::IssuedReceipt&) override {}
};

// The page documents of the accounts window: the invoice of the current invoice
// lines (invoice_items and purchase_items) and the takings report of a settlement
// day file, shown in the preview or sent to the printer.
// The preview of an invoice carries the invoice keys "WYDRUK", "OPCJE", "X" and
// the template keys.
class AccountPrints {
public:
    virtual ~AccountPrints() = default;
    virtual bool print_invoice(bool preview) = 0;
    // One copy of an invoice on the printer, from its sheet; false when nothing
    // was printed.
    virtual bool print_invoice_sheet(const InvoiceSheet&) { return false; }
    virtual bool print_settlement(const QString& day_file, bool preview) = 0;
    // Closes the page preview.
    virtual void close_preview() {}
    // Shows or hides the template keys as the invoice state says.
    virtual void show_template_keys() {}
};

class NoAccountPrints final : public AccountPrints {
public:
    bool print_invoice(bool) override { return false; }
    bool print_settlement(const QString&, bool) override { return false; }
};

class ProductEditor {
public:
    virtual ~ProductEditor() = default;
    // Opens the editor on a product (a till without a fiscal printer).
    virtual void open(int product) = 0;
};

class NoProductEditor final : public ProductEditor {
public:
    void open(int) override {}
};

}  // namespace backoffice
