#include "kasa/backoffice/account_server/account_transfer.h"

#include "common/io/files.h"
#include "common/io/folders.h"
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

bool found_folder(transfer::FtpSession& ftp, const QString& name)
{
    return ftp.find(name, transfer::EntryKind::folder).is_folder();
}

void make_local_folder(const QString& relative)
{
    QDir().mkpath(io::resolve_path(relative));
}

// The files of a listing, with the sizes listed.
QList<QPair<QString, qint64>> listed_files(const transfer::Listing& listing)
{
    QList<QPair<QString, qint64>> out;
    for (const transfer::ListingEntry& e : listing) {
        if (e.kind == transfer::EntryKind::file)
            out.append({e.name.trimmed(), e.size});
    }
    return out;
}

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
    return false;
}

// An office download from <firm>/<folder>: the period's files named so far
// cleared, a connection opened into the folder and its listing given to `fetch`,
// which downloads what it takes and names it in office_files. The firm's folder
// missing ends it at once; a failed step ends it failed.
template <typename Fetch>
OfficeDownload office_download(const QString& folder, Fetch fetch)
{
    kasa::Till& t = kasa::till();
    const transfer::TracesInDebugLog traces(t.startup.transfer);
    kasa::StartupState& s = t.startup;
    t.backoffice.office_files.clear();
    transfer::FtpSession ftp(s.transfer);
    OfficeDownload download;
    ftp.open();
    if (ftp.error_count() != 0 || !found_folder(ftp, s.company_name)) {
        ftp.close();
        s.ftp_error_count = ftp.error_count();
        download.outcome = OfficeDownload::Outcome::no_firm_folder;
        return download;
    }
    ftp.enter(s.company_name);
    found_folder(ftp, folder);
    QFile::remove(io::resolve_path(s.listing_file_path));
    const transfer::Listing listing = ftp.enter(folder);
    fetch(ftp, listing);
    ftp.close();
    s.ftp_error_count = ftp.error_count();
    if (ftp.error_count() != 0)
        download.outcome = OfficeDownload::Outcome::failed;
    download.files = t.backoffice.office_files;
    return download;
}

}  // namespace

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

AccountLink::AccountLink()
    : session_(kasa::till().startup.transfer)
{
    kasa::Till& t = kasa::till();
    const transfer::TracesInDebugLog traces(t.startup.transfer);
    const QString firm = t.startup.company_name;
    session_.open();
    // A connection that failed to open is closed at once, as one with no firm
    // folder; the link then stays closed, rather than each step trying and
    // failing again.
    if (error_count() != 0 || !found_folder(session_, firm)) {
        state_ = LinkState::no_connection;
        session_.close();
        return;
    }
    kept_ = true;
    session_.enter(firm);
    if (error_count() == 0) {
        for (const char* folder : {"faktury", "konta"}) {
            const QString name = QLatin1String(folder);
            if (error_count() == 0 && !found_folder(session_, name))
                session_.make_folder(name);
        }
        if (error_count() == 0 && !found_folder(session_, QStringLiteral("konta"))) {
            state_ = LinkState::no_accounts_folder;
            session_.close();
            kept_ = false;
            return;
        }
    }
    if (error_count() == 0)
        session_.make_folder(QStringLiteral("konta/backup"));
    if (error_count() == 0)
        session_.enter(QStringLiteral("konta"));
    ready_ = error_count() == 0;
    state_ = LinkState::open;
}

AccountLink::~AccountLink()
{
    end();
}

void AccountLink::disconnect()
{
    kept_ = false;
    session_.close();
    kasa::till().startup.ftp_error_count = error_count();
    state_ = error_count() != 0 ? LinkState::ended_failed : LinkState::ended;
}

void AccountLink::end()
{
    if (kept_) {
        const transfer::TracesInDebugLog traces(kasa::till().startup.transfer);
        disconnect();
    }
}

// The runner of the account steps.
struct AccountLinkSteps {
    // Runs a step over the link's session while the link stands in konta with no
    // failed step. Returns the link's failed steps after it.
    template <typename Step>
    static qint32 run(AccountLink& link, Step step)
    {
        if (link.kept_ && link.error_count() == 0 && link.ready_)
            step(link.session_);
        return link.error_count();
    }
};

namespace {

// A data step over the link: run with its trace lines in the debug log; whether
// the link has no failed step after it.
template <typename Step>
bool data_step(AccountLink& link, Step step)
{
    const transfer::TracesInDebugLog traces(kasa::till().startup.transfer);
    return AccountLinkSteps::run(link, step) == 0;
}

void download_account_copy(transfer::FtpSession& ftp, const QString& name)
{
    const QString local = accounts_folder(kasa::till());
    make_local_folder(local);
    ftp.download(name, local + name);
}

}  // namespace

bool fetch_account_copy(AccountLink& link, const QString& name)
{
    return data_step(link, [&](transfer::FtpSession& ftp) { download_account_copy(ftp, name); });
}

// The customer database is fetched only when the server lists it: a firm with no
// customer saved yet has none, which is no failure of the connection (the local
// copy stays as it is).
bool fetch_customer_database(AccountLink& link)
{
    return data_step(link, [&](transfer::FtpSession& ftp) {
        const QString name = QStringLiteral("konta.dat");
        const bool listed = ftp.find(name, transfer::EntryKind::file).is_file();
        if (listed && ftp.error_count() == 0)
            download_account_copy(ftp, name);
    });
}

bool fetch_ledger_copy(AccountLink& link, const QString& name)
{
    return data_step(link, [&](transfer::FtpSession& ftp) {
        const kasa::Till& t = kasa::till();
        make_local_folder(accounts_folder(t));
        ftp.download_replacing(name, ledger_path(t));
    });
}

bool send_account_copy(AccountLink& link, const QString& name)
{
    return data_step(link,
        [&](transfer::FtpSession& ftp) { ftp.upload(accounts_folder(kasa::till()) + name, name); });
}

bool back_up_account_copy(AccountLink& link, const QString& name)
{
    return data_step(link, [&](transfer::FtpSession& ftp) {
        ftp.upload(accounts_folder(kasa::till()) + name, QStringLiteral("backup/") + name);
    });
}

bool store_invoice_record(AccountLink& link, const QString& name)
{
    return data_step(link, [&](transfer::FtpSession& ftp) {
        ftp.leave();
        if (ftp.error_count() == 0)
            ftp.upload(accounts_folder(kasa::till()) + QStringLiteral("y.fak"), QStringLiteral("faktury/") + name);
        if (ftp.error_count() == 0)
            ftp.enter(QStringLiteral("konta"));
    });
}

bool remove_account_file(AccountLink& link, const QString& name)
{
    return data_step(link, [&](transfer::FtpSession& ftp) { ftp.remove(name); });
}

transfer::SharedFileResult change_account_file(AccountLink& link, const QString& name, const QString& local_copy,
                                               const transfer::SharedFileChange& change,
                                               const transfer::SharedFileCheck& holds)
{
    auto result = transfer::SharedFileResult::failed;
    AccountLinkSteps::run(link, [&](transfer::FtpSession& ftp) {
        const kasa::Till& t = kasa::till();
        make_local_folder(accounts_folder(t));
        result = transfer::change_shared_file(ftp, name, t.startup.till_name, io::resolve_path(local_copy), change,
                                              holds);
    });
    return result;
}

AccountFetch fetch_account_file(AccountLink& link, const QString& name, const QString& local_path)
{
    const transfer::TracesInDebugLog traces(kasa::till().startup.transfer);
    QFile::remove(io::resolve_path(local_path));
    auto result = AccountFetch::failed;
    AccountLinkSteps::run(link, [&](transfer::FtpSession& ftp) {
        // A file that is not there is no failure of the connection: the listing
        // tells the two apart, and nothing is counted for it.
        const transfer::FoundEntry found = ftp.find(name, transfer::EntryKind::file);
        if (ftp.error_count() != 0)
            return;
        if (!found.is_file()) {
            result = AccountFetch::missing;
            return;
        }
        make_local_folder(accounts_folder(kasa::till()));
        if (ftp.download_replacing(name, local_path) && QFile::exists(io::resolve_path(local_path)))
            result = AccountFetch::fetched;
    });
    return result;
}

OfficeDownload fetch_office_settlements()
{
    return office_download(QStringLiteral("Nowe"), [](transfer::FtpSession& ftp, const transfer::Listing& listing) {
        kasa::BackofficeState& b = kasa::till().backoffice;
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
            qint64 size;
        };
        QVector<Found> found;
        const QString ending = QStringLiteral(".roz");
        for (const auto& [name, size] : listed_files(listing)) {
            // "<till> dd.mm.yyyy.roz"
            if (!name.endsWith(ending, Qt::CaseInsensitive) || name.size() < 15)
                continue;
            const QString stem = name.left(name.size() - ending.size());
            if (stem.at(stem.size() - 11) != QLatin1Char(' '))
                continue;
            const QDate date = QDate::fromString(stem.right(10), QStringLiteral("dd.MM.yyyy"));
            const int till = int(tills.indexOf(stem.left(stem.size() - 11)));
            if (till < 0 || !in_period(date, b))
                continue;
            found.append({date, till, name, size});
        }
        std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
            return x.date != y.date ? x.date < y.date : x.till < y.till;
        });
        QDir().mkpath(io::resolve_path(QStringLiteral("Rozliczenia")));
        for (const Found& f : found) {
            ftp.download(f.name, QStringLiteral("Rozliczenia\\") + f.name, f.size);
            b.office_files << f.name;
        }
    });
}

OfficeDownload fetch_office_invoices()
{
    return office_download(QStringLiteral("faktury"), [](transfer::FtpSession& ftp, const transfer::Listing& listing) {
        kasa::Till& t = kasa::till();
        kasa::BackofficeState& b = t.backoffice;
        const QString year = text::picture(b.office_year, QStringLiteral("0000"));
        const QString month = text::picture(b.office_month, QStringLiteral("00"));
        const QString day = text::picture(b.office_day, QStringLiteral("00"));
        QString ending = year + QStringLiteral(".fak");
        if (b.office_period_kind == int(OfficePeriod::day))
            ending = day + QLatin1Char('.') + month + QLatin1Char('.') + ending;
        else if (b.office_period_kind == int(OfficePeriod::month))
            ending = month + QLatin1Char('.') + ending;
        const QString local = t.startup.company_name + QStringLiteral("\\faktury\\");
        QDir().mkpath(io::resolve_path(local));
        for (const auto& [name, size] : listed_files(listing)) {
            if (!name.endsWith(ending))
                continue;
            ftp.download(name, local + name, size);
            b.office_files << name;
        }
    });
}

}  // namespace backoffice
