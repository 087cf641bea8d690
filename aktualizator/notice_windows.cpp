#include "aktualizator/notice_windows.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/ui/window_tables.h"

namespace aktualizator {

namespace {

ui::Look text_look(const QColor& back)
{
    return {.font = "Arno pro", .size = 26, .back = back, .fore = Qt::black, .multi_line = true,
            .placement = ui::placement::centre};
}

const ui::Control<ui::MessageWindow> status_controls[] = {
    {.name = "komunikatc", .rect = {0, 0, 460, 90}, .look = text_look(QColor(150, 170, 200)),
     .one = &ui::MessageWindow::text},
};
const ui::Control<ui::MessageWindow> progress_controls[] = {
    {.name = "komkat", .rect = {0, 0, 460, 122}, .look = text_look(QColor(255, 150, 255)),
     .one = &ui::MessageWindow::text},
};

ui::MessageWindow& open_window(ui::MessageWindow& kept, const QString& name, const QString& caption,
                               const QRect& geometry, std::span<const ui::Control<ui::MessageWindow>> controls,
                               const QString& text)
{
    ui::MessageWindow w;
    w.form = ui::make_form(name, caption, geometry);
    ui::make_controls(w.form, controls, w);
    ui::set_caption(w.text, text);
    ui::keep_window(kept, w);
    w.form->show();
    return kept;
}

// What the tool's logic tells the user, in its two notice windows (the status
// frminf and the copy progress frm13i), which it holds, and the common message window.
class ToolNotices final : public io::Notices {
public:
    void message(const QString& text) override { ui::show_message(text); }
    void output_line(const QString& line) override { io::debug_log(line); }
    void status(const QString& text) override
    {
        open_status(text);
        status_.form->repaint();
    }

    void close_status() override
    {
        open_status(closing_word);
        status_.text->clear();
        status_.form->hide();
    }

    void copy_progress(const QString& text) override
    {
        open_copy_progress(text);
        ui::record_message(QStringLiteral("frm13i"), text);
        if (progress_.text) {
            ui::set_caption(progress_.text, text);
            progress_.form->repaint();
        }
        io::wait_ms(5);
    }

    void close_copy_progress() override
    {
        open_copy_progress(closing_word);
        ui::record_message(QStringLiteral("frm13i"), closing_word);
        io::wait_ms(1648);
        progress_open_ = false;
        if (progress_.text)
            progress_.text->clear();
        ui::destroy_form(QStringLiteral("frm13i"));
    }

    friend const ui::MessageWindow& aktualizator::status_window();
    friend const ui::MessageWindow& aktualizator::progress_window();

private:
    // The word both windows show last, as they close.
    const QString closing_word = QStringLiteral("end");

    // frminf with text: made at the first text of the run, then shown again.
    void open_status(const QString& text)
    {
        if (status_.form) {
            status_.form->show();
            ui::set_caption(status_.text, text);
        } else {
            open_window(status_, QStringLiteral("frminf"), QStringLiteral("info"), QRect(0, 0, 460, 90),
                        status_controls, text);
        }
        ui::record_message(QStringLiteral("frminf"), text);
    }

    // frm13i opened with text unless it is open.
    void open_copy_progress(const QString& text)
    {
        if (progress_open_)
            return;
        progress_open_ = true;
        open_window(progress_, QStringLiteral("frm13i"), QString::fromUtf8("Kopiowanie plików"),
                    QRect(0, 0, 466, 128), progress_controls, text);
    }

    ui::MessageWindow status_;
    ui::MessageWindow progress_;
    bool progress_open_ = false;
};

ToolNotices& notices()
{
    static ToolNotices notices;
    return notices;
}

}  // namespace

const ui::MessageWindow& status_window()
{
    return notices().status_;
}

const ui::MessageWindow& progress_window()
{
    return notices().progress_;
}

io::Notices& tool_notices()
{
    return notices();
}

}  // namespace aktualizator
