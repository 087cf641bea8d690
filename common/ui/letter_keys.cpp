/*
 * Gives the letter keys their captions for a layout and their rectangles, both by key number, so
 * caption k belongs on rectangle k. The letter layouts are split from one string, while the Polish
 * ones are filled in key by key. A common tail then adds the full stop and Enter.
 */
#include "common/ui/letter_keys.h"

#include <QtGlobal>
#include <utility>

namespace ui {

QStringList letter_key_captions(LetterLayout layout)
{
    auto split = [](const char* utf8) { return QString::fromUtf8(utf8).split(QLatin1Char('|')); };
    QStringList keys;
    if (layout == LetterLayout::capitals)
        keys = split("1|2|3|4|5|6|7|8|9|0|del|Q|W|E|R|T|Y|U|I|O|P||A|S|D|F|G|H|J|K|L||PL @?#|Z|X|C|V|B|N|M|space");
    else if (layout == LetterLayout::small_letters)
        keys = split("1|2|3|4|5|6|7|8|9|0|del|q|w|e|r|t|y|u|i|o|p||a|s|d|f|g|h|j|k|l|,|PL @?#|z|x|c|v|b|n|m|space");
    else {
        // One short of the 42 keys, since the full stop appended below becomes key 41; a key not
        // filled here stays blank.
        keys = QStringList(letter_key_count - 1);
        const char* sym[] = {"@", "/", "-", "(", ")", ",", ".", "'", ":"};
        for (int k = 0; k < 9; ++k)
            keys[1 + k] = QLatin1String(sym[k]);
        keys[10] = backspace_caption;
        const std::pair<int, const char*> pl[] = {{13, "Ę"}, {19, "Ó"}, {22, "Ą"}, {23, "Ś"}, {30, "Ł"},
                                                  {32, "PL @?#"}, {33, "Ż"}, {34, "Ź"}, {35, "Ć"}, {38, "Ń"}};
        for (const auto& [key, text] : pl)
            keys[key] = QString::fromUtf8(text);
        if (layout == LetterLayout::polish_with_case_key) {
            keys[home_row_left] = case_caption;
            keys[39] = QStringLiteral(",");
            keys[40] = QStringLiteral("-");
        }
    }
    keys << QStringLiteral(".");
    // Only blank ends turn into Enter: capitals have two, small letters keep the comma on 31, and
    // polish_with_case_key keeps its case key on 21.
    for (const int end : {home_row_left, home_row_right})
        if (keys[end].isEmpty())
            keys[end] = enter_caption;
    return keys;
}

QRect letter_key_rect(int k, QPoint origin)
{
    int row = 0;
    while (row + 1 < int(std::size(letter_key_rows)) && k >= letter_key_rows[row + 1].first)
        ++row;
    // The second and fourth rows set in by half a key.
    const QPoint first = origin + QPoint(row % 2 == 1 ? 45 : 0, 75 * row);
    // Key 33 is the second of the fourth row: x = 45 + 90 = 135, y = 225 from origin.
    return QRect(first + letter_key_step * (k - letter_key_rows[row].first), letter_key_size);
}

}  // namespace ui
