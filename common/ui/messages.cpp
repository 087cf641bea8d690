#include "common/ui/messages.h"

#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/ui/kit.h"

#include <QPlainTextEdit>
#include <QProgressBar>

namespace ui {

namespace {

bool g_progress_open = false;
MessageRecorder g_recorder;

void record(const char* window, const QString& text)
{
    if (g_recorder)
        g_recorder(QString::fromLatin1(window), text);
}

QLabel* make_text_window(const QString& form, const QString& label, const QString& caption, int width,
                         int label_width, const QColor& background, double points, const QString& text)
{
    QWidget* w = make_form(form, caption, centred(width, 128));
    ClickLabel* l = make_label(w, label, -1, QRect(0, 0, label_width, 122), text);
    set_colours(l, background, Qt::black);
    set_font(l, QStringLiteral("Arno pro"), points);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    w->show();
    w->repaint();
    return l;
}

}  // namespace

int message_window_width(const QString& text)
{
    // Characters as the user sees them: a letter outside the basic plane counts once.
    return qMax(400, int(text.toUcs4().size()) * 18 + 50);
}

void show_message(const QString& text)
{
    const int w = message_window_width(text);
    make_text_window(QStringLiteral("frm13"), QStringLiteral("komunikatb"), QStringLiteral("info"), w, w,
                     QColor(255, 220, 225), 26, text);
    record("frm13", text);
    io::wait_ms(1099);
    // A timer may have put another text into frm13 during the wait (the window is
    // made anew then): the window there now is the one emptied and closed.
    if (QLabel* l = find_as<QLabel>(QStringLiteral("komunikatb")))
        l->clear();
    destroy_form(QStringLiteral("frm13"));
}

void show_status_message(const QString& text)
{
    if (io::quiet_mode() == 1)
        return;
    QLabel* l = make_text_window(QStringLiteral("frm13"), QStringLiteral("komunikatb"), QStringLiteral("info"), 466, 460,
                                 QColor(255, 150, 255), 22, text);
    record("status", text);
    if (text == QLatin1String("end")) {
        l->clear();
        destroy_form(QStringLiteral("frm13"));
    }
}

void show_copy_progress(const QString& text)
{
    if (io::quiet_mode() == 1)
        return;
    if (!g_progress_open) {
        g_progress_open = true;
        make_text_window(QStringLiteral("frm13i"), QStringLiteral("komkat"), QString::fromUtf8("Kopiowanie plików"), 466,
                         460, QColor(255, 150, 255), 26, text);
    }
    if (text == QLatin1String("end")) {
        record("frm13i", text);
        io::wait_ms(1648);
        g_progress_open = false;
        if (QLabel* l = find_as<QLabel>(QStringLiteral("komkat")))
            l->clear();
        destroy_form(QStringLiteral("frm13i"));
    } else if (QLabel* l = find_as<QLabel>(QStringLiteral("komkat"))) {
        l->setText(text);
        record("frm13i", text);
        io::wait_ms(5);
    }
}

void build_wait_window()
{
    QRect g = centred(300, 100);
    g.translate(0, 100);
    QWidget* w = make_form(QStringLiteral("frm19"), QString(), g);
    w->setWindowFlag(Qt::FramelessWindowHint, true);
    ClickLabel* l = make_label(w, QStringLiteral("postinfo"), -1, QRect(0, 0, 300, 100),
                               QString::fromUtf8("Proszę czekać..."));
    set_colours(l, QColor(255, 150, 150), Qt::black);
    set_font(l, QString(), 24);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    auto* bar = make_control<QProgressBar>(w, QStringLiteral("postwysyl"), -1, QRect(0, 62, 296, 36));
    bar->setRange(0, 8);
    bar->setValue(4);
}

QWidget* show_output_window()
{
    QWidget* w = find_form(QStringLiteral("Win_1"));
    if (!w) {
        w = make_form(QStringLiteral("Win_1"), QString(), QRect(740, 20, 400, 720));
        auto* text = make_control<QPlainTextEdit>(w, QStringLiteral("output"), -1, QRect(0, 0, 400, 720));
        // Printed trace text: kept on repaint, scrolled to the newest line, wrapped.
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        text->setCenterOnScroll(false);
    }
    w->show();
    w->raise();
    return w;
}

void output_print(const QString& line)
{
    if (!find_form(QStringLiteral("Win_1")))
        show_output_window();
    if (auto* text = find_as<QPlainTextEdit>(QStringLiteral("output")))
        text->appendPlainText(line);
}

void set_message_recorder(MessageRecorder recorder)
{
    g_recorder = std::move(recorder);
}

namespace {

class WindowNotices final : public io::Notices {
public:
    void message(const QString& text) override { show_message(text); }
    void status(const QString& text) override { show_status_message(text); }
    void copy_progress(const QString& text) override { show_copy_progress(text); }
    void output_line(const QString& line) override { output_print(line); }
};

}  // namespace

io::Notices& window_notices()
{
    static WindowNotices notices;
    return notices;
}

}  // namespace ui
