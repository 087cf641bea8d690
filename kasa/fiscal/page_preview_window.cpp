#include "kasa/fiscal/page_preview_window.h"

#include "common/ui/kit.h"
#include "kasa/fiscal/page_layout.h"

namespace fiscal {

QWidget* show_page_preview(const QImage& picture)
{
    QWidget* window = ui::make_form(QStringLiteral("Win_6"), QString(), QRect(QPoint(0, 0), page::preview_size()),
                                    ui::find_form(QStringLiteral("frm1")));
    ui::fill_with_picture_view(window, QStringLiteral("podglad"), picture);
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
