// The printed invoice: the sheet of everything it shows, gathered from the till
// before drawing, the amount in words, the page invoice and the narrow invoice of
// the mini printer. Window-free: it draws through the page canvas.
#pragma once
#include "kasa/backoffice/account_records.h"
#include "kasa/backoffice/invoice_lines.h"
#include "kasa/fiscal/page_printer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace backoffice {

// What one invoice shows. The caller fills it; the printouts only read it.
struct InvoiceSheet {
    // The invoice lines (merged), then the purchases of the account: one list.
    QVector<InvoiceItem> items;
    // 1 the items one by one; k >= 2 one row per VAT rate named after template k.
    qint32 template_choice = 1;
    // The template names, template k at templates[k - 1].
    QStringList templates;
    // The number as printed: prefix (invoice_header 0, or the first two characters
    // of the till's name) and the number text (" 015/2026").
    QString prefix;
    QString number_text;
    // invoice_header: 1-5 the seller (firm, second line, street, NIP, e-mail),
    // 7 place of issue, 8 payment date, 9 payment form, 10 issue date, 11 date of
    // delivery, 12 bank name, 13 bank account.
    std::array<QString, 20> header;
    // The buyer (the open account's row).
    QString buyer_nip, buyer_firm, buyer_person, buyer_address, buyer_email;
    // The buyer's payment term in days (0: paid on the spot).
    qint32 payment_term = 0;
    // VAT rates of "A".."G" in hundredths of a percent.
    VatRates rates{};
    // The day the invoice is printed (the narrow invoice's dates and its foot).
    QDate today;
};

// The amount in words of an amount in złoty given as decimal text ("12,30",
// "215.99"): the złoty in words with the noun, the grosze as n/100 and "  gr.".
QString amount_in_words(const QString& amount);

// The invoice as a page document: the page invoice, or with narrow set (the mini
// printer on, printing rather than previewing) the narrow text invoice.
class InvoiceDocument final : public fiscal::PageDocument {
public:
    InvoiceDocument(InvoiceSheet sheet, bool narrow);
    std::optional<int> invoice_lines() const override;
    void draw(fiscal::PageCanvas& page) override;

private:
    InvoiceSheet sheet_;
    bool narrow_;
};

}  // namespace backoffice
