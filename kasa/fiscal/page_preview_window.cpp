#include "kasa/fiscal/page_preview_window.h"

#include "common/ui/control_table.h"
#include "kasa/fiscal/page_layout.h"

#include <QCoreApplication>

namespace fiscal {

namespace {

struct PreviewKeys {
    ui::ClickLabel* close = nullptr;
};

// The preview's close key, element 99 of its key array, over the page's top right
// corner, which every page leaves empty. A document that puts keys of its own on
// the preview (the invoice) may put its own "X" there.
const ui::Control<PreviewKeys> preview_keys[] = {
    {.name = "fakturakey", .index = 99, .rect = {860, 20, 130, 50}, .caption = "X", .look = ui::close_key_look(),
     .one = &PreviewKeys::close},
};

}  // namespace

QWidget* show_page_preview(const QImage& picture)
{
    QWidget* window = ui::make_form(QStringLiteral("Win_6"), QString(), QRect(QPoint(0, 0), page::preview_size()),
                                    ui::find_form(QStringLiteral("frm1")));
    ui::fill_with_picture_view(window, QStringLiteral("podglad"), picture);
    PreviewKeys keys;
    ui::make_controls(window, preview_keys, keys);
    // The window goes once the key's click is over.
    ui::on_click(keys.close, [](int) {
        QMetaObject::invokeMethod(qApp, [] { close_page_preview(); }, Qt::QueuedConnection);
    });
    window->show();
    window->raise();
    return window;
}

void close_page_preview()
{
    ui::destroy_form(QStringLiteral("Win_6"));
}

QWidget* page_preview()
{
    return ui::find_form(QStringLiteral("Win_6"));
}

}  // namespace fiscal
