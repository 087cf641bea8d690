#include "kasa/startup/main_program.h"

#include "common/io/clock.h"
#include "common/text/command_line.h"
#include "common/transfer/transfer_state.h"
#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "common/ui/restore_runtime.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "kasa/order/kitchen_panel.h"
#include "kasa/order/sale_records.h"
#include "kasa/reports/confirmation.h"
#include "kasa/startup/program_startup.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QApplication>
#include <QEventLoop>
#include <QScopeGuard>

using kasa::FiscalState;
using kasa::services;
using kasa::till;

namespace startup {

bool office_mode_selected(Qt::KeyboardModifiers held, const QByteArray& override_value)
{
    if (override_value == "1")
        return true;
    if (override_value == "0")
        return false;
    const Qt::KeyboardModifiers relevant = held & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    return relevant == Qt::ControlModifier;
}

bool start_program(const QString& argument)
{
    kasa::StartupState& st = till().startup;
    kasa::TillServices& s = services();

    ui::restore_runtime_compatibility();
    if (office_mode_selected(QGuiApplication::queryKeyboardModifiers(), qgetenv("KASA_OFFICE")))
        st.office_mode = 1;

    if (argument.size() > 3)
        text::split_command_line(argument, st.command_line);

    if (st.test_monitor_enabled == 1)
        s.test_monitor.get().build([] { services().till_timers.get().end_program(); });

    if (!program_startup())
        return false;

    // What the till keeps to finish: the leftovers of writes removed, what it
    // cannot finish put aside (said).
    backoffice::tidy_kept_items(till());

    if (st.kitchen_mode == 1)
        order::open_kitchen_panel(ui::main_form());

    {
        // The start's look-ups trace into debug.txt: no window opens over the
        // login form or the office's window before a finger can use them.
        const transfer::TracesInDebugLog traces(st.transfer);
        if (st.office_mode == 1)
            s.server_import.get().check();

        io::quiet_mode() = 1;
        st.ftp_error_count = 0;
        s.server_import.get().import();
        io::quiet_mode() = 0;
    }

    // The office works in the account window instead of the counter screen. Without
    // that window the background form stays, so that the program keeps a window.
    if (st.office_mode == 1 && s.accounts.get().show(backoffice::AccountsMode::office)) {
        if (QWidget* background = ui::main_form())
            background->hide();
    }
    return true;
}

namespace {
// Events being delivered (an event's handler may deliver further events).
int g_dispatch_depth = 0;
bool g_in_main_loop = false;
bool g_in_turn = false;
}  // namespace

void main_loop_turn()
{
    if (g_in_turn)
        return;
    g_in_turn = true;
    const auto done = qScopeGuard([] { g_in_turn = false; });
    FiscalState& fiscal = till().fiscal;
    if (!fiscal.printer_reconnect_request)
        return;
    fiscal.printer_reconnect_request = false;
    fiscal::Printer& printer = services().printer.get();
    printer.close_port();
    printer.open_port();
    io::wait_ms(1648);
    if (fiscal.last_receipt_state == fiscal::LastReceipt::printed)
        reports::ask_confirmation(QString::fromUtf8(repeat_question), order::repeat_receipt_question);
}

bool any_form_left()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows) {
        if (w->isVisible())
            return true;
    }
    return false;
}

namespace {

// Notes each event after which a window may be gone: the loop then walks the
// windows once. Every other event passes with a test of its type.
class FormsWatch final : public QObject {
public:
    bool changed = true;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Close:
        case QEvent::DeferredDelete:
        case QEvent::ParentChange:
            if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
                changed = true;
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

void main_loop()
{
    g_in_main_loop = true;
    FormsWatch watch;
    qApp->installEventFilter(&watch);
    bool left = true;
    do {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        main_loop_turn();
        if (watch.changed) {
            watch.changed = false;
            left = any_form_left();
        }
    } while (left);
    qApp->removeEventFilter(&watch);
    g_in_main_loop = false;
}

namespace detail {

void enter_dispatch()
{
    ++g_dispatch_depth;
}

void leave_dispatch()
{
    --g_dispatch_depth;
    if (g_dispatch_depth == 0 && g_in_main_loop)
        main_loop_turn();
}

}  // namespace detail

bool TillApplication::notify(QObject* receiver, QEvent* event)
{
    return deliver_as_one_dispatch([&] { return QApplication::notify(receiver, event); });
}

int main_program(const QString& argument)
{
    if (!start_program(argument))
        return 0;
    main_loop();
    return 0;
}

}  // namespace startup
