// The customer database konta.dat: one record per customer, sorted by customer
// number, each with its NIP and up to nine rows of firm, person and address data.
// The master copy is <firm>/konta/konta.dat on the server; the till works on
// <company>/konta/konta.dat.
#pragma once
#include "kasa/backoffice/account_server/account_records.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <optional>

namespace backoffice {

class AccountLink;


// Reads the record that starts at or after pos and moves pos past it; nothing at
// the end of the file. Fields longer than their maximum are cut.
std::optional<CustomerRecord> read_account_record(const QByteArray& bytes, qsizetype& pos);
// Every record of the file, in file order.
QVector<CustomerRecord> read_customer_file(const QByteArray& bytes);
// One record as the file holds it; empty when a field holds a mark of the record
// ("~", "*", "<", ">", "#", and "=" or "+" in the NIP).
QByteArray account_record_bytes(const CustomerRecord& account);
// The whole file: the records in ascending number, then one more CR LF. Empty
// when a record cannot be written.
QByteArray customer_file_bytes(QVector<CustomerRecord> accounts);

// The largest customer number, 0 when there is none.
qint32 highest_account_number(const QVector<CustomerRecord>& accounts);
// The first number of 1, 2, 3 ... that the records, in file order, do not carry.
qint32 first_free_account_number(const QVector<CustomerRecord>& accounts);

// The local file's number queries.
qint32 highest_account_number();
qint32 first_free_account_number();

// Fetches the server copy, then fills the open account with the record of this
// number (0 reads none and clears only the rows after the current one; a number
// not found clears every row). True when the record was found. Over the link.
bool load_account(AccountLink& link, qint32 number);

enum class SaveOutcome { saved, duplicate_nip, no_nip, bad_mark, not_written };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::not_written;
    qint32 number = 0;         // the number saved (or deleted), or the NIP holder's
};
// Saves the open account under number: above 0 replaces or
// adds it, 0 adds it under the highest number + 1, below 0 deletes the account
// of that number. A NIP that another account holds is refused with "istnieje już
// taki NIP" (nip_control_text names the holder); so is an account without NIP or
// with a mark in a field. Writes the local file and sends it over the link.
SaveResult save_account(AccountLink& link, qint32 number);

}  // namespace backoffice
