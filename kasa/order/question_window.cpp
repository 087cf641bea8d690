/*
 * Builds the till's hidden two-line question form from a control table and passes the index of a
 * clicked element to the handler given at build time. Each build refills one static window, so a
 * build has to come before the pointers read through question_window() can be used.
 */
#include "kasa/order/question_window.h"

#include "common/ui/window_tables.h"

namespace order {

namespace {

using W = QuestionWindow;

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
const ui::Control<W> controls[] = {
    {.name = "pyt", .index = 0, .rect = {20, 0, 550, 90}, .look = line(background),
     .one = &W::first_line,
     .click = &W::pyt_Click},
    {.name = "pyt", .index = 3, .rect = {20, 50, 550, 90}, .look = line(QColor()),
     .one = &W::second_line,
     .click = &W::pyt_Click},
    {.name = "pyt", .index = 1, .rect = {50, 130, 190, 80}, .caption = "Tak",
     .look = answer(QColor(255, 150, 150), Qt::black), .one = &W::yes,
     .click = &W::pyt_Click},
    {.name = "pyt", .index = 2, .rect = {320, 130, 190, 80}, .caption = "Nie", .look = answer(QColor(), QColor()),
     .one = &W::no,
     .click = &W::pyt_Click},
};

// The window the till asks its questions in, for as long as it runs.
QuestionWindow& held_window()
{
    // Constructed on the first call and refilled in place, so a reference returned earlier shows
    // the controls of a later build.
    static QuestionWindow window;
    return window;
}

}  // namespace

void QuestionWindow::build(QWidget* owner, ui::Handler pyt)
{
    *this = QuestionWindow{};
    // Stored after the reset above, which would otherwise empty it again.
    on_pyt = std::move(pyt);
    form = ui::make_form(QStringLiteral("frm9"), QString(), QRect(0, 0, 570, 250), owner);
    ui::set_colours(form, background, Qt::black);
    ui::make_controls(form, controls, *this);
    form->hide();
    ui::forget_with_form(*this);
}

void QuestionWindow::pyt_Click(int index)
{
    // Without a handler the click is dropped; with one, "Nie" passes 2 and the text lines pass 0
    // or 3.
    if (on_pyt)
        on_pyt(index);
}

const QuestionWindow& build_question_window(QWidget* owner, ui::Handler pyt)
{
    held_window().build(owner, std::move(pyt));
    return held_window();
}

const QuestionWindow& question_window()
{
    return held_window();
}

}  // namespace order
