#include "kasa/startup/cashier_info.h"

#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "kasa/startup/news_file.h"
#include "kasa/till.h"

void show_cashier_info()
{
    const QString news = take_news_text(till().startup.news_file_path);
    if (news.isEmpty())
        return;
    QWidget* f = ui::make_form(QStringLiteral("frm14"), QString(), ui::centred(600, 700),
                               ui::find_form(QStringLiteral("frm1")));

    ui::ClickLabel* head = ui::make_label(f, QStringLiteral("infkom"), -1, QRect(0, 0, 600, 100),
                                          QStringLiteral("INFORMACJE DLA KASJERA"));
    ui::set_font(head, QStringLiteral("Arno pro"), 30);
    ui::set_colours(head, QColor(0, 255, 180), Qt::black);
    head->setAlignment(Qt::AlignCenter);

    QString shown = news;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui::ClickLabel* body = ui::make_label(f, QStringLiteral("infkoma"), -1, QRect(0, 100, 600, 600), shown);
    ui::set_font(body, QStringLiteral("Arno pro"), 26);
    ui::set_colours(body, Qt::white, Qt::black);
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);

    ui::ClickLabel* close = ui::make_label(f, QStringLiteral("infkomb"), -1, QRect(200, 600, 200, 70),
                                           QStringLiteral("Zamknij"));
    ui::set_font(close, QStringLiteral("arial"), 24);
    ui::set_colours(close, QColor(255, 0, 0), Qt::white);
    close->setAlignment(Qt::AlignCenter);
    ui::on_click(close, infkomb_Click);
    f->show();
    f->raise();
}

void infkomb_Click(int)
{
    io::wait_ms(165);
    if (QWidget* f = ui::find_form(QStringLiteral("frm14")))
        f->hide();
}
