/*
 * Turns the result codes of FtpClient into bools, listings and a running error count. Most steps
 * pass their client result through counted(), so a caller may run several in a row and read
 * error_count() afterwards; move_to, rename and remove_leftover leave the count alone. Listings go
 * through list_folder, which parses the server's answer in memory and keeps the raw bytes in one
 * listing file shared by all sessions. open() or open_as_set() comes before the other steps and
 * close() ends them.
 */
#include "common/transfer/ftp_session.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/transfer/envelope.h"
#include "common/transfer/transfer_state.h"
#include "common/transfer/transfer_steps.h"

#include <QFile>
#include <cstdio>

namespace transfer {

namespace {

QString in_program_folder(const QString& name)
{
    return io::resolve_path(io::program_folder() + QLatin1Char('\\') + name);
}

}  // namespace

// The count goes by this test and not by a comparison with 0, so a result of 1008 adds no error.
bool succeeded(int result)
{
    return result == 0 || result == 1008;
}

// Lets steps outside the class, such as those of kopiowanie.cpp, run commands whose failures they
// count themselves or ignore.
FtpClient& client(FtpSession& s)
{
    return s.client_;
}

QString listing_file_path()
{
    return io::resolve_path(io::program_folder() + QStringLiteral("\\FTPLOG.LOG"));
}

// Counts nothing itself: the caller passes the result to counted() or calls count_error(). On
// failure the listing comes back empty, so only the result tells a failed listing from an empty
// folder.
int list_folder(FtpSession& s, const QString& folder, Listing& listing)
{
    QByteArray received;
    const int r = client(s).dir(folder, received);
    listing = succeeded(r) ? parse_listing(received) : Listing();
    // Every listing replaces the listing file; a failed one leaves it empty. A
    // listing that cannot be saved fails too: the file holds an older one.
    if (!io::write_file(listing_file_path(), succeeded(r) ? received : QByteArray()) && succeeded(r)) {
        listing.clear();
        return -1;
    }
    return r;
}

void trace(const TransferPolicy& policy, const QString& line)
{
    if (policy.traces_on_window)
        io::notices().output_line(line);
    else
        io::debug_log(line);
}

void log_error_block(const QString& error_line, const QStringList& files)
{
    io::debug_log(QStringLiteral("------------------"));
    io::debug_log(error_line);
    for (const QString& f : files)
        io::debug_log(f);
    io::debug_log(QStringLiteral("------------------"));
}

FtpSession::FtpSession(TransferState& program) : program_(program) {}

FtpSession::~FtpSession()
{
    // The result is dropped on purpose: after close() the handle is already gone and release
    // fails.
    client_.release();
}

bool FtpSession::counted(int result)
{
    if (succeeded(result))
        return true;
    ++errors_;
    return false;
}

void FtpSession::open()
{
    TransferState& p = program_;
    load_server_settings(p.ftp_host, p.ftp_user, p.ftp_password);
    open_as_set();
}

void FtpSession::open_as_set()
{
    TransferState& p = program_;
    // With no server named there is nobody to log in to: the library is not
    // loaded for that (ftp_client.h).
    const int started = p.ftp_host.isEmpty() ? client_.init_without_server()
                                             : client_.init(p.connect_timeout_ms, p.response_timeout_ms);
    if (!succeeded(started)) {
        io::notices().message(QString::fromUtf8("Brak połączenia 1"));
        // The start and the set-up of the transfer mode both failed.
        errors_ += 2;
    }
    // Tried even after a failed start; when it fails too, the count of a new session stands at 3.
    counted(client_.login(p.ftp_host, p.ftp_user, p.ftp_password));
}

bool FtpSession::make_folder(const QString& folder)
{
    return counted(client_.mkd(folder));
}

Listing FtpSession::enter(const QString& folder)
{
    // Always below the current folder: a leading "/" in the name does not lead to the root.
    const QString here = client_.pwd();
    // In "/a", a folder of "/b" asks for "/a//b", still below "/a". An empty name enters the
    // current folder again, so the server confirms that it is still there.
    if (!counted(client_.cwd(folder.isEmpty() ? here : here + QLatin1Char('/') + folder)))
        return {};
    Listing listing;
    counted(list_folder(*this, QString(), listing));
    return listing;
}

// When only the listing fails, the session already stands in the parent folder.
Listing FtpSession::leave()
{
    if (!counted(client_.cwd(parent_folder(client_.pwd()))))
        return {};
    Listing listing;
    if (!counted(list_folder(*this, QString(), listing)))
        trace(program_.policy, QStringLiteral("redir error"));
    return listing;
}

bool FtpSession::move_to(const QString& folder)
{
    return succeeded(client_.cwd(folder));
}

FoundEntry FtpSession::find(const QString& path, EntryKind kind)
{
    // Either separator may come last: "a/b\c.txt" is cut at 3 into "a/b\" and "c.txt". With
    // neither, cut is -1, the folder is empty and the current one is listed.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString folder = path.left(cut + 1);
    const QString name = path.mid(cut + 1);
    const QString started_in = client_.pwd();
    Listing listing;
    if (!counted(list_folder(*this, folder, listing))) {
        io::notices().message(program_.policy.missing_folder_text);
        return {};
    }
    // The listing leaves the current folder as it was; it must still be there.
    if (!folder.isEmpty() && !counted(client_.cwd(started_in))) {
        io::notices().message(program_.policy.lost_folder_text);
        return {};
    }
    trace(program_.policy, QStringLiteral("======== ") + name + QStringLiteral("  ") + QString::number(int(kind))
                               + QStringLiteral("  ") + folder + QStringLiteral(" ========"));
    // A name missing from the listing is not counted; only the two folder failures above are.
    return find_entry(listing, name, kind);
}

bool FtpSession::download(const QString& server_file, const QString& local_name, qint64 listed_size)
{
    return counted(client_.recv_file(server_file, in_program_folder(local_name), listed_size));
}

bool FtpSession::download_replacing(const QString& server_file, const QString& local_path, qint64 listed_size)
{
    const QString local = io::resolve_path(local_path);
    // This first failure is not counted, whatever its cause, so a file missing on the server is
    // asked for twice and adds one error.
    if (succeeded(client_.recv_file(server_file, local, listed_size)))
        return true;
    // The spare lies in the same folder because a rename in one step needs both names on one file
    // system.
    const QString spare = local + QLatin1Char('x');
    if (!counted(client_.recv_file(server_file, spare, listed_size)))
        return false;
    // The fresh copy takes the old file's place in one step.
    if (std::rename(QFile::encodeName(spare).constData(), QFile::encodeName(local).constData()) == 0)
        return true;
    ++errors_;
    log_error_block(QStringLiteral("error rename w doftp  rdx  2611"), {local_path + QLatin1Char('x'), local_path});
    // The downloaded copy is given up and the old local file stays; a spare that cannot be deleted
    // is logged but adds no second error.
    if (!QFile::remove(spare))
        log_error_block(program_.policy.spare_delete_error, {local_path + QLatin1Char('x')});
    return false;
}

bool FtpSession::upload(const QString& local_name, const QString& server_file)
{
    return counted(client_.send_file(in_program_folder(local_name), server_file));
}

bool FtpSession::upload_from(const QString& local_path, const QString& server_file)
{
    return counted(client_.send_file(io::resolve_path(local_path), server_file));
}

bool FtpSession::remove(const QString& server_file)
{
    return counted(client_.delete_file(server_file));
}

bool FtpSession::rename(const QString& from, const QString& to)
{
    return succeeded(client_.rename(from, to));
}

void FtpSession::remove_leftover(const QString& server_file)
{
    client_.delete_file(server_file);
}

void FtpSession::close()
{
    client_.close_connection();
    // Release fails when there is no handle, so a second close() adds an error and leaves the
    // status window alone.
    if (counted(client_.release()))
        io::notices().close_status();
}

}  // namespace transfer
