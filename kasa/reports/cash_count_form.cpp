#include "kasa/reports/cash_count_form.h"

#include "common/ui/window_tables.h"
#include "common/io/folders.h"
#include "kasa/reports/cash_up_windows.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/till_screen_actions.h"
#include "kasa/till.h"

#include <QFile>
#include <QFontMetrics>
#include <QListWidget>
#include <QLineEdit>

namespace cashup {

namespace {

using F = CashCountForm;
using C = ui::Control<F>;

// Has to stay above the control tables. Their initialisers call text() and command(), which copy
// this string, and objects at namespace scope in one source file are initialised in the order they
// are defined; a table placed higher would copy a string not yet constructed.
const QString comic = QStringLiteral("Comic sans ms");

// The look of the command keys in the bottom row. It allows several lines, so that a long caption
// such as "ROZLICZENIE KOŃCOWE" can break inside its key.
ui::Look command(double size, QColor back, bool bold = false)
{
    // Designated initialisers must keep the order in which ui::Look declares its fields; a field
    // left out keeps the default of ui::Look.
    return {.font = comic, .size = size, .bold = bold, .back = back, .multi_line = true,
            .placement = ui::placement::centre};
}

// The look of captions and value fields. The colours default to an invalid QColor, which is
// neither black nor white but no colour at all. The arguments are positional, so an entry that
// only wants another alignment still has to pass {} for both colours, and a field that starts
// hidden has to spell out everything up to visible.
ui::Look text(double size, bool bold = false, QColor back = {}, QColor fore = {},
              Qt::Alignment align = Qt::AlignHCenter, bool multi_line = false, bool visible = true)
{
    return {.font = comic, .size = size, .bold = bold, .back = back, .fore = fore, .align = align,
            .multi_line = multi_line, .visible = visible};
}

const QColor white(255, 255, 255);
// Row k of a column starts at 100 + 80 * k. The sixth row (k = 5) starts at 500 and ends at 580,
// just above the cash-box captions at 582 and 583, so a larger pitch or a seventh row would run
// into the bottom row.
constexpr int row_top = 100;
constexpr int row_pitch = 80;
// Left edges of the note column (lines 6..11) and the coin column (lines 0..5).
constexpr int notes_x = 5;
// The rightmost control of a row, the delete key, ends 458 from the column's left edge: at 463 for
// the notes, left of the dividing line at 490, and at 958 for the coins, inside the form's width
// of 990.
constexpr int coins_x = 500;

// The pictures of the denomination lines, each in its row.
const char* const pictures[] = {
    "Ikonki\\5 zl.jpg",   "Ikonki\\2 zl.jpg",          "Ikonki\\1 zl.jpg",
    "Ikonki\\50 gr.jpg",  "Ikonki\\20 gr.jpg",         "Ikonki\\10 gr.jpg",
    "Ikonki\\dwiesciezlotych.jpg", "Ikonki\\stozlotych.jpg", "Ikonki\\piecdziesiatzlotych.jpg",
    "Ikonki\\dwadziesciazlotych.jpg", "Ikonki\\dziesieczlotych.jpg", "Ikonki\\grosze.jpg",
};

// The head of the window: title, date, tabs, drawer, close key and column heads.
const C head[] = {
    {.name = "rtytul", .rect = {0, 0, 990, 80}, .caption = "                         Stan gotówki, początek",
     .look = text(20, false, QColor(180, 255, 180), {}, Qt::AlignHCenter | Qt::AlignBottom, true), .one = &F::rtytul},
    {.name = "dtytul", .rect = {640, 0, 280, 50}, .look = text(16, false, QColor(180, 255, 190)), .one = &F::dtytul,
     .press = &F::dtytul_MouseDown},
    {.name = "selrozlicz", .index = 0, .rect = {5, 0, 85, 50}, .caption = "Gotówka początek",
     .look = text(10, true, QColor(255, 255, 150), {}, Qt::AlignHCenter, true), .many = &F::selrozlicz,
     .click = &F::selrozlicz_Click},
    {.name = "selrozlicz", .index = 1, .rect = {95, 0, 85, 50}, .caption = "Gotówka koniec",
     .look = text(10, true, QColor(255, 200, 200), {}, Qt::AlignHCenter, true), .many = &F::selrozlicz,
     .click = &F::selrozlicz_Click},
    {.name = "selrozlicz", .index = 2, .rect = {185, 0, 85, 50}, .caption = "Wydatki z kasy",
     .look = text(10, true, QColor(200, 200, 255), {}, Qt::AlignHCenter, true), .many = &F::selrozlicz,
     .click = &F::selrozlicz_Click},
    {.name = "selrozlicz", .index = 3, .rect = {275, 0, 85, 50}, .caption = "Rozliczenie kasy",
     .look = text(10, true, QColor(150, 255, 255), {}, Qt::AlignHCenter, true), .many = &F::selrozlicz,
     .click = &F::selrozlicz_Click},
    {.name = "rszuflada", .rect = {365, 0, 85, 50}, .look = {.stretch = true}, .picture = "Ikonki\\otwieranie.jpg",
     // Opens the drawer as the till window's drawer key does.
     .one = &F::rszuflada, .act = ui::press_runs<&screen::TopRowActions::open_drawer>},
    // Its caption is laid out over the columns once its face is known (heads_caption).
    {.name = "ptytul", .rect = {0, 80, 990, 18},
     .look = text(10, false, QColor(180, 255, 180), {}, Qt::AlignLeft), .one = &F::ptytul},
    {.name = "kasetke", .rect = {110, 582, 90, 16}, .caption = "do kasetki:",
     .look = text(9, true, QColor(210, 210, 210), QColor(255, 50, 50)), .one = &F::kasetke},
    {.name = "kasetkb", .rect = {5, 583, 100, 16}, .caption = "Kasetka:",
     .look = text(9, true, Qt::black, QColor(255, 50, 50), Qt::AlignLeft), .one = &F::kasetkb},
    {.name = "kasetkc", .rect = {490, 100, 3, 480}, .look = {.back = QColor(160, 160, 160)}, .one = &F::kasetkc},
    {.name = "kasetkd", .rect = {200, 590, 30, 3}, .look = {.back = QColor(160, 160, 160)}, .one = &F::kasetkd},
};

// One denomination row of each column (array elements 0..5 on the coin side,
// 6..11 on the note side), left to right: "x", pieces, "=", amount, last
// settlement, unit, delete; the cash-box field under a note's picture.
std::vector<C> denomination_rows()
{
    // The distance from one row to the next, shared by all the entries that stand for six
    // controls.
    const QPoint down(0, row_pitch);
    std::vector<C> rows;
    for (int side = 0; side < 2; ++side) {
        const int first = side == 0 ? 0 : 6;
        const int x = side == 0 ? coins_x : notes_x;
        for (int k = 0; k < 6; ++k) {
            const bool coin = side == 0;
            rows.push_back({.name = "monety", .index = first + k,
                            .rect = {x, row_top + k * row_pitch, coin ? 80 : 100, coin ? 80 : 60},
                            .look = {.stretch = true}, .picture = pictures[first + k], .many = &F::monety,
                            .press = &F::monety_MouseDown});
        }
        // One entry with count 6 makes six controls, the index going up by one and the place by
        // one step. On the note side this gives razy 6..11 at x 108 and y 105, 185 and so on to
        // 505.
        rows.push_back({.name = "razy", .index = first, .rect = {x + 103, row_top + 5, 28, 50}, .caption = "x",
                        .look = text(28), .count = 6, .step = down, .many = &F::razy});
        rows.push_back({.name = "ilerazy", .index = first, .rect = {x + 128, row_top + 5, 70, 50}, .caption = " 0",
                        .look = text(28), .count = 6, .step = down, .many = &F::ilerazy});
        rows.push_back({.name = "rowna", .index = first, .rect = {x + 198, row_top + 5, 25, 50}, .caption = "=",
                        .look = text(28), .count = 6, .step = down, .many = &F::rowna});
        rows.push_back({.name = "rozl", .index = first, .rect = {x + 223, row_top, 150, 60},
                        .look = text(28, false, QColor(255, 200, 200)), .count = 6, .step = down, .many = &F::rozl,
                        .click = &F::rozl_Click});
        // The caption here is only a filler; apply_view replaces it, with the colour, when it
        // draws the opening count.
        rows.push_back({.name = "wczoraj", .index = first, .rect = {x + 223, row_top + 60, 150, 18},
                        .caption = "3,25 zł", .look = text(10, true, {}, QColor(220, 0, 0)), .count = 6, .step = down,
                        .many = &F::wczoraj});
        rows.push_back({.name = "zl", .index = first, .rect = {x + 375, row_top + 15, 40, 35}, .look = text(14),
                        .count = 6, .step = down, .many = &F::zl});
        rows.push_back({.name = "kasgot", .index = first, .rect = {x + 418, row_top + 10, 40, 40}, .caption = "x",
                        .look = text(16, true, {}, Qt::red), .count = 6, .step = down, .many = &F::kasgot,
                        .click = &F::kasgot_Click});
        // Made for all twelve lines, but invisible at first. apply_view shows or hides each one on
        // the closing count by box_shown. On the coin side the field would lie over the lower edge
        // of the picture, since a coin takes the full height of its row.
        rows.push_back({.name = "kasetka", .index = first, .rect = {x + 15, row_top + 60, 70, 20},
                        .caption = "2000 zł.",
                        .look = text(12, true, QColor(200, 255, 255), Qt::red, Qt::AlignHCenter, false, false),
                        .count = 6, .step = down, .many = &F::kasetka,
                        .press = &F::kasetka_MouseDown});
    }
    return rows;
}

// The bottom row: cash-box total, page total and the commands.
const C bottom[] = {
    {.name = "bilon", .index = 0, .rect = {5, 600, 155, 50}, .look = text(18, true, QColor(150, 255, 255)),
     .many = &F::bilon, .click = &F::bilon_Click},
    {.name = "bilon", .index = 1, .rect = {745, 600, 90, 50}, .caption = "ZAPISZ",
     .look = command(14, QColor(100, 255, 100)), .many = &F::bilon, .click = &F::bilon_Click},
    // The page total lies under the caption's gap.
    {.name = "bilon", .index = 3, .rect = {280, 600, 200, 50}, .caption = "0.00",
     .look = text(28, false, QColor(255, 200, 200)), .many = &F::bilon, .click = &F::bilon_Click},
    {.name = "bilon", .index = 2, .rect = {190, 600, 380, 50}, .caption = "Suma:                         zł.",
     .look = text(22, false, {}, {}, Qt::AlignLeft), .many = &F::bilon, .click = &F::bilon_Click},
    {.name = "bilon", .index = 4, .rect = {650, 600, 90, 50}, .caption = "SPRAWDŹ",
     .look = command(14, QColor(180, 180, 255)), .many = &F::bilon, .click = &F::bilon_Click},
    {.name = "bilon", .index = 5, .rect = {840, 595, 145, 60}, .caption = "ROZLICZENIE KOŃCOWE",
     .look = command(12, QColor(100, 255, 100), true), .many = &F::bilon, .click = &F::bilon_Click},
    {.name = "bilon", .index = 6, .rect = {650, 600, 90, 50}, .caption = "WYŚLIJ",
     .look = command(14, QColor(70, 255, 70)), .many = &F::bilon, .click = &F::bilon_Click},
    // A caption, not a key.
    {.name = "bilon", .index = 7, .rect = {160, 610, 30, 30}, .caption = "zł.", .look = text(14), .many = &F::bilon},
    {.name = "bilon", .index = 8, .rect = {745, 600, 90, 50}, .caption = "WYDRUK",
     .look = command(14, QColor(120, 120, 255)), .many = &F::bilon, .click = &F::bilon_Click},
    {.name = "bilon", .index = 9, .rect = {840, 600, 90, 50}, .caption = "PODGLĄD",
     .look = command(14, QColor(255, 120, 120)), .many = &F::bilon, .click = &F::bilon_Click},
};

// The settlement page: expense kinds, their amounts, the settlement lines and
// the names.
const C settlement_page[] = {
    // Captions, not keys: a touch on them is a touch on the window.
    {.name = "wydatki", .index = 16, .rect = {10, 92, 200, 25}, .caption = "Wydatki z kasy", .look = text(12),
     .many = &F::wydatki},
    {.name = "wydatki", .index = 17, .rect = {500, 78, 200, 22}, .caption = "Rozliczenie:", .look = text(12),
     .many = &F::wydatki},
    {.name = "wydatki", .index = 0, .rect = {10, 120, 200, 50}, .caption = "Premia",
     .look = text(18, false, QColor(180, 255, 180)), .many = &F::wydatki, .click = &F::wydatki_Click},
    {.name = "wydatki", .index = 1, .rect = {10, 175, 200, 50}, .look = text(18, false, QColor(180, 255, 180)),
     .count = 6, .step = {0, 55}, .many = &F::wydatki, .click = &F::wydatki_Click},
    {.name = "wydatki", .index = 7, .rect = {10, 510, 200, 40}, .caption = "Suma: ",
     .look = text(22, false, {}, {}, Qt::AlignRight), .many = &F::wydatki, .click = &F::wydatki_Click},
    {.name = "kaswd", .index = 0, .rect = {215, 120, 50, 50}, .caption = "x",
     .look = text(30, true, {}, Qt::red, Qt::AlignHCenter, false, false), .count = 8, .step = {0, 55},
     .many = &F::kaswd, .click = &F::kaswd_Click},
    {.name = "wydatki", .index = 8, .rect = {270, 120, 200, 50}, .caption = "0.00 zł",
     .look = text(22, false, QColor(230, 230, 255)), .many = &F::wydatki, .click = &F::wydatki_Click},
    {.name = "wydatki", .index = 9, .rect = {270, 175, 200, 50}, .look = text(22, false, QColor(230, 230, 255)),
     .count = 6, .step = {0, 55}, .many = &F::wydatki, .click = &F::wydatki_Click},
    {.name = "wydatki", .index = 15, .rect = {270, 510, 200, 40},
     .look = text(22, false, {}, {}, Qt::AlignHCenter, false, false), .many = &F::wydatki, .click = &F::wydatki_Click},
    {.name = "podsum", .index = 0, .rect = {500, 100, 200, 45}, .caption = "Stan początkowy",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 1, .rect = {500, 145, 200, 45}, .caption = "Wpłaty/Zaliczki",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 2, .rect = {500, 190, 200, 45}, .caption = "Raport dobowy",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 3, .rect = {500, 235, 200, 45}, .caption = "Terminal",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 4, .rect = {500, 280, 200, 45}, .caption = "Paragony szefa",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 5, .rect = {500, 325, 200, 45}, .caption = "Wystawione faktury",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 6, .rect = {500, 370, 200, 45}, .caption = "Stan wg raportów",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 7, .rect = {500, 415, 200, 45}, .caption = "Stan gotówki",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 8, .rect = {500, 460, 200, 45}, .caption = "Manko/Superata",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 9, .rect = {500, 505, 200, 45}, .caption = "Gotówka do kasetki",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsum", .index = 10, .rect = {500, 550, 200, 45}, .caption = "W kasie pozostało",
     .look = text(14, false, {}, {}, Qt::AlignRight), .many = &F::podsum},
    {.name = "podsuma", .index = 0, .rect = {705, 100, 220, 45}, .look = text(22, false, QColor(255, 255, 150)),
     .many = &F::podsuma},
    {.name = "podsuma", .index = 1, .rect = {705, 145, 220, 45}, .look = text(22, false, QColor(240, 250, 240)),
     .count = 4, .step = {0, 45}, .many = &F::podsuma, .click = &F::podsuma_Click},
    {.name = "podsuma", .index = 5, .rect = {705, 325, 220, 45}, .look = text(22, false, QColor(180, 255, 150)),
     .many = &F::podsuma},
    {.name = "podsuma", .index = 6, .rect = {705, 370, 220, 45}, .look = text(22, false, QColor(255, 150, 255)),
     .count = 2, .step = {0, 45}, .many = &F::podsuma},
    {.name = "podsuma", .index = 8, .rect = {705, 460, 220, 45}, .look = text(22, false, QColor(150, 255, 255)),
     .count = 3, .step = {0, 45}, .many = &F::podsuma},
    {.name = "podsumpar", .index = 0, .rect = {928, 100, 60, 45},
     .look = {.font = "arial black", .size = 12, .back = white, .visible = false}, .count = 11, .step = {0, 45},
     .many = &F::podsumpar},
    {.name = "tnazwisko", .rect = {10, 555, 220, 20}, .caption = "Imię i nazwisko rozliczającego:",
     .look = text(10, true, {}, {}, Qt::AlignLeft), .one = &F::tnazwisko},
    {.name = "rnazwisko", .rect = {10, 575, 200, 40}, .caption = "Welkor",
     .look = text(18, false, QColor(255, 50, 50), white), .one = &F::rnazwisko,
     .click = &F::rnazwisko_Click},
    {.name = "tnazwiskoB", .rect = {240, 555, 220, 20}, .caption = "Imię i nazwisko kucharza:",
     .look = text(10, true, {}, {}, Qt::AlignLeft), .one = &F::tnazwiskoB},
    {.name = "rnazwiskoB", .rect = {240, 575, 200, 40}, .caption = "Welkor",
     .look = text(18, false, QColor(200, 50, 255), white), .one = &F::rnazwiskoB,
     .click = &F::rnazwiskoB_Click},
    {.name = "ostatnierozliczenie", .rect = {5, 585, 180, 108}, .caption = "Welkor",
     .look = text(9, true, QColor(0, 255, 254), {}, Qt::AlignLeft, true, false), .one = &F::ostatnierozliczenie,
     .click = &F::ostatnierozliczenie_Click},
};

// The coin container's picture, when there is one.
const char* const container_picture = "Ikonki\\pp252.jpg";

// The close key takes the background of the till screen's tile 3.
QColor tile_colour()
{
    // The colour is taken once, when the table is made, so a later change of the tile does not
    // reach the close key. Without a tile the key gets a light grey.
    const ui::ClickLabel* tile = screen::till_window().tlo3;
    return tile ? ui::back_colour(tile) : QColor(200, 200, 200);
}

// The container's tare: its picture (when there is one), its caption and the
// mark of the scale's own tare over it; then the close key.
std::vector<C> tare_and_close()
{
    // Tested only while the window is built. If the file is absent, monetytara is still made with
    // its handler but with an empty picture name, and the caption below it still tells what the
    // place is for.
    const bool container = QFile::exists(io::resolve_path(QString::fromLatin1(container_picture)));
    // monetytarc has the same rectangle as monetytara and comes after it, so that the mark lies on
    // the picture. Both run monetytara_MouseDown, so a touch works the same whether the mark is
    // shown or not.
    return {
        {.name = "monetytara", .rect = {575, 598, 70, 70}, .look = {.stretch = true}, .picture = container ? container_picture : "",
         .one = &F::monetytara, .press = &F::monetytara_MouseDown},
        {.name = "monetytarb", .rect = {575, 668, 75, 30}, .caption = "Tara pojemnik",
         .look = text(8, false, {}, {}, Qt::AlignHCenter, true), .one = &F::monetytarb},
        {.name = "monetytarc", .rect = {575, 598, 70, 70}, .caption = "X",
         .look = {.font = "arial", .size = 48, .fore = QColor(255, 0, 0), .transparent = true}, .one = &F::monetytarc,
         .press = &F::monetytara_MouseDown},
        {.name = "ezamknij", .rect = {935, 2, 50, 50}, .caption = "X",
         .look = {.font = "inkpen2 chords", .size = 36, .bold = true, .back = tile_colour(), .fore = Qt::red},
         .one = &F::ezamknij, .click = &F::ezamknij_Click},
    };
}

}  // namespace

// Where this result is dereferenced in the drawing or in build, it is tested for null first; new
// callers have to do the same.
ui::ClickLabel* at(const QList<ui::ClickLabel*>& controls, int index)
{
    return ui::element(controls, index);
}

// The column heads, each centred over its column of both sides ("waga:" over the
// coin pictures, which weigh), placed with blanks in the face the caption is drawn in.
QString heads_caption(const QFont& face)
{
    // ptytul starts at the form's left edge and is aligned left, so the width of the caption so
    // far serves as the x on the form where the next word would begin. That holds only with the
    // metrics of the face the label really uses.
    const QFontMetrics fm(face);
    struct Head {
        const char* text;
        int middle;  // from the side's left edge
        bool coins_only;
    };
    // The middles repeat offsets from denomination_rows: 40 is half the coin picture's 80, 128 +
    // 35 the middle of ilerazy (70 wide), 223 + 75 the middle of rozl (150 wide). Moving a column
    // there means changing its number here as well.
    static const Head heads[] = {
        {"waga:", 40, true}, {"szt.", 128 + 35, false}, {"kwota:", 223 + 75, false}, {"usuń:", 418 + 15, false}};
    QString caption;
    // The caption can only grow to the right, so the sides, and the heads within a side, must come
    // in rising x.
    for (const int side : {notes_x, coins_x}) {
        for (const Head& h : heads) {
            if (h.coins_only && side != coins_x)
                continue;
            const QString word = QString::fromUtf8(h.text);
            // Half the word's width is taken off to centre it. "szt." on the coin side has its
            // middle at 500 + 163 = 663; if the word were 20 wide, it would start at 653.
            const int start = side + h.middle - fm.horizontalAdvance(word) / 2;
            // Adds blanks as long as one more still ends at or before the start, so a word begins
            // less than one blank too far left. With a caption 500 wide, blanks of 4 and a start
            // of 653, 38 blanks are added and the word begins at 652. If the caption already
            // reaches past the start, none is added and the word follows directly.
            while (fm.horizontalAdvance(caption + QLatin1Char(' ')) <= start)
                caption += QLatin1Char(' ');
            caption += word;
        }
    }
    return caption;
}

// Sets the members back to their defaults first, so that the lists are empty and the pop-up
// pointers null before the tables fill in the controls. The rectangles in the tables are relative
// to this form of 990 by 700.
void CashCountForm::build(QWidget* owner, CashUpWindows& holder)
{
    *this = CashCountForm{};
    CashCountForm& w = *this;
    w.form = ui::make_form(QStringLiteral("frm28"), QString::fromUtf8("Zapisy na zajęcia"), QRect(17, 34, 990, 700),
                           owner);
    // Without a frame there is no system close button; ezamknij in the title band takes its place.
    // Qt hides a visible widget when its window flags change, so this belongs before any showing
    // of the form.
    w.form->setWindowFlag(Qt::FramelessWindowHint);
    ui::set_colours(w.form, white, Qt::black);
    // The head goes first: its title band rtytul covers the top 80 pixels over the full width, and
    // Qt puts a later child above an earlier one. The close key from the next table lies inside
    // that band and would be covered if it were made before it.
    ui::make_controls(w.form, head, w);
    ui::make_controls(w.form, tare_and_close(), w);
    ui::make_controls(w.form, denomination_rows(), w);
    // Some keys of this row share a place: bilon 1 and 8 have the same rectangle, as do 4 and 6,
    // and 5 covers 9. Only one of each pair can be visible on a page.
    ui::make_controls(w.form, bottom, w);
    // These controls overlap the denomination rows: the first expense kind at 10, 120 lies over
    // the first note picture at 5, 100. A page therefore has to hide the other page's controls as
    // well as show its own.
    ui::make_controls(w.form, settlement_page, w);
    // Line 11 ("inne") is an amount only.
    if (ui::ClickLabel* l = at(w.razy, 11)) {
        l->setText(QStringLiteral("inne"));
        // The field is 28 wide, enough for a single "x" in size 28; the word needs the small size.
        ui::set_font(l, comic, 10);
    }
    if (ui::ClickLabel* l = at(w.ilerazy, 11))
        l->hide();
    // Set only now because the face can be asked for once the control exists; the table leaves
    // this caption out.
    if (w.ptytul)
        w.ptytul->setText(heads_caption(ui::caption_font(w.ptytul)));
    watch_popups(w.form);
    w.form->hide();
    // Handed over last, when the form and the controls from the tables are in the members.
    holder.keep(w);
}

// Looks the window up on every call instead of remembering it. The controls in the result can be
// null, so code that touches them tests form first, as apply_view does.
CashCountForm& cash_count_form()
{
    return held_window(&CashUpWindows::count);
}

}  // namespace cashup
