/*
 * Shows the news for the cashier in a 600 x 700 window with a heading, the text and a close key.
 * CashierInfo::show_news reads the text and opens the window only when there is some;
 * CashierInfoWindow::show builds the form and its labels afresh each time. Other code reaches the
 * window through cashier_info_window, which looks it up in the wired cashier_news service.
 */
#include "kasa/startup/cashier_info.h"

#include "common/io/clock.h"
#include "common/ui/window_tables.h"
#include "kasa/services.h"
#include "kasa/startup/news_file.h"
#include "kasa/till.h"

namespace startup {

namespace {

// The close key (y 600 to 670) lies within the text label (y 100 to 700), so its row follows the
// label's to put it on top.
const ui::Control<CashierInfoWindow> controls[] = {
    {.name = "infkom",
     .rect = {0, 0, 600, 100},
     .caption = "INFORMACJE DLA KASJERA",
     .look = {.font = "Arno pro", .size = 30, .back = QColor(0, 255, 180), .fore = Qt::black,
              .placement = ui::placement::centre},
     .one = &CashierInfoWindow::infkom},
    {.name = "infkoma",
     .rect = {0, 100, 600, 600},
     .look = {.font = "Arno pro", .size = 26, .back = Qt::white, .fore = Qt::black, .multi_line = true,
              .placement = ui::placement::centre},
     .one = &CashierInfoWindow::infkoma},
    {.name = "infkomb",
     .rect = {200, 600, 200, 70},
     .caption = "Zamknij",
     .look = {.font = "arial", .size = 24, .back = QColor(255, 0, 0), .fore = Qt::white,
              .placement = ui::placement::centre},
     .one = &CashierInfoWindow::infkomb, .click = &CashierInfoWindow::infkomb_Click},
};

}  // namespace

void CashierInfoWindow::show(QWidget* owner, const QString& news)
{
    *this = CashierInfoWindow{};
    form = ui::make_form(QStringLiteral("frm14"), QString(), ui::centred(600, 700), owner);
    ui::make_controls(form, controls, *this);
    QString shown = news;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui::set_caption(infkoma, shown);
    ui::forget_with_form(*this);
    form->show();
    form->raise();
}

CashierInfo::~CashierInfo()
{
    ui::destroy_held_form(window_);
}

void CashierInfo::show_news(QWidget* owner)
{
    const QString news = take_news_text(kasa::till().startup.news_file_path);
    if (!news.isEmpty())
        window_.show(owner, news);
}

const CashierInfoWindow& cashier_info_window()
{
    static const CashierInfoWindow none;
    // The slot may hold the null object or another implementation; the cast then gives null and
    // the caller gets a window with no form.
    const auto* info = dynamic_cast<const CashierInfo*>(&kasa::services().cashier_news.get());
    return info ? info->window() : none;
}

void CashierInfoWindow::infkomb_Click(int)
{
    io::wait_ms(165);
    // The form is hidden, not destroyed, so the window's members stay set after closing.
    if (form)
        form->hide();
}

}  // namespace startup
