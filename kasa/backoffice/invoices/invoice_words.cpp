// The amount in words of the invoices: whole złoty in words in groups of three
// digits (millions, thousands, units), each group's noun in the form its number
// asks for, then the grosze as a fraction of 100.
#include "kasa/backoffice/invoices/invoice_printout.h"

#include <array>

namespace backoffice {

namespace {

const std::array<const char16_t*, 10> units = {u"",      u"jeden", u"dwa",   u"trzy",   u"cztery",
                                               u"pięć", u"sześć", u"siedem", u"osiem", u"dziewięć"};
const std::array<const char16_t*, 10> teens = {
    u"dziesięć",     u"jedenaście",   u"dwanaście", u"trzynaście",   u"czternaście",
    u"piętnaście",   u"szesnaście",   u"siedemnaście", u"osiemnaście", u"dziewiętnaście"};
const std::array<const char16_t*, 10> tens = {u"",           u"",           u"dwadzieścia",   u"trzydzieści",
                                              u"czterdzieści", u"pięćdziesiąt", u"sześćdziesiąt", u"siedemdziesiąt",
                                              u"osiemdziesiąt", u"dziewięćdziesiąt"};
const std::array<const char16_t*, 10> hundreds = {u"",        u"sto",      u"dwieście", u"trzysta",  u"czterysta",
                                                  u"pięćset", u"sześćset", u"siedemset", u"osiemset", u"dziewięćset"};

// The nouns of the groups: the form for one, for 2-4 (not 12-14) and for the rest.
struct Noun {
    const char16_t* one;
    const char16_t* few;
    const char16_t* many;
};
constexpr Noun zloty{u"złoty", u"złote", u"złotych"};
constexpr Noun thousand{u"tysiąc", u"tysiące", u"tysięcy"};
constexpr Noun million{u"milion", u"miliony", u"milionów"};

QString noun_for(qint64 n, const Noun& noun)
{
    if (n == 1)
        return QString::fromUtf16(noun.one);
    const qint64 last = n % 10, last_two = n % 100;
    if (last >= 2 && last <= 4 && !(last_two >= 12 && last_two <= 14))
        return QString::fromUtf16(noun.few);
    return QString::fromUtf16(noun.many);
}

// 1..999 in words. A tens word and the unit after it stand two blanks apart, as
// the invoices have always printed them ("dwadzieścia  pięć").
QString group_words(int n)
{
    QString rest;
    const int r = n % 100;
    if (r >= 10 && r < 20) {
        rest = QString::fromUtf16(teens[size_t(r - 10)]);
    } else {
        if (r >= 20)
            rest = QString::fromUtf16(tens[size_t(r / 10)]);
        if (r % 10 != 0) {
            const QString unit = QString::fromUtf16(units[size_t(r % 10)]);
            rest = rest.isEmpty() ? unit : rest + QStringLiteral("  ") + unit;
        }
    }
    const QString hundred = QString::fromUtf16(hundreds[size_t(n / 100)]);
    if (hundred.isEmpty())
        return rest;
    return rest.isEmpty() ? hundred : hundred + QLatin1Char(' ') + rest;
}

constexpr qint64 largest_in_words = 999'999'999;

}  // namespace

QString amount_in_words_grosze(qint64 grosze)
{
    const bool negative = grosze < 0;
    // The magnitude as an unsigned number, so that the lowest qint64 has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(grosze) : quint64(grosze);
    const quint64 whole = magnitude / 100;
    const int fraction = int(magnitude % 100);

    QString words;
    if (whole > quint64(largest_in_words)) {
        // Beyond the words' reach the złoty stand in figures.
        words = QString::number(whole) + QLatin1Char(' ') + QString::fromUtf16(zloty.many);
    } else {
        const qint64 w = qint64(whole);
        const qint64 m = w / 1'000'000, t = (w / 1000) % 1000, u = w % 1000;
        QStringList parts;
        if (m > 0)
            parts << group_words(int(m)) + QLatin1Char(' ') + noun_for(m, million);
        if (t > 0)
            parts << group_words(int(t)) + QLatin1Char(' ') + noun_for(t, thousand);
        if (u > 0)
            parts << group_words(int(u));
        else if (w == 0)
            parts << QStringLiteral("zero");
        parts << noun_for(w, zloty);
        words = parts.join(QLatin1Char(' '));
    }
    if (negative)
        words = QStringLiteral("minus ") + words;
    return words + QLatin1Char(' ') + QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0')) +
           QStringLiteral("/100  gr.");
}

}  // namespace backoffice
