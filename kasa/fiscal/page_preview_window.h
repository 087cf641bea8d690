// The preview window Win_6 over frm1: a scroll area over a drawn page picture.
#pragma once
#include <QImage>
#include <optional>

class QWidget;

namespace fiscal {

// Builds Win_6 anew over the picture, scrolled to its top, shown and raised. The
// mouse wheel scrolls it by the preview's wheel rule for a document of that many
// invoice pages (none: the takings report).
QWidget* show_page_preview(const QImage& picture, std::optional<int> invoice_pages = std::nullopt);
void close_page_preview();
// The open preview window (null when none is open); a document's keys go on it.
QWidget* page_preview();

}  // namespace fiscal
