#include "kasa/startup/settings_form.h"

#include "common/ui/built_later.h"
#include "common/ui/messages.h"
#include "common/ui/window_tables.h"
#include "kasa/backoffice/price_text.h"
#include "kasa/order/till_keys.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/overlays.h"
#include "kasa/startup/server_folders.h"
#include "kasa/startup/settings.h"
#include "kasa/services.h"
#include "kasa/startup/settings_locks.h"
#include "kasa/till.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <vector>

namespace startup {

namespace {

using W = SettingsWindow;
using Row = ui::Control<W>;

const QColor button_face(240, 240, 240);
const QColor tab_back(150, 255, 150);
const QColor chosen_tab_back(255, 100, 100);
const QColor address_back(255, 255, 100);
const QColor preview_back(255, 100, 100);

// The mail server's rows of the Sprzęt tab.
const char* const smtp_rows[5] = {" Serwer SMTP", " Port", " Użytkownik", " Hasło", " Nadawca"};
const char* const tab_captions[6] = {"Raporty", "Adresy", "Sieć", "Menu", "Sprzęt", "System"};
const char* const numbers[32] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                 "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                 "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"};
const char* const row_numbers[8] = {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."};

struct Header {
    int x;
    const char* caption;
};
const Header headers[7] = {{80, "Adres email"}, {310, "Raporty"},    {410, "Statystyki"}, {510, "Sprzedaż"},
                           {610, "Miesięczny"}, {710, "Reklama"},    {810, "Podgląd"}};

struct Strip {
    const char* caption;
    QColor colour;
};
const Strip option_rows[6] = {{"  Dostęp do internetu", {200, 170, 255}}, {"  Szyfrowanie SSD", {255, 200, 170}},
                              {"  System Kuchnia", {170, 255, 200}},      {"  Waga", {170, 170, 255}},
                              {"  Mini drukarka", {255, 255, 100}},       {"  Zaliczki Promocje", {100, 100, 255}}};
const Strip server_rows[7] = {{" Serwer FTP", {170, 170, 255}},  {" Użytkownik", {255, 255, 100}},
                              {" Hasło", {255, 200, 170}},       {" Firma", {100, 255, 100}},
                              {" Nazwa Kasy", {80, 255, 190}},   {" Autoryzacja", {222, 190, 190}},
                              {" Klucz", {150, 230, 150}}};
const Strip monitor_rows[3] = {{"  Monitor systemu", {200, 170, 255}}, {"  NC 2", {255, 200, 170}},
                               {"  NC 3", {170, 255, 200}}};
// The server rows the four masks lie over: password, firm, till name, key.
const int masked_rows[4] = {2, 3, 4, 6};

struct Button {
    const char* name;
    const char* caption;
    QPoint at;
    QColor colour;
    ui::ClickLabel* W::*field;
};
const Button buttons[6] = {
    {"xpceny", "  eksport    cen", {550, 145}, {120, 255, 250}, &W::xpceny},
    {"ipceny", "  import    cen", {670, 145}, {220, 120, 200}, &W::ipceny},
    {"xpmceny", "  eksport    konta", {550, 225}, {255, 150, 100}, &W::xpmceny},
    {"ipmceny", "  import    konta", {670, 225}, {220, 220, 100}, &W::ipmceny},
    {"edceny", "  edytor    cen", {550, 305}, {255, 250, 100}, &W::edceny},
    {"edxceny", "  Tryb    kasowanie", {670, 305}, {100, 250, 100}, &W::edxceny},
};

ui::Look centred(double size, QColor back, QColor fore = Qt::black, bool shown = false, bool bold = false)
{
    return {.size = size, .bold = bold, .back = back, .fore = fore, .visible = shown,
            .placement = ui::placement::centre};
}

// The labels of the window, in the order they are made (the recipient rows from
// the last up).
std::vector<Row> label_table(const kasa::StartupState& s)
{
    std::vector<Row> t;
    t.push_back({.name = "utlo", .rect = {0, 0, 1000, 1000}, .look = {.back = {210, 210, 225}}, .one = &W::utlo});
    t.push_back({.name = "utloa", .rect = {13, 10, 790, 69}, .look = {.back = {180, 180, 225}}, .one = &W::utloa});
    for (int i = 0; i <= 5; ++i)
        t.push_back({.name = "ust", .index = i, .rect = {20 + 130 * i, 15, 125, 60}, .caption = tab_captions[i],
                     .look = centred(16, tab_back, Qt::black, true), .many = &W::ust});
    t.push_back({.name = "uzamknij", .rect = {820, 10, 50, 50}, .caption = "X",
                 .look = {.font = "inkpen2 chords", .size = 36, .bold = true, .fore = {255, 0, 0},
                          .placement = ui::placement::centre},
                 .one = &W::uzamknij});
    for (int i = 0; i <= 6; ++i)
        t.push_back({.name = "infomail", .index = i, .rect = {headers[i].x, 125, 865, 20}, .caption = headers[i].caption,
                     .look = {.size = 12, .fore = Qt::black, .align = Qt::AlignLeft, .transparent = true,
                              .visible = false},
                     .many = &W::infomail});
    for (int r = 7; r >= 0; --r) {
        const int y = 145 + 60 * r;
        t.push_back({.name = "adrestlo", .index = r, .rect = {10, y, 865, 50}, .caption = row_numbers[r],
                     .look = {.size = 16, .back = button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::adrestlo});
        t.push_back({.name = "podgladbox", .index = r, .rect = {825, y + 7, 35, 35}, .caption = "@",
                     .look = centred(18, preview_back, Qt::white), .many = &W::podgladbox});
    }
    for (int o = 0; o <= s.settings_param_a && o <= 5; ++o) {
        const int y = 145 + 65 * o;
        t.push_back({.name = "internettlo", .index = o, .rect = {10, y, 360, 48}, .caption = row_numbers[o],
                     .look = {.size = 16, .back = button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::internettlo});
        t.push_back({.name = "internetbox", .index = o, .rect = {40, y + 5, 325, 38}, .caption = option_rows[o].caption,
                     .look = {.font = "Arial", .size = 18, .bold = true, .back = option_rows[o].colour,
                              .fore = Qt::black, .align = Qt::AlignLeft, .visible = false,
                              .placement = ui::placement::centre},
                     .many = &W::internetbox});
    }
    for (int r = 0; r <= s.server_settings_last && r <= 6; ++r)
        t.push_back({.name = "ftptlo", .index = r, .rect = {410, 145 + 65 * r, 410, 48}, .caption = server_rows[r].caption,
                     .look = {.size = 12, .back = server_rows[r].colour, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::ftptlo});
    for (int m = 0; m <= 3; ++m)
        t.push_back({.name = "ftpmask", .index = m, .rect = {555, 145 + 65 * masked_rows[m] + 5, 260, 38},
                     .caption = m == 0 ? "*******************" : m == 3 ? "*************" : "",
                     .look = {.font = "Arial", .size = 18, .bold = true, .back = button_face, .fore = Qt::black,
                              .align = Qt::AlignLeft, .visible = false, .placement = ui::placement::centre},
                     .many = &W::ftpmask});
    for (int k = 0; k <= 30; ++k) {
        const int c = k < 10 ? 0 : k < 20 ? 1 : 2;
        const int n = k - 10 * c;
        t.push_back({.name = "mailnr", .index = k, .rect = {300 * c + 1, 130 + 50 * n, 35, 36}, .caption = numbers[k],
                     .look = {.size = 14, .align = Qt::AlignLeft, .transparent = true, .visible = false},
                     .many = &W::mailnr});
    }
    t.push_back({.name = "logwer", .rect = {33, 32, 380, 152},
                 .look = {.size = 16, .align = Qt::AlignLeft, .transparent = true, .visible = false},
                 .one = &W::logwer});
    for (const Button& b : buttons)
        t.push_back({.name = b.name, .rect = {b.at, QSize(110, 60)}, .caption = b.caption,
                     .look = {.size = 16, .back = b.colour, .fore = Qt::black, .multi_line = true, .visible = false,
                              .placement = ui::placement::centre},
                     .one = b.field});
    for (int q = 0; q <= s.settings_param_c && q <= 2; ++q) {
        const int y = 145 + 65 * q;
        t.push_back({.name = "monittlo", .index = q, .rect = {10, y, 360, 48}, .caption = row_numbers[q],
                     .look = {.size = 16, .back = button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::monittlo});
        t.push_back({.name = "monitorbox", .index = q, .rect = {40, y + 5, 325, 38}, .caption = monitor_rows[q].caption,
                     .look = {.font = "Arial", .size = 18, .bold = true, .back = monitor_rows[q].colour,
                              .fore = Qt::black, .align = Qt::AlignLeft, .visible = false,
                              .placement = ui::placement::centre},
                     .many = &W::monitorbox});
    }
    for (int m = 0; m <= 4; ++m)
        t.push_back({.name = "smtptlo", .index = m, .rect = {10, 145 + 65 * m, 540, 48}, .caption = smtp_rows[m],
                     .look = {.size = 12, .back = button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::smtptlo});
    t.push_back({.name = "ustzapisz", .rect = {750, 635, 125, 60}, .caption = "Zapisz",
                 .look = centred(16, {255, 0, 0}, Qt::white, true, true), .one = &W::ustzapisz});
    return t;
}

// The editable fields, made after the labels they lie on.
enum class Kind { line, note, check };
struct Entry {
    const char* name;
    int index;
    QRect rect;
    Kind kind;
    double size = 0;  // Arial, points; 0 the default face
    QColor back{};
    int limit = settings_text_limit;
    QList<QLineEdit*> W::*lines = nullptr;
    QList<QPlainTextEdit*> W::*notes = nullptr;
    QList<QCheckBox*> W::*checks = nullptr;
};

std::vector<Entry> entry_table(const kasa::StartupState& s)
{
    std::vector<Entry> t;
    for (int r = 7; r >= 0; --r) {
        const int y = 145 + 60 * r;
        t.push_back({"adresbox", r, {40, y + 7, 220, 36}, Kind::line, 18, address_back, settings_text_limit,
                     &W::adresbox});
        QList<QCheckBox*> W::*const boxes[4] = {&W::uboxa, &W::uboxb, &W::uboxc, &W::uboxd};
        for (int k = 0; k < 4; ++k)
            t.push_back({.name = k == 0 ? "uboxa" : k == 1 ? "uboxb" : k == 2 ? "uboxc" : "uboxd", .index = r,
                         .rect = {330 + 100 * k, y + 7, 50, 36}, .kind = Kind::check, .checks = boxes[k]});
        t.push_back({.name = "reklambox", .index = r, .rect = {700, y + 2, 100, 46}, .kind = Kind::note, .size = 8,
                     .back = Qt::white, .notes = &W::reklambox});
    }
    for (int o = 0; o <= s.settings_param_a && o <= 5; ++o)
        t.push_back({.name = "iboxa", .index = o, .rect = {320, 145 + 65 * o + 9, 30, 30}, .kind = Kind::check,
                     .back = option_rows[o].colour, .checks = &W::iboxa});
    for (int r = 0; r <= s.server_settings_last && r <= 6; ++r)
        t.push_back({"ftpbox", r, {555, 145 + 65 * r + 5, 260, 38}, Kind::line, 18, button_face,
                     r == 3 || r == 4 ? init_name_limit : settings_text_limit, &W::ftpbox});
    for (int k = 0; k <= 30; ++k) {
        const int c = k < 10 ? 0 : k < 20 ? 1 : 2;
        const int n = k - 10 * c;
        t.push_back({"adresml", k, {300 * c + 40, 130 + 50 * n, 220, 36}, Kind::line, 18, Qt::white,
                     settings_text_limit, &W::adresml});
    }
    for (int m = 0; m <= 4; ++m)
        t.push_back({"smtpbox", m, {155, 145 + 65 * m + 5, 390, 38}, Kind::line, 18, Qt::white, settings_text_limit,
                     &W::smtpbox});
    for (int q = 0; q <= s.settings_param_c && q <= 2; ++q)
        t.push_back({.name = "mboxa", .index = q, .rect = {320, 145 + 65 * q + 9, 30, 30}, .kind = Kind::check,
                     .back = monitor_rows[q].colour, .checks = &W::mboxa});
    return t;
}

void make_entries(QWidget* form, const std::vector<Entry>& table, W& w)
{
    for (const Entry& e : table) {
        const QString name = QString::fromLatin1(e.name);
        QWidget* made = nullptr;
        if (e.kind == Kind::line) {
            auto* box = ui::make_control<QLineEdit>(form, name, e.index, e.rect);
            box->setMaxLength(e.limit);
            (w.*e.lines).append(box);
            made = box;
        } else if (e.kind == Kind::note) {
            auto* box = ui::make_control<QPlainTextEdit>(form, name, e.index, e.rect);
            (w.*e.notes).append(box);
            made = box;
        } else {
            auto* box = ui::make_control<QCheckBox>(form, name, e.index, e.rect);
            // A mark to touch: as high as its box allows, not the style's 13 pixels.
            box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }")
                                   .arg(std::min(e.rect.width(), e.rect.height()) - 4));
            (w.*e.checks).append(box);
            made = box;
        }
        if (e.size > 0)
            ui::set_font(made, QStringLiteral("Arial"), e.size);
        if (e.back.isValid())
            ui::set_colours(made, e.back, Qt::black);
        made->hide();
    }
}

// Control arrays by their index.
template <typename T>
void by_index(QList<T*>& controls)
{
    std::sort(controls.begin(), controls.end(),
              [](const T* a, const T* b) { return ui::index_of(a) < ui::index_of(b); });
}

SettingsWindow g_window;

kasa::StartupState& state()
{
    return kasa::till().startup;
}

void set_check(QCheckBox* box, qint32 value)
{
    if (!box)
        return;
    // 2 is the scale simulated without a printer: shown as the third state.
    box->setTristate(value == 2);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked);
}

qint32 check_value(const QCheckBox* box)
{
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

template <typename T>
T* at(const QList<T*>& controls, int i)
{
    return i >= 0 && i < controls.size() ? controls[i] : nullptr;
}

void show_each(std::initializer_list<QWidget*> controls, bool shown)
{
    for (QWidget* c : controls) {
        if (c)
            c->setVisible(shown);
    }
}

template <typename T>
void show_all(const QList<T*>& controls, bool shown, int last = 1000)
{
    for (int i = 0; i < controls.size() && i <= last; ++i)
        controls[i]->setVisible(shown);
}

void focus_away()
{
    if (QLineEdit* empty = settings_window().upusty)
        empty->setFocus();
}

void adrestlo_MouseDown(int, int, int, int, int)
{
    focus_away();
}

// The advert boxes grow while they are edited.
class AdvertBoxWatch : public QObject {
public:
    AdvertBoxWatch(QPlainTextEdit* box, QObject* parent) : QObject(parent), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == box_->viewport() && e->type() == QEvent::MouseButtonPress) {
            box_->resize(box_->width(), 80);
            box_->raise();
        } else if (watched == box_ && e->type() == QEvent::FocusOut) {
            box_->resize(box_->width(), 46);
            focus_away();
        }
        return false;
    }

private:
    QPlainTextEdit* box_;
};

// The till's code of a key (the codes of the keyboard messages); 0 for a key
// without one.
int key_code(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return key;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

// Every keyboard message reaches the top-level window first, once: the preview
// looks at it there and lets it through.
class KeyPreviewFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched->isWindowType() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
            const int code = key_code(static_cast<QKeyEvent*>(e)->key());
            if (code != 0)
                Screen_KeyPreview(e->type() == QEvent::KeyPress ? key_down_message : key_up_message, code);
        }
        return false;
    }
};

void install_key_preview()
{
    // Once per application, however often the window is built.
    const QString name = QStringLiteral("Screen_KeyPreview");
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new KeyPreviewFilter(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

void connect_window(W& w)
{
    for (ui::ClickLabel* tab : w.ust)
        ui::on_click(tab, ust_Click);
    for (ui::ClickLabel* mask : w.ftpmask)
        ui::on_mouse_down(mask, ftpmask_MouseDown);
    for (ui::ClickLabel* strip : w.adrestlo)
        ui::on_mouse_down(strip, adrestlo_MouseDown);
    ui::on_mouse_down(w.utlo, utlo_MouseDown);
    ui::on_click(w.uzamknij, uzamknij_Click);
    ui::on_click(w.ustzapisz, ustzapisz_Click);
    ui::on_click(w.edceny, order::edceny_Click);
    ui::on_click(w.edxceny, order::edxceny_Click);
    ui::on_click(w.xpceny, backoffice::xpceny_Click);
    ui::on_click(w.ipceny, backoffice::ipceny_Click);
    for (QPlainTextEdit* box : w.reklambox) {
        auto* watch = new AdvertBoxWatch(box, box);
        box->installEventFilter(watch);
        box->viewport()->installEventFilter(watch);
    }
    if (ui::ClickLabel* key = screen::till_window().nowy)
        ui::on_click(key, nowy_Click);
}

}  // namespace

const SettingsWindow& build_settings_form()
{
    const kasa::StartupState& s = state();
    W w;
    w.form = ui::make_form(QStringLiteral("frm17"), QString(), QRect(0, 0, 900, 720));
    w.form->setWindowFlag(Qt::FramelessWindowHint);
    // Holds the focus taken from the fields; it lies under the background, since a
    // hidden box cannot hold the focus.
    w.upusty = ui::make_control<QLineEdit>(w.form, QStringLiteral("upusty"), -1, QRect(820, 10, 50, 50));
    ui::make_controls(w.form, label_table(s), w);
    make_entries(w.form, entry_table(s), w);
    if (QLineEdit* password = at(w.smtpbox, 3))
        password->setEchoMode(QLineEdit::Password);
    for (ui::ClickLabel* mask : w.ftpmask)
        mask->raise();
    for (ui::ClickLabel* l : w.adrestlo)
        l->lower();
    w.utlo->lower();
    w.upusty->lower();
    by_index(w.adrestlo);
    by_index(w.podgladbox);
    for (ui::ClickLabel* key : w.podgladbox)
        ui::on_click(key, [](int row) { kasa::services().report_preview.get().show(row); });
    by_index(w.adresbox);
    by_index(w.uboxa);
    by_index(w.uboxb);
    by_index(w.uboxc);
    by_index(w.uboxd);
    by_index(w.reklambox);
    for (ui::ClickLabel* b : {w.xpceny, w.ipceny, w.xpmceny, w.ipmceny, w.edceny, w.edxceny})
        b->setWordWrap(true);
    w.logwer->setText(QStringLiteral("System DORVA NET ver.") + s.version_string);
    for (int k = 0; k <= 30; ++k)
        w.adresml[k]->setText(s.mail_address(k));
    for (int r = 0; r <= 7; ++r)
        w.adresbox[r]->setText(s.report_mail_address(r));
    connect_window(w);
    install_key_preview();
    return ui::keep_window(g_window, w);
}

void TillSettingsForm::build()
{
    // Hidden until it is opened: built once the login form is on screen. Its keys
    // are watched from now on, as they were when the window was built here.
    install_key_preview();
    ui::build_later(QStringLiteral("frm17"), [] { build_settings_form(); });
}

const SettingsWindow& settings_window()
{
    ui::build_waiting();
    return g_window;
}

void ust_Click(int tab)
{
    const W& w = settings_window();
    if (!w.form)
        return;
    kasa::Till& t = kasa::till();
    kasa::StartupState& s = t.startup;
    s.settings_tab_state = tab;
    focus_away();

    for (ui::ClickLabel* l : w.ust)
        ui::set_colours(l, tab_back, Qt::black);
    if (ui::ClickLabel* chosen = at(w.ust, tab))
        ui::set_colours(chosen, chosen_tab_back, Qt::white);

    show_all(w.infomail, false);
    for (auto* list : {&w.adrestlo, &w.podgladbox})
        show_all(*list, false);
    show_all(w.adresbox, false);
    for (auto* list : {&w.uboxa, &w.uboxb, &w.uboxc, &w.uboxd})
        show_all(*list, false);
    show_all(w.reklambox, false);
    show_all(w.adresml, false);
    show_all(w.mailnr, false);
    show_all(w.internettlo, false);
    show_all(w.internetbox, false);
    show_all(w.iboxa, false);
    show_all(w.ftpbox, false);
    show_all(w.ftptlo, false);
    show_all(w.ftpmask, false);
    show_all(w.monittlo, false);
    show_all(w.monitorbox, false);
    show_all(w.mboxa, false);
    show_all(w.smtptlo, false);
    show_all(w.smtpbox, false);
    for (int m = 0; m <= 4; ++m)
        if (QLineEdit* box = at(w.smtpbox, m))
            box->setText(s.smtp_settings[size_t(m)]);
    show_each({w.logwer, w.xpceny, w.ipceny, w.xpmceny, w.ipmceny, w.edceny, w.edxceny}, false);

    for (int r = 7; r >= 0; --r) {
        set_check(at(w.uboxa, r), s.report_mail_reports(r));
        set_check(at(w.uboxb, r), s.report_mail_statistics(r));
        set_check(at(w.uboxc, r), s.report_mail_sales(r));
        set_check(at(w.uboxd, r), s.report_mail_monthly(r));
        if (QLineEdit* box = at(w.adresbox, r))
            box->setText(s.report_mail_address(r));
        if (QPlainTextEdit* box = at(w.reklambox, r))
            box->setPlainText(s.report_mail_advert(r));
    }
    set_check(at(w.mboxa, 0), s.system_monitor_flag);
    const qint32 options[6] = {t.reports.internet_enabled, s.settings_scramble_flag, s.kitchen_system,
                               s.scale_mode,                s.mini_printer,          s.advances_promotions};
    for (int o = 0; o <= 5; ++o)
        set_check(at(w.iboxa, o), options[o]);
    for (int r = 0; r <= 6; ++r) {
        if (QLineEdit* box = at(w.ftpbox, r))
            box->setText(s.server_settings(r));
    }

    switch (tab) {
    case 0:
        show_all(w.infomail, true);
        for (int r = 7; r >= 0; --r) {
            QLineEdit* address = at(w.adresbox, r);
            ui::ClickLabel* preview = at(w.podgladbox, r);
            QPlainTextEdit* advert = at(w.reklambox, r);
            show_each({at(w.adrestlo, r), address, at(w.uboxa, r), at(w.uboxb, r), at(w.uboxc, r), at(w.uboxd, r),
                       advert, preview},
                      true);
            const bool blank = address && address->text().isEmpty();
            if (address)
                ui::set_colours(address, blank ? QColor(Qt::white) : address_back, Qt::black);
            if (preview)
                ui::set_colours(preview, blank ? QColor(Qt::white) : preview_back, Qt::white);
            if (blank && advert)
                advert->clear();
        }
        break;
    case 1:
        show_all(w.adresml, true, 29);
        show_all(w.mailnr, true, 29);
        break;
    case 2:
        show_all(w.internettlo, true);
        show_all(w.internetbox, true);
        show_all(w.iboxa, true);
        show_all(w.ftpbox, true);
        show_all(w.ftptlo, true);
        show_all(w.ftpmask, true);
        if (w.ftpmask.size() == 4) {
            w.ftpmask[0]->setText(QStringLiteral("***********"));
            w.ftpmask[1]->setText(s.server_settings(3));
            w.ftpmask[2]->setText(s.server_settings(4));
            w.ftpmask[3]->setText(QStringLiteral("***********"));
        }
        break;
    case 4:
        show_all(w.smtptlo, true);
        show_all(w.smtpbox, true);
        break;
    case 5:
        show_each({w.logwer, w.xpceny, w.ipceny, w.xpmceny, w.ipmceny, w.edceny, w.edxceny}, true);
        show_all(w.monittlo, true);
        show_all(w.monitorbox, true);
        show_all(w.mboxa, true);
        break;
    default:
        break;
    }

    if (tab == 0 && t.reports.internet_enabled == 0)
        ui::show_message(QStringLiteral("Internet zablokowany"));
}

void nowy_Click(int)
{
    screen::reset_screen();
    QWidget* form = settings_window().form;
    if (!form)
        return;
    form->show();
    form->raise();
    ust_Click(state().settings_tab_state);
}

void uzamknij_Click(int)
{
    screen::reset_screen();
}

void utlo_MouseDown(int, int, int, int, int)
{
    focus_away();
}

void ftpmask_MouseDown(int index, int, int shift, int x, int)
{
    ui::ClickLabel* mask = at(settings_window().ftpmask, index);
    if (!mask)
        return;
    if (index == 0) {
        const bool lifted = password_mask_press(x, shift);
        ui::show_message(QString::fromUtf8("Nie można zmienić hasła"));
        if (lifted)
            mask->hide();
        return;
    }
    ui::show_message(QString::fromUtf8("Nie można zmienić tej pozycji"));
    if (shift > 0)
        mask->hide();
}

void ustzapisz_Click(int)
{
    const W& w = settings_window();
    if (!w.form)
        return;
    SettingsFields f;
    for (int r = 0; r <= 7; ++r) {
        f.report_mail_address[size_t(r)] = at(w.adresbox, r) ? w.adresbox[r]->text() : QString();
        f.report_mail_advert[size_t(r)] = at(w.reklambox, r) ? w.reklambox[r]->toPlainText() : QString();
        f.report_mail_reports[size_t(r)] = check_value(at(w.uboxa, r));
        f.report_mail_statistics[size_t(r)] = check_value(at(w.uboxb, r));
        f.report_mail_sales[size_t(r)] = check_value(at(w.uboxc, r));
        f.report_mail_monthly[size_t(r)] = check_value(at(w.uboxd, r));
    }
    for (int o = 0; o <= 5; ++o)
        f.options[size_t(o)] = check_value(at(w.iboxa, o));
    for (int r = 0; r <= 6; ++r)
        f.server[size_t(r)] = at(w.ftpbox, r) ? w.ftpbox[r]->text() : QString();
    for (int k = 0; k <= 30; ++k)
        f.mail_address[size_t(k)] = at(w.adresml, k) ? w.adresml[k]->text() : QString();
    f.system_monitor = check_value(at(w.mboxa, 0));
    take_settings_fields(f);
    for (int m = 0; m <= 4; ++m)
        if (QLineEdit* box = at(w.smtpbox, m))
            state().smtp_settings[size_t(m)] = box->text().remove(QLatin1Char('~'));

    bool lifted = false;
    for (ui::ClickLabel* mask : w.ftpmask)
        lifted = lifted || mask->isHidden();
    const SaveOutcome out = save_settings_form(lifted && state().settings_tab_state == 2);
    ust_Click(state().settings_tab_state);
    if (out.renamed)
        ask_restart_after_rename();
}

void Screen_KeyPreview(int kind, int code)
{
    QString typed;
    switch (key_preview(kind, code, &typed)) {
    case KeyStep::output_window:
        ui::show_output_window();
        break;
    case KeyStep::access_test:
        server_access_test(typed);
        break;
    case KeyStep::none:
        break;
    }
}

}  // namespace startup
