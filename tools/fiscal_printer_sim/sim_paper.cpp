// What the simulated printer puts on paper: receipts, drawer openings, daily and
// shift reports, as text lines of the paper's width.
#include "tools/fiscal_printer_sim/printer_sim.h"

namespace sim {

// The sign is taken off first, so that the division and the remainder both work on a positive
// number, and the remainder is padded to two digits: -1205 gives "-12.05" and 5 gives "0.05".
QByteArray amount_text(qint64 grosze)
{
    const qint64 a = grosze < 0 ? -grosze : grosze;
    return (grosze < 0 ? "-" : "") + QByteArray::number(a / 100) + '.' + QByteArray::number(a % 100).rightJustified(2, '0');
}

namespace {

// In characters. Amounts end two columns short of it, which leaves room for a space and a VAT
// letter.
constexpr int paper_width = 40;

QString rule(QChar c)
{
    return QString(paper_width, c) + QLatin1Char('\n');
}

// Pads on the left only. "RAPORT DOBOWY" has 13 characters, so it gets (40 - 13) / 2 = 13 spaces,
// and the odd column stays on the right.
QString centred(const QString& text)
{
    return QString((paper_width - int(text.size())) / 2, QLatin1Char(' ')) + text + QLatin1Char('\n');
}

// A text on the left and an amount on the right, its VAT letter (if any) after it
// in the last column.
QString row(const QString& left, qint64 grosze, const QString& letter = QString())
{
    // With "SUMA PLN" (8) and "12.50" (5) the gap is 40 - 2 - 8 - 5 = 25, so the amount ends in
    // column 38. The gap is never under one space: a long text pushes the line past the width
    // instead of running into the amount.
    const QString amount = QString::fromLatin1(amount_text(grosze));
    const int gap = qMax(1, paper_width - 2 - int(left.size()) - int(amount.size()));
    QString line = left + QString(gap, QLatin1Char(' ')) + amount;
    if (!letter.isEmpty())
        line += QLatin1Char(' ') + letter;
    return line + QLatin1Char('\n');
}

// A text on the left and one on the right that ends where the amounts end (or
// at the edge of the paper).
QString two_sides(const QString& left, const QString& right, int width = paper_width - 2)
{
    const int gap = qMax(1, width - int(left.size()) - int(right.size()));
    return left + QString(gap, QLatin1Char(' ')) + right + QLatin1Char('\n');
}

QString date_time(const QDateTime& when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

}  // namespace

// The sum is added up from the lines, less their own discounts, while the total and the payment
// are printed as the receipt holds them.
QString paper_receipt(const Receipt& r, int number, const QDateTime& when)
{
    QString p = rule(QLatin1Char('='));
    p += centred(QStringLiteral("POSNET SYMULATOR"));
    p += date_time(when) + QLatin1Char('\n');
    p += centred(QStringLiteral("PARAGON FISKALNY"));
    p += rule(QLatin1Char('-'));
    qint64 sum = 0;
    for (const ReceiptLine& l : r.lines) {
        p += l.name + QLatin1Char('\n');
        // Six significant digits without trailing zeros: a quantity of 0.250 prints as "0.25" and
        // 2 as "2".
        p += row(QStringLiteral("  ") + QString::number(l.quantity, 'g', 6) + QStringLiteral(" x ")
                     + QString::fromLatin1(amount_text(l.price)),
                 l.value, l.vat);
        // Line discounts are held as positive amounts and printed with a minus, under the VAT
        // letter of their line.
        if (l.discount != 0)
            p += row(QStringLiteral("  rabat"), -l.discount, l.vat);
        sum += l.value - l.discount;
    }
    p += rule(QLatin1Char('-'));
    // The discount is printed as the difference between total and sum, not worked out from the
    // percentage, so the column adds up however the total was rounded: a sum of 1000 and a total
    // of 900 print "-1.00".
    if (r.discount_percent > 0) {
        p += row(QStringLiteral("Suma"), sum);
        p += row(QStringLiteral("Rabat ") + QString::number(r.discount_percent) + QStringLiteral(" %"), r.total - sum);
    }
    p += row(QStringLiteral("SUMA PLN"), r.total);
    p += row(QStringLiteral("Gotówka"), r.paid);
    p += row(QStringLiteral("Reszta"), r.paid - r.total);
    p += two_sides(QStringLiteral("Kasjer ") + r.initials, QStringLiteral("nr ") + QString::number(number));
    p += rule(QLatin1Char('='));
    return p;
}

QString paper_drawer(const QDateTime& when)
{
    // There is no amount to line up with here, so the full width is used: 20 characters, a gap of
    // 11 and the 9 of "hh:mm ***".
    return two_sides(QStringLiteral("*** szuflada otwarta"), when.toString(QStringLiteral("hh:mm")) + QStringLiteral(" ***"),
                     paper_width);
}

QString paper_daily_report(const DayRecord& d)
{
    QString p = rule(QLatin1Char('='));
    p += centred(QStringLiteral("RAPORT DOBOWY"));
    p += date_time(d.when) + QLatin1Char('\n');
    p += rule(QLatin1Char('-'));
    qint64 sum = 0;
    // Index 0 prints as A, 1 as B and so on. Letters without sales get no line, but RAZEM is
    // printed even when it is 0.00.
    for (int i = 0; i < int(d.letters.size()); ++i) {
        sum += d.letters[size_t(i)];
        if (d.letters[size_t(i)] != 0)
            p += row(QStringLiteral("Sprzedaż ") + QChar(u'A' + i), d.letters[size_t(i)]);
    }
    p += row(QStringLiteral("RAZEM"), sum);
    p += two_sides(QStringLiteral("Paragony"), QString::number(d.count));
    p += rule(QLatin1Char('='));
    return p;
}

// Needs only the cash and the time, not a day record.
QString paper_shift_report(qint64 cash, const QDateTime& when)
{
    QString p = rule(QLatin1Char('='));
    p += centred(QStringLiteral("RAPORT ZMIANOWY"));
    p += date_time(when) + QLatin1Char('\n');
    p += row(QStringLiteral("Gotówka w kasie"), cash);
    p += rule(QLatin1Char('='));
    return p;
}

}  // namespace sim
