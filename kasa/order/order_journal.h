// The day's order journal (.par, one record per order of a receipt), the fiscal
// journal (.fis, one record per receipt) and the staff journal's raw text writer.
// Records are built whole and appended with one flushed write.
#pragma once
#include "common/io/growing_file.h"
#include "kasa/order/receipt.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>

namespace order {

// Appends text to a journal record as raw Windows-1250 bytes: one character goes
// unchanged, a longer text is trimmed of blanks at both ends (text itself is
// trimmed too), the empty text adds nothing. Every text is written as text.
void write_journal_text(QByteArray& record, QString& text);
void write_journal_text(QByteArray& record, const char* text);

// The day file of a date in the orders folder (firm\till\Zamowienia\, the path
// global orders_folder_path): folder + dd.mm.yyyy + extension (".par", ".fis",
// ".lgw"), written the Windows way.
QString day_journal_path(const QString& orders_folder, const QDate& day, const QString& extension);
QString day_journal_path(const QString& company, const QString& till, const QDate& day,
                         const QString& extension);

// Numbers as the journals write them: shortest decimal form with ".", no blank.
QString journal_number(double value);

// One .par record of one order, numbered number. The position lines read
// "*NNN=name. price   x qty"; a packaging order adds "*999=Opakowanie. ..."; an
// order without customer ends with "'n" and "#total#", one with a customer with an
// empty line; the last line names the cashier.
QByteArray par_record(const StoredOrder& o, qint32 number, const QTime& time, const QString& cashier,
                      qint32 packaging_price);

// The .fis record of a receipt: the printer's receipt number, every position of
// every order, the amount due and the amount paid (grosze).
QByteArray fis_record(const QVector<StoredOrder>& orders, qint32 receipt_number, const QTime& time,
                      const QString& cashier, qint64 paid_grosze);

// What today's .par says: its highest order number and the orders of one cashier
// (names compared trimmed on both sides).
struct DayOrders {
    bool found = false;
    qint32 last_order_number = 0;
    qint32 cashier_receipt_count = 0;
};
DayOrders read_day_orders(const QByteArray& par, const QString& cashier);
// The same of a .par file (found false when it cannot be read). The day's .par is
// read at every sale: the till keeps one reader (DayOrdersReader) for it.
DayOrders read_day_orders_file(const QString& path, const QString& cashier);

// What the records of a .par said, as far as they go.
struct DayOrdersTally {
    qint32 last_order_number = 0;
    QHash<QString, qint32> orders_by_cashier;  // cashier names as the records give them
};

// Reads a .par again and again as it grows: a read takes only the bytes appended
// since the records it has settled (io::GrowingFile), and its answer is the one
// read_day_orders gives for the whole file.
class DayOrdersReader {
public:
    DayOrders read(const QString& path, const QString& cashier);

private:
    io::GrowingFile file_;
    DayOrdersTally settled_;
};

// The numbers the orders of a receipt are journalled under: each order keeps the
// number it got at checkout unless that is not above the day's highest (or the
// previous order's), then it takes the next free one.
QVector<qint32> journal_numbers(const QVector<StoredOrder>& orders, qint32 last_of_day);

}  // namespace order
