/*
 * Joins the screen's controls and timers to their event procedures through one table from object
 * name to procedure name and event kind. The table is filled once, on the first lookup, and only
 * read afterwards. wire and wire_timer look up the object's own name and hand the procedure's name
 * to the handlers functions, so the object name has to be set before either is called.
 */
#include "kasa/screen/connections.h"

#include "kasa/handlers.h"

#include <QHash>
#include <QTimer>

namespace screen {

namespace {

// Control name -> event procedure, for every control and timer the screen makes.
QHash<QString, Connection> make_connections()
{
    // A later insert under the same control name replaces the earlier one, so a control raises one
    // procedure through this table.
    QHash<QString, Connection> t;
    const auto click = [&t](const QString& control, const QString& procedure) {
        t.insert(control, {procedure, Event::click});
    };
    const auto down = [&t](const QString& control, const QString& procedure) {
        t.insert(control, {procedure, Event::mouse_down});
    };
    const auto timer = [&t](const QString& control, const QString& procedure) {
        t.insert(control, {procedure, Event::timer});
    };

    // The main till window.
    down(QStringLiteral("abonament"), QStringLiteral("abonament_MouseDown"));
    for (const char* key : {"dodaj", "anuluj", "nowy", "funkcje", "tlo", "lbl", "rdodaj", "rodejmij",
                            "kasownik", "kasownikrabat", "kasa", "kasadwa", "zam_key", "tabela_zam",
                            "tabela_zama", "tabela_zamb", "fakt", "kontokey", "termkeyB", "reklamowka",
                            "dostaw", "sztuc", "ncczter", "ncpie", "rejkey", "zam_lista"})
        click(QLatin1String(key), QLatin1String(key) + QStringLiteral("_Click"));
    // Case counts in these names: termkeyA answers to the mouse press here, while termkeyB is a
    // click key above.
    for (const char* key : {"img", "imgwiele", "graf", "strzalka", "termkeyA", "banknot", "kart"})
        down(QLatin1String(key), QLatin1String(key) + QStringLiteral("_MouseDown"));
    for (const char* t_name : {"tmr", "tmra", "pulsdelay", "testtel", "wagatimer", "htmr"})
        timer(QLatin1String(t_name), QLatin1String(t_name) + QStringLiteral("_Timer"));
    // The pulse timer shares the blink procedure.
    timer(QStringLiteral("puls"), QStringLiteral("tmra_Timer"));

    // The four menu pages: close key, the other pages' tabs, modifiers, checkout.
    const QString pages = QStringLiteral("abcd");
    // Page a gives azamknij_Click, apolowa_Click and so on, then the tabs amenub, amenuc and
    // amenud; amenua is left out, since a page has no tab to itself.
    for (QChar page : pages) {
        for (const char* key : {"zamknij", "polowa", "opakowanie", "brak", "kasa"})
            click(page + QLatin1String(key), page + QLatin1String(key) + QStringLiteral("_Click"));
        for (QChar tab : pages) {
            if (tab != page)
                click(page + QStringLiteral("menu") + tab, page + QStringLiteral("menu") + tab + QStringLiteral("_Click"));
        }
    }
    for (const char* key : {"tloe", "tlof", "tlog", "tloh", "tloi1", "mimg", "mbrak", "mmenu", "mzamowienie"})
        down(QLatin1String(key), QLatin1String(key) + QStringLiteral("_MouseDown"));
    // The virtual-restaurant page.
    for (const char* key : {"exzamknija", "exkasa", "expolowaa", "exbrak", "tembo1"})
        click(QLatin1String(key), QLatin1String(key) + QStringLiteral("_Click"));
    return t;
}

const QHash<QString, Connection>& connections()
{
    static const QHash<QString, Connection> table = make_connections();
    return table;
}

}  // namespace

Connection connection_of(const QString& control)
{
    // An unknown name yields a default Connection, whose empty procedure makes wire and wire_timer
    // return without connecting.
    return connections().value(control);
}

void wire(QWidget* control)
{
    const Connection c = connection_of(control->objectName());
    if (c.procedure.isEmpty())
        return;
    // Mouse procedures take more arguments than the single index of a click, hence the separate
    // connect call.
    if (c.event == Event::mouse_down)
        handlers::connect_mouse_down(control, c.procedure);
    else
        handlers::connect_click(control, c.procedure);
}

void wire_timer(QTimer* timer)
{
    const Connection c = connection_of(timer->objectName());
    if (c.procedure.isEmpty())
        return;
    handlers::connect_timer(timer, c.procedure);
}

}  // namespace screen
