// The preview window Win_6 over frm1: a scroll area over a drawn page picture, with
// its close key "X".
#pragma once
#include <QImage>
#include <optional>

class QWidget;

namespace ui {
class ClickLabel;
}

namespace fiscal {

// The preview Win_6: the page's picture in a scroll area and its close key.
struct PagePreview {
    QWidget* form = nullptr;
    ui::ClickLabel* close = nullptr;  // fakturakey(99)

    // Makes Win_6 into this object with the picture, and shows it.
    void show(const QImage& picture, std::optional<int> invoice_pages);
    void close_Click(int index);
};

// Builds Win_6 anew over the picture, scrolled to its top, shown and raised. The
// mouse wheel scrolls it by the preview's wheel rule for a document of that many
// invoice pages (none: the takings report).
QWidget* show_page_preview(const QImage& picture, std::optional<int> invoice_pages = std::nullopt);
void close_page_preview();
// The open preview window (null when none is open); a document's keys go on it.
QWidget* page_preview();

}  // namespace fiscal
