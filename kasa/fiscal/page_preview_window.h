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

    // Builds Win_6 anew over its owner into this object with the picture,
    // scrolled to its top, shown and raised. The mouse wheel scrolls it by the
    // preview's wheel rule for a document of that many invoice pages (none: the
    // takings report).
    void show(QWidget* owner, const QImage& picture, std::optional<int> invoice_pages);
    // Closes Win_6 (when it is open).
    void close_window();
    void close_Click(int index);
};

// The open preview window of the page printing service (null when none is open);
// a document's keys go on it.
QWidget* page_preview();

}  // namespace fiscal
