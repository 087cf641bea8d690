/*
 * Builds the payment keypad, the collective-order window and the payment window, and arranges the
 * serving keys of the last. Controls are registered under a name and an index, and later code
 * finds them by these instead of by stored pointers; handlers are connected by name as well. The
 * builders depend on each other's results: the keypad takes its place from a banknote picture of
 * the till window, and the collective order takes its own from the keypad. arrange_serving_keys
 * works on the keys that build_payment_window made.
 */
#include "kasa/order/payment_windows.h"

#include "common/ui/kit.h"
#include "kasa/handlers.h"
#include "kasa/startup/keypad_layout.h"

#include <QListWidget>

namespace {

// Looked up by name at each build, so frm1 has to exist under that name before the windows are
// made.
QWidget* owner_form()
{
    return ui::find_form(QStringLiteral("frm1"));
}

// An index of -1 marks a control that stands alone; members of a group count from 0 or from a
// number of their own, as graf does from 5. The pair of name and index is what ui::find looks for.
ui::ClickLabel* label(QWidget* parent, const QString& name, int index, const QRect& r, const QString& caption,
                      const QString& face, double points, bool bold, Qt::Alignment align = Qt::AlignCenter)
{
    ui::ClickLabel* l = ui::make_label(parent, name, index, r, caption);
    ui::set_font(l, face, points, bold);
    l->setAlignment(align);
    return l;
}

const Qt::Alignment default_alignment = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

void build_order_keypad()
{
    // Without the picture an empty rectangle goes into the calculation, so the keypad is still
    // built but not beside the notes.
    const QWidget* banknote = ui::find(QStringLiteral("banknot"), 3);
    const QPoint at = keypads::order_keypad_place(banknote ? banknote->geometry() : QRect());
    QWidget* f = ui::make_form(QStringLiteral("frm10"), QStringLiteral("klawiaturc"), QRect(at, QSize(445, 615)),
                               owner_form());
    ui::set_colours(f, QColor(200, 240, 255), Qt::black);

    ui::ClickLabel* disp = label(f, QStringLiteral("ckeydisp"), -1, QRect(10, 10, 415, 190), QStringLiteral("0,00"),
                                 QStringLiteral("arial black"), 72, false);
    disp->setWordWrap(true);
    ui::set_colours(disp, QColor(255, 210, 210), Qt::black);
    handlers::connect_mouse_down(disp, QStringLiteral("ckeydisp_MouseDown"));

    // This box, the corner and the title below lie inside the rectangle of the amount due. They
    // are made after it because a later sibling is stacked above an earlier one.
    ui::ClickLabel* paid = label(f, QStringLiteral("cwkeydisp"), -1, QRect(230, 142, 155, 55), QStringLiteral("0,00"),
                                 QStringLiteral("arial black"), 24, true);
    ui::set_colours(paid, Qt::white, Qt::black);

    ui::ClickLabel* corner = label(f, QStringLiteral("ctkeydisp"), -1, QRect(10, 10, 290, 70), QString(), QString(),
                                   30, true, default_alignment);
    handlers::connect_mouse_down(corner, QStringLiteral("ctkeydisp_MouseDown"));

    label(f, QStringLiteral("cwtkeydisp"), -1, QRect(120, 135, 280, 70), QString::fromUtf8("Wpłata : "), QString(), 20,
          true, default_alignment);

    // For each key the nine copies one after another, then the next key.
    for (const keypads::Key& k : keypads::payment_keys()) {
        // The copies of a key share one rectangle, and the one made last lies on top, so copy 8
        // gets the first touch. Key 5 in copy 3 has the index 305.
        for (int copy = 0; copy < keypads::payment_copies; ++copy) {
            ui::ClickLabel* key = label(f, QStringLiteral("ckeylog"), k.n + 100 * copy, k.rect, k.caption,
                                        QStringLiteral("arial black"), k.font_points, false);
            handlers::connect_click(key, QStringLiteral("ckeylog_Click"));
        }
    }
}

// Reads the position of frm10, so it has to run after the keypad is built and placed; without one
// it starts from the point 0, 0.
void build_collective_order_window()
{
    const QWidget* keypad = ui::find_form(QStringLiteral("frm10"));
    const QPoint at = keypads::collective_order_place(keypad ? keypad->pos() : QPoint());
    QWidget* f = ui::make_form(QStringLiteral("frm12"), QStringLiteral("klawiaturcx"), QRect(at, QSize(270, 435)),
                               owner_form());
    ui::set_colours(f, QColor(0, 240, 255), Qt::black);

    ui::ClickLabel* title = label(f, QStringLiteral("listao"), -1, QRect(0, 0, 260, 100),
                                  QString::fromUtf8("Zamówienie zbiorcze:"), QStringLiteral("arial black"), 22, false);
    title->setWordWrap(true);
    ui::set_colours(title, QColor(200, 240, 255), Qt::black);
    handlers::connect_click(title, QStringLiteral("listao_Click"));

    // Lies in the lower right of the title's rectangle, so it is made after the title to show
    // above it.
    ui::ClickLabel* plus = label(f, QStringLiteral("listaa"), -1, QRect(225, 75, 20, 20), QStringLiteral("+"),
                                 QStringLiteral("arial black"), 12, false);
    ui::set_colours(plus, QColor(255, 255, 0), Qt::black);

    ui::ClickLabel* list = label(f, QStringLiteral("listb"), -1, QRect(0, 100, 260, 326), QString(),
                                 QStringLiteral("arial"), 24, false, Qt::AlignLeft | Qt::AlignTop);
    list->setWordWrap(true);
    ui::set_colours(list, QColor(240, 240, 240), Qt::black);

    // Has no size and is hidden, so it takes no room in the window; the list the cashier sees is
    // the label listb.
    auto* work = ui::make_control<QListWidget>(f, QStringLiteral("zblist"), -1, QRect(0, 0, 0, 0));
    ui::set_font(work, QStringLiteral("arial"), 24);
    ui::set_colours(work, QColor(240, 240, 240), Qt::black);
    work->hide();

    // One delete key to a row of 36 pixels, starting 5 below the top of listb: key 2 sits at 105 +
    // 72 = 177. They are hidden here, so a row without a group shows no key.
    for (int i = 0; i <= 30; ++i) {
        ui::ClickLabel* del = label(f, QStringLiteral("kasownikgrupy"), i, QRect(195, 105 + 36 * i, 50, 36),
                                    QStringLiteral("  X"), QStringLiteral("inkpen2 chords"), 26, false);
        ui::set_colours(del, QColor(240, 240, 240), QColor(255, 0, 0));
        del->hide();
        handlers::connect_click(del, QStringLiteral("kasownikgrupy_Click"));
    }
}

void build_payment_window()
{
    QWidget* f = ui::make_form(QStringLiteral("frm11"), QStringLiteral("klawiaturd"), QRect(0, 0, 530, 520),
                               owner_form());
    ui::set_colours(f, QColor(200, 250, 210), Qt::black);

    // One row of the table below: the control's name, its first caption, its place and its font.
    struct Field {
        const char* name;
        const char* caption;
        QRect rect;
        const char* face;
        double points;
    };
    // Each amount field, then its title 4 pixels lower.
    const Field fields[] = {
        {"dkeydispd", "999,80", QRect(220, 10, 280, 80), "arial", 30},
        {"dkeydispf", "Do zapłaty :", QRect(83, 14, 200, 70), "arial", 24},
        {"dkeydispb", "999,80", QRect(220, 60, 280, 80), "arial", 30},
        {"dkeydispc", "Wpłata :", QRect(110, 64, 200, 70), "arial", 24},
        {"dkeydisp", "999,80", QRect(220, 130, 280, 90), "arial black", 48},
        {"dkeydispa", "Reszta :", QRect(7, 134, 200, 70), "arial black", 30},
    };
    // The table's order is also the stacking order. The title "Do zapłaty :" reaches from x 83 to
    // 283 and so lies over the start of its amount at 220. Captions hold Polish letters and are
    // read as UTF-8; names and fonts are plain ASCII.
    for (const Field& d : fields) {
        ui::ClickLabel* l = label(f, QString::fromLatin1(d.name), -1, d.rect, QString::fromUtf8(d.caption),
                                  QString::fromLatin1(d.face), d.points, false);
        ui::set_colours(l, Qt::white, Qt::black);
    }

    // The titles stand at x 20, 190 and 360, the same places as keys 0 to 2 below, and graf 5 + k
    // belongs to wydawka k.
    for (int k = 0; k < 3; ++k) {
        ui::ClickLabel* title = label(f, QStringLiteral("graf"), 5 + k, QRect(20 + 170 * k, 290, 140, 40),
                                      QStringLiteral(" WYDAWKA"), QStringLiteral("arial black"), 16, false,
                                      default_alignment);
        ui::set_colours(title, Qt::white, QColor(0, 9, 20));
        handlers::connect_mouse_down(title, QStringLiteral("graf_MouseDown"));
    }

    // step is multiplied by the key's index to give its distance from x 20: key 2 stands at 20 +
    // 340 = 360, and "WYDRUK", index 3 with step 40, at 140.
    struct ServingKey {
        const char* caption;
        int step;
        QColor background;
    };
    const ServingKey keys[] = {{"1", 170, QColor(150, 255, 150)},
                               {"2", 170, QColor(155, 155, 255)},
                               {"3", 170, QColor(255, 150, 255)},
                               {"WYDRUK", 40, QColor(255, 150, 200)}};
    for (int i = 0; i < 4; ++i) {
        ui::ClickLabel* key = label(f, QStringLiteral("wydawka"), i, QRect(20 + keys[i].step * i, 320, 140, 140),
                                    QString::fromLatin1(keys[i].caption), QString(), 72, true);
        ui::set_colours(key, keys[i].background, Qt::black);
        handlers::connect_click(key, QStringLiteral("wydawka_Click"));
    }
    // The loop above has just made this key, so the result is used without a test. It is made
    // wider and lower than the numbered keys, with letters of 32 instead of 72 points, to hold a
    // whole word.
    QWidget* wydruk = ui::find(QStringLiteral("wydawka"), 3);
    wydruk->resize(250, 100);
    ui::set_font(wydruk, QString(), 32, true);
}

// Hides the four keys and three titles first and then shows those that serving_keys returns, so it
// can be called again whenever the staff changes and no key of the earlier arrangement stays.
void arrange_serving_keys(const QStringList& names)
{
    for (int i = 0; i < 4; ++i) {
        if (QWidget* key = ui::find(QStringLiteral("wydawka"), i))
            key->hide();
        if (i < 3) {
            if (QWidget* title = ui::find(QStringLiteral("graf"), 5 + i))
                title->hide();
        }
    }
    for (const keypads::ServingKey& k : keypads::serving_keys(names)) {
        if (QWidget* key = ui::find(QStringLiteral("wydawka"), k.index)) {
            // Just x changes; the height set when the window was built is kept.
            key->move(k.x, key->y());
            key->show();
        }
        // Index 3 is "WYDRUK", which has no title. For the others the title follows its key: key 2
        // takes graf 7 along.
        if (k.index < 3) {
            if (QWidget* title = ui::find(QStringLiteral("graf"), 5 + k.index)) {
                title->move(k.x, title->y());
                title->show();
            }
        }
    }
}
