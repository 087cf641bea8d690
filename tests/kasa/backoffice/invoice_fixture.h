// One invoice for the printout tests: two cups of coffee at 10.00 zł at 23 % and
// a lunch at 18.00 zł at 8 %, a seller with a bank account, a buyer whose firm
// name has five words, a payment term of 14 days; and the same invoice grown to
// n lines.
#pragma once
#include "kasa/backoffice/invoices/invoice_printout.h"

namespace invoice_fixture {

inline backoffice::InvoiceItem item(const QString& name, qint64 price, qint64 quantity, int letter, qint64 rate)
{
    backoffice::InvoiceItem i;
    i.name = name;
    i.unit_price = price;
    i.quantity = quantity;
    i.value = price * quantity;
    i.vat_rate = rate;
    i.letter_index = letter;
    return i;
}

inline backoffice::InvoiceSheet sheet()
{
    backoffice::InvoiceSheet s;
    s.rates = {2300, 800, 500, 0, 0, 0, 0};
    s.items = {item(QStringLiteral("Kawa"), 1000, 2000, 0, 2300), item(QStringLiteral("Obiad dnia"), 1800, 1000, 1, 800)};
    s.templates = QStringList{QStringLiteral("Faktura szczegółowa"), QStringLiteral("Zestaw obiadowy"),
                              QStringLiteral("Usługa gastronomiczna"), QStringLiteral("Usługa cateringowa"),
                              QStringLiteral("Usługa cateringowa rabat 10%")};
    s.prefix = QStringLiteral("FA");
    s.number_text = QStringLiteral(" 015/2026");
    s.header[1] = QStringLiteral("Bar Pod Lipą");
    s.header[2] = QStringLiteral("Anna Lipowa");
    s.header[3] = QStringLiteral("Lipowa 1, 00-001 Lipno");
    s.header[4] = QStringLiteral("1234567890");
    s.header[5] = QStringLiteral("bar@lipa.pl");
    s.header[7] = QStringLiteral("Lipno");
    s.header[8] = QStringLiteral("26.03.2026");
    s.header[9] = QStringLiteral("Przelew");
    s.header[10] = QStringLiteral("12.03.2026");
    s.header[11] = QStringLiteral("12.03.2026");
    s.header[12] = QStringLiteral("Bank Lipowy");
    s.header[13] = QStringLiteral("PL61 1090 1014 0000 0712 1981 2874");
    s.buyer_nip = QStringLiteral("5260250274");
    s.buyer_firm = QStringLiteral("Hurtownia Smaków Polskich Sp. zoo");
    s.buyer_person = QStringLiteral("Jan Kowalski");
    s.buyer_address = QStringLiteral("Długa 5 00-950 Warszawa");
    s.buyer_email = QStringLiteral("biuro@smaki.pl");
    s.payment_term = 14;
    s.today = QDate(2026, 3, 12);
    return s;
}

// The invoice with n lines of 1.00 zł at 23 %, each of its own name.
inline backoffice::InvoiceSheet sheet_of(int n)
{
    backoffice::InvoiceSheet s = sheet();
    s.items.clear();
    for (int k = 1; k <= n; ++k)
        s.items << item(QStringLiteral("Pozycja %1").arg(k), 100, 1000, 0, 2300);
    return s;
}

}  // namespace invoice_fixture
