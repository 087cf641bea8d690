// The page documents of the accounts window as the till prints them: the invoice
// (the page invoice, or the narrow one when the mini printer prints it) with the
// invoice keys on its preview, and the takings report of a settlement day file
// chosen on the office tab.
#pragma once
#include "common/ui/kit.h"
#include "kasa/backoffice/backoffice_services.h"
#include "kasa/fiscal/page_printer.h"

#include <QList>
#include <QPointer>
#include <optional>

namespace backoffice {

// The invoice keys on the preview window: "WYDRUK" 0, "OPCJE" 1, "X" 99 and the
// template keys 2.. .
struct InvoicePreviewKeys {
    QPointer<QWidget> form;  // the preview they stand on
    QList<ui::ClickLabel*> fakturakey;
    // A key's work runs once its click is over: most of them close the preview
    // the key stands on.
    void fakturakey_Click(int index);
};

// The page document of the till (draw_page_document): with invoice_mode 1 the
// invoice of the current invoice lines (narrow: the mini printer's text invoice),
// with 0 the cashier's takings report.
class TillPageDocument final : public fiscal::PageDocument {
public:
    explicit TillPageDocument(bool narrow);
    std::optional<int> invoice_pages() const override;
    void draw(fiscal::PageCanvas& page) override;

private:
    bool narrow_;
};

class TillAccountPrints final : public AccountPrints {
public:
    bool print_invoice(bool preview) override;
    bool print_invoice_sheet(const InvoiceSheet& sheet) override;
    bool print_settlement(const QString& day_file, bool preview) override;
    void close_preview() override;
    void show_template_keys() override;
    // The keys on the open preview (empty while none is open).
    const InvoicePreviewKeys& keys();

private:
    void place_keys();

    InvoicePreviewKeys keys_;
};

}  // namespace backoffice
