/*
 * Turns numbers into text and text into numbers with a point as the decimal mark, whatever the
 * locale. Amounts in grosze stay integers in grosze_text, while picture works on doubles and has
 * to round. The whole_int functions bring a double into an integer's range before the cast.
 */
#include "common/text/numbers.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>
#include <limits>

namespace text {

QString number_text(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads 0.3.
    QString s = QString::number(value, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        // Keep plain decimals where the magnitude allows it.
        s = QString::number(value, 'f', 10);
        // The loop stops once the point is gone, so 1e15 keeps the zeros of its whole part.
        while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
    }
    // A tiny negative such as -1e-12 has lost all its decimals here and would otherwise show a
    // signed zero.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    // A blank takes the place of the sign when there is none: 5 gives " 5" and -5 gives "-5".
    return value < 0 && s != QLatin1String("0") ? s : QLatin1Char(' ') + s;
}

QString picture(double value, const QString& pic)
{
    const int point = pic.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? pic : pic.left(point);
    const int decimals = point < 0 ? 0 : int(pic.size()) - point - 1;
    // "###0.00" gives 2 decimals and at least 1 whole digit.
    const int minDigits = int(intPart.count(QLatin1Char('0')));

    const double scale = std::pow(10.0, decimals);
    // Round half away from zero, guarding against binary noise (2.675 -> 2.68).
    const double scaled = std::round(std::fabs(value) * scale * (1 + 1e-12));
    // The sign follows the rounded value: -0.001 with two decimals is 0.00, not -0.00.
    const bool negative = value < 0 && scaled != 0;
    QString digits = QString::number(scaled, 'f', 0);
    // Leaves at least one digit before the decimals: 0.05 with two decimals is "5", padded to
    // "005" and split into "0" and "05".
    while (digits.size() < decimals + 1)
        digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - decimals);
    const QString frac = digits.right(decimals);
    // A picture without a "0" before the point drops a zero whole part: 0.5 in "#.00" is ".50".
    if (whole == QLatin1String("0") && minDigits == 0)
        whole.clear();
    while (whole.size() < minDigits)
        whole.prepend(QLatin1Char('0'));
    QString out = whole;
    if (decimals > 0)
        out += QLatin1Char('.') + frac;
    return negative ? QLatin1Char('-') + out : out;
}

QString grosze_text(qint64 grosze)
{
    // The magnitude without a sign: the most negative amount has no positive twin.
    const quint64 a = grosze < 0 ? 0 - quint64(grosze) : quint64(grosze);
    QString s = QString::number(a / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return grosze < 0 ? QLatin1Char('-') + s : s;
}

double leading_number(const QString& s)
{
    int i = 0;
    const int n = int(s.size());
    while (i < n && s[i] == QLatin1Char(' '))
        ++i;
    const int start = i;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        ++i;
    bool digits = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    // A lone sign or point is no number. An exponent is not read either, so "1e5" gives 1.
    if (!digits)
        return 0;
    // The number's characters are ASCII: read them without a string of their own.
    QVarLengthArray<char, 48> ascii;
    // from_chars accepts a leading minus but no plus, so the plus is left out.
    for (int k = s[start] == QLatin1Char('+') ? start + 1 : start; k < i; ++k)
        ascii.append(static_cast<char>(s[k].unicode()));
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return s.mid(start, i - start).toDouble();  // out of range: as the text conversion answers
    return value;
}

namespace {

template <typename T>
T whole_in_range(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // Both ends are exact as doubles (powers of two); the top end itself is out.
    constexpr double top = -double(std::numeric_limits<T>::min());
    if (value >= top)
        return std::numeric_limits<T>::max();
    if (value <= double(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    // The cast cuts towards zero: 2.7 gives 2 and -2.7 gives -2.
    return T(value);
}

}  // namespace

qint32 whole_int(double value) { return whole_in_range<qint32>(value); }
qint64 whole_int64(double value) { return whole_in_range<qint64>(value); }

}  // namespace text
