// The preview window Win_6 over frm1: a scroll area over a drawn page picture, with
// its close key "X".
#pragma once
#include <QImage>

class QWidget;

namespace fiscal {

// Builds Win_6 anew over the picture, scrolled to its top, shown and raised.
QWidget* show_page_preview(const QImage& picture);
void close_page_preview();
// The open preview window (null when none is open); a document's keys go on it.
QWidget* page_preview();

}  // namespace fiscal
