#include "kasa/startup/windows.h"

#include "common/ui/yes_no.h"
#include "kasa/order/order_handlers.h"
#include "kasa/reports/confirmation.h"

void build_yes_no_window()
{
    ui::build_yes_no_window(ptak_Click, pnie_Click, [] { frm16_LostFocus(); });
}

void build_question_window(ui::Handler pyt)
{
    const QColor background(200, 240, 255);
    QWidget* form = ui::make_form(QStringLiteral("frm9"), QString(), QRect(0, 0, 570, 250),
                                  ui::find_form(QStringLiteral("frm1")));
    ui::set_colours(form, background, Qt::black);
    const int right = form->width();
    // Created in the order 0, 3, 1, 2: the second text line lies over the first.
    ui::ClickLabel* first = ui::make_label(form, QStringLiteral("pyt"), 0, QRect(20, 0, right - 20, 90));
    ui::set_font(first, QStringLiteral("Arno pro"), 36, true);
    ui::set_colours(first, background, QColor(255, 0, 0));
    ui::ClickLabel* second = ui::make_label(form, QStringLiteral("pyt"), 3, QRect(20, 50, right - 20, 90));
    ui::set_font(second, QStringLiteral("Arno pro"), 36, true);
    QPalette p = second->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    second->setPalette(p);
    ui::ClickLabel* yes = ui::make_label(form, QStringLiteral("pyt"), 1, QRect(50, 130, 190, 80), QStringLiteral("Tak"));
    ui::set_font(yes, QStringLiteral("arial black"), 24);
    ui::set_colours(yes, QColor(255, 150, 150), Qt::black);
    yes->setAlignment(Qt::AlignCenter);
    ui::ClickLabel* no = ui::make_label(form, QStringLiteral("pyt"), 2, QRect(320, 130, 190, 80), QStringLiteral("Nie"));
    ui::set_font(no, QStringLiteral("arial black"), 24);
    no->setAlignment(Qt::AlignCenter);
    for (ui::ClickLabel* l : {first, second, yes, no}) {
        if (l != yes && l != no)
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        ui::on_click(l, pyt);
    }
    form->hide();
}
