/*
 * Turns a product or a set into a price tag in three steps. product_tag_commands and
 * set_tag_commands choose a layout by the number inside the name and write it as a list of
 * commands. TagDocument::apply looks a layout command up in the layouts table and appends its
 * sized text to the paragraphs, and tag_rtf writes the result as RTF. A paragraph stays open until
 * a run with a line break ends it, so the order of the commands decides which texts share a line.
 */
#include "ceny/price_tags.h"

#include "ceny/price_table.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"

namespace ceny {

namespace {

struct Line {
    int size;
    // broken ends the paragraph after this text; without it the next text joins the same line.
    bool bold, underline, broken;
};
// The a and b lines of each text command (sizes in points).
struct Layout {
    TagVerb verb;
    Line a, b;
    const char* spacer;  // text after the a line, in its format, without a break
    // An empty a drops the whole command, its b line too.
    bool skip_empty_a;
    // Adds the b line even when b is empty, so that a line left open by a is still ended.
    bool always_b;
    const char* b_prefix;
};
// One row for each command that adds text; plik and wydruk have none, so apply passes over them.
// The zero sizes of odstep are replaced by the numbers in the command, which are heights of a
// blank and not text. pozycje and talerz leave the a line open, which puts b beside it.
const Layout layouts[] = {
    {TagVerb::odstep, {0, false, false, true}, {0, false, false, true}, "", true, false, ""},
    {TagVerb::zestaw, {90, true, true, true}, {75, true, true, true}, "", true, false, ""},
    {TagVerb::zestaw2, {90, true, true, true}, {40, true, true, true}, "", true, false, ""},
    {TagVerb::tytul, {90, true, false, true}, {30, true, false, true}, "", false, false, ""},
    {TagVerb::tytul0, {70, true, false, true}, {70, true, false, true}, "", false, false, ""},
    {TagVerb::tytul1, {80, true, false, true}, {30, true, false, true}, "", false, false, ""},
    {TagVerb::tytul2, {90, true, false, true}, {60, true, false, true}, "", false, false, ""},
    {TagVerb::pozycje, {30, true, false, false}, {15, true, false, true}, "  ", false, false, ""},
    {TagVerb::pozycje1, {30, true, false, true}, {15, true, false, true}, "  ", false, false, ""},
    {TagVerb::pozycje2, {35, true, false, true}, {30, true, false, true}, "    ", false, false, ""},
    {TagVerb::cena, {90, true, false, true}, {20, true, false, true}, "", false, false, ""},
    {TagVerb::talerz, {20, true, false, false}, {20, true, false, true}, "", false, true, " "},
    {TagVerb::pojemnosc, {20, true, false, true}, {20, true, false, true}, "", false, false, " "},
};

void append(TagDocument& d, const QString& text, const Line& line)
{
    // A new paragraph starts only when there is none yet or the last one has ended; otherwise the
    // run joins the open one.
    if (d.paragraphs.isEmpty() || d.paragraphs.last().ended)
        d.paragraphs.append(TagParagraph{});
    d.paragraphs.last().runs.append(TagRun{text, line.size, line.bold, line.underline});
    if (line.broken)
        d.paragraphs.last().ended = true;
}

int val(const QString& s)
{
    return text::whole_int(text::leading_number(s.trimmed()));
}

QString part(const QStringList& parts, int n)  // counted from 1
{
    return n >= 1 && n <= parts.size() ? parts[n - 1] : QString();
}

// A product's printed name and second line.
QString printed_name(const Product& p)
{
    const QString s1 = p.extended.tag_name.trimmed();
    return s1.isEmpty() ? p.item_name.trimmed() : s1;
}

qint64 tag_price(const Product& p)
{
    return p.extended.new_price > 0 ? p.extended.new_price : p.item_price;
}

// The layout numbers a printed name gives (its part after the first "-").
namespace tag_layout {
// A product's tag.
inline constexpr int title_and_capacity = 10;  // one large title line, the second line as the capacity
inline constexpr int two_titles = 11;          // two large title lines; a name without a number has it
inline constexpr int title_and_note = 12;      // a large title line over a small one, set lower
inline constexpr int name_part_and_second = 13;  // two middle-sized title lines, the name's fifth part below
// A set's tag.
inline constexpr int set_word = 0;    // "Zestaw" over the components
inline constexpr int set_titles = 1;  // two middle-sized title lines over the components
}  // namespace tag_layout

// The layout number and the two title lines of a printed name.
struct Title {
    int layout = 0;
    QString line1, line2;
    QStringList parts;
};
// With exactly one dash the titles are words: "X-11 Sok jabłkowy 1l" gives layout 11, line1 "Sok"
// and line2 "jabłkowy 1l", and words past the fourth are dropped. Otherwise they are the third and
// fourth dash parts: "X-12-Sok-świeży" gives 12, "Sok" and "świeży". A name without a dash gives
// layout 0 and two empty lines.
Title title_of(const QString& name)
{
    Title t;
    t.parts = name.split(QLatin1Char('-'));
    t.layout = val(part(t.parts, 2));
    if (t.parts.size() == 2) {
        const QStringList words = name.split(QLatin1Char(' '));
        t.line1 = part(words, 2);
        t.line2 = part(words, 3);
        if (words.size() >= 4)
            t.line2 += QLatin1Char(' ') + part(words, 4);
    } else {
        t.line1 = part(t.parts, 3);
        t.line2 = part(t.parts, 4);
    }
    return t;
}

}  // namespace

void TagDocument::apply(const TagCommand& command)
{
    if (command.verb == TagVerb::start) {
        paragraphs.clear();
        return;
    }
    for (const Layout& l : layouts) {
        if (command.verb != l.verb)
            continue;
        if (l.skip_empty_a && command.a.isEmpty())
            return;
        const bool spacing = command.verb == TagVerb::odstep;
        Line a = l.a;
        if (spacing)
            a.size = val(command.a);
        append(*this, spacing ? QStringLiteral(" ") : command.a, a);
        // Where the a line has ended its paragraph, as in pozycje1 and pozycje2, the spacer opens
        // the next one; if b is empty that paragraph stays open and the next text joins it.
        if (*l.spacer)
            append(*this, QString::fromLatin1(l.spacer), {a.size, a.bold, a.underline, false});
        if (command.b.isEmpty() && !l.always_b)
            return;
        Line b = l.b;
        if (spacing)
            b.size = val(command.b);
        append(*this, spacing ? QStringLiteral(" ") : QString::fromLatin1(l.b_prefix) + command.b, b);
        return;
    }
}

QStringList TagDocument::lines() const
{
    QStringList out;
    for (const TagParagraph& p : paragraphs) {
        QString line;
        for (const TagRun& r : p.runs)
            line += r.text;
        out << line;
    }
    return out;
}

QString tag_price_text(qint64 grosze)
{
    return QString::number(double(grosze) / 100.0, 'f', 2) + QStringLiteral(" zł.");
}

// An unknown product gives an empty list, without plik, so nothing is laid out or saved. Layout 0
// is taken as two_titles, and a number outside 10 to 13 gives plik alone.
QList<TagCommand> product_tag_commands(const Ceny& c, int product, const QString& file)
{
    QList<TagCommand> out;
    const Product* p = c.find_product(product);
    if (!p)
        return out;
    const Title t = title_of(printed_name(*p));
    QString second = p->extended.weight.trimmed();
    if (text::leading_number(second) == 0)
        second.clear();
    const QString price = tag_price_text(tag_price(*p));
    const int layout = t.layout == 0 ? tag_layout::two_titles : t.layout;
    auto cmd = [&](TagVerb verb, const QString& a = {}, const QString& b = {}) { out << TagCommand{verb, a, b}; };
    // As the b of odstep this still adds a second blank paragraph, of size 0, because apply leaves
    // b out only when it is empty.
    const QString zero = QStringLiteral("0");
    switch (layout) {
    case tag_layout::name_part_and_second:
        cmd(TagVerb::start);
        cmd(TagVerb::odstep, QStringLiteral("20"), zero);
        cmd(TagVerb::tytul0, t.line1, t.line2);
        cmd(TagVerb::odstep, QStringLiteral("10"), zero);
        cmd(TagVerb::pozycje2, part(t.parts, 5), second);
        cmd(TagVerb::odstep, QStringLiteral("70"), zero);
        cmd(TagVerb::cena, price);
        break;
    case tag_layout::title_and_note:
        cmd(TagVerb::start);
        cmd(TagVerb::odstep, QStringLiteral("40"), zero);
        cmd(TagVerb::tytul1, t.line1, t.line2);
        cmd(TagVerb::odstep, QStringLiteral("10"), zero);
        // Passed as a, the second line gets 35 points; under name_part_and_second it is b and gets
        // 30.
        cmd(TagVerb::pozycje2, second);
        cmd(TagVerb::odstep, QStringLiteral("70"), zero);
        cmd(TagVerb::cena, price);
        break;
    case tag_layout::two_titles:
        cmd(TagVerb::start);
        cmd(TagVerb::odstep, QStringLiteral("15"), zero);
        cmd(TagVerb::tytul2, t.line1, t.line2);
        cmd(TagVerb::pozycje2, second);
        cmd(TagVerb::odstep, QStringLiteral("90"), zero);
        cmd(TagVerb::cena, price);
        break;
    case tag_layout::title_and_capacity:
        cmd(TagVerb::start);
        cmd(TagVerb::odstep, QStringLiteral("60"), zero);
        cmd(TagVerb::tytul, t.line1);
        cmd(TagVerb::pojemnosc, second);
        cmd(TagVerb::odstep, QStringLiteral("90"), zero);
        cmd(TagVerb::cena, price);
        break;
    default:
        break;
    }
    // Last, because the view saves the tag as it stands when plik comes.
    cmd(TagVerb::plik, file);
    return out;
}

// Collects and sums the components first, then puts their lines between the title and the price,
// in the layout that the number in slot_text asks for. The layout numbers in the components' own
// names play no part.
QList<TagCommand> set_tag_commands(const Ceny& c, int slot, const QString& file)
{
    QList<TagCommand> out;
    const Slot s = c.menu_slots.value(slot);
    auto cmd = [&](TagVerb verb, const QString& a = {}, const QString& b = {}) { out << TagCommand{verb, a, b}; };
    // The components, at most eight, up to the first empty place.
    QList<TagCommand> lines;
    qint64 sum = 0;
    for (int place = 0; place < 8 && place < s.slot_products.size(); ++place) {
        const int n = s.slot_products[place];
        // A place without a product ends the list, while a removed or unknown product is passed
        // over and the places after it still count.
        if (n <= 0)
            break;
        const Product* p = c.find_product(n);
        if (n == removed_entry || !p)
            continue;
        sum += tag_price(*p);
        const QString name = printed_name(*p);
        const QStringList parts = name.split(QLatin1Char('-'));
        QString line = name;
        // Drops the first part and the layout number and keeps at most three parts:
        // "X-12-Sok-świeży" prints as "Sok świeży".
        if (parts.size() >= 3)
            line = parts.mid(2, 3).join(QLatin1Char(' '));
        else if (parts.size() == 2)
            line = parts[1];
        const QString second = p->extended.weight.trimmed();
        // pozycje ends its line only through b, so a component without a second line takes
        // pozycje1, whose name ends the line itself.
        if (second.size() < 2)
            lines << TagCommand{TagVerb::pozycje1, line, {}};
        else
            lines << TagCommand{TagVerb::pozycje, line, second};
    }
    // Kinds 1 and 2: the price this set's own row shows.
    const qint64 price = s.slot_price_mode == 0 ? sum : set_values(c, slot).price;
    const QString price_text = tag_price_text(price);
    const Title t = title_of(s.slot_text);
    const QString zero = QStringLiteral("0");
    if (t.layout == tag_layout::set_word) {
        cmd(TagVerb::start);
        cmd(TagVerb::odstep, QStringLiteral("15"), zero);
        cmd(TagVerb::zestaw, QStringLiteral("Zestaw"));
        cmd(TagVerb::odstep, QStringLiteral("40"), zero);
        out << lines;
        cmd(TagVerb::odstep, QStringLiteral("40"), zero);
        cmd(TagVerb::cena, price_text);
    } else if (t.layout == tag_layout::set_titles) {
        cmd(TagVerb::start);
        cmd(TagVerb::odstep, QStringLiteral("15"), zero);
        cmd(TagVerb::tytul0, t.line1, t.line2);
        cmd(TagVerb::odstep, QStringLiteral("30"), zero);
        out << lines;
        cmd(TagVerb::odstep, QStringLiteral("60"), zero);
        cmd(TagVerb::cena, price_text);
    }
    cmd(TagVerb::pojemnosc, QStringLiteral("W zestawie taniej :)"));
    cmd(TagVerb::plik, file);
    return out;
}

namespace {

// Escapes text for RTF: a backslash goes before the format's own signs, and control or non-ASCII
// bytes become hex codes. The letter ł is byte B3 in Windows-1250 and comes out as \'b3.
QByteArray rtf_text(const QString& s)
{
    QByteArray out;
    for (const char ch : text::to_cp1250(s)) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b >= 0x80) {
            out += QByteArray("\\'") + QByteArray::number(b, 16).rightJustified(2, '0');
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace

QByteArray tag_rtf(const TagDocument& document)
{
    // The code page named here must match the one rtf_text encodes to, or Polish letters would be
    // shown wrongly.
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n";
    for (const TagParagraph& p : document.paragraphs) {
        out += "\\pard\\qc";
        for (const TagRun& r : p.runs) {
            // RTF counts font sizes in half points, so 90 points is written as fs180. The braces
            // around the run keep its bold and underline from reaching the next one.
            out += "{\\f0\\fs" + QByteArray::number(r.size * 2);
            if (r.bold)
                out += "\\b";
            if (r.underline)
                out += "\\ul";
            // The space ends the last control word and is not printed; without it the text could
            // be read as part of that word.
            out += ' ' + rtf_text(r.text) + '}';
        }
        out += p.ended ? "\\par\r\n" : "\r\n";
    }
    out += "}\r\n";
    return out;
}

QString price_tag_file()
{
    return io::desktop_folder() + QStringLiteral("/cenowka.rtf");
}

}  // namespace ceny
