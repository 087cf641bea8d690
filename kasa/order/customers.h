// The loyalty customer file baza.dat: "~" number "*" name "=" three digits.
#pragma once
#include "kasa/order/customer_file.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace order {

// 0..9 for "0".."9", -1 for anything else.
qint32 digit_value(const QString& character);

Customer find_customer(const QByteArray& baza, const QString& number);
Customer find_customer_file(const QString& path, const QString& number);

// The till's baza.dat (its path from the data folders).
class LoyaltyCustomerFile final : public CustomerFile {
public:
    Customer find(const QString& number) override;
};

}  // namespace order
