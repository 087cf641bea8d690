#include "ceny/price_tag_view.h"

#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "ceny/price_list.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace ceny {

namespace {

// The price list the window lies over, given by the wiring.
PriceList* g_price_list = nullptr;

// The page: 790 x 1123 pixels, an A4 sheet.
constexpr QSizeF page_size(790, 1123);
// The preview shows the page at the width of the printing view's panel.
constexpr double preview_scale = 300.0 / 790.0;

TagDocument g_tag;
QPointer<QTextDocument> g_page;
QPointer<QTextEdit> g_preview;

// Lays the tag out on a document, sizes scaled.
void lay_out(QTextDocument& doc, const TagDocument& tag, double scale)
{
    doc.clear();
    doc.setDefaultFont(QFont(QStringLiteral("arial")));
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    bool first = true;
    for (const TagParagraph& p : tag.paragraphs) {
        if (first)
            cursor.setBlockFormat(centred);
        else
            cursor.insertBlock(centred);
        first = false;
        for (const TagRun& r : p.runs) {
            QTextCharFormat f;
            f.setFontFamilies({QStringLiteral("arial")});
            f.setFontPointSize(std::max(1.0, r.size * scale));
            f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
            f.setFontUnderline(r.underline);
            f.setForeground(Qt::black);
            cursor.insertText(r.text, f);
        }
    }
}

void show_tag()
{
    if (!g_page)
        g_page = new QTextDocument(qApp);
    g_page->setPageSize(page_size);
    lay_out(*g_page, g_tag, 1.0);
    if (g_preview)
        lay_out(*g_preview->document(), g_tag, preview_scale);
}

// The preview on the printing view's panel, made at "start".
void make_preview()
{
    QWidget* panel = g_price_list->controls().efrm2;
    if (!panel || g_preview)
        return;
    g_preview = new QTextEdit(panel);
    g_preview->setObjectName(QStringLiteral("aamini"));
    g_preview->setReadOnly(true);
    g_preview->setGeometry(0, 0, panel->width(), panel->height());
    QPalette pal = g_preview->palette();
    pal.setColor(QPalette::Base, QColor(200, 255, 200));
    g_preview->setPalette(pal);
    g_preview->show();
}

class WindowPriceTags final : public PriceTags {
public:
    void start() override { price_tag_command({QStringLiteral("start"), {}, {}}); }
    void take_control(int control) override
    {
        if (ceny().view_mode != 1)
            return;
        if (const int r = g_price_list->table().row_of_control(control))
            build_price_tag(r);
    }
};

}  // namespace

void price_tag_command(const TagCommand& command)
{
    if (command.command == QLatin1String("start"))
        make_preview();
    if (command.command == QLatin1String("plik")) {
        if (!io::write_file(command.a, tag_rtf(g_tag)))
            io::say_not_saved(command.a);
        return;
    }
    if (command.command == QLatin1String("wydruk")) {
        print_price_tag();
        return;
    }
    g_tag.apply(command);
    show_tag();
}

void build_price_tag(int r)
{
    const Ceny& c = ceny();
    const PriceRow* row = g_price_list->table().row(r);
    if (!row)
        return;
    const QList<TagCommand> commands = row->kind == RowKind::set ? set_tag_commands(c, row->slot, price_tag_file())
                                                                 : product_tag_commands(c, row->product, price_tag_file());
    for (const TagCommand& k : commands)
        price_tag_command(k);
    // The tag's row becomes the selected one.
    g_price_list->close_row_editor();
    if (PriceRow* marked = g_price_list->table().row(r))
        marked->marked = true;
    g_price_list->list().selected_row = r;
    g_price_list->render_row(r);
}

void print_price_tag()
{
    if (!g_page)
        show_tag();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Text"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QString pdf = qEnvironmentVariable("CENY_PRINTER_PDF");
    if (pdf.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        pdf = io::desktop_folder() + QStringLiteral("/cenowka.pdf");
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    // The page document as one sheet: its 790 x 1123 pixels fill the A4 page.
    QTextDocument copy;
    lay_out(copy, g_tag, 1.0);
    copy.setPageSize(page_size);
    copy.print(&printer);  // printer errors are not reported
}

const TagDocument& price_tag_document()
{
    return g_tag;
}

QTextDocument* price_tag_page()
{
    return g_page;
}

QTextEdit* price_tag_preview()
{
    return g_preview;
}

void provide_price_tags(PriceList& list)
{
    g_price_list = &list;
    static WindowPriceTags tags;
    price_window_services().price_tags.set(&tags);
}

}  // namespace ceny
