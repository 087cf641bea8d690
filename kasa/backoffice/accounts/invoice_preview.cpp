#include "kasa/backoffice/accounts/invoice_preview.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/ui/control_table.h"
#include "common/ui/window_tables.h"
#include "kasa/backoffice/accounts/invoice_keys.h"
#include "kasa/backoffice/invoices/invoice_issue.h"
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "kasa/fiscal/page_preview_window.h"
#include "kasa/reports/report_windows.h"
#include "kasa/reports/takings_report.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

namespace backoffice {

namespace {

using W = InvoicePreviewKeys;

// A key of the preview in its colour: bold, 12 points, the caption centred.
ui::Look key_look(int red, int green, int blue, bool visible = true)
{
    return ui::Look{.size = 12, .bold = true, .back = QColor(red, green, blue), .visible = visible,
                    .frame = ui::frame::key, .placement = ui::placement::centre};
}

// In a row in the head of the page, right of the invoice's number and under its
// page number, clear of the seller's and the buyer's boxes.
const ui::Control<W> preview_keys[] = {
    {.name = "fakturakey", .index = 0, .rect = {670, 32, 100, 46}, .caption = "WYDRUK",
     .look = key_look(255, 150, 120), .many = &W::fakturakey, .click = &W::fakturakey_Click},
    {.name = "fakturakey", .index = 1, .rect = {776, 32, 100, 46}, .caption = "OPCJE",
     .look = key_look(255, 255, 255), .many = &W::fakturakey, .click = &W::fakturakey_Click},
    {.name = "fakturakey", .index = 99, .rect = {882, 32, 100, 46}, .caption = "X",
     .look = key_look(255, 100, 100), .many = &W::fakturakey, .click = &W::fakturakey_Click},
};

// The picture's document: a settlement day file's takings report, as the office
// tab shows it (the file's name at its head, no date).
class SettlementPage final : public fiscal::PageDocument {
public:
    explicit SettlementPage(reports::TakingsInputs in) : in_(std::move(in)) {}
    std::optional<int> invoice_pages() const override { return std::nullopt; }
    void draw(fiscal::PageCanvas& page) override { reports::draw_takings_report(page, in_); }

private:
    reports::TakingsInputs in_;
};

// The template keys on the preview, made when first wanted there, shown or
// hidden as the invoice state says.
void draw_template_keys(InvoicePreviewKeys& keys)
{
    QWidget* window = keys.form.data();
    if (!window)
        return;
    const kasa::BackofficeState& b = kasa::till().backoffice;
    for (const TemplateKey& k : template_keys(kasa::till())) {
        ui::ClickLabel* c = ui::element(keys.fakturakey, k.index);
        if (!c) {
            c = static_cast<ui::ClickLabel*>(ui::make_look_control(window, QStringLiteral("fakturakey"), k.index,
                                                                   k.rect, k.caption,
                                                                   key_look(k.red, k.green, k.blue, false), {},
                                                                   false));
            keys.fakturakey.append(c);
            ui::on_click(c, [&keys](int index) { keys.fakturakey_Click(index); });
        }
        c->setVisible(b.template_keys_shown);
        if (b.template_keys_shown)
            c->raise();
    }
}

}  // namespace

void InvoicePreviewKeys::fakturakey_Click(int index)
{
    QMetaObject::invokeMethod(qApp, [index] { backoffice::fakturakey_Click(index); }, Qt::QueuedConnection);
}

const InvoicePreviewKeys& TillAccountPrints::keys()
{
    if (!keys_.form)
        keys_ = {};
    return keys_;
}

// The keys on the open preview: the three keys, then the template keys.
void TillAccountPrints::place_keys()
{
    keys_ = {};
    keys_.form = fiscal::page_preview();
    if (!keys_.form)
        return;
    ui::make_controls(keys_.form.data(), preview_keys, keys_);
    draw_template_keys(keys_);
}

TillPageDocument::TillPageDocument(bool narrow) : narrow_(narrow) {}

std::optional<int> TillPageDocument::invoice_pages() const
{
    const kasa::Till& t = kasa::till();
    if (t.backoffice.invoice_mode != 1)
        return std::nullopt;
    return InvoiceDocument(invoice_sheet(t), narrow_).invoice_pages();
}

void TillPageDocument::draw(fiscal::PageCanvas& page)
{
    const kasa::Till& t = kasa::till();
    if (t.backoffice.invoice_mode == 0)
        reports::draw_takings_report(page, reports::current_takings_inputs());
    if (t.backoffice.invoice_mode == 1)
        InvoiceDocument(invoice_sheet(t), narrow_).draw(page);
}

bool TillAccountPrints::print_invoice(bool preview)
{
    kasa::Till& t = kasa::till();
    // A new invoice is printed with the number its issue took; a preview shows the
    // one that would come next.
    if (preview)
        prepare_invoice(t);
    TillPageDocument document(!preview && t.startup.mini_printer == 1);
    const bool printed = kasa::services().page_printer.get().print_page_document(
        preview ? fiscal::PageOutput::picture : fiscal::PageOutput::printer, document);
    if (printed && preview && t.backoffice.invoice_mode == 1)
        place_keys();
    return printed;
}

bool TillAccountPrints::print_invoice_sheet(const InvoiceSheet& sheet)
{
    InvoiceDocument document(sheet, kasa::till().startup.mini_printer == 1);
    return kasa::services().page_printer.get().print_page_document(fiscal::PageOutput::printer, document);
}

bool TillAccountPrints::print_settlement(const QString& day_file, bool preview)
{
    kasa::Till& t = kasa::till();
    bool ok = false;
    const QByteArray bytes = io::read_file(io::resolve_path(day_file), &ok);
    if (!ok)
        return false;
    SettlementPage page(reports::day_file_takings(bytes, QFileInfo(day_file).fileName(), t.fiscal.day_records_found));
    return kasa::services().page_printer.get().print_page_document(
        preview ? fiscal::PageOutput::picture : fiscal::PageOutput::printer, page);
}

void TillAccountPrints::close_preview()
{
    kasa::services().page_printer.get().close_preview();
}

void TillAccountPrints::show_template_keys()
{
    draw_template_keys(keys_);
}

}  // namespace backoffice
