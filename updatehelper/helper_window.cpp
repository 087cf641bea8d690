/*
 * Runs swap_in for the file named on the command line and tells the user how it went. start checks
 * the name, shows a message, waits and tries the swap up to twice; on success it starts a timer
 * whose ticks run tim_Timer. The percentage shown there only counts ticks, as the swap is already
 * done by then, and it ends in a request to start the program again. Message windows are built by
 * make_message_window, and the waits go through the object in the pause slot.
 */
#include "updatehelper/helper_window.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/folders.h"
#include "common/ui/messages.h"
#include "common/ui/window_tables.h"
#include "updatehelper/swap.h"

namespace updatehelper {

namespace {

const ui::Control<HelperControls> message_controls[] = {
    {.name = "komunikatb",
     .rect = {0, 0, 600, 90},
     .look = {.font = "Arno pro", .size = 26, .back = QColor(150, 170, 200), .fore = Qt::black, .multi_line = true,
              .placement = ui::placement::centre},
     .one = &HelperControls::komunikatb},
};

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

HelperWindow::~HelperWindow()
{
    // The timer goes before the form, because its ticks write to a label on that form.
    delete tim_;
    delete controls_.form;
}

// Builds and records the window but does not show it; that is left to the caller, who gets the
// controls back for it.
HelperControls HelperWindow::make_message_window(const QString& text)
{
    HelperControls w;
    w.form = ui::make_form(QStringLiteral("frm13"), QStringLiteral("info"), QRect(0, 0, 600, 90));
    ui::make_controls(w.form, message_controls, w);
    ui::set_caption(w.komunikatb, text);
    ui::keep_window(controls_, w);
    ui::record_message(QStringLiteral("frm13"), text);
    return w;
}

void HelperWindow::show_status_message(const QString& text)
{
    make_message_window(text).form->show();
}

void HelperWindow::close_status_message()
{
    const HelperControls w = make_message_window(QStringLiteral("end"));
    w.komunikatb->clear();
    delete w.form;
}

// True only once a swap has succeeded and the timer is running. A missing target, a name that is
// not a plain file name or a second failed swap gives false.
bool HelperWindow::start(const QString& argument, const QString& own_file_name, const QString& folder)
{
    if (!has_target(argument, own_file_name))
        return false;
    // The argument becomes a path: only a name in the folder is taken.
    if (!io::plain_file_name(argument)) {
        io::debug_log(QStringLiteral("------------------"));
        io::debug_log(QStringLiteral("error nazwa w Quarnel"));
        io::debug_log(argument);
        io::debug_log(QStringLiteral("------------------"));
        return false;
    }
    target_ = argument;
    show_status_message(QStringLiteral("Aktualizacja systemu..."));
    pause().get().wait(1099);
    // The first failure is not shown; after a pause the swap is tried once more, and only a second
    // failure brings up the error message.
    if (!swap_in(folder, target_)) {
        pause().get().wait(2747);
        if (!swap_in(folder, target_)) {
            show_status_message(QString::fromUtf8("Błąd aktualizacji"));
            pause().get().wait(3297);
            close_status_message();
            return false;
        }
    }
    delete tim_;
    tim_ = new QTimer;
    // At a wait scale of 1 the 100 ticks take about 20 seconds.
    tim_->setInterval(int(200 * io::wait_scale()));
    // With tim_ as the context object the connection ends when the timer is deleted, which the
    // destructor does, so the captured this cannot outlive the window.
    QObject::connect(tim_, &QTimer::timeout, tim_, [this] { tim_Timer(); });
    tim_->start();
    return true;
}

void HelperWindow::tim_Timer()
{
    if (!ticked_) {
        ticked_ = true;
        counter_ = 0;
    }
    const QString progress = QStringLiteral("Aktualizacja systemu... ") + QString::number(counter_) + QLatin1Char('%');
    if (controls_.komunikatb) {
        ui::set_caption(controls_.komunikatb, progress);
        ui::record_message(QStringLiteral("frm13"), progress);
    }
    ++counter_;
    // The hundredth tick shows 99% and raises the counter to 100. The timer is stopped before the
    // wait below, so no further tick can come in during it.
    if (counter_ >= 100) {
        if (tim_)
            tim_->stop();
        show_status_message(QStringLiteral("Uruchom ponownie program"));
        pause().get().wait(2747);
        close_status_message();
    }
}

}  // namespace updatehelper
