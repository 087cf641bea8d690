#include "kasa/fiscal/page_preview_window.h"

#include "common/ui/kit.h"
#include "kasa/fiscal/page_layout.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace fiscal {

QWidget* show_page_preview(const QImage& picture)
{
    QWidget* window = ui::make_form(QStringLiteral("Win_6"), QString(), QRect(QPoint(0, 0), page::preview_size()),
                                    ui::find_form(QStringLiteral("frm1")));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("podglad"));
    auto* page = new QLabel(area);
    page->setPixmap(QPixmap::fromImage(picture));
    page->resize(picture.size());
    area->setWidget(page);
    layout->addWidget(area);
    area->verticalScrollBar()->setValue(0);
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
