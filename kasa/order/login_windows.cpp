/*
 * Builds the login form and two keypads control by control and runs the PIN entry. Controls are
 * found, and clicks tied to handlers, by name strings, so a name must be spelt alike wherever it
 * is used. pin_keypad_Click extends one shared entry with each touch until it reaches
 * keypads::pin_length, then resets and hides the keypad and passes the PIN to the function given
 * to build_pin_keypad. The form frm1 is looked up as owner each time a form is built, so it must
 * exist by then.
 */
#include "kasa/order/login_windows.h"

#include "common/io/clock.h"
#include "common/ui/kit.h"
#include "kasa/handlers.h"
#include "kasa/order/login_form.h"
#include "kasa/startup/keypad_layout.h"

namespace {

const QColor form_blue(200, 240, 255);

// The PIN typed so far, kept between touches. It is emptied when the keypad is built and when a
// full PIN is handed over.
QString g_entry;
// What a complete PIN is handed to (the login's check_pin in the program).
PinEntered g_pin_entered = check_pin;

QWidget* owner_form()
{
    return ui::find_form(QStringLiteral("frm1"));
}

ui::ClickLabel* label(QWidget* parent, const QString& name, int index, const QRect& r, const QString& caption,
                      const QString& face, double points, bool bold = false)
{
    ui::ClickLabel* l = ui::make_label(parent, name, index, r, caption);
    ui::set_font(l, face, points, bold);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void make_keys(QWidget* form, const QString& name, const QVector<keypads::Key>& keys, int copies,
               const QString& handler)
{
    for (int copy = 0; copy < copies; ++copy) {
        for (const keypads::Key& k : keys) {
            // Every copy of a key gets the same rectangle, so the copies lie in one stack. The
            // index holds both numbers: key 7 of copy 2 is 207, and index % 100 gives the key back
            // as long as key numbers stay below 100.
            ui::ClickLabel* key = label(form, name, k.n + 100 * copy, k.rect, k.caption,
                                        QStringLiteral("arial black"), k.font_points);
            handlers::connect_click(key, handler);
        }
    }
}

}  // namespace

void build_login_form()
{
    QWidget* f = ui::make_form(QStringLiteral("frm6"), QStringLiteral("fgfgd"), QRect(250, 100, 500, 600),
                               owner_form());
    ui::set_colours(f, form_blue, Qt::black);

    ui::ClickLabel* kluczb = ui::make_label(f, QStringLiteral("kluczb"), -1, QRect(50, 30, 80, 40));
    ui::load_picture(kluczb, QStringLiteral("Ikonki\\kluczb.jpg"));

    // The form is 500 wide, so the key starts at 445 and leaves 5 pixels at the right edge.
    ui::ClickLabel* logend = label(f, QStringLiteral("logend"), -1, QRect(f->width() - 55, 5, 50, 50),
                                   QStringLiteral("X"), QStringLiteral("inkpen2 chords"), 36, true);
    ui::set_colours(logend, QColor(255, 255, 150), QColor(255, 0, 0));
    handlers::connect_click(logend, QStringLiteral("logend_Click"));

    ui::ClickLabel* tytul = label(f, QStringLiteral("logtytul"), -1, QRect(170, 25, 200, 70),
                                  QStringLiteral("Logowanie"), QStringLiteral("arial black"), 24);
    tytul->setWordWrap(true);
    ui::set_colours(tytul, QColor(64, 255, 32), QColor(255, 0, 0));

    const QStringList rows = {QStringLiteral("Kasa :"), QStringLiteral("Wydawka 1 :"), QStringLiteral("Wydawka 2 :"),
                              QStringLiteral("Wydawka 3 :")};
    // Slots lie 100 pixels apart. The title and the button start 10 pixels below the name field
    // but are 20 lower in height, so all three share a middle line, at 130 for slot 0.
    for (int i = 0; i < 4; ++i) {
        ui::ClickLabel* pos = ui::make_label(f, QStringLiteral("logpos"), i, QRect(0, 110 + 100 * i, 160, 40), rows[i]);
        ui::set_font(pos, QString(), 20);
        pos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        ui::ClickLabel* pin = label(f, QStringLiteral("logpin"), i, QRect(170, 100 + 100 * i, 230, 60), QString(),
                                    QStringLiteral("arial"), 18);
        ui::set_colours(pin, Qt::white, Qt::black);
        handlers::connect_click(pin, QStringLiteral("logpin_Click"));

        QPushButton* wylog = ui::make_button(f, QStringLiteral("logwylog"), i, QRect(410, 110 + 100 * i, 80, 40),
                                             QStringLiteral("Wyloguj"));
        ui::set_font(wylog, QString(), 12);
        ui::set_colours(wylog, QColor(255, 200, 200), Qt::black);
        // Off until its slot holds a name.
        wylog->setEnabled(false);
        handlers::connect_click(wylog, QStringLiteral("logwylog_Click"));
    }

    ui::ClickLabel* zakoncz = label(f, QStringLiteral("logzakoncz"), -1, QRect(150, 500, 200, 70),
                                    QStringLiteral("Zamknij"), QStringLiteral("arial black"), 24);
    ui::set_colours(zakoncz, QColor(220, 220, 220), Qt::black);
    handlers::connect_click(zakoncz, QStringLiteral("logzakoncz_Click"));
}

void build_pin_keypad(PinEntered on_pin)
{
    g_pin_entered = std::move(on_pin);
    QWidget* f = ui::make_form(QStringLiteral("frm7"), QStringLiteral("klawiatura"), QRect(250, 100, 320, 510),
                               owner_form());
    ui::set_colours(f, form_blue, Qt::black);
    ui::ClickLabel* disp = label(f, QStringLiteral("keylogdisp"), -1, QRect(10, 10, 290, 70), QString(),
                                 QStringLiteral("arial black"), 24);
    ui::set_colours(disp, Qt::white, Qt::black);
    make_keys(f, QStringLiteral("keylog"), keypads::pin_keys(), keypads::pin_copies, QStringLiteral("keylog_Click"));
    // A handler already set under this name is kept; pin_keypad_Click is just the default.
    if (!handlers::has_click(QStringLiteral("keylog_Click")))
        handlers::set_click(QStringLiteral("keylog_Click"), pin_keypad_Click);
    // Digits left from an earlier keypad must not count towards the first PIN on the new one.
    g_entry.clear();
}

void build_pause_keypad()
{
    QWidget* f = ui::make_form(QStringLiteral("frm8"), QStringLiteral("klawiaturb"), QRect(250, 100, 320, 420),
                               owner_form());
    ui::set_colours(f, form_blue, Qt::black);
    make_keys(f, QStringLiteral("akeylog"), keypads::pause_keys(), keypads::pause_copies,
              QStringLiteral("akeylog_Click"));
}

void show_all_key_copies(const QString& name)
{
    // Relies on key numbers running from 0 without gaps. The first missing number ends a copy, and
    // a missing number 0 ends the search: with keys 0 to 11 in two copies it shows 0 to 11 and 100
    // to 111, then stops at 200.
    for (int copy = 0; copy < 10; ++copy) {
        for (int n = 0; n < 100; ++n) {
            QWidget* w = ui::find(name, n + 100 * copy);
            if (!w) {
                if (n == 0)
                    return;
                break;
            }
            w->show();
        }
    }
}

void hide_touched_copy(const QString& name, int index)
{
    // Copy 0, with indexes up to 99, is never hidden, so a key remains however often it is
    // touched. Touching 207 hides it and leaves 107 and 7 in place.
    if (index > 99) {
        if (QWidget* w = ui::find(name, index))
            w->hide();
    }
}

QString entered_pin_so_far()
{
    return g_entry;
}

void pin_keypad_Click(int index)
{
    hide_touched_copy(QStringLiteral("keylog"), index);
    g_entry = keypads::pin_entry_after(g_entry, keypads::pin_key_value(index));
    ui::set_caption(ui::find(QStringLiteral("keylogdisp")), keypads::pin_display(g_entry));
    if (g_entry.size() < keypads::pin_length)
        return;
    io::wait_ms(440);
    // The hidden copies come back before the form is put away, so the next opening starts with
    // full stacks.
    show_all_key_copies(QStringLiteral("keylog"));
    if (QWidget* f = ui::find_form(QStringLiteral("frm7")))
        f->hide();
    // The PIN is copied out and the shared entry and display emptied before the call below. The
    // receiver may therefore open the keypad again and find it empty.
    const QString pin = g_entry;
    g_entry.clear();
    ui::set_caption(ui::find(QStringLiteral("keylogdisp")), QString());
    g_pin_entered(pin);
}
