// The invoice's money in whole numbers: a row's gross rounded once to whole
// grosze, its net at the rate and the VAT as the difference, so that net and VAT
// always add up to the gross printed; per rate the same on the rate's summed gross.
#include "kasa/backoffice/invoices/invoice_printout.h"

namespace backoffice {

qint64 divide_rounded(qint64 a, qint64 b)
{
    qint64 q = a / b;
    const qint64 r = a % b;  // the sign of a
    const qint64 twice = r < 0 ? -2 * r : 2 * r;
    if (twice > b || (twice == b && (q & 1) != 0))
        q += r < 0 ? -1 : 1;
    return q;
}

QString money_text(qint64 grosze)
{
    const quint64 magnitude = grosze < 0 ? quint64(0) - quint64(grosze) : quint64(grosze);
    return (grosze < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + QLatin1Char('.') +
           QStringLiteral("%1").arg(int(magnitude % 100), 2, 10, QLatin1Char('0'));
}

QString decimal_text(qint64 value, int decimals)
{
    qint64 scale = 1;
    for (int k = 0; k < decimals; ++k)
        scale *= 10;
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    QString out = (value < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / quint64(scale));
    QString fraction = QStringLiteral("%1").arg(magnitude % quint64(scale), decimals, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    return out;
}

RowMoney split_gross(qint64 gross, qint64 rate)
{
    RowMoney m;
    m.gross = gross;
    m.net = 10000 + rate > 0 ? divide_rounded(gross * 10000, 10000 + rate) : gross;
    m.vat = gross - m.net;
    return m;
}

RowMoney item_money(const InvoiceItem& item)
{
    // a x b is the gross in thousandths of a grosz.
    return split_gross(divide_rounded(item.unit_price * item.quantity, 1000), item.vat_rate);
}

QVector<RateMoney> rate_money(const QVector<InvoiceItem>& items, const VatRates& rates)
{
    // Exact gross (thousandths of a grosz) per letter; an item of another letter
    // than "A".."G" counts under a letter of its own after "G", at its own rate.
    constexpr int letters = 8;
    std::array<qint64, letters> sums{};
    std::array<qint64, letters> letter_rate{};
    std::array<bool, letters> seen{};
    for (const InvoiceItem& item : items) {
        const int j = item.letter_index >= 0 && item.letter_index < 7 ? item.letter_index : 7;
        if (!seen[size_t(j)])
            letter_rate[size_t(j)] = j < 7 ? rates[size_t(j)] : item.vat_rate;
        seen[size_t(j)] = true;
        sums[size_t(j)] += item.unit_price * item.quantity;
    }
    QVector<RateMoney> out;
    for (int j = 0; j < letters; ++j) {
        if (sums[size_t(j)] == 0)
            continue;
        RateMoney r;
        r.letter = j;
        r.rate = letter_rate[size_t(j)];
        r.money = split_gross(divide_rounded(sums[size_t(j)], 1000), r.rate);
        out << r;
    }
    return out;
}

qint64 invoice_gross_total(const QVector<RateMoney>& rates)
{
    qint64 total = 0;
    for (const RateMoney& r : rates)
        total += r.money.gross;
    return total;
}

}  // namespace backoffice
