/*
 * Lays out the settings window as data: positions, captions, colours and handlers are table rows,
 * and loops turn them into controls. settings_label_table returns the rows of the labels for its
 * caller to make, while make_settings_entries itself makes the editable fields that entry_table
 * describes. The startup state sets the number of option, server and monitor rows in both, so both
 * need the same state. The two tables also repeat the same pixel formulas: a row moved in one has
 * to be moved in the other. Pointers to members of SettingsWindow tell where a control is stored.
 */
#include "kasa/startup/settings_form_table.h"

#include "kasa/backoffice/products/price_text.h"
#include "kasa/order/till_keys.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace startup {

namespace {

using W = SettingsWindow;
using Row = ui::Control<W>;


// The mail server's rows of the Sprzęt tab.
const char* const smtp_rows[5] = {" Serwer SMTP", " Port", " Użytkownik", " Hasło", " Nadawca"};
// The position is the tab's number: it places the key, becomes its index and is what ust_Click
// takes as tab.
const char* const tab_captions[6] = {"Raporty", "Adresy", "Sieć", "Menu", "Sprzęt", "System"};
const char* const numbers[32] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                 "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22",
                                 "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"};
const char* const row_numbers[8] = {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8."};

struct Header {
    int x;
    const char* caption;
};
// Headings 1 to 4 stand 20 pixels left of the check box columns, which entry_table puts at 330 +
// 100 * k: 310 for 330, 410 for 430.
const Header headers[7] = {{80, "Adres email"}, {310, "Raporty"},    {410, "Statystyki"}, {510, "Sprzedaż"},
                           {610, "Miesięczny"}, {710, "Reklama"},    {810, "Podgląd"}};

// Caption and background of one row. entry_table gives the same colour to the check box on an
// option or monitor row, so the box blends into its strip.
struct Strip {
    const char* caption;
    QColor colour;
};
const Strip option_rows[6] = {{"  Dostęp do internetu", {200, 170, 255}}, {"  Szyfrowanie SSD", {255, 200, 170}},
                              {"  System Kuchnia", {170, 255, 200}},      {"  Waga", {170, 170, 255}},
                              {"  Mini drukarka", {255, 255, 100}},       {"  Zaliczki Promocje", {100, 100, 255}}};
// In the order of ServerSettings::row, from 0 for the host to 6 for the key; masked_rows and the
// length limits in entry_table count on these positions.
const Strip server_rows[7] = {{" Serwer FTP", {170, 170, 255}},  {" Użytkownik", {255, 255, 100}},
                              {" Hasło", {255, 200, 170}},       {" Firma", {100, 255, 100}},
                              {" Nazwa Kasy", {80, 255, 190}},   {" Autoryzacja", {222, 190, 190}},
                              {" Klucz", {150, 230, 150}}};
const Strip monitor_rows[3] = {{"  Monitor systemu", {200, 170, 255}}, {"  NC 2", {255, 200, 170}},
                               {"  NC 3", {170, 255, 200}}};
// The server rows the four masks lie over: password, firm, till name, key.
const int masked_rows[4] = {2, 3, 4, 6};

// A key of the System tab. It has a member of its own in SettingsWindow instead of a place in a
// list, so the row carries a pointer to that member.
struct Button {
    const char* name;
    const char* caption;
    QPoint at;
    QColor colour;
    ui::ClickLabel* W::*field;
    ui::RowAction act{};
};
const Button buttons[6] = {
    {"xpceny", "  eksport    cen", {550, 145}, {120, 255, 250}, &W::xpceny, ui::click_calls<&backoffice::xpceny_Click>},
    {"ipceny", "  import    cen", {670, 145}, {220, 120, 200}, &W::ipceny, ui::click_calls<&backoffice::ipceny_Click>},
    {"xpmceny", "  eksport    konta", {550, 225}, {255, 150, 100}, &W::xpmceny},
    {"ipmceny", "  import    konta", {670, 225}, {220, 220, 100}, &W::ipmceny},
    {"edceny", "  edytor    cen", {550, 305}, {255, 250, 100}, &W::edceny, ui::click_calls<&order::edceny_Click>},
    {"edxceny", "  Tryb    kasowanie", {670, 305}, {100, 250, 100}, &W::edxceny, ui::click_calls<&order::edxceny_Click>},
};

// Hidden unless shown is passed as true, since a tab's controls wait for their tab; the tab keys
// and Zapisz belong to no single tab and pass true.
ui::Look centred(double size, QColor back, QColor fore = Qt::black, bool shown = false, bool bold = false)
{
    return {.size = size, .bold = bold, .back = back, .fore = fore, .visible = shown,
            .placement = ui::placement::centre};
}

// The labels of the window, in the order they are made (the recipient rows from
// the last up).
}  // namespace

std::vector<ui::Control<SettingsWindow>> settings_label_table(const kasa::StartupState& s)
{
    std::vector<Row> t;
    // The background comes first: Qt stacks a later sibling above an earlier one, so added further
    // down it would cover the labels before it.
    t.push_back({.name = "utlo", .rect = {0, 0, 1000, 1000}, .look = {.back = {210, 210, 225}}, .one = &W::utlo,
                 .press = &W::utlo_MouseDown});
    // The strip behind the tab keys, x 13 to 803. The last key, i = 5, runs from 670 to 795 and
    // still lies inside.
    t.push_back({.name = "utloa", .rect = {13, 10, 790, 69}, .look = {.back = {180, 180, 225}}, .one = &W::utloa});
    for (int i = 0; i <= 5; ++i)
        t.push_back({.name = "ust", .index = i, .rect = {20 + 130 * i, 15, 125, 60}, .caption = tab_captions[i],
                     .look = centred(16, settings_tab_back, Qt::black, true), .many = &W::ust,
                     .click = &W::ust_Click});
    t.push_back({.name = "uzamknij", .rect = {820, 10, 50, 50}, .caption = "X",
                 .look = {.font = "inkpen2 chords", .size = 36, .bold = true, .fore = {255, 0, 0},
                          .placement = ui::placement::centre},
                 .one = &W::uzamknij, .click = &W::uzamknij_Click});
    // The rectangles overlap, each being 865 wide from its own x; the transparent background keeps
    // one heading from painting over another's area.
    for (int i = 0; i <= 6; ++i)
        t.push_back({.name = "infomail", .index = i, .rect = {headers[i].x, 125, 865, 20}, .caption = headers[i].caption,
                     .look = {.size = 12, .fore = Qt::black, .align = Qt::AlignLeft, .transparent = true,
                              .visible = false},
                     .many = &W::infomail});
    for (int r = 7; r >= 0; --r) {
        // Rows are 50 high at a step of 60: row 0 starts at 145, row 7 at 565 and ends at 615,
        // clear of Zapisz at 635.
        const int y = 145 + 60 * r;
        t.push_back({.name = "adrestlo", .index = r, .rect = {10, y, 865, 50}, .caption = row_numbers[r],
                     .look = {.size = 16, .back = settings_button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::adrestlo, .press = &W::adrestlo_MouseDown});
        t.push_back({.name = "podgladbox", .index = r, .rect = {822, y + 5, 40, 40}, .caption = "@",
                     .look = centred(18, settings_preview_back, Qt::white), .many = &W::podgladbox,
                     .click = &W::podgladbox_Click});
    }
    // The state's last index sets how many rows there are, and the 5 keeps the loop inside
    // option_rows: 2 gives rows 0 to 2, a negative index none, and 9 still just six.
    for (int o = 0; o <= s.option_rows_last && o <= 5; ++o) {
        const int y = 145 + 65 * o;
        t.push_back({.name = "internettlo", .index = o, .rect = {10, y, 360, 48}, .caption = row_numbers[o],
                     .look = {.size = 16, .back = settings_button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::internettlo});
        t.push_back({.name = "internetbox", .index = o, .rect = {40, y + 5, 325, 38}, .caption = option_rows[o].caption,
                     .look = {.font = "Arial", .size = 18, .bold = true, .back = option_rows[o].colour,
                              .fore = Qt::black, .align = Qt::AlignLeft, .visible = false,
                              .placement = ui::placement::centre},
                     .many = &W::internetbox});
    }
    // These start at 410 because the option rows, on the same tab, reach to 370. The caption has
    // the part left of the field, which begins at 555.
    for (int r = 0; r <= s.server_settings_last && r <= 6; ++r)
        t.push_back({.name = "ftptlo", .index = r, .rect = {410, 145 + 65 * r, 410, 48}, .caption = server_rows[r].caption,
                     .look = {.size = 12, .back = server_rows[r].colour, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::ftptlo});
    // Mask m has the rectangle of ftpbox row masked_rows[m]: mask 0 lies at y 145 + 130 + 4 = 279,
    // mask 3 at 539. The stars are fixed text and tell nothing of the real length. The width
    // matters for mask 0: password_mask_press counts cells of 9 pixels, and cell 25 ends at pixel
    // 233 of the 260.
    for (int m = 0; m <= 3; ++m)
        t.push_back({.name = "ftpmask", .index = m, .rect = {555, 145 + 65 * masked_rows[m] + 4, 260, 40},
                     .caption = m == 0 ? "*******************" : m == 3 ? "*************" : "",
                     .look = {.font = "Arial", .size = 18, .bold = true, .back = settings_button_face, .fore = Qt::black,
                              .align = Qt::AlignLeft, .visible = false, .placement = ui::placement::centre},
                     .many = &W::ftpmask, .press = &W::ftpmask_MouseDown});
    for (int k = 0; k <= 30; ++k) {
        const int c = k < 10 ? 0 : k < 20 ? 1 : 2;
        const int n = k - 10 * c;
        t.push_back({.name = "mailnr", .index = k, .rect = {300 * c + 1, 130 + 50 * n, 35, 36}, .caption = numbers[k],
                     .look = {.size = 14, .align = Qt::AlignLeft, .transparent = true, .visible = false},
                     .many = &W::mailnr});
    }
    // The version stands in the middle of its label's height: below the tab keys,
    // above the monitor rows, both of which the label's rectangle reaches.
    t.push_back({.name = "logwer", .rect = {33, 32, 380, 152},
                 .look = {.size = 16, .align = Qt::AlignLeft | Qt::AlignVCenter, .transparent = true, .visible = false,
                          .placement = ui::placement::centre},
                 .one = &W::logwer});
    // The size is common to the six keys, so a row gives just its corner; 110 wide at 550 and 670
    // leaves 10 pixels between the columns.
    for (const Button& b : buttons)
        t.push_back({.name = b.name, .rect = {b.at, QSize(110, 60)}, .caption = b.caption,
                     .look = {.size = 16, .back = b.colour, .fore = Qt::black, .multi_line = true, .visible = false,
                              .placement = ui::placement::centre},
                     .one = b.field, .act = b.act});
    // The option rows' rectangles again, which is possible because those stand on another tab.
    for (int q = 0; q <= s.monitor_rows_last && q <= 2; ++q) {
        const int y = 145 + 65 * q;
        t.push_back({.name = "monittlo", .index = q, .rect = {10, y, 360, 48}, .caption = row_numbers[q],
                     .look = {.size = 16, .back = settings_button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::monittlo});
        t.push_back({.name = "monitorbox", .index = q, .rect = {40, y + 5, 325, 38}, .caption = monitor_rows[q].caption,
                     .look = {.font = "Arial", .size = 18, .bold = true, .back = monitor_rows[q].colour,
                              .fore = Qt::black, .align = Qt::AlignLeft, .visible = false,
                              .placement = ui::placement::centre},
                     .many = &W::monitorbox});
    }
    // No bound from the state here: there are five rows, in the order of SmtpSettings::row.
    for (int m = 0; m <= 4; ++m)
        t.push_back({.name = "smtptlo", .index = m, .rect = {10, 145 + 65 * m, 540, 48}, .caption = smtp_rows[m],
                     .look = {.size = 12, .back = settings_button_face, .align = Qt::AlignLeft, .visible = false},
                     .many = &W::smtptlo});
    t.push_back({.name = "ustzapisz", .rect = {750, 635, 125, 60}, .caption = "Zapisz",
                 .look = centred(16, {255, 0, 0}, Qt::white, true, true), .one = &W::ustzapisz,
                 .click = &W::ustzapisz_Click});
    return t;
}

namespace {

// The editable fields, made after the labels they lie on.
enum class Kind { line, note, check };
// One editable field. kind decides which of the three lists is used, and that pointer has to be
// set: make_settings_entries goes through it without a test, so a kind paired with another list's
// pointer would use a null one. limit counts for line boxes alone.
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
        // The fields sit a few pixels inside their label: for row 0 the label spans 145 to 195 and
        // the address box 152 to 188.
        const int y = 145 + 60 * r;
        t.push_back({"adresbox", r, {40, y + 7, 220, 36}, Kind::line, 18, settings_address_back, settings_text_limit,
                     &W::adresbox});
        // Column k belongs to heading k + 1, from uboxa under Raporty to uboxd under Miesięczny.
        QList<QCheckBox*> W::*const boxes[4] = {&W::uboxa, &W::uboxb, &W::uboxc, &W::uboxd};
        for (int k = 0; k < 4; ++k)
            t.push_back({.name = k == 0 ? "uboxa" : k == 1 ? "uboxb" : k == 2 ? "uboxc" : "uboxd", .index = r,
                         .rect = {330 + 100 * k, y + 5, 50, 40}, .kind = Kind::check, .checks = boxes[k]});
        t.push_back({.name = "reklambox", .index = r, .rect = {700, y + 2, 100, 46}, .kind = Kind::note, .size = 8,
                     .back = Qt::white, .notes = &W::reklambox});
    }
    // The same two bounds as for the labels, so that a check box has its strip beneath it; it ends
    // at 356, inside the strip's 365.
    for (int o = 0; o <= s.option_rows_last && o <= 5; ++o)
        t.push_back({.name = "iboxa", .index = o, .rect = {316, 145 + 65 * o + 4, 40, 40}, .kind = Kind::check,
                     .back = option_rows[o].colour, .checks = &W::iboxa});
    // Rows 3 and 4, the firm and the till name, take init_name_limit, the others the general
    // limit.
    for (int r = 0; r <= s.server_settings_last && r <= 6; ++r)
        t.push_back({"ftpbox", r, {555, 145 + 65 * r + 4, 260, 40}, Kind::line, 18, settings_button_face,
                     r == 3 || r == 4 ? init_name_limit : settings_text_limit, &W::ftpbox});
    // Follows the column rule of mailnr. Box 30 would span x 640 to 860 and y 630 to 666, across
    // Zapisz at 750, 635.
    for (int k = 0; k <= 30; ++k) {
        const int c = k < 10 ? 0 : k < 20 ? 1 : 2;
        const int n = k - 10 * c;
        t.push_back({"adresml", k, {300 * c + 40, 130 + 50 * n, 220, 36}, Kind::line, 18, Qt::white,
                     settings_text_limit, &W::adresml});
    }
    for (int m = 0; m <= 4; ++m)
        t.push_back({"smtpbox", m, {155, 145 + 65 * m + 5, 390, 38}, Kind::line, 18, Qt::white, settings_text_limit,
                     &W::smtpbox});
    for (int q = 0; q <= s.monitor_rows_last && q <= 2; ++q)
        t.push_back({.name = "mboxa", .index = q, .rect = {316, 145 + 65 * q + 4, 40, 40}, .kind = Kind::check,
                     .back = monitor_rows[q].colour, .checks = &W::mboxa});
    return t;
}

}  // namespace

// Appends to w's lists without clearing them, so they have to be empty beforehand, or pointers of
// an earlier build would stay in front.
void make_settings_entries(QWidget* form, const kasa::StartupState& s, SettingsWindow& w)
{
    for (const Entry& e : entry_table(s)) {
        const QString name = QString::fromLatin1(e.name);
        QWidget* made = nullptr;
        if (e.kind == Kind::line) {
            auto* box = ui::make_control<QLineEdit>(form, name, e.index, e.rect);
            // Set while the box is still empty: QLineEdit then cuts text put in later to this
            // length.
            box->setMaxLength(e.limit);
            (w.*e.lines).append(box);
            made = box;
        } else if (e.kind == Kind::note) {
            auto* box = ui::make_control<QPlainTextEdit>(form, name, e.index, e.rect);
            (w.*e.notes).append(box);
            made = box;
        } else {
            // The recipients' 50 by 40 boxes and the 40 by 40 ones both come to a mark of 36
            // pixels.
            auto* box = ui::make_control<QCheckBox>(form, name, e.index, e.rect);
            // A mark to touch: as high as its box allows, not the style's 13 pixels.
            box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }")
                                   .arg(std::min(e.rect.width(), e.rect.height()) - 4));
            (w.*e.checks).append(box);
            made = box;
        }
        if (e.size > 0)
            ui::set_font(made, QStringLiteral("Arial"), e.size);
        // A default QColor is invalid, so a row without a colour, such as the recipients' check
        // boxes, keeps the style's own.
        if (e.back.isValid())
            ui::set_colours(made, e.back, Qt::black);
        // Qt keeps an explicitly hidden child hidden when its parent is shown, so opening the form
        // does not bring up the fields of all tabs at once.
        made->hide();
    }
}

}  // namespace startup
