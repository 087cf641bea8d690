// The loyalty customer file as the order totals read it (the till's own reads
// baza.dat, customers.h; the program wires it as a service).
#pragma once
#include <QString>
#include <QtGlobal>

namespace order {

struct Customer {
    QString name;       // empty when no record matched
    qint32 points = 0;  // 0..999; a byte that is not a digit counts as 0
};

// Name and points of a customer's number.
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

}  // namespace order
