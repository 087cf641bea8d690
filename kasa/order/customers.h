// The loyalty customer file baza.dat: "~" number "*" name "=" three digits.
#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace order {

// 0..9 for "0".."9", -1 for anything else.
qint32 digit_value(const QString& character);

struct Customer {
    QString name;       // empty when no record matched
    qint32 points = 0;  // 0..999; a byte that is not a digit counts as 0
};
Customer find_customer(const QByteArray& baza, const QString& number);
Customer find_customer_file(const QString& path, const QString& number);

// The customer file as the order totals read it: name and points of a number.
class CustomerFile {
public:
    virtual ~CustomerFile() = default;
    virtual Customer find(const QString& number) = 0;
};

// No customer file: every number is unknown.
class NoCustomers final : public CustomerFile {
public:
    Customer find(const QString&) override { return {}; }
};

// The till's baza.dat (its path from the data folders).
class LoyaltyCustomerFile final : public CustomerFile {
public:
    Customer find(const QString& number) override;
};

}  // namespace order
