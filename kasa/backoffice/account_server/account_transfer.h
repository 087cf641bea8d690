// The one door of the account files to the firm's folder on the FTP server:
// <firm>/konta (the customer database and one ledger per account),
// <firm>/konta/backup (the ledgers' backups) and <firm>/faktury (the invoice
// records); and the office downloads of the settlement and invoice files.
#pragma once
#include "common/transfer/ftp_session.h"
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

// How the account link stands: the connection could not be made or the firm's
// folder is missing (closed at once), the firm's konta folder could not be made
// (closed at once), open, or ended with no failed step or after one.
enum class LinkState { no_connection, no_accounts_folder, open, ended, ended_failed };

// The link of the account files to <firm>/konta, open while the object lives.
// Making it connects, makes sure faktury, konta and konta/backup exist and moves
// into konta; a connection that cannot be made is closed at once, and the steps
// below then do nothing until the link goes. Its end disconnects. The link keeps
// how it stands (state()) for the key that holds it to say. A key makes one and
// hands it to every step it runs: a touch logs in once. Its own trace lines go to
// the debug log: the accounts window fills the screen and its keys stand at the
// right edge, where the text output window would open over them.
class AccountLink {
public:
    AccountLink(const AccountLink&) = delete;
    AccountLink& operator=(const AccountLink&) = delete;

    // Whether the connection was made and is kept until the link goes.
    bool connected() const { return kept_; }
    // Whether the link reached the firm's konta folder without an error when it
    // was made; without that ("no link") the steps over it do nothing.
    bool ready() const { return ready_; }
    LinkState state() const { return state_; }
    // Disconnects the connection kept (the end of the link, before it goes).
    void end();
    // Failed steps of the link so far.
    qint32 error_count() const { return session_.error_count(); }

protected:
    // Made by the link of a key, which says its state (accounts/account_words.h).
    AccountLink();
    ~AccountLink();

private:
    friend struct AccountLinkSteps;
    // Disconnects the connection kept.
    void disconnect();

    transfer::FtpSession session_;
    bool kept_ = false;
    bool ready_ = false;
    LinkState state_ = LinkState::no_connection;
};

// The steps of the account files, each over the link it is given; it runs only
// while the link stands in konta with no failed step (so after a failed step the
// later ones do nothing). Each returns whether its link has no failed step after
// it. The transfer layer's trace lines go to the debug log (as the downloads'
// do).
// Downloads konta/<name> to the local konta/<name>.
bool fetch_account_copy(AccountLink& link, const QString& name);
// Downloads konta/konta.dat to the local copy when the server lists it; a firm
// with no customer database on the server yet is no failed step.
bool fetch_customer_database(AccountLink& link);
// Downloads konta/<name> to the local ledger copy x.knt.
bool fetch_ledger_copy(AccountLink& link, const QString& name);
// Uploads the local konta/<name> as konta/<name>.
bool send_account_copy(AccountLink& link, const QString& name);
// Uploads the local konta/<name> as konta/backup/<name>.
bool back_up_account_copy(AccountLink& link, const QString& name);
// Uploads the local konta/y.fak as faktury/<name>.
bool store_invoice_record(AccountLink& link, const QString& name);
// Deletes konta/<name>.
bool remove_account_file(AccountLink& link, const QString& name);

// Changes konta/<name>, which other tills change too, under its lock
// (transfer/shared_file.h) with a local copy (a path relative to the program
// folder), over the link; failed without a connection to konta.
transfer::SharedFileResult change_account_file(AccountLink& link, const QString& name,
                                               const QString& local_copy,
                                               const transfer::SharedFileChange& change,
                                               const transfer::SharedFileCheck& holds);

// What fetching a file of konta gave: the file, no such file in the folder's
// listing, or a failed connection or transfer (counted).
enum class AccountFetch { fetched, missing, failed };
// Downloads konta/<name> to a local path (relative to the program folder), which
// is removed first, over the link.
AccountFetch fetch_account_file(AccountLink& link, const QString& name, const QString& local_path);

// What an office download gave: the names fetched (also kept as office_files),
// and whether the firm's folder was found (else nothing was fetched) and the
// connection ended with no failed step.
struct OfficeDownload {
    enum class Outcome { fetched, no_firm_folder, failed } outcome = Outcome::fetched;
    QStringList files;
};
// The settlement files of the office period from <firm>/Nowe into Rozliczenia\,
// found in one listing: "<till> dd.mm.yyyy.roz" for the firm's tills
// (firm_till_names) and the days of the period.
OfficeDownload fetch_office_settlements();
// The invoice records of the office period from <firm>/faktury into
// <company>\faktury\: the names ending in "dd.mm.yyyy.fak", "mm.yyyy.fak" or
// "yyyy.fak".
OfficeDownload fetch_office_invoices();

}  // namespace backoffice
