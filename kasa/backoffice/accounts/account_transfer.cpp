/*
 * Moves account files between the till's disk and the firm's folder on the FTP server. A data step
 * goes through on_connection, which uses the connection kept by "open" or makes and closes one for
 * that step alone. account_link_open holds which it is (0 none kept, 1 kept, 2 failed to open),
 * and account_link_ok whether the session got as far as konta. Steps look at the session's error
 * count first, so one failure stops those that follow. The two office downloads work over sessions
 * of their own and leave the kept one alone.
 */
#include "kasa/backoffice/accounts/account_transfer.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/transfer_state.h"
#include "kasa/till.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace backoffice {

namespace {

// Looks in the folder the session stands in, so the answer depends on the enter and leave calls
// made before it.
bool found_folder(transfer::FtpSession& ftp, const QString& name)
{
    return ftp.find(name, transfer::EntryKind::folder).is_folder();
}

void make_local_folder(const QString& relative)
{
    QDir().mkpath(io::resolve_path(relative));
}

// Connects and moves into <firm>/konta, making the folders a first use needs.
// False when it stopped on its own (its text shown, the connection closed).
bool connect_accounts()
{
    kasa::Till& t = kasa::till();
    kasa::BackofficeState& b = t.backoffice;
    const QString firm = t.startup.company_name;
    // Stays 0 through the early returns below; only the last step, with no error counted, sets it
    // to 1.
    b.account_link_ok = 0;
    // The assignment destroys the session before it, so no reference to the old one may be held
    // across a connect.
    b.account_link = std::make_unique<transfer::FtpSession>(t.startup.transfer);
    transfer::FtpSession& ftp = *b.account_link;
    ftp.open();
    // A connection that failed to open says so once, as a missing firm folder does.
    if (account_transfer_errors() != 0 || !found_folder(ftp, firm)) {
        io::notices().message(QString::fromUtf8("Brak połączenia."));
        ftp.close();
        return false;
    }
    ftp.enter(firm);
    if (account_transfer_errors() == 0) {
        for (const char* folder : {"faktury", "konta"}) {
            const QString name = QLatin1String(folder);
            if (account_transfer_errors() == 0 && !found_folder(ftp, name))
                ftp.make_folder(name);
        }
        // Looks for konta once more after the loop may have made it. With no error counted so far,
        // a folder still not found ends the connection here with its own text.
        if (account_transfer_errors() == 0 && !found_folder(ftp, QStringLiteral("konta"))) {
            io::notices().message(QString::fromUtf8("Brak połaczenia..."));
            ftp.close();
            return false;
        }
    }
    // Asked for on every connect that got this far, without a look in the listing first.
    if (account_transfer_errors() == 0)
        ftp.make_folder(QStringLiteral("konta/backup"));
    if (account_transfer_errors() == 0)
        ftp.enter(QStringLiteral("konta"));
    b.account_link_ok = account_transfer_errors() == 0 ? 1 : 0;
    // True even when a late step counted an error: the caller then still disconnects, which shows
    // the failure text, while account_link_ok at 0 keeps the data verbs from running.
    return true;
}

void disconnect_accounts()
{
    kasa::Till& t = kasa::till();
    t.backoffice.account_link->close();
    // The count is read after the close, so an error while closing is in it too. The session
    // object itself stays, and account_transfer_errors can still read it.
    t.startup.ftp_error_count = t.backoffice.account_link->error_count();
    if (account_transfer_errors() != 0)
        io::notices().message(QString::fromUtf8("błąd połaczenia.86"));
}

// Expects the session to stand in konta and the connection to be free of errors; otherwise it
// returns without a message, as the failed step has counted its error already.
void run_verb(const QString& name, const QString& verb)
{
    const kasa::Till& t = kasa::till();
    if (account_transfer_errors() != 0 || t.backoffice.account_link_ok != 1)
        return;
    const QString local = accounts_folder(t);
    transfer::FtpSession& ftp = *t.backoffice.account_link;
    // The reading verbs make the local folder first; the writing ones take a file that has to be
    // there already.
    if (verb == QLatin1String("rd")) {
        make_local_folder(local);
        ftp.download(name, local + name);
    } else if (verb == QLatin1String("rdx")) {
        make_local_folder(local);
        ftp.download_replacing(name, ledger_path(t));
    } else if (verb == QLatin1String("wr")) {
        ftp.upload(local + name, name);
    } else if (verb == QLatin1String("wrx")) {
        ftp.upload_from(ledger_path(t), name);
    } else if (verb == QLatin1String("wrbackup")) {
        ftp.upload(local + name, QStringLiteral("backup/") + name);
    } else if (verb == QLatin1String("wry")) {
        // The invoice folder lies beside konta, so the session steps up to the firm's folder and
        // back down. An error on the way skips the rest, and the count it leaves stops later verbs
        // from running in the wrong folder.
        ftp.leave();
        if (account_transfer_errors() == 0)
            ftp.upload(local + QStringLiteral("y.fak"), QStringLiteral("faktury/") + name);
        if (account_transfer_errors() == 0)
            ftp.enter(QStringLiteral("konta"));
    } else if (verb == QLatin1String("del")) {
        ftp.remove(name);
    }
}

// Runs a data step over the kept connection, or connects, runs it and disconnects.
template <typename Step>
void on_connection(Step step)
{
    // A connection made here does not change account_link_open, so the next step without a kept
    // one connects anew. In state 2 the step is not run at all, and after a failed connect there
    // is nothing to close.
    const kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.account_link_open == 1) {
        step();
        return;
    }
    if (b.account_link_open != 0 || !connect_accounts())
        return;
    step();
    disconnect_accounts();
}

// Asked before a connection is made, so an unknown verb costs none. A verb added to run_verb must
// be listed here too, or it is ignored.
bool data_verb(const QString& verb)
{
    static const char* const verbs[] = {"rd", "rdx", "wr", "wrx", "wrbackup", "wry", "del"};
    return std::any_of(std::begin(verbs), std::end(verbs), [&](const char* v) { return verb == QLatin1String(v); });
}

// Opens the session's connection and moves into <firm>/<folder> for a download,
// listing it into listing; false (its text shown, the connection closed) when the
// firm's folder is missing.
bool open_download(transfer::FtpSession& ftp, const QString& folder, const QString& missing_text,
                   transfer::Listing& listing)
{
    kasa::StartupState& s = kasa::till().startup;
    ftp.open();
    if (ftp.error_count() != 0 || !found_folder(ftp, s.company_name)) {
        io::notices().message(missing_text);
        ftp.close();
        // The session belongs to the calling download and ends with it, so its count is copied to
        // the startup state.
        s.ftp_error_count = ftp.error_count();
        return false;
    }
    ftp.enter(s.company_name);
    found_folder(ftp, folder);
    QFile::remove(io::resolve_path(s.listing_file_path));
    listing = ftp.enter(folder);
    return true;
}

// The files of a listing.
QStringList listed_files(const transfer::Listing& listing)
{
    QStringList out;
    for (const transfer::ListingEntry& e : listing) {
        if (e.kind == transfer::EntryKind::file)
            out << e.name.trimmed();
    }
    return out;
}

// The year must match for all three kinds; the kind then narrows it. With month 5 of 2024 chosen,
// 17.05.2024 passes as a month but 17.05.2023 does not.
bool in_period(const QDate& date, const kasa::BackofficeState& b)
{
    if (!date.isValid() || date.year() != b.office_year)
        return false;
    switch (OfficePeriod(b.office_period_kind)) {
    case OfficePeriod::day:
        return date.month() == b.office_month && date.day() == b.office_day;
    case OfficePeriod::month:
        return date.month() == b.office_month;
    case OfficePeriod::year:
        return true;
    }
    // Reached when the stored number is none of the three kinds: no date fits then.
    return false;
}

// One text stands for any error of the whole download, since the count is read once, after the
// close.
void close_download(transfer::FtpSession& ftp, const QString& failure_text)
{
    ftp.close();
    kasa::till().startup.ftp_error_count = ftp.error_count();
    if (ftp.error_count() != 0)
        io::notices().message(failure_text);
}

}  // namespace

qint32 account_transfer_errors()
{
    // The pointer is null until the first connect.
    const auto& link = kasa::till().backoffice.account_link;
    return link ? link->error_count() : 0;
}

bool write_local_file(const QString& path, const QByteArray& bytes)
{
    const QString resolved = io::resolve_path(path);
    QDir().mkpath(QFileInfo(resolved).absolutePath());
    return io::write_file(resolved, bytes);
}

QString accounts_folder(const kasa::Till& t)
{
    return t.startup.company_name + QStringLiteral("/konta/");
}

QString ledger_path(const kasa::Till& t)
{
    return accounts_folder(t) + QStringLiteral("x.knt");
}

void account_transfer(const QString& name, const QString& verb)
{
    // The accounts window fills the screen and its keys stand at the right edge,
    // where the text output window would open over them.
    const transfer::TracesInDebugLog traces(kasa::till().startup.transfer);
    kasa::BackofficeState& b = kasa::till().backoffice;
    if (verb == QLatin1String("open")) {
        // A connection that could not be made is already closed: until "close" the
        // data verbs do nothing (2), rather than each trying and failing again.
        b.account_link_open = connect_accounts() ? 1 : 2;
        return;
    }
    if (verb == QLatin1String("close")) {
        if (b.account_link_open == 1)
            disconnect_accounts();
        // Also ends state 2, where connect_accounts has closed the session itself; data verbs may
        // connect on their own again.
        b.account_link_open = 0;
        return;
    }
    if (data_verb(verb))
        on_connection([&] { run_verb(name, verb); });
}

transfer::SharedFileResult change_account_file(const QString& name, const QString& local_copy,
                                               const transfer::SharedFileChange& change,
                                               const transfer::SharedFileCheck& holds)
{
    // Stands as the answer whenever the step below does not run or returns early.
    auto result = transfer::SharedFileResult::failed;
    on_connection([&] {
        const kasa::Till& t = kasa::till();
        if (account_transfer_errors() != 0 || t.backoffice.account_link_ok != 1)
            return;
        make_local_folder(accounts_folder(t));
        result = transfer::change_shared_file(*t.backoffice.account_link, name, t.startup.till_name,
                                              io::resolve_path(local_copy), change, holds);
    });
    return result;
}

AccountFetch fetch_account_file(const QString& name, const QString& local_path)
{
    const transfer::TracesInDebugLog traces(kasa::till().startup.transfer);
    // With the old copy gone, a file found at this path after the download can only be the new
    // one.
    QFile::remove(io::resolve_path(local_path));
    auto result = AccountFetch::failed;
    on_connection([&] {
        const kasa::Till& t = kasa::till();
        if (account_transfer_errors() != 0 || t.backoffice.account_link_ok != 1)
            return;
        // A file that is not there is no failure of the connection: the listing
        // tells the two apart, and nothing is counted for it.
        transfer::FtpSession& ftp = *t.backoffice.account_link;
        const transfer::FoundEntry found = ftp.find(name, transfer::EntryKind::file);
        // A listing that failed finds no file either, so the count is read before "missing" is
        // answered; otherwise a broken connection would pass for an absent file.
        if (account_transfer_errors() != 0)
            return;
        if (!found.is_file()) {
            result = AccountFetch::missing;
            return;
        }
        make_local_folder(accounts_folder(t));
        if (ftp.download_replacing(name, local_path) && QFile::exists(io::resolve_path(local_path)))
            result = AccountFetch::fetched;
    });
    return result;
}

QStringList download_settlements()
{
    kasa::Till& t = kasa::till();
    const transfer::TracesInDebugLog traces(t.startup.transfer);
    kasa::BackofficeState& b = t.backoffice;
    // Emptied before connecting, so a failed connection leaves no names from an earlier period.
    b.office_files.clear();
    transfer::FtpSession ftp(t.startup.transfer);
    transfer::Listing listing;
    if (!open_download(ftp, QStringLiteral("Nowe"), QString::fromUtf8("Brak połączenia.."), listing))
        return {};
    // The tills whose files are fetched: for a day the ten entries as they stand
    // (an empty one too), for a month or a year those up to the first empty one.
    QStringList tills;
    for (int k = 0; k <= 9; ++k) {
        const QString name = b.firm_till_names(k);
        if (name.isEmpty() && b.office_period_kind != int(OfficePeriod::day))
            break;
        tills << name;
    }
    struct Found {
        QDate date;
        int till;
        QString name;
    };
    QVector<Found> found;
    const QString ending = QStringLiteral(".roz");
    for (const QString& name : listed_files(listing)) {
        // "<till> dd.mm.yyyy.roz"
        if (!name.endsWith(ending, Qt::CaseInsensitive) || name.size() < 15)
            continue;
        const QString stem = name.left(name.size() - ending.size());
        // In "K1 05.03.2024.roz" the stem has 13 characters, so the blank is at index 2, the date
        // is the last ten and the till is "K1".
        if (stem.at(stem.size() - 11) != QLatin1Char(' '))
            continue;
        const QDate date = QDate::fromString(stem.right(10), QStringLiteral("dd.MM.yyyy"));
        const int till = int(tills.indexOf(stem.left(stem.size() - 11)));
        // An unknown till gives -1, and a date that cannot be read is refused by in_period.
        if (till < 0 || !in_period(date, b))
            continue;
        found.append({date, till, name});
    }
    // Sorted by date, then by the till's place in the list, so the names stand in that order
    // whatever the server's listing gave.
    std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        return x.date != y.date ? x.date < y.date : x.till < y.till;
    });
    QDir().mkpath(io::resolve_path(QStringLiteral("Rozliczenia")));
    for (const Found& f : found) {
        ftp.download(f.name, QStringLiteral("Rozliczenia\\") + f.name);
        b.office_files << f.name;
    }
    close_download(ftp, QString::fromUtf8("Brak połączenia..."));
    return b.office_files;
}

QStringList download_invoices()
{
    kasa::Till& t = kasa::till();
    const transfer::TracesInDebugLog traces(t.startup.transfer);
    kasa::BackofficeState& b = t.backoffice;
    b.office_files.clear();
    transfer::FtpSession ftp(t.startup.transfer);
    transfer::Listing listing;
    if (!open_download(ftp, QStringLiteral("faktury"), QString::fromUtf8("Brak połączenia,"), listing))
        return {};
    const QString year = text::picture(b.office_year, QStringLiteral("0000"));
    const QString month = text::picture(b.office_month, QStringLiteral("00"));
    const QString day = text::picture(b.office_day, QStringLiteral("00"));
    // For 5 March 2024 the ending is "05.03.2024.fak" for the day, "03.2024.fak" for the month and
    // "2024.fak" for the year, so one comparison of the name's end picks the period.
    QString ending = year + QStringLiteral(".fak");
    if (b.office_period_kind == int(OfficePeriod::day))
        ending = day + QLatin1Char('.') + month + QLatin1Char('.') + ending;
    else if (b.office_period_kind == int(OfficePeriod::month))
        ending = month + QLatin1Char('.') + ending;
    const QString local = t.startup.company_name + QStringLiteral("\\faktury\\");
    QDir().mkpath(io::resolve_path(local));
    for (const QString& name : listed_files(listing)) {
        // Unlike the settlements' ending, this one is compared with regard to case, and the names
        // keep the order of the listing.
        if (!name.endsWith(ending))
            continue;
        ftp.download(name, local + name);
        b.office_files << name;
    }
    close_download(ftp, QString::fromUtf8("Brak połączenia,,"));
    return b.office_files;
}

}  // namespace backoffice
