/*
 * Carries a price tag to the screen, the tag file and the printer. A control passed to
 * take_control is turned into a row, build turns the row into commands, and command feeds them one
 * by one to tag_, the state from which the page, the preview, the file and the print job are made.
 * Layout commands redraw the page and the preview at once; plik and wydruk use tag_ as it stands,
 * so they have to follow the commands that fill it.
 */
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

// The page: 790 x 1123 pixels, an A4 sheet.
constexpr QSizeF page_size(790, 1123);
// The preview shows the page at the width of the printing view's panel.
constexpr double preview_scale = 300.0 / 790.0;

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
        // A cleared document still has one empty block, which the first paragraph takes over;
        // insertBlock here would leave a blank line at the top.
        if (first)
            cursor.setBlockFormat(centred);
        else
            cursor.insertBlock(centred);
        first = false;
        for (const TagRun& r : p.runs) {
            QTextCharFormat f;
            f.setFontFamilies({QStringLiteral("arial")});
            // A point size must be above zero and odstep can give a run of size 0, so 1 is the
            // least. In the preview a 90 point title becomes 90 * 300 / 790, about 34 points.
            f.setFontPointSize(std::max(1.0, r.size * scale));
            f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
            f.setFontUnderline(r.underline);
            f.setForeground(Qt::black);
            cursor.insertText(r.text, f);
        }
    }
}

}  // namespace

PriceTagView::PriceTagView(PriceList& list) : list_(list) {}

void PriceTagView::show_tag()
{
    // The application owns the page document, and page_ turns null by itself when the document is
    // deleted.
    if (!page_)
        page_ = new QTextDocument(qApp);
    page_->setPageSize(page_size);
    lay_out(*page_, tag_, 1.0);
    if (preview_)
        lay_out(*preview_->document(), tag_, preview_scale);
}

// The preview on the printing view's panel, made at start.
void PriceTagView::make_preview()
{
    // The preview is a child of the panel and goes with it, which sets preview_ to null, so a
    // later start can make one on a new panel.
    QWidget* panel = list_.controls().efrm2;
    if (!panel || preview_)
        return;
    preview_ = new QTextEdit(panel);
    preview_->setObjectName(QStringLiteral("aamini"));
    preview_->setReadOnly(true);
    preview_->setGeometry(0, 0, panel->width(), panel->height());
    QPalette pal = preview_->palette();
    pal.setColor(QPalette::Base, QColor(200, 255, 200));
    preview_->setPalette(pal);
    preview_->show();
}

void PriceTagView::start()
{
    command({TagVerb::start, {}, {}});
}

void PriceTagView::take_control(int control)
{
    if (ceny().view_mode != 1)
        return;
    if (const int r = list_.table().row_of_control(control))
        build(r);
}

void PriceTagView::command(const TagCommand& command)
{
    if (command.verb == TagVerb::start)
        make_preview();
    if (command.verb == TagVerb::plik) {
        if (!io::write_file(command.a, tag_rtf(tag_)))
            io::say_not_saved(command.a);
        return;
    }
    if (command.verb == TagVerb::wydruk) {
        print();
        return;
    }
    tag_.apply(command);
    show_tag();
}

void PriceTagView::build(int r)
{
    const Ceny& c = ceny();
    const PriceRow* row = list_.table().row(r);
    if (!row)
        return;
    const QList<TagCommand> commands = row->kind == RowKind::set ? set_tag_commands(c, row->slot, price_tag_file())
                                                                 : product_tag_commands(c, row->product, price_tag_file());
    // The list ends with plik, so the file is written once the whole tag is laid out.
    for (const TagCommand& k : commands)
        command(k);
    // The tag's row becomes the selected one.
    list_.close_row_editor();
    if (PriceRow* marked = list_.table().row(r))
        marked->marked = true;
    list_.list().selected_row = r;
    list_.render_row(r);
}

void PriceTagView::print()
{
    if (!page_)
        show_tag();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Text"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QString pdf = qEnvironmentVariable("CENY_PRINTER_PDF");
    // CENY_PRINTER_PDF comes before any printer; the desktop file is used when it is empty and
    // there is no default printer.
    if (pdf.isEmpty() && QPrinterInfo::defaultPrinter().isNull())
        pdf = io::desktop_folder() + QStringLiteral("/cenowka.pdf");
    if (!pdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    // The page document as one sheet: its 790 x 1123 pixels fill the A4 page.
    QTextDocument copy;
    lay_out(copy, tag_, 1.0);
    // With an explicit page size print() scales the laid-out page to the paper instead of flowing
    // the text anew for the printer.
    copy.setPageSize(page_size);
    copy.print(&printer);  // printer errors are not reported
}

}  // namespace ceny
