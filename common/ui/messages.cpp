#include "common/ui/messages.h"

#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/ui/window_tables.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace ui {

namespace {

// The program's recorder of what its message windows showed (tests, traces): a
// log, not window state.
MessageRecorder g_recorder;

// The kit's common windows: the message and status window frm13, the copy
// progress frm13i, the wait window frm19 and the output window Win_1.
struct CommonWindows {
    MessageWindow message;
    MessageWindow progress;
    bool progress_open = false;
    WaitWindow wait;
    OutputWindow output;
};

// What logic code tells the user, in the common windows, which it holds.
class WindowNotices final : public io::Notices {
public:
    void message(const QString& text) override { show_message(text); }
    void lasting_message(const QString& text) override { show_lasting_message(text); }
    void status(const QString& text) override;
    void close_status() override;
    void copy_progress(const QString& text) override;
    void close_copy_progress() override;
    void output_line(const QString& line) override;

    CommonWindows windows;
};

WindowNotices& notices()
{
    static WindowNotices notices;
    return notices;
}

CommonWindows& windows()
{
    return notices().windows;
}

void record(const char* window, const QString& text)
{
    if (g_recorder)
        g_recorder(QString::fromLatin1(window), text);
}

Look text_look(const QColor& back, double points)
{
    return {.font = "Arno pro", .size = points, .back = back, .fore = Qt::black, .multi_line = true,
            .placement = placement::centre};
}

const QColor message_pink(255, 220, 225);
const QColor status_violet(255, 150, 255);

// The message's text is as wide as its window.
const Control<MessageWindow> message_controls[] = {
    {.name = "komunikatb", .rect = {0, 0, 400, 122}, .look = text_look(message_pink, 26), .one = &MessageWindow::text},
};
StatusStyle g_status_style = StatusStyle::till();
// A step of the copy ("Wysyłanie na serwer  1 / 43") is one line: a count too
// wide for the label is drawn condensed, never broken off onto a line of its own.
Look one_line(Look look)
{
    look.multi_line = false;
    return look;
}
const Control<MessageWindow> progress_controls[] = {
    {.name = "komkat", .rect = {0, 0, 460, 122}, .look = one_line(text_look(status_violet, 26)),
     .one = &MessageWindow::text},
};

// Opens a text window of this width, 128 high, in the middle of the screen (or at
// its top left corner); a text width above 0 takes the place of the table's.
MessageWindow& open_text_window(MessageWindow& kept, const QString& form, const QString& caption, int width,
                                std::span<const Control<MessageWindow>> controls, const QString& text,
                                int text_width = 0, bool top_left = false)
{
    MessageWindow w;
    w.form = make_form(form, caption, top_left ? QRect(0, 0, width, 128) : centred(width, 128));
    // No frame: the window stands exactly where it is placed, inside the screen.
    w.form->setWindowFlag(Qt::FramelessWindowHint, true);
    make_controls(w.form, controls, w);
    set_caption(w.text, text);
    if (text_width > 0) {
        // Lines the text wraps to beyond the label's height make the window higher.
        const QFontMetrics fm(w.text->font());
        const int lines = fm.boundingRect(QRect(0, 0, text_width, 0), Qt::AlignHCenter | Qt::TextWordWrap, text).height();
        const int screen = design_screen().height();
        const int height = qMin(qMax(w.text->height(), lines + fm.height() / 2), screen - (128 - 122));
        w.text->resize(text_width, height);
        const int form_height = height + 128 - 122;
        w.form->setGeometry(top_left ? QRect(0, 0, width, form_height) : centred(width, form_height));
    }
    keep_window(kept, w);
    w.form->show();
    w.form->repaint();
    return kept;
}

}  // namespace

int message_window_width(const QString& text)
{
    // Characters as the user sees them: a letter outside the basic plane counts once.
    return qMin(design_screen().width(), qMax(400, int(text.toUcs4().size()) * 18 + 50));
}

void show_message(const QString& text)
{
    const int width = message_window_width(text);
    open_text_window(windows().message, QStringLiteral("frm13"), QStringLiteral("info"), width, message_controls, text, width);
    record("frm13", text);
    io::wait_ms(1099);
    // A timer may have put another text into frm13 during the wait (the window is
    // made anew then): the window there now is the one emptied and closed.
    if (QLabel* l = windows().message.text)
        l->clear();
    destroy_form(QStringLiteral("frm13"));
}

void show_lasting_message(const QString& text)
{
    const int width = message_window_width(text);
    MessageWindow& w = open_text_window(windows().message, QStringLiteral("frm13"), QStringLiteral("info"), width,
                                        message_controls, text, width);
    // In front of every window, the program's own kept in front too, until the
    // touch: the window is only hidden there (a window goes at the next message).
    w.form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    w.form->show();
    w.form->raise();
    QWidget* form = w.form;
    QObject::connect(w.text, &ClickLabel::clicked, form, [form] { form->hide(); });
    record("frm13", text);
}

StatusStyle StatusStyle::till()
{
    return {.top_left = false, .back = status_violet, .points = 22};
}

StatusStyle StatusStyle::price_list()
{
    return {.top_left = true, .back = QColor(160, 160, 80), .points = 26};
}

void set_status_style(const StatusStyle& style)
{
    g_status_style = style;
}

namespace {

// The word the status and copy-progress windows show last, as they close.
const QString closing_word = QStringLiteral("end");

// Opens (or makes anew) the status window frm13 with text.
MessageWindow& open_status_window(const QString& text)
{
    const Control<MessageWindow> status_controls[] = {
        {.name = "komunikatb", .rect = {0, 0, 460, 122}, .look = text_look(g_status_style.back, g_status_style.points),
         .one = &MessageWindow::text},
    };
    MessageWindow& w = open_text_window(windows().message, QStringLiteral("frm13"), QStringLiteral("info"), 466,
                                        status_controls, text, 0, g_status_style.top_left);
    record("status", text);
    return w;
}

// Opens the copy-progress window frm13i with text unless it is open.
void open_copy_progress(const QString& text)
{
    if (windows().progress_open)
        return;
    windows().progress_open = true;
    open_text_window(windows().progress, QStringLiteral("frm13i"), QString::fromUtf8("Kopiowanie plików"), 466,
                     progress_controls, text);
}

}  // namespace

void WindowNotices::status(const QString& text)
{
    if (io::quiet_mode() == 1)
        return;
    open_status_window(text);
}

void WindowNotices::close_status()
{
    if (io::quiet_mode() == 1)
        return;
    open_status_window(closing_word).text->clear();
    destroy_form(QStringLiteral("frm13"));
}

void close_message_window()
{
    destroy_form(QStringLiteral("frm13"));
}

void WindowNotices::copy_progress(const QString& text)
{
    if (io::quiet_mode() == 1)
        return;
    open_copy_progress(text);
    if (QLabel* l = windows.progress.text) {
        l->setText(text);
        record("frm13i", text);
        io::wait_ms(5);
    }
}

void WindowNotices::close_copy_progress()
{
    if (io::quiet_mode() == 1)
        return;
    open_copy_progress(closing_word);
    record("frm13i", closing_word);
    io::wait_ms(1648);
    windows.progress_open = false;
    if (QLabel* l = windows.progress.text)
        l->clear();
    destroy_form(QStringLiteral("frm13i"));
}

const Control<WaitWindow> wait_controls[] = {
    {.name = "postinfo",
     .rect = {0, 0, 300, 100},
     .caption = "Proszę czekać...",
     .look = {.size = 24, .back = QColor(255, 150, 150), .fore = Qt::black, .multi_line = true,
              .placement = placement::centre},
     .one = &WaitWindow::postinfo},
};

const WaitWindow& build_wait_window()
{
    QRect g = centred(300, 100);
    g.translate(0, 100);
    WaitWindow w;
    w.form = make_form(QStringLiteral("frm19"), QString(), g);
    w.form->setWindowFlag(Qt::FramelessWindowHint, true);
    make_controls(w.form, wait_controls, w);
    w.postwysyl = make_control<QProgressBar>(w.form, QStringLiteral("postwysyl"), -1, QRect(0, 62, 296, 36));
    w.postwysyl->setRange(0, 8);
    w.postwysyl->setValue(4);
    return keep_window(windows().wait, w);
}

const OutputWindow& show_output_window()
{
    if (!windows().output.form) {
        OutputWindow w;
        w.form = make_form(QStringLiteral("Win_1"), QString(), QRect(740, 20, 400, 720));
        w.output = make_control<QPlainTextEdit>(w.form, QStringLiteral("output"), -1, QRect(0, 0, 400, 720));
        // Printed trace text: kept on repaint, scrolled to the newest line, wrapped.
        w.output->setReadOnly(true);
        w.output->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        w.output->setCenterOnScroll(false);
        keep_window(windows().output, w);
    }
    windows().output.form->show();
    windows().output.form->raise();
    return windows().output;
}

void WindowNotices::output_line(const QString& line)
{
    if (!windows.output.form)
        show_output_window();
    if (QPlainTextEdit* text = windows.output.output)
        text->appendPlainText(line);
}

const OutputWindow& output_window()
{
    return windows().output;
}

void set_message_recorder(MessageRecorder recorder)
{
    g_recorder = std::move(recorder);
}

void record_message(const QString& window, const QString& text)
{
    if (g_recorder)
        g_recorder(window, text);
}

io::Notices& window_notices()
{
    return notices();
}

}  // namespace ui
