/*
 * Builds the customer accounts window from tables of controls and keeps it in step with the form
 * state. One window serves four modes: build makes all the controls each time and then shows the
 * button group and the lower half that belong to the mode. Touches go by element index to the back
 * office's click procedures and physical keys through a hidden-away input control to the key
 * procedures; redraw_fields then copies the form state to the labels. show must build first, as
 * the form's start and the link sign work on the new controls.
 */
#include "kasa/backoffice/accounts/accounts_window.h"

#include "common/ui/control_table.h"
#include "common/ui/letter_keyboard.h"
#include "common/ui/window_tables.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/universal_keypad.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QApplication>
#include <QKeyEvent>

namespace backoffice {

namespace {

using W = AccountsForm;

// The tables below take these looks over as they are initialised, and objects of one source file
// are initialised in the order they are written. A look must therefore stand above the tables that
// use it.
const QColor white(255, 255, 255);
const QColor card_blue(200, 255, 255);

const ui::Look plain{.back = white};
const ui::Look name_look{.size = 15, .align = Qt::AlignLeft};
// The names in the header box stand against their fields: clear of the magnifier
// and inside the box's edge.
const ui::Look header_name_look{.size = 15, .align = Qt::AlignRight};
const ui::Look field_look{.font = "courier", .size = 16, .back = white, .frame = ui::frame::key,
                          .placement = ui::placement::centre};
const ui::Look arrow{.size = 20, .bold = true, .back = QColor(255, 250, 150), .frame = ui::frame::key,
                     .placement = ui::placement::centre};
// The marks start hidden; redraw_fields shows those that the record check has set.
const ui::Look mark{.size = 14, .bold = true, .fore = QColor(255, 0, 0), .visible = false};
const ui::Look column{.size = 12, .back = white, .align = Qt::AlignLeft, .multi_line = true};
const ui::Look button{.size = 12, .bold = true, .frame = ui::frame::key, .placement = ui::placement::centre};
const ui::Look date_look{.font = "arial", .size = 12, .frame = ui::frame::key, .placement = ui::placement::centre};
// A date part's word, on a key whose foot its value covers while it shows.
const ui::Look date_word{.font = "arial", .size = 9, .frame = ui::frame::key, .placement = ui::placement::top};

// The window's controls, in the order they are made.
const ui::Control<W> card[] = {
    {.name = "fpole", .index = 80, .rect = {0, 0, 1024, 768}, .look = plain, .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 0, .rect = {5, 15, 500, 405}, .look = {.back = card_blue}, .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 81, .rect = {15, 20, 440, 125}, .look = {.back = QColor(255, 230, 240)},
     .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "flupka", .rect = {18, 22, 50, 50}, .look = {.stretch = true}, .picture = "Ikonki/lupa.JPG",
     .one = &W::flupka},
    {.name = "fpolex", .index = 0, .rect = {10, 30, 160, 50}, .caption = "Nr.klienta:", .look = header_name_look,
     .many = &W::fpolex},
    {.name = "fpolex", .index = 1, .rect = {10, 90, 160, 50}, .caption = "NIP:", .look = header_name_look,
     .many = &W::fpolex},
    {.name = "fpolex", .index = 2, .rect = {10, 150, 160, 50}, .caption = "Firma:", .look = name_look,
     .many = &W::fpolex},
    {.name = "fpolex", .index = 3, .rect = {10, 210, 160, 50}, .caption = "Imię i Nazwisko:", .look = name_look,
     .many = &W::fpolex},
    {.name = "fpolex", .index = 4, .rect = {10, 270, 160, 50}, .caption = "Adres:", .look = name_look,
     .many = &W::fpolex},
    {.name = "fpolex", .index = 5, .rect = {10, 330, 160, 50}, .caption = "Adres emal:", .look = name_look,
     .many = &W::fpolex},
    // The customer number is 80 wide: the address-slot arrows stand beside it.
    {.name = "fpole", .index = 2, .rect = {190, 30, 80, 50}, .look = {.font = "courier", .size = 12, .bold = true,
                                                                     .back = white, .frame = ui::frame::key,
                                                                     .placement = ui::placement::centre},
     .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 3, .rect = {190, 90, 250, 50}, .look = field_look, .count = 5, .step = {0, 60},
     .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpolex", .index = 55, .rect = {291, 20, 150, 20}, .caption = "Adres +:", .look = {.size = 8},
     .many = &W::fpolex},
    {.name = "fpole", .index = 55, .rect = {291, 40, 70, 40}, .caption = "<", .look = arrow, .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 56, .rect = {371, 40, 70, 40}, .caption = ">", .look = arrow, .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 8, .rect = {510, 15, 500, 405}, .look = {.back = card_blue}, .many = &W::fpole, .click = &W::fpole_Click},
    // The statement's head and its balance line are captions, no keys.
    {.name = "fpole", .index = 60, .rect = {515, 20, 330, 30},
     .caption = " Data            Godz.        Operacja            Kwota",
     .look = {.size = 12, .back = QColor(255, 200, 200), .align = Qt::AlignLeft}, .many = &W::fpole},
    {.name = "fpole", .index = 61, .rect = {515, 50, 150, 360}, .look = column, .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 62, .rect = {665, 50, 105, 360}, .look = column, .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 63, .rect = {770, 50, 75, 360}, .look = column, .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 64, .rect = {515, 385, 330, 30}, .look = {.size = 12, .back = QColor(200, 200, 200)},
     .many = &W::fpole},
    // The four button groups; captions and colours from the lists below.
    {.name = "fpole", .index = 65, .rect = {860, 40, 130, 50}, .look = button, .count = 6, .step = {0, 60},
     .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 82, .rect = {860, 40, 130, 50}, .look = button, .count = 6, .step = {0, 60},
     .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 72, .rect = {860, 40, 130, 50}, .look = button, .count = 6, .step = {0, 60},
     .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 101, .rect = {860, 40, 130, 50}, .look = button, .count = 6, .step = {0, 60},
     .many = &W::fpole, .click = &W::fpole_Click},
};

// A row with a count makes that many keys with rising indexes, each moved on by the step. The
// action keys start at index 36 and y 490, so 39 stands at 670 and ends at 720, inside the panel,
// which ends at 723. The two places after it would fall outside, and build keeps them hidden.
const ui::Control<W> office_tab[] = {
    {.name = "fbiuro", .index = 0, .rect = {5, 423, 1000, 300}, .look = {.back = QColor(255, 245, 180)},
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 11, .rect = {10, 490, 130, 50}, .look = button, .count = 6, .step = {0, 60},
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    // The date: each part's word above its value, between its "-" and "+"; a touch
    // on either chooses the part. The value, while it shows, covers the word key's
    // foot; keys a finger's size, 40 pixels at least.
    {.name = "fbiuro", .index = 20, .rect = {310, 425, 100, 60}, .caption = "dzień", .look = date_word,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 21, .rect = {310, 445, 100, 40}, .look = date_look, .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 22, .rect = {270, 445, 40, 40}, .caption = "-", .look = date_look,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 23, .rect = {410, 445, 40, 40}, .caption = "+", .look = date_look,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 24, .rect = {496, 425, 100, 60}, .caption = "miesiac", .look = date_word,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 25, .rect = {496, 445, 100, 40}, .look = date_look, .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 26, .rect = {456, 445, 40, 40}, .caption = "-", .look = date_look,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 27, .rect = {596, 445, 40, 40}, .caption = "+", .look = date_look,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 28, .rect = {682, 425, 100, 60}, .caption = "rok", .look = date_word,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 29, .rect = {682, 445, 100, 40}, .look = date_look, .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 30, .rect = {642, 445, 40, 40}, .caption = "-", .look = date_look,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 31, .rect = {782, 445, 40, 40}, .caption = "+", .look = date_look,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 32, .rect = {828, 445, 90, 40}, .caption = "Dzisiaj", .look = date_look,
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 35, .rect = {30, 422, 250, 40}, .look = {.font = "arial Black", .size = 14},
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    {.name = "fbiuro", .index = 36, .rect = {750, 490, 130, 50}, .look = button, .count = 6, .step = {0, 60},
     .many = &W::fbiuro, .click = &W::fbiuro_Click},
    // The office's one window closes, and the program with it, by this key: right
    // of the actions, clear of them and of the date row.
    {.name = "fbiuro", .index = office_key::close_key, .rect = {930, 460, 60, 60}, .caption = "X",
     .look = ui::close_key_look(), .many = &W::fbiuro, .click = &W::fbiuro_Click},
};

// The four marks get the indexes 6 to 9 at y 95, 155, 215 and 275, beside the fields NIP, firm,
// person and address. That is the order of the form state's marker array.
const ui::Control<W> keyboard[] = {
    {.name = "fpolex", .index = 6, .rect = {420, 95, 30, 30}, .caption = "X", .look = mark, .count = 4,
     .step = {0, 60}, .many = &W::fpolex},
    {.name = "ssss", .caption = "x", .look = {.visible = false}, .one = &W::ssss},
    {.name = "fpole", .index = 9, .rect = {5, 425, 1005, 315}, .look = {.back = QColor(255, 210, 210)},
     .many = &W::fpole, .click = &W::fpole_Click},
};

// The letter keys 10..51 on the keyboard panel, and the search box and the
// database state after them.
const auto letter_keys = [] {
    // The click handler is put on each row here, before the table is stored as const. The lambda
    // runs once, when the program starts.
    auto rows = ui::letter_key_table<W>("fpole", account_key::first_letter, {12, 435}, &W::fpole);
    for (ui::Control<W>& row : rows)
        row.click = &W::fpole_Click;
    return rows;
}();

// Made after the card, so these controls lie above it: the search box, 196 to 262 across, sits
// inside the number field, which runs from 190 to 270. The two database signs share one rectangle
// and both start hidden; show_link shows one of them.
const ui::Control<W> after_keyboard[] = {
    {.name = "fpole", .index = 90, .rect = {196, 36, 66, 40}, .look = {.font = "courier", .size = 14, .back = white,
                                                                      .visible = false},
     .many = &W::fpole, .click = &W::fpole_Click},
    // On the place of "<" while a number is typed (no account is open then), a key
    // of its own ground: "<" does not show through it.
    {.name = "fpole", .index = 91, .rect = {291, 40, 70, 40}, .caption = "szukaj",
     .look = {.size = 12, .back = white, .visible = false, .frame = ui::frame::key,
              .placement = ui::placement::centre},
     .many = &W::fpole, .click = &W::fpole_Click},
    {.name = "fpole", .index = 92, .rect = {290, 30, 80, 50}, .caption = "Anuluj",
     .look = {.size = 12, .back = QColor(230, 255, 230), .visible = false, .frame = ui::frame::key},
     .many = &W::fpole, .click = &W::fpole_Click},
    // The database's state: captions, no keys.
    {.name = "fpole", .index = 94, .rect = {30, 390, 90, 22}, .caption = "BAZA DANYCH : ",
     .look = {.font = "arial", .size = 8, .fore = QColor(128, 128, 128)}, .many = &W::fpole},
    {.name = "fpole", .index = 95, .rect = {120, 390, 70, 22}, .caption = "ONLINE",
     .look = {.font = "Comic sans ms", .size = 9, .back = QColor(0, 160, 0), .fore = white, .visible = false},
     .many = &W::fpole},
    {.name = "fpole", .index = 96, .rect = {120, 390, 70, 22}, .caption = "OFFLINE",
     .look = {.font = "Comic sans ms", .size = 9, .back = QColor(255, 0, 0), .fore = QColor(255, 255, 0),
              .visible = false},
     .many = &W::fpole},
};

// The captions and colours of each button group.
struct Caption {
    // UTF-8 text, which set_group decodes before it reaches the label.
    const char* caption;
    QColor back;
};
// The place in the list decides the element: row k goes to the group's first index plus k. With
// the first index 65, "Paragon" in row 5 lands on 70, which is account_key::open_receipt. Moving a
// row would put its caption on another key's action.
const Caption open_buttons[] = {{"Faktura", {255, 150, 120}}, {"Zachowaj", {180, 255, 180}},
                                {"Dodaj adres", {255, 255, 170}}, {"Usuń konto", {250, 220, 250}},
                                {"test", {170, 220, 255}}, {"Paragon", {240, 250, 255}}};
// Row 4 is hidden by build but must keep its place, so that "Anuluj" falls on 77,
// account_key::settle_cancel.
const Caption settle_buttons[] = {{"Drukuj", {255, 210, 255}}, {"Zachowaj", {180, 255, 180}},
                                  {"Wpłata", {255, 255, 170}}, {"Zwrot", {255, 220, 190}},
                                  {"76", {170, 220, 255}},     {"Anuluj", {255, 210, 255}}};
const Caption base_buttons[] = {{"Drukuj", {255, 210, 255}},          {" Wpłata   zaliczki", {180, 255, 180}},
                                {" Zwrot    zaliczki", {255, 255, 170}}, {"Dodaj adres", {255, 220, 190}},
                                {"Usuń konto", {170, 220, 255}},       {"Powrót", {255, 100, 100}}};
// The same as the database mode's group but for the last key, where the settings take the place of
// the way back.
const Caption office_buttons[] = {{"Drukuj", {255, 210, 255}},          {" Wpłata   zaliczki", {180, 255, 180}},
                                  {" Zwrot    zaliczki", {255, 255, 170}}, {"Dodaj adres", {255, 220, 190}},
                                  {"Usuń konto", {170, 220, 255}},       {"Ustawienia", {255, 100, 100}}};
// The blank rows fill the list up to the six that set_group takes; build hides their keys, 13 to
// 16.
const Caption list_buttons[] = {{"Rozliczenia", {255, 210, 255}}, {"Faktury", {180, 255, 180}}, {"", {255, 255, 170}},
                                {"", {255, 220, 190}},            {"", {170, 220, 255}},        {"", {255, 100, 100}}};
const Caption action_buttons[] = {{"Pokaż", {255, 210, 255}},  {"Drukuj", {180, 255, 180}}, {"Popraw", {255, 255, 170}},
                                  {"Rozlicz", {255, 220, 190}}, {"", {170, 220, 255}},       {"", {255, 100, 100}}};

// The captions are taken as an array of exactly six, so a shorter or longer list does not compile.
// The hidden list holds element indexes and not row numbers: {69} with the first index 65 hides
// row 4.
void set_group(const QList<ui::ClickLabel*>& controls, int first, const Caption (&captions)[6], bool shown,
               std::initializer_list<int> hidden = {})
{
    for (int k = 0; k < 6; ++k) {
        ui::ClickLabel* c = ui::element(controls, first + k);
        // An element that was not made is skipped, and the rest of the group is still set.
        if (!c)
            continue;
        ui::set_caption(c, QString::fromUtf8(captions[k].caption));
        ui::set_back_colour(c, captions[k].back);
        c->setVisible(shown && std::find(hidden.begin(), hidden.end(), first + k) == hidden.end());
    }
}

// The input control that takes the physical keyboard.
class KeyInput : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class's handler is not called, so a key press does not change this control's own
    // text. The control only holds the focus; what is typed goes on to literki_KeyDown or
    // type_key.
    void keyPressEvent(QKeyEvent* e) override
    {
        const WindowsKey k = windows_key(e->key(), e->modifiers());
        if (k.code != 0) {
            literki_KeyDown(k.code, k.shift);
            return;
        }
        // A letter of another layout (AltGr): its text.
        const QString text = e->text();
        // One printable character only: a modifier key pressed alone brings an empty text and a
        // control character is not printable, so neither types anything.
        if (text.size() == 1 && text.at(0).isPrint())
            type_key(text);
    }
};

}  // namespace

// Gives the Windows key code and shift state of a Qt key, or code 0 where none fits. The order of
// the tests matters, because Qt reports one key value for keys that Windows tells apart: minus is
// 109 on the number pad and 189 on the main block, so the pad is tried before the punctuation
// marks.
WindowsKey windows_key(int qt_key, Qt::KeyboardModifiers m)
{
    const bool pad = m.testFlag(Qt::KeypadModifier);
    int shift = 0;
    // Ctrl with Alt is tested first, so it gives 6 even when Shift is held as well. Ctrl or Alt
    // alone leaves 0.
    if (m.testFlag(Qt::ControlModifier) && m.testFlag(Qt::AltModifier))
        shift = 6;
    else if (m.testFlag(Qt::ShiftModifier))
        shift = 1;
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)
        return {qt_key, shift};
    // Qt's values for digits and letters equal the Windows codes, so the main block passes
    // through: 5 gives 53. On the pad 5 gives 96 + 5 = 101, with no shift state.
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return {pad ? 96 + qt_key - Qt::Key_0 : qt_key, pad ? 0 : shift};
    static const std::pair<int, int> plain_keys[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 46}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},
        {Qt::Key_Left, 37},     {Qt::Key_Up, 38},     {Qt::Key_Right, 39},  {Qt::Key_Down, 40},
        {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},  {Qt::Key_Home, 36},
        {Qt::Key_Clear, 12},    {Qt::Key_Insert, 45}, {Qt::Key_Space, 32},  {Qt::Key_F1, 112},
    };
    // Tried whatever the pad flag says, so that Enter and the arrows of the number pad give the
    // same codes as those of the main block.
    for (const auto& [key, code] : plain_keys)
        if (qt_key == key)
            return {code, shift};
    if (pad) {
        // Period and comma both give 110, because the pad's decimal key sends one or the other
        // depending on the layout.
        static const std::pair<int, int> pad_keys[] = {
            {Qt::Key_Slash, 111}, {Qt::Key_Asterisk, 106}, {Qt::Key_Minus, 109}, {Qt::Key_Plus, 107},
            {Qt::Key_Period, 110}, {Qt::Key_Comma, 110}};
        for (const auto& [key, code] : pad_keys)
            if (qt_key == key)
                return {code, 0};
    }
    // The punctuation keys of the main block, unshifted and shifted.
    static const std::pair<int, int> marks[] = {
        {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},    {Qt::Key_Comma, 188},      {Qt::Key_Minus, 189},
        {Qt::Key_Period, 190},    {Qt::Key_Slash, 191},    {Qt::Key_Backslash, 220},  {Qt::Key_Apostrophe, 222},
        {Qt::Key_Colon, 186},     {Qt::Key_Plus, 187},     {Qt::Key_Less, 188},       {Qt::Key_Underscore, 189},
        {Qt::Key_Greater, 190},   {Qt::Key_Question, 191}, {Qt::Key_QuoteLeft, 220},  {Qt::Key_QuoteDbl, 222}};
    // Both marks of a key share its code and the shift state tells them apart: ";" gives 186 with
    // 0, ":" typed with Shift gives 186 with 1.
    for (const auto& [key, code] : marks)
        if (qt_key == key)
            return {code, shift};
    // Shifted digits arrive as their marks.
    static const int shifted_digits[] = {Qt::Key_ParenRight, Qt::Key_Exclam,     Qt::Key_At,        Qt::Key_NumberSign,
                                         Qt::Key_Dollar,     Qt::Key_Percent,    Qt::Key_AsciiCircum, Qt::Key_Ampersand,
                                         Qt::Key_Asterisk,   Qt::Key_ParenLeft};
    // The place in the array is the digit: "@" stands at 2 and gives the code of '2', which is 50,
    // with shift 1. An asterisk gets this far only from the main block, where it becomes a shifted
    // 8; the pad's was taken above.
    for (int d = 0; d < 10; ++d)
        if (qt_key == shifted_digits[d])
            return {'0' + d, 1};
    // F5 gives 112 + 4 = 116.
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24)
        return {112 + qt_key - Qt::Key_F1, shift};
    return {};
}

void AccountsForm::fpole_Click(int index)
{
    // The namespace must be named: without it the member function would be found first and call
    // itself without end.
    backoffice::fpole_Click(index);
}

void AccountsForm::fbiuro_Click(int index)
{
    using namespace office_key;
    if (index == close_key) {
        // The office's window is its program's last: with every window gone the
        // till's loop ends.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        return;
    }
    // The value label covers the foot of its word key and has the next index, as 21 after 20 in
    // the table. A touch on it is passed on as a touch on the word, so both choose the same part
    // of the date.
    const bool date_value = index == day_word + 1 || index == month_word + 1 || index == year_word + 1;
    backoffice::fbiuro_Click(date_value ? index - 1 : index);
}

// Null when there is no such element, for instance before the first build; the callers here test
// for it.
ui::ClickLabel* AccountsScreen::fpole(int index) const
{
    return ui::element(form_.fpole, index);
}

const AccountsForm& AccountsScreen::build(AccountsMode mode)
{
    // Starts from an empty form, so that no control pointer of an earlier build is looked up by
    // index among the new ones.
    form_ = AccountsForm{};
    AccountsForm& w = form_;
    const kasa::Till& t = kasa::till();
    const QRect screen(0, 0, t.screen.till_screen_width, t.screen.till_screen_height);
    w.form = ui::make_form(QStringLiteral("kontofrm1"), QStringLiteral("Konta klientów"), screen);
    // Qt stacks later children above earlier ones, so the order of these calls is also the order
    // of the layers: the list is made after the office panel it lies on, the search keys after the
    // card.
    ui::make_controls(w.form, card, w);
    ui::make_controls(w.form, office_tab, w);
    w.listF = new QListWidget(w.form);
    w.listF->setObjectName(QStringLiteral("listF"));
    w.listF->setGeometry(150, 490, 570, 210);
    ui::make_controls(w.form, ui::joined<W>({keyboard, letter_keys, after_keyboard}), w);
    w.literki = new KeyInput(w.form);
    w.literki->setObjectName(QStringLiteral("literki"));
    // Out of sight, wholly under the card panel: no frame of it peeks out.
    w.literki->setGeometry(5, 15, 100, 100);
    // A hidden widget cannot take the keyboard focus, so the input is laid under the panel and not
    // hidden. The background goes down after it and ends up lowest; the other way round the input
    // would lie beneath the full-window background.
    w.literki->lower();
    if (ui::ClickLabel* background = ui::element(w.fpole, 80))
        background->lower();
    ui::keep_window(form_, form_);

    const bool office = mode == AccountsMode::office;
    if (ui::ClickLabel* panel = fpole(0))
        ui::set_back_colour(panel, mode == AccountsMode::database ? QColor(190, 250, 190) : card_blue);
    // The four groups stand on the same place at the right edge, so only the group of the present
    // mode may show. Keys 69 and 76 stay hidden even in their own modes.
    set_group(w.fpole, 65, open_buttons, mode == AccountsMode::open, {69});
    set_group(w.fpole, 72, settle_buttons, mode == AccountsMode::settle, {76});
    set_group(w.fpole, 82, base_buttons, mode == AccountsMode::database);
    set_group(w.fpole, 101, office_buttons, office);
    set_group(w.fbiuro, 11, list_buttons, office, {13, 14, 15, 16});
    set_group(w.fbiuro, 36, action_buttons, office, {40, 41});
    // Indexes 11 to 16 and 36 to 41 are left out on purpose: set_group has just dealt with them,
    // and showing them here would bring back the blank keys.
    for (ui::ClickLabel* c : w.fbiuro)
        if (ui::index_of(c) < 11 || (ui::index_of(c) >= 20 && ui::index_of(c) <= 35) || ui::index_of(c) == office_key::close_key)
            c->setVisible(office);
    w.listF->setVisible(office);
    // The keyboard panel and its keys take the same lower part of the window as the office panel,
    // so one gives way to the other.
    for (ui::ClickLabel* c : w.fpole)
        if (ui::index_of(c) >= 9 && ui::index_of(c) <= 51)
            c->setVisible(!office);

    // The row is -1 while no row of the list is current, and office_choice takes that value too.
    QObject::connect(w.listF, &QListWidget::currentRowChanged, [](int row) { account_form().office_choice = row; });
    QObject::connect(w.listF, &QListWidget::itemDoubleClicked, [](QListWidgetItem*) { show_office_report(); });
    // The layout is set before relabel_keys, which reads it. Labels and fields are filled before
    // the window is shown, so it does not appear with empty fields first.
    account_form().layout = ui::LetterLayout::capitals;
    relabel_keys();
    redraw_fields();
    w.form->show();
    w.form->raise();
    return form_;
}

bool AccountsScreen::show(AccountsMode mode)
{
    // The link lives for this call only: it is ended when the call returns, with the window
    // already on the screen.
    KeyLink link;
    return show(mode, link);
}

bool AccountsScreen::show(AccountsMode mode, AccountLink& link)
{
    // Indexed by the value of AccountsMode, so the order here must follow the order of the modes,
    // and a new mode needs its own number.
    static const int numbers[] = {4, 1, 3, 2};
    kasa::till().backoffice.account_operation_mode = numbers[int(mode)];
    // A link made before this call set its sign on the controls of the time. The build makes new
    // ones with both signs hidden, so the sign has to be set again afterwards.
    build(mode);
    // The state of the server link, known once the database was fetched; each
    // later attempt to reach it sets it again.
    show_link(start_account_form(link));
    // Without the focus on the input control, keys typed on the physical keyboard would not reach
    // its handler.
    if (form_.literki)
        form_.literki->setFocus();
    return true;
}

void AccountsScreen::show_statement(const Statement& s)
{
    const QString texts[] = {s.dates, s.kinds, s.amounts, s.balance};
    // The three columns and the balance line have the consecutive indexes 61 to 64, in the order
    // of the texts. An entry reads across three separate labels, so the column texts must break
    // their lines alike.
    for (int k = 0; k < 4; ++k)
        if (ui::ClickLabel* c = fpole(61 + k))
            ui::set_caption(c, texts[k]);
}

void AccountsScreen::take_typed_advance()
{
    backoffice::take_typed_advance();
}

void AccountsScreen::close()
{
    // The window is only hidden: its controls stay, and a later redraw still finds them until the
    // next build replaces them.
    if (form_.form)
        form_.form->hide();
}

void AccountsScreen::relabel_keys()
{
    ui::label_letter_keys(form_.fpole, 10, ui::letter_key_captions(account_form().layout));
}

void AccountsScreen::redraw_fields()
{
    // With no window built yet the form state simply keeps its values; build redraws from it.
    if (!form_.form)
        return;
    const AccountForm& f = account_form();
    // The number of an open account in large letters; "Zapisz" and a number typed
    // for a search in small ones.
    const bool open = kasa::till().backoffice.selected_account_number != 0 && f.account_edit_mode == 0;
    for (int k = 0; k < 6; ++k) {
        ui::ClickLabel* c = fpole(account_key::number_field + k);
        if (!c)
            continue;
        // Longer texts get smaller letters.
        const qsizetype length = f.field_caption[k].size();
        // By length, 15 characters still get size 16, 16 to 28 get 13, 29 to 35 get 11 and longer
        // texts 9. A full NIP with its dashes has 13 characters and so keeps the large size.
        const double size = k == 0 ? (open ? 16 : 12) : length <= 15 ? 16 : length <= 28 ? 13 : length <= 35 ? 11 : 9;
        ui::set_font(c, QStringLiteral("courier"), size, k == 0);
        ui::set_caption(c, f.field_caption[k]);
        // The form state holds the element's index, so 3 frames the NIP field. The 0 that the
        // record check sets matches no field and takes the frame away.
        ui::set_frame_code(c, f.highlighted == 2 + k ? ui::frame::selected_tab : ui::frame::key);
    }
    for (int k = 0; k < 4; ++k)
        if (ui::ClickLabel* c = ui::element(form_.fpolex, 6 + k))
            c->setVisible(f.marker[k]);
    // An empty name leaves the caption as it is, so the table's "Adres:" stands until
    // refresh_fields has set one.
    if (ui::ClickLabel* c = ui::element(form_.fpolex, 4); c && !f.address_name.isEmpty())
        ui::set_caption(c, f.address_name);
    if (ui::ClickLabel* c = fpole(account_key::search_box)) {
        c->setVisible(f.search_box);
        ui::set_caption(c, f.entry_text);
    }
    if (ui::ClickLabel* c = fpole(account_key::search))
        c->setVisible(f.search_box);
    // The date's values down to the period chosen; below it the words show.
    const QString date[] = {office_day_caption(), office_month_caption(), office_year_caption()};
    const ui::ClickLabel* panel = ui::element(form_.fbiuro, 0);
    // isHidden tells whether the panel itself was hidden. isVisible would be false during build,
    // where this runs before the form is shown, and the date would be missing from a new office
    // window.
    const bool office = panel && !panel->isHidden();
    for (int k = 0; k < 3; ++k) {
        if (ui::ClickLabel* c = ui::element(form_.fbiuro, 21 + 4 * k)) {
            ui::set_caption(c, date[k]);
            // k is 0 for the day, 1 for the month and 2 for the year. With period kind 1 the day's
            // value is hidden and month and year show; with 2 only the year shows.
            c->setVisible(office && k >= kasa::till().backoffice.office_period_kind);
        }
    }
    if (form_.listF && form_.listF->count() != f.office_list.size()) {
        form_.listF->clear();
        form_.listF->addItems(f.office_list);
    }
}

void AccountsScreen::open_advance_keypad()
{
    keypad_.build(KeypadPlacement{form_.form, {250, 100}});
}

void AccountsScreen::search_key_down(bool down)
{
    ui::ClickLabel* c = fpole(account_key::search);
    if (!c)
        return;
    // The selected frame stays until a call with false: redraw_fields resets the frames of the
    // data fields only.
    ui::set_frame_code(c, down ? ui::frame::selected_tab : ui::frame::key);
    // Drawn at once: the search that follows keeps the event loop waiting.
    c->repaint();
}

// Each sign is set on its own, as the opposite of the other, which also ends the state after a
// build where neither shows. KeyLink may call this with no window built; then no label is found
// and nothing happens.
void AccountsScreen::show_link(bool online)
{
    if (ui::ClickLabel* c = fpole(95))
        c->setVisible(online);
    if (ui::ClickLabel* c = fpole(96))
        c->setVisible(!online);
}

void AccountsScreen::open_settings()
{
    kasa::services().settings_form.get().open();
}

}  // namespace backoffice
