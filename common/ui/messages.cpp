#include "common/ui/messages.h"

#include "common/io/clock.h"
#include "common/ui/kit.h"

namespace ui {

namespace {

int g_quiet_mode = 0;
bool g_progress_open = false;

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

int& quiet_mode()
{
    return g_quiet_mode;
}

int message_window_width(const QString& text)
{
    return qMax(400, int(text.size()) * 18 + 50);
}

void show_message(const QString& text)
{
    const int w = message_window_width(text);
    QLabel* l = make_text_window(QStringLiteral("frm13"), QStringLiteral("komunikatb"), QStringLiteral("info"), w, w,
                                 QColor(255, 220, 225), 26, text);
    io::wait_ms(1099);
    l->clear();
    destroy_form(QStringLiteral("frm13"));
}

void show_status_message(const QString& text)
{
    if (g_quiet_mode == 1)
        return;
    QLabel* l = make_text_window(QStringLiteral("frm13"), QStringLiteral("komunikatb"), QStringLiteral("info"), 466, 460,
                                 QColor(255, 150, 255), 22, text);
    if (text == QLatin1String("end")) {
        l->clear();
        destroy_form(QStringLiteral("frm13"));
    }
}

void show_copy_progress(const QString& text)
{
    if (g_quiet_mode == 1)
        return;
    if (!g_progress_open) {
        g_progress_open = true;
        make_text_window(QStringLiteral("frm13i"), QStringLiteral("komkat"), QString::fromUtf8("Kopiowanie plików"), 466,
                         460, QColor(255, 150, 255), 26, text);
    }
    if (text == QLatin1String("end")) {
        io::wait_ms(1648);
        g_progress_open = false;
        destroy_form(QStringLiteral("frm13i"));
    } else if (QLabel* l = find_as<QLabel>(QStringLiteral("komkat"))) {
        l->setText(text);
        io::wait_ms(5);
    }
}

}  // namespace ui
