#include "kasa/fiscal/page_preview_window.h"

#include "common/ui/kit.h"
#include "kasa/fiscal/page_layout.h"

#include <QLayout>
#include <QWheelEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

namespace fiscal {

namespace {

// The wheel over the preview moves its page by the wheel rule (page units, four
// pixels each on the picture) instead of the scroll area's own steps.
class WheelRule final : public QObject {
public:
    WheelRule(QScrollArea* area, std::optional<int> invoice_pages)
        : QObject(area), area_(area), invoice_pages_(invoice_pages)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        const int turn = static_cast<QWheelEvent*>(e)->angleDelta().y();
        QScrollBar* bar = area_->verticalScrollBar();
        const int position = int(std::lround(bar->value() / page::picture_scale));
        bar->setValue(int(std::lround(page::preview_wheel_position(position, turn, invoice_pages_) * page::picture_scale)));
        return true;
    }

private:
    QScrollArea* area_;
    std::optional<int> invoice_pages_;
};

}  // namespace

QWidget* show_page_preview(const QImage& picture, std::optional<int> invoice_pages)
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
        area->viewport()->installEventFilter(new WheelRule(area, invoice_pages));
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
