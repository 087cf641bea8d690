// The window kit's painter for documents drawn on a page device (a printer's
// sheet, a PDF) or on a picture: text in a room, thin black lines, the room a
// text takes, and the fitting of a document's own units onto the device.
#pragma once
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QPaintDevice;

namespace ui {

class PagePainter {
public:
    // Starts painting on the device; active() says whether it could.
    explicit PagePainter(QPaintDevice* device);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    bool active() const;
    // Ends the painting (at once when it is active; the destructor does it otherwise).
    void end();

    // The document's own rectangle `window` drawn into the device's `viewport`.
    void fit(const QRect& viewport, const QRect& window);
    void set_font(const QFont& font);
    QFont font() const;
    // Text from the room's top left corner, not clipped by it.
    void text(const QRectF& room, const QString& text);
    // A black line the same number of dots wide on every device.
    void line(const QPointF& from, const QPointF& to, int width);
    // The width of the text and the height of a line in the font, in device units.
    QSizeF text_size(const QFont& font, const QString& text) const;

private:
    std::unique_ptr<QPainter> painter_;
};

}  // namespace ui
