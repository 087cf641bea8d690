#include "kasa/fiscal/page_preview_window.h"

#include "common/ui/kit.h"
#include "kasa/fiscal/page_layout.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace fiscal {

QWidget* show_page_preview(const QImage& picture)
{
    QWidget* window = ui::make_form(QStringLiteral("Win_6"), QString(), QRect(QPoint(0, 0), page::preview_size()),
                                    ui::find_form(QStringLiteral("frm1")));
    ui::fill_with_picture_view(window, QStringLiteral("podglad"), picture);
    window->show();
    window->raise();
    // The page scrolls down only: the vertical scroll bar takes its width from the
    // right of the page, so the page stands that much to the left, in its margin,
    // and its right edge shows.
    if (auto* area = window->findChild<QScrollArea*>(QStringLiteral("podglad"))) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        window->layout()->activate();
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    }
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
