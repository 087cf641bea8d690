// What the back office offers the till screen: the customer accounts window, the
// invoice lines taken from a receipt, and the product editor.
#pragma once
#include "kasa/order/receipt.h"

#include <QString>

namespace backoffice {

class AccountsWindow {
public:
    virtual ~AccountsWindow() = default;
    // Opens the accounts window in a mode: "biuro" (office), "open", "rozlicz";
    // false when there is no window to open.
    virtual bool show(const QString& mode) = 0;
};

class NoAccountsWindow final : public AccountsWindow {
public:
    bool show(const QString&) override { return false; }
};

class Invoices {
public:
    virtual ~Invoices() = default;
    // The receipt just recorded becomes the lines of an invoice that may follow.
    virtual void receipt_to_invoice_lines(const order::IssuedReceipt& receipt) = 0;
};

class NoInvoices final : public Invoices {
public:
    void receipt_to_invoice_lines(const order::IssuedReceipt&) override {}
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
