// A small product table and a collective receipt of two orders shared by the
// journal and sales-day tests.
#pragma once
#include "kasa/order/receipt.h"
#include "tests/support/temp_folders.h"

#include <QFile>

namespace sample {

inline order::ProductFacts product(qint32 p)
{
    order::ProductFacts f;
    switch (p) {
    case 5:
        f = {QStringLiteral("Schabowy z frytkami"), QStringLiteral("Schabowy"), 25.5, 0, 0, 0, "B", {}};
        break;
    case 17:
        f = {QString::fromUtf8("Surówka"), QString::fromUtf8("Surówka"), 6, 0, 0, 0.5, "B", {}};
        break;
    case 60:
        f = {QStringLiteral("Kotlet mielony "), QStringLiteral("Kotlet"), 9.9, 12.9, 7.5, 0, "B",
             QString::fromUtf8("duży")};
        break;
    case 999:
        f = {QStringLiteral("Opakowanie"), QStringLiteral("Opakowanie"), 1.5, 0, 0, 0, "B", {}};
        break;
    default:
        break;
    }
    return f;
}

// Order 2: a cutlet with fries and a salad, no customer. Order 3: two portions of
// an Extra and a Mini cutlet with packaging and a loyalty customer.
inline QVector<order::StoredOrder> two_orders()
{
    order::OrderEntry a;
    a.lines = {{5, 0, 0, 0}, {17, 0, 0, 0}};
    a.order_total = 3150;
    a.order_discount = 50;
    order::OrderEntry b;
    b.lines = {{60, 1, 0, 0}, {60, 2, 0, 0}};
    b.quantity = 2;
    b.packaging = true;
    b.has_customer = true;
    b.order_total = 4380;
    return {order::build_stored_order(a, product, 2), order::build_stored_order(b, product, 3)};
}

inline QByteArray golden(const QString& name)
{
    QFile f(probe::TempFolders::fixture(QStringLiteral("order/golden/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing golden file");
}

}  // namespace sample
