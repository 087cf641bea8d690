/*
 * Two tables map a name to its handler, one for clicks and one for touches, and two sets remember
 * which names were connected. Connecting captures only the name, so registering it again also
 * changes what controls already connected will run. Timer ticks go through the click table and the
 * click set.
 */
#include "kasa/handlers.h"

#include <QHash>
#include <QSet>
#include <QTimer>

namespace handlers {

namespace {
QHash<QString, ui::Handler>& clicks()
{
    // Built on the first call, so a registration made during static initialisation still finds a
    // table.
    static QHash<QString, ui::Handler> table;
    return table;
}
QHash<QString, ui::MouseHandler>& mouse_downs()
{
    static QHash<QString, ui::MouseHandler> table;
    return table;
}
QSet<QString>& connected_click_names()
{
    static QSet<QString> names;
    return names;
}
QSet<QString>& connected_mouse_down_names()
{
    static QSet<QString> names;
    return names;
}
}  // namespace

void set_click(const QString& name, ui::Handler handler)
{
    clicks().insert(name, std::move(handler));
}

void set_mouse_down(const QString& name, ui::MouseHandler handler)
{
    mouse_downs().insert(name, std::move(handler));
}

bool has_click(const QString& name)
{
    // An unknown name yields an empty handler, so a name registered with an empty function also
    // counts as absent.
    return bool(clicks().value(name));
}

bool has_mouse_down(const QString& name)
{
    return bool(mouse_downs().value(name));
}

void run_click(const QString& name, int index)
{
    // A copy: the handler may register or replace handlers while it runs.
    const ui::Handler h = clicks().value(name);
    if (h)
        h(index);
}

void run_mouse_down(const QString& name, int index, int button, int shift, int x, int y)
{
    // Copied as in run_click: replacing its own entry must not destroy a handler while it runs.
    const ui::MouseHandler h = mouse_downs().value(name);
    if (h)
        h(index, button, shift, x, y);
}

void connect_click(QWidget* control, const QString& name)
{
    connected_click_names().insert(name);
    ui::on_click(control, [name](int index) { run_click(name, index); });
}

void connect_mouse_down(QWidget* control, const QString& name)
{
    connected_mouse_down_names().insert(name);
    ui::on_mouse_down(control, [name](int index, int button, int shift, int x, int y) {
        run_mouse_down(name, index, button, shift, x, y);
    });
}

void connect_timer(QTimer* timer, const QString& name)
{
    connected_click_names().insert(name);
    QObject::connect(timer, &QTimer::timeout, timer, [name] { run_click(name, -1); });
}

QStringList connected_clicks()
{
    return connected_click_names().values();
}

QStringList connected_mouse_downs()
{
    return connected_mouse_down_names().values();
}

}  // namespace handlers
