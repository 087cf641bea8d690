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

ui::MessageWindow g_status;
ui::MessageWindow g_progress;
bool g_progress_open = false;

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

class ToolNotices final : public io::Notices {
public:
    void message(const QString& text) override { ui::show_message(text); }
    void status(const QString& text) override { show_status_message(text); }
    void copy_progress(const QString& text) override { show_copy_progress(text); }
    void output_line(const QString& line) override { io::debug_log(line); }
};

}  // namespace

void show_status_message(const QString& text)
{
    if (g_status.form) {
        g_status.form->show();
        ui::set_caption(g_status.text, text);
    } else {
        open_window(g_status, QStringLiteral("frminf"), QStringLiteral("info"), QRect(0, 0, 460, 90),
                    status_controls, text);
    }
    ui::record_message(QStringLiteral("frminf"), text);
    if (text == QLatin1String("end")) {
        g_status.text->clear();
        g_status.form->hide();
    } else {
        g_status.form->repaint();
    }
}

void show_copy_progress(const QString& text)
{
    if (!g_progress_open) {
        g_progress_open = true;
        open_window(g_progress, QStringLiteral("frm13i"), QString::fromUtf8("Kopiowanie plików"),
                    QRect(0, 0, 466, 128), progress_controls, text);
    }
    ui::record_message(QStringLiteral("frm13i"), text);
    if (text == QLatin1String("end")) {
        io::wait_ms(1648);
        g_progress_open = false;
        if (g_progress.text)
            g_progress.text->clear();
        ui::destroy_form(QStringLiteral("frm13i"));
        return;
    }
    if (g_progress.text) {
        ui::set_caption(g_progress.text, text);
        g_progress.form->repaint();
    }
    io::wait_ms(5);
}

const ui::MessageWindow& status_window()
{
    return g_status;
}

const ui::MessageWindow& progress_window()
{
    return g_progress;
}

io::Notices& tool_notices()
{
    static ToolNotices notices;
    return notices;
}

}  // namespace aktualizator
