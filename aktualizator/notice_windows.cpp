/*
 * Builds and holds the tool's three small windows: the status, the copy progress and the
 * launcher's refusal. Each is made from a table that binds its controls to members of a window
 * struct, so code reaches a label through that struct. The two notice windows belong to a single
 * ToolNotices object, which other code sees only as io::Notices, while the refusal window has its
 * own static. The texts shown are also passed to ui::record_message under the form's name. Status
 * and refusal are hidden when closed, but the progress form is destroyed and built anew for the
 * next copy.
 */
#include "aktualizator/notice_windows.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"

#include <QFontMetrics>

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

const QColor refusal_pink(255, 220, 225);
// The close key a finger finds at the window's top right corner, the margin round it.
constexpr QSize refusal_key_size(60, 60);
constexpr int refusal_margin = 5;

// No rectangles here: they depend on the length of the reason, so show_refusal sets them after the
// controls exist.
const ui::Control<RefusalWindow> refusal_controls[] = {
    {.name = "refusal_text", .look = text_look(refusal_pink), .one = &RefusalWindow::text},
    {.name = "refusal_close", .caption = "X", .look = ui::close_key_look(), .one = &RefusalWindow::close,
     .click = &RefusalWindow::close_Click},
};

RefusalWindow& held_refusal()
{
    static RefusalWindow window;
    return window;
}

// Builds the window in a local struct, because make_controls fills the members the table points
// to, and hands it to kept only when complete. The text is set before show, so the first painting
// already has it. The returned reference is kept, not the local.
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
    void lasting_message(const QString& text) override { ui::show_lasting_message(text); }
    void output_line(const QString& line) override { io::debug_log(line); }
    void status(const QString& text) override
    {
        open_status(text);
        // repaint draws at once instead of waiting for the event loop, so the text is visible even
        // when the caller goes straight on with long work.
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
        // Without a label the text is still recorded and the wait still runs; the window is not
        // reopened while progress_open_ is set.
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
        // Cleared before the form goes, so that the next progress text builds a new window instead
        // of writing to this one.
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
        // The form pointer tells whether the window was ever made: a hidden form still counts, and
        // is shown again with the new text.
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

void RefusalWindow::close_Click(int)
{
    // There is no form before the first refusal. The form is only hidden, so refusal_window still
    // gives its controls and text.
    if (form)
        form->hide();
}

const RefusalWindow& show_refusal(const QString& reason)
{
    // The keys call the window held for the run: it is made there.
    RefusalWindow& w = held_refusal();
    w = RefusalWindow{};
    const int width = ui::message_window_width(reason);
    w.form = ui::make_form(QStringLiteral("refusal"), QStringLiteral("info"), ui::centred(width, 128));
    // The flags are set before show because Qt hides a widget whose window flags change.
    w.form->setWindowFlag(Qt::FramelessWindowHint, true);
    w.form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    ui::set_colours(w.form, refusal_pink, Qt::black);
    ui::make_controls(w.form, refusal_controls, w);
    // The reason's lines left of the close key, wrapped to their width.
    const int text_width = width - refusal_key_size.width() - 2 * refusal_margin;
    ui::set_caption(w.text, reason);
    // Measured with the label's own font, which is why the controls must exist before the height
    // can be worked out. The height of 128 given to make_form is only provisional.
    const QFontMetrics fm(w.text->font());
    const int lines = fm.boundingRect(QRect(0, 0, text_width, 0), Qt::AlignHCenter | Qt::TextWordWrap, reason).height();
    // Half a line of air is added, the close key with its margins is the least height, and the
    // screen is the greatest. With a font height of 40, one line gives 40 + 20 = 60, raised to 60
    // + 2 * 5 = 70; two lines of 80 in all give 100.
    const int height = qMin(qMax(lines + fm.height() / 2, refusal_key_size.height() + 2 * refusal_margin),
                            ui::design_screen().height());
    w.text->setGeometry(0, 0, text_width, height);
    // For a width of 460 the text takes 0 to 390 and the key starts at 460 - 5 - 60 = 395, so the
    // two never overlap.
    w.close->setGeometry(QRect(QPoint(width - refusal_margin - refusal_key_size.width(), refusal_margin),
                               refusal_key_size));
    w.form->setGeometry(ui::centred(width, height));
    ui::forget_with_form(w);
    ui::record_message(QStringLiteral("refusal"), reason);
    w.form->show();
    return w;
}

const RefusalWindow& refusal_window()
{
    return held_refusal();
}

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
