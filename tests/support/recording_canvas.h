// A page canvas that keeps every call as a line of text in page units ("text x y
// size bold [text]", "line ...", "box ...", "page"), for golden call lists. Its
// font is of a fixed pitch: every character `size` units wide, a line 2 x size high.
// It stands for the printer unless told otherwise.
#pragma once
#include "kasa/fiscal/page_printer.h"

#include <QStringList>

namespace probe {

class RecordingCanvas final : public fiscal::PageCanvas {
public:
    explicit RecordingCanvas(fiscal::PageOutput output = fiscal::PageOutput::printer) : output_(output) {}
    fiscal::PageOutput output() const override { return output_; }
    void page_text(int x, int y, const QString& text, int size, bool bold) override
    {
        calls << QStringLiteral("text %1 %2 %3 %4 [%5]").arg(x).arg(y).arg(size).arg(bold ? 1 : 0).arg(text);
    }
    void page_line(int x, int y, int dx, int dy, int width) override
    {
        calls << QStringLiteral("line %1 %2 %3 %4 %5").arg(x).arg(y).arg(dx).arg(dy).arg(width);
    }
    void page_box(int x, int y, int w, int h, int width) override
    {
        calls << QStringLiteral("box %1 %2 %3 %4 %5").arg(x).arg(y).arg(w).arg(h).arg(width);
    }
    void next_page() override { calls << QStringLiteral("page"); }
    QSizeF text_size(const QString& text, int size, bool) const override
    {
        return QSizeF(double(text.size()) * size, 2.0 * size);
    }
    QStringList calls;

private:
    fiscal::PageOutput output_;
};

}  // namespace probe
