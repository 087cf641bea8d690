#include "kasa/fiscal/page_preview_window.h"

#include "common/ui/window_tables.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/page_layout.h"
#include "kasa/services.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPointer>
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

// The preview's close key, element 99 of its key array, over the page's top right
// corner, which every page leaves empty. A document that puts keys of its own on
// the preview (the invoice) may put its own "X" there.
const ui::Control<PagePreview> preview_keys[] = {
    {.name = "fakturakey", .index = 99, .rect = {860, 20, 130, 50}, .caption = "X", .look = ui::close_key_look(),
     .one = &PagePreview::close, .click = &PagePreview::close_Click},
};

}  // namespace

void PagePreview::show(QWidget* owner, const QImage& picture, std::optional<int> invoice_pages)
{
    *this = PagePreview{};
    form = ui::make_form(QStringLiteral("Win_6"), QString(), QRect(QPoint(0, 0), page::preview_size()), owner);
    ui::fill_with_picture_view(form, QStringLiteral("podglad"), picture);
    ui::make_controls(form, preview_keys, *this);
    ui::forget_with_form(*this);
    form->show();
    form->raise();
    // The page scrolls down only: the vertical scroll bar takes its width from the
    // right of the page, so the page stands that much to the left, in its margin,
    // and its right edge shows.
    if (auto* area = form->findChild<QScrollArea*>(QStringLiteral("podglad"))) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        form->layout()->activate();
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->viewport()->installEventFilter(new WheelRule(area, invoice_pages));
    }
}

void PagePreview::close_window()
{
    delete form;
}

void PagePreview::close_Click(int)
{
    // The window goes once the key's click is over.
    QMetaObject::invokeMethod(qApp, [gone = QPointer<QWidget>(form)] { delete gone.data(); }, Qt::QueuedConnection);
}

QWidget* page_preview()
{
    return kasa::services().page_printer.get().preview();
}

}  // namespace fiscal
