/*
 * Looks up a loyalty customer by number with a linear scan of the whole file, read afresh on each
 * call, so a changed file counts from the next lookup.
 */
#include "kasa/order/customers.h"

#include "common/text/codec.h"
#include "kasa/order/sale_records.h"

#include <QFile>

namespace order {

qint32 digit_value(const QString& character)
{
    if (character.size() == 1 && character[0] >= QLatin1Char('0') && character[0] <= QLatin1Char('9'))
        return character[0].unicode() - '0';
    return -1;
}

Customer find_customer(const QByteArray& baza, const QString& number)
{
    qsizetype i = 0;
    const qsizetype n = baza.size();
    while (i < n) {
        // Bytes between records, such as line ends, are passed over here.
        while (i < n && baza[i] != '~')
            ++i;
        if (i >= n)
            break;
        ++i;
        QByteArray num, name;
        while (i < n && baza[i] != '*')
            num += baza[i++];
        if (i < n)
            ++i;
        while (i < n && baza[i] != '=')
            name += baza[i++];
        if (i < n)
            ++i;
        qint32 points = 0;
        // A byte that is not a digit, or is missing at the end, still takes its decimal place:
        // "1x5" gives 105, a final lone "7" gives 700.
        for (int k = 0; k < 3; ++k) {
            const qint32 d = i < n ? digit_value(text::from_cp1250(baza[i])) : -1;
            if (i < n)
                ++i;
            points = points * 10 + qMax(d, 0);
        }
        // The first match wins; a later record with the same number is not reached.
        if (text::from_cp1250(num) == number)
            return {text::from_cp1250(name), points};
    }
    return {};
}

Customer find_customer_file(const QString& path, const QString& number)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return find_customer(f.readAll(), number);
}

Customer LoyaltyCustomerFile::find(const QString& number)
{
    return find_customer_file(customers_file(), number);
}

}  // namespace order
