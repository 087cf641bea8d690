#include "kasa/fiscal/page_printing.h"

#include "common/io/notices.h"
#include "common/ui/page_painter.h"
#include "kasa/fiscal/page_jobs.h"
#include "kasa/fiscal/page_layout.h"
#include "common/ui/kit.h"
#include "common/ui/window_tables.h"
#include "kasa/fiscal/system_printer.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>

#include <algorithm>

using kasa::till;

namespace fiscal {

namespace {

// The primitives on a painter whose units are the output's: page units times the
// output's factor, the picture's drawing moved down one page at each page end.
class PainterCanvas final : public PageCanvas {
public:
    PainterCanvas(ui::PagePainter& painter, PageOutput output, double font_adjust, QPagedPaintDevice* printer)
        : painter_(painter), output_(output), font_adjust_(font_adjust), printer_(printer)
    {
    }

    PageOutput output() const override { return output_; }

    void page_text(int x, int y, const QString& text, int size, bool bold) override
    {
        draw_text(at(x, y), text, font(size, bold));
    }

    void page_text_in_column(int x, int y, const QString& text, int size, bool bold, int right) override
    {
        const QFont sized = font(size, bold);
        QFont f = sized;
        // Half a page unit clear of the column's line.
        const double room = (right - x - 0.5) * page::unit_factor(output_);
        for (int tries = 0; tries < 3 && room > 0 && f.pointSizeF() > 0; ++tries) {
            const double width = painter_.text_size(f, text).width();
            if (width <= room)
                break;
            f.setPointSizeF(f.pointSizeF() * room / width * 0.99);
        }
        // A smaller text keeps the line's baseline: it starts lower by the ascent it lost.
        const QFontMetricsF shape(sized);
        const double lower = (painter_.text_size(sized, text).height() - painter_.text_size(f, text).height()) *
                             shape.ascent() / shape.height();
        draw_text(at(x, y) + QPointF(0, lower), text, f);
        // The font stays as page_text leaves it, for a later text at its size as it stands.
        painter_.set_font(sized);
    }

    void page_line(int x, int y, int dx, int dy, int width) override
    {
        painter_.line(at(x, y), at(x + dx, y + dy), width);
    }

    void page_box(int x, int y, int w, int h, int width) override
    {
        page_line(x, y, w, 0, width);
        page_line(x + w, y, 0, h, width);
        page_line(x + w, y + h, -w, 0, width);
        page_line(x, y + h, 0, -h, width);
    }

    void next_page() override
    {
        if (printer_)
            printer_->newPage();
        else
            page_top_ += till().fiscal.print_line_pitch;
    }

    QSizeF text_size(const QString& text, int size, bool bold) const override
    {
        const double unit = page::unit_factor(output_);
        return painter_.text_size(font(size, bold), text) / unit;
    }

private:
    // The page printing's font at a size code (0: the size as it stands) and weight.
    QFont font(int size, bool bold) const
    {
        QFont f = painter_.font();
        f.setBold(bold);
        if (size > 0)
            f.setPointSizeF(page::font_size(output_, size) * font_adjust_);
        return f;
    }
    // The text with its top left at an output point.
    void draw_text(QPointF top_left, const QString& text, const QFont& f)
    {
        painter_.set_font(f);
        const double unit = page::unit_factor(output_);
        const QSizeF room(page::width * unit * 2, page::height * unit * 2);
        painter_.text(QRectF(top_left, room), text);
    }
    QPointF at(int x, int y) const { return page::point(output_, x, y + page_top_); }

    ui::PagePainter& painter_;
    PageOutput output_;
    double font_adjust_;
    QPagedPaintDevice* printer_;
    int page_top_ = 0;  // page units the picture's drawing has moved down
};

}  // namespace

PagePrinting::PagePrinting(QString pdf_folder) : pdf_folder_(std::move(pdf_folder)) {}

PagePrinting::~PagePrinting()
{
    ui::destroy_held_form(preview_);
}

bool PagePrinting::print_page_document(PageOutput output, PageDocument& document)
{
    const std::optional<int> pages = start_page_job(document);
    if (output == PageOutput::printer)
        return print_on_printer(document);
    return draw_picture(document, pages);
}

bool PagePrinting::print_on_printer(PageDocument& document)
{
    QString pdf_path;
    if (!pdf_folder_.isEmpty()) {
        QDir().mkpath(pdf_folder_);
        pdf_path = next_pdf_path(pdf_folder_);
    }
    SystemPrinter* const system = system_printer();
    const std::unique_ptr<PrinterSheet> sheet = system ? system->open_job(QStringLiteral("Test"), pdf_path) : nullptr;
    if (!sheet) {
        io::notices().message(QStringLiteral("Brak drukarki"));
        return false;
    }
    QPagedPaintDevice& printer = sheet->device();
    ui::PagePainter painter(&printer);
    if (!painter.active()) {
        io::notices().message(QStringLiteral("Brak drukarki"));
        return false;
    }
    // The page's 300 x 440 units at 19.5 printer units each, fitted on the sheet.
    const double unit = page::unit_factor(PageOutput::printer);
    const QSizeF page_units(page::width * unit, page::height * unit);
    const QRect paper = printer.pageLayout().paintRectPixels(sheet->resolution());
    const double fit = std::min(paper.width() / page_units.width(), paper.height() / page_units.height());
    painter.fit(QRect(0, 0, int(page_units.width() * fit), int(page_units.height() * fit)),
                QRect(0, 0, int(page_units.width()), int(page_units.height())));
    painter.set_font(QFont(QStringLiteral("arial")));
    // Font sizes are points on the sheet; the painter's fitting would scale them too.
    PainterCanvas canvas(painter, PageOutput::printer, 1.0 / fit, &printer);
    if (!draw_reported(document, canvas)) {
        // Half a document is not printed: the job is cancelled, a file removed.
        sheet->abort();
        painter.end();
        if (!sheet->output_file().isEmpty())
            QFile::remove(sheet->output_file());
        return false;
    }
    painter.end();
    // The copy is the picture an earlier call kept on the desktop, when there is one.
    if (QFile::exists(page_picture_path()))
        io::notices().message(QStringLiteral("Kopia faktury jest na pulpicie"));
    return true;
}

bool PagePrinting::draw_picture(PageDocument& document, std::optional<int> pages)
{
    close_preview();
    QImage picture(page::picture_size(pages), QImage::Format_RGB32);
    picture.fill(Qt::white);
    ui::PagePainter painter(&picture);
    painter.set_font(QFont(QStringLiteral("arial"), 11));
    PainterCanvas canvas(painter, PageOutput::picture, 1.0, nullptr);
    const bool drawn = draw_reported(document, canvas);
    painter.end();
    if (!drawn)
        return false;
    picture_ = picture;
    show_preview(pages);
    const QString path = page_picture_path();
    if (!picture_.save(path, "BMP")) {
        report_page_error(QStringLiteral("save"), __LINE__, path);
        return false;
    }
    return true;
}

void PagePrinting::show_preview(std::optional<int> pages)
{
    // The picture's preview lies over the till's background form.
    preview_.show(ui::main_form(), picture_, pages);
}

void PagePrinting::close_preview()
{
    preview_.close_window();
}

}  // namespace fiscal
