#include "kasa/reports/confirmation.h"

#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "common/ui/yes_no.h"
#include "kasa/screen/overlays.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QHash>
#include <cmath>

using kasa::till;

namespace reports {

namespace {

void shut_down()
{
    ui::show_message(QStringLiteral("Zamykanie systemu, czekac...."));
    kasa::services().program_end.get().end();
}

void operation_done()
{
    ui::show_message(QString::fromUtf8("Operacja została wykonana"));
}

QHash<int, ConfirmedAction> built_in_actions()
{
    QHash<int, ConfirmedAction> t;
    t.insert(2, ConfirmedAction{2, operation_done, operation_done, true, true});
    t.insert(19, ConfirmedAction{19, shut_down, shut_down, false, false});
    return t;
}

QHash<int, ConfirmedAction>& actions()
{
    static QHash<int, ConfirmedAction> table = built_in_actions();
    return table;
}

void close_overlays()
{
    screen::reset_screen();
    if (QWidget* w = ui::yes_no_window().form)
        w->hide();
}

void bring_till_window_forward()
{
    if (QWidget* w = ui::find_form(QStringLiteral("frm1"))) {
        w->raise();
        w->activateWindow();
    }
}

}  // namespace

void ask_confirmation(const QString& question, double action)
{
    if (QWidget* menu = ui::find_form(QStringLiteral("frm15")))
        menu->hide();
    const ui::YesNoForm& window = ui::yes_no_window();
    if (QWidget* w = window.form) {
        w->show();
        w->raise();
        w->activateWindow();
    }
    till().reports.pending_action = qint32(std::lround(action));
    ui::set_caption(window.ptekst, ui::confirmation_text(question));
}

void ptak_Click()
{
    close_overlays();
    qint32& pending = till().reports.pending_action;
    const auto it = actions().constFind(pending);
    if (it == actions().constEnd()) {
        bring_till_window_forward();
        return;
    }
    const ConfirmedAction action = it.value();
    if (action.front_first)
        bring_till_window_forward();
    if (action.clears_code)
        pending = 0;
    action.on_yes();
}

void pnie_Click()
{
    close_overlays();
    qint32& pending = till().reports.pending_action;
    const auto it = actions().constFind(pending);
    if (it == actions().constEnd() || !it.value().on_no)
        return;
    const auto on_no = it.value().on_no;
    pending = 0;
    on_no();
}

void set_confirmed_actions(const QList<ConfirmedAction>& list)
{
    QHash<int, ConfirmedAction> table = built_in_actions();
    for (const ConfirmedAction& a : list)
        table.insert(a.code, a);
    actions() = table;
}

}  // namespace reports
