#include "kasa/startup/cashier_info.h"

#include "common/io/clock.h"
#include "common/ui/window_tables.h"
#include "kasa/startup/news_file.h"
#include "kasa/till.h"

namespace startup {

namespace {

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
     .one = &CashierInfoWindow::infkomb},
};

CashierInfoWindow g_window;

}  // namespace

void show_cashier_info()
{
    const QString news = take_news_text(kasa::till().startup.news_file_path);
    if (news.isEmpty())
        return;
    CashierInfoWindow w;
    w.form = ui::make_form(QStringLiteral("frm14"), QString(), ui::centred(600, 700),
                           ui::find_form(QStringLiteral("frm1")));
    ui::make_controls(w.form, controls, w);
    QString shown = news;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui::set_caption(w.infkoma, shown);
    ui::on_click(w.infkomb, infkomb_Click);
    ui::keep_window(g_window, w);
    w.form->show();
    w.form->raise();
}

const CashierInfoWindow& cashier_info_window()
{
    return g_window;
}

void infkomb_Click(int)
{
    io::wait_ms(165);
    if (QWidget* f = g_window.form)
        f->hide();
}

}  // namespace startup
