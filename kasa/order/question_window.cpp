#include "kasa/order/question_window.h"

#include "common/ui/window_tables.h"

namespace order {

namespace {

const QColor background(200, 240, 255);

ui::Look line(const QColor& back)
{
    return {.font = "Arno pro", .size = 36, .bold = true, .back = back, .fore = QColor(255, 0, 0),
            .align = Qt::AlignLeft, .placement = ui::placement::centre};
}

ui::Look answer(const QColor& back, const QColor& fore)
{
    return {.font = "arial black", .size = 24, .back = back, .fore = fore, .placement = ui::placement::centre};
}

// Made in the order 0, 3, 1, 2: the second text line lies over the first.
const ui::Control<QuestionWindow> controls[] = {
    {.name = "pyt", .index = 0, .rect = {20, 0, 550, 90}, .look = line(background),
     .one = &QuestionWindow::first_line},
    {.name = "pyt", .index = 3, .rect = {20, 50, 550, 90}, .look = line(QColor()),
     .one = &QuestionWindow::second_line},
    {.name = "pyt", .index = 1, .rect = {50, 130, 190, 80}, .caption = "Tak",
     .look = answer(QColor(255, 150, 150), Qt::black), .one = &QuestionWindow::yes},
    {.name = "pyt", .index = 2, .rect = {320, 130, 190, 80}, .caption = "Nie", .look = answer(QColor(), QColor()),
     .one = &QuestionWindow::no},
};

QuestionWindow g_question;

}  // namespace

const QuestionWindow& build_question_window(ui::Handler pyt)
{
    QuestionWindow w;
    w.form = ui::make_form(QStringLiteral("frm9"), QString(), QRect(0, 0, 570, 250),
                           ui::main_form());
    ui::set_colours(w.form, background, Qt::black);
    ui::make_controls(w.form, controls, w);
    for (ui::ClickLabel* l : {w.first_line, w.second_line, w.yes, w.no})
        ui::on_click(l, pyt);
    w.form->hide();
    return ui::keep_window(g_question, w);
}

const QuestionWindow& question_window()
{
    return g_question;
}

}  // namespace order
