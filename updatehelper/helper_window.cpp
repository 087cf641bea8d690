#include "updatehelper/helper_window.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/ui/messages.h"
#include "common/ui/window_tables.h"
#include "updatehelper/swap.h"

namespace updatehelper {

namespace {

const ui::Control<HelperWindow> controls[] = {
    {.name = "komunikatb",
     .rect = {0, 0, 600, 90},
     .look = {.font = "Arno pro", .size = 26, .back = QColor(150, 170, 200), .fore = Qt::black, .multi_line = true,
              .placement = ui::placement::centre},
     .one = &HelperWindow::komunikatb},
};

Helper g_helper;
io::ServiceSlot<Pause, ClockPause> g_pause;

}  // namespace

void ClockPause::wait(int ms)
{
    io::wait_ms(ms);
}

io::ServiceSlot<Pause, ClockPause>& pause()
{
    return g_pause;
}

Helper& helper()
{
    return g_helper;
}

void reset_helper()
{
    delete g_helper.tim;
    const HelperWindow shown = g_helper.window;
    g_helper = Helper{};
    g_helper.window = shown;
}

void show_status_message(const QString& text)
{
    HelperWindow w;
    w.form = ui::make_form(QStringLiteral("frm13"), QStringLiteral("info"), QRect(0, 0, 600, 90));
    ui::make_controls(w.form, controls, w);
    ui::set_caption(w.komunikatb, text);
    ui::keep_window(helper().window, w);
    ui::record_message(QStringLiteral("frm13"), text);
    if (text == QLatin1String("end")) {
        w.komunikatb->clear();
        ui::destroy_form(QStringLiteral("frm13"));
        return;
    }
    w.form->show();
}

const HelperWindow& helper_window()
{
    return helper().window;
}

bool start_helper(const QString& argument, const QString& own_file_name, const QString& folder)
{
    if (!has_target(argument, own_file_name))
        return false;
    // The argument becomes a path: only a name in the folder is taken.
    if (!plain_name(argument)) {
        io::debug_log(QStringLiteral("------------------"));
        io::debug_log(QStringLiteral("error nazwa w Quarnel"));
        io::debug_log(argument);
        io::debug_log(QStringLiteral("------------------"));
        return false;
    }
    Helper& h = helper();
    h.target = argument;
    show_status_message(QStringLiteral("Aktualizacja systemu..."));
    pause().get().wait(1099);
    if (!swap_in(folder, h.target)) {
        pause().get().wait(2747);
        if (!swap_in(folder, h.target)) {
            show_status_message(QString::fromUtf8("Błąd aktualizacji"));
            pause().get().wait(3297);
            show_status_message(QStringLiteral("end"));
            return false;
        }
    }
    delete h.tim;
    h.tim = new QTimer;
    h.tim->setInterval(int(200 * io::wait_scale()));
    QObject::connect(h.tim, &QTimer::timeout, h.tim, tim_Timer);
    h.tim->start();
    return true;
}

void tim_Timer()
{
    Helper& h = helper();
    if (!h.ticked) {
        h.ticked = true;
        h.counter = 0;
    }
    const QString progress = QStringLiteral("Aktualizacja systemu... ") + QString::number(h.counter) + QLatin1Char('%');
    if (h.window.komunikatb) {
        ui::set_caption(h.window.komunikatb, progress);
        ui::record_message(QStringLiteral("frm13"), progress);
    }
    ++h.counter;
    if (h.counter >= 100) {
        if (h.tim)
            h.tim->stop();
        show_status_message(QStringLiteral("Uruchom ponownie program"));
        pause().get().wait(2747);
        show_status_message(QStringLiteral("end"));
    }
}

}  // namespace updatehelper
