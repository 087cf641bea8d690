// The invoice record file y.fak: the invoice's number text, its header, the
// buyer's row of the account, both item lists and the kind of invoice, kept so
// that the invoice can be printed again from the back office; sent to the firm's
// faktury folder under a dated name.
#pragma once
#include "kasa/backoffice/account_server/account_records.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace kasa {
struct Till;
}

namespace backoffice {

class AccountLink;

struct InvoiceRecord {
    QString number_text;
    // Entry 0 is written as the first two characters of the till's name and read
    // back as such; 1..13 the header of the invoice.
    std::array<QString, 14> header;
    qint32 account_row = 0;
    CustomerAccountRow buyer;  // that row of the account
    QVector<InvoiceItem> items;
    QVector<InvoiceItem> purchases;
    qint32 template_choice = 0;  // "selfaktura"
    bool operator==(const InvoiceRecord&) const = default;
};

// The file's bytes (Windows-1250, CR LF), header entry 0 taken from till_name.
// Empty when a text holds a mark of the record ("~", "=", "#" or an item's
// "<", ">", "(", ")", "[", "]"), which would break it.
QByteArray invoice_file_bytes(const InvoiceRecord& record, const QString& till_name);
// Reads the bytes back; nothing when the file is damaged or foreign (a key out of
// place or out of range, an item number skipped, a count beyond the file).
std::optional<InvoiceRecord> read_invoice_bytes(const QByteArray& bytes);

// The server's name of an invoice: "Faktura 14 Kasa1 05.03.2026.fak".
QString invoice_server_name(qint32 invoice_number, const QString& till_name, const QDate& day);

// The invoice being issued, from the till's state.
InvoiceRecord current_invoice(const kasa::Till& t);
// What storing the invoice record gave: on the server; not written (the record
// cannot be made or the local file written: nothing sent); or not sent (the
// transfer failed, counted on the connection).
enum class RecordStore { stored, unwritten, unsent };
// Writes <company>/konta/y.fak of a record and stores it as the invoice record,
// named for the invoice's number and its day of issue, over the link.
RecordStore write_invoice_record(AccountLink& link, const InvoiceRecord& record, qint32 number, const QDate& day);
// The same for the invoice of the till's state.
RecordStore write_invoice_file(AccountLink& link, const QDate& day);
// Reads <company>/faktury/<name> into the state; a missing, damaged or foreign
// file shows "reset" and clears the invoice (false).
bool read_invoice_file(const QString& name);

}  // namespace backoffice
