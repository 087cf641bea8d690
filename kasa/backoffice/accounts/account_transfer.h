// The one door of the account files to the firm's folder on the FTP server:
// <firm>/konta (the customer database and one ledger per account),
// <firm>/konta/backup (the ledgers' backups) and <firm>/faktury (the invoice
// records); and the office downloads of the settlement and invoice files.
#pragma once
#include "common/transfer/shared_file.h"

#include <QString>
#include <QStringList>

namespace kasa {
struct Till;
}

namespace backoffice {

// The local account folder (relative to the program folder): <company>/konta/.
QString accounts_folder(const kasa::Till& t);
// The local ledger copy <company>/konta/x.knt.
QString ledger_path(const kasa::Till& t);

// Writes a local file whole (a path relative to the program folder), making its
// folder when missing.
bool write_local_file(const QString& path, const QByteArray& bytes);

// verb       name
// "open"     -         connect, make sure faktury, konta and konta/backup exist,
//                      move into konta, and keep the connection
// "close"    -         disconnect
// "rd"       file      download konta/<name> to the local konta/<name>
// "rdx"      file      download konta/<name> to the local x.knt
// "wr"       file      upload the local konta/<name> as konta/<name>
// "wrx"      file      upload the local x.knt as konta/<name>
// "wrbackup" file      upload the local konta/<name> as konta/backup/<name>
// "wry"      file      upload the local konta/y.fak as faktury/<name>
// "del"      file      delete konta/<name>
// A data verb runs only while the FTP error count is 0; without a kept connection
// it connects, runs and disconnects. A failed step shows its own text once. The
// transfer layer's trace lines go to the debug log (as the downloads' do).
void account_transfer(const QString& name, const QString& verb);
// Failed steps of the accounts' connection: the one kept open, or else the last
// one (0 before the first).
qint32 account_transfer_errors();

// Changes konta/<name>, which other tills change too, under its lock
// (transfer/shared_file.h) with a local copy (a path relative to the program
// folder), over the kept connection or one of its own as a data verb; failed
// without a connection to konta.
transfer::SharedFileResult change_account_file(const QString& name, const QString& local_copy,
                                               const transfer::SharedFileChange& change,
                                               const transfer::SharedFileCheck& holds);

// What fetching a file of konta gave: the file, no such file in the folder's
// listing, or a failed connection or transfer (counted).
enum class AccountFetch { fetched, missing, failed };
// Downloads konta/<name> to a local path (relative to the program folder), which
// is removed first, over the kept connection or one of its own as a data verb.
AccountFetch fetch_account_file(const QString& name, const QString& local_path);

// The settlement files of the office period from <firm>/Nowe into Rozliczenia\,
// found in one listing: "<till> dd.mm.yyyy.roz" for the firm's tills
// (firm_till_names) and the days of the period. Returns the names fetched, also kept
// as office_files.
QStringList download_settlements();
// The invoice records of the office period from <firm>/faktury into
// <company>\faktury\: the names ending in "dd.mm.yyyy.fak", "mm.yyyy.fak" or
// "yyyy.fak". Returns the names fetched, also kept as office_files.
QStringList download_invoices();

}  // namespace backoffice
