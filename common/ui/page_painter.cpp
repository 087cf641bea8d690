/*
 * Draws a document through one QPainter, begun in the constructor, with fit() scaling what text()
 * and line() draw.
 */
#include "common/ui/page_painter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace ui {

PagePainter::PagePainter(QPaintDevice* device) : painter_(std::make_unique<QPainter>())
{
    painter_->begin(device);
}

// Defined here because deleting the painter needs QPainter's full type, which the header only
// declares.
PagePainter::~PagePainter() = default;

bool PagePainter::active() const
{
    return painter_->isActive();
}

void PagePainter::end()
{
    if (painter_->isActive())
        painter_->end();
}

void PagePainter::fit(const QRect& viewport, const QRect& window)
{
    painter_->setViewport(viewport);
    painter_->setWindow(window);
}

void PagePainter::set_font(const QFont& font)
{
    painter_->setFont(font);
}

QFont PagePainter::font() const
{
    return painter_->font();
}

void PagePainter::text(const QRectF& room, const QString& text)
{
    painter_->drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void PagePainter::line(const QPointF& from, const QPointF& to, int width)
{
    QPen pen(Qt::black);
    pen.setWidth(std::max(width, 0));
    // Cosmetic keeps the width out of fit()'s scaling: 3 stays 3 dots, and 0 or less gives one.
    pen.setCosmetic(true);
    painter_->setPen(pen);
    painter_->drawLine(from, to);
}

QSizeF PagePainter::text_size(const QFont& font, const QString& text) const
{
    // Uses the device's resolution but not fit()'s scaling: a width of 300 here covers 600 dots
    // when a 1000-wide window fills a 2000-wide viewport.
    const QFontMetricsF metrics(font, painter_->device());
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

}  // namespace ui
