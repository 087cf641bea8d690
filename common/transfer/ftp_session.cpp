#include "common/transfer/ftp_session.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/envelope.h"
#include "common/transfer/ftp_client.h"
#include "common/transfer/listing.h"
#include "common/transfer/transfer_state.h"
#include "common/transfer/transfer_steps.h"

#include <QFile>
#include <cstdio>

namespace transfer {

namespace {

bool succeeded(int result)
{
    return result == 0 || result == 1008;
}

// A counted step: a failure adds 1 to the error count.
bool counted(TransferState& s, int result)
{
    if (succeeded(result))
        return true;
    ++s.ftp_error_count;
    return false;
}

QString in_program_folder(const QString& name)
{
    return io::resolve_path(io::program_folder() + QLatin1Char('\\') + name);
}

void open_connection(TransferState& s)
{
    load_server_settings(s.ftp_host, s.ftp_user, s.ftp_password);
    FtpClient& c = client(s);
    // With no server named there is nobody to log in to: the library is not
    // loaded for that (ftp_client.h).
    const int started = s.ftp_host.isEmpty() ? c.init_without_server()
                                             : c.init(s.connect_timeout_ms, s.response_timeout_ms);
    if (!succeeded(started)) {
        io::notices().message(QString::fromUtf8("Brak połączenia 1"));
        // The start and the set-up of the transfer mode both failed.
        s.ftp_error_count += 2;
    }
    counted(s, c.login(s.ftp_host, s.ftp_user, s.ftp_password));
}

void enter_folder(TransferState& s, const QString& name)
{
    FtpClient& c = client(s);
    // Always below the current folder: a leading "/" in the name does not lead to the root.
    if (!counted(s, c.cwd(name.isEmpty() ? c.pwd() : c.pwd() + QLatin1Char('/') + name)))
        return;
    counted(s, list_folder(s, QString()));
    load_listing_table();
}

void leave_folder(TransferState& s)
{
    FtpClient& c = client(s);
    if (!counted(s, c.cwd(parent_folder(c.pwd()))))
        return;
    if (!counted(s, list_folder(s, QString())))
        trace(QStringLiteral("redir error"));
    // After a failed listing the emptied listing file gives an empty table: the
    // table never describes another folder than the current one.
    load_listing_table();
}

void test_existence(TransferState& s, const QString& path, const QString& kind)
{
    s.listing_found_kind = 0;
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString folder = path.left(cut + 1);
    QString name = path.mid(cut + 1);
    FtpClient& c = client(s);
    const QString started_in = c.pwd();
    if (!counted(s, list_folder(s, folder))) {
        io::notices().message(s.policy.missing_folder_text);
        return;
    }
    // The listing leaves the current folder as it was; it must still be there.
    if (!folder.isEmpty() && !counted(s, c.cwd(started_in))) {
        io::notices().message(s.policy.lost_folder_text);
        return;
    }
    trace(QStringLiteral("======== ") + name + QStringLiteral("  ") + kind + QStringLiteral("  ") + folder
          + QStringLiteral(" ========"));
    find_in_listing(name, qint32(text::leading_number(kind)));
}

void download_spare(TransferState& s, const QString& server_file, const QString& local_path)
{
    FtpClient& c = client(s);
    const QString local = io::resolve_path(local_path);
    if (succeeded(c.recv_file(server_file, local)))
        return;
    const QString spare = local + QLatin1Char('x');
    if (!counted(s, c.recv_file(server_file, spare)))
        return;
    // The fresh copy takes the old file's place in one step.
    if (std::rename(QFile::encodeName(spare).constData(), QFile::encodeName(local).constData()) == 0)
        return;
    ++s.ftp_error_count;
    log_error_block(QStringLiteral("error rename w doftp  rdx  2611"), {local_path + QLatin1Char('x'), local_path});
    if (!QFile::remove(spare))
        log_error_block(s.policy.spare_delete_error, {local_path + QLatin1Char('x')});
}

void close_connection(TransferState& s)
{
    FtpClient& c = client(s);
    c.close_connection();
    if (counted(s, c.release()))
        io::notices().status(QStringLiteral("end"));
}

}  // namespace

FtpClient& client(TransferState& s)
{
    if (!s.client)
        s.client = std::make_unique<FtpClient>();
    return *s.client;
}

int list_folder(TransferState& s, const QString& folder)
{
    QByteArray listing;
    const int r = client(s).dir(folder, listing);
    // Every listing replaces the listing file; a failed one leaves it empty. A
    // listing that cannot be saved fails too: the file holds an older one.
    if (!io::write_file(io::resolve_path(s.listing_file_path), succeeded(r) ? listing : QByteArray()) && succeeded(r))
        return -1;
    return r;
}

void trace(const QString& line)
{
    if (state().policy.traces_on_window)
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

TransferState& FtpSession::begin()
{
    TransferState& s = state();
    if (!s.first_call_done) {
        s.first_call_done = true;
        s.ftp_error_count = 0;
        s.listing_file_path = io::program_folder() + QStringLiteral("\\FTPLOG.LOG");
    }
    return s;
}

bool FtpSession::step_succeeded(qint32 errors_before) const
{
    return state().ftp_error_count == errors_before;
}

void FtpSession::open()
{
    open_connection(begin());
}

bool FtpSession::make_folder(const QString& folder)
{
    TransferState& s = begin();
    return counted(s, client(s).mkd(folder));
}

Listing FtpSession::enter(const QString& folder)
{
    TransferState& s = begin();
    const qint32 before = s.ftp_error_count;
    enter_folder(s, folder);
    return step_succeeded(before) ? read_listing() : Listing();
}

Listing FtpSession::leave()
{
    TransferState& s = begin();
    const qint32 before = s.ftp_error_count;
    leave_folder(s);
    return step_succeeded(before) ? read_listing() : Listing();
}

bool FtpSession::move_to(const QString& folder)
{
    return client(begin()).cwd(folder) == 0;
}

FoundEntry FtpSession::find(const QString& path, EntryKind kind)
{
    TransferState& s = begin();
    test_existence(s, path, QString::number(int(kind)));
    return {EntryKind(s.listing_found_kind), s.listing_found_date, s.listing_found_size};
}

bool FtpSession::download(const QString& server_file, const QString& local_name)
{
    TransferState& s = begin();
    return counted(s, client(s).recv_file(server_file, in_program_folder(local_name)));
}

bool FtpSession::download_replacing(const QString& server_file, const QString& local_path)
{
    TransferState& s = begin();
    const qint32 before = s.ftp_error_count;
    download_spare(s, server_file, local_path);
    return step_succeeded(before);
}

bool FtpSession::upload(const QString& local_name, const QString& server_file)
{
    TransferState& s = begin();
    return counted(s, client(s).send_file(in_program_folder(local_name), server_file));
}

bool FtpSession::upload_from(const QString& local_path, const QString& server_file)
{
    TransferState& s = begin();
    return counted(s, client(s).send_file(io::resolve_path(local_path), server_file));
}

bool FtpSession::remove(const QString& server_file)
{
    TransferState& s = begin();
    return counted(s, client(s).delete_file(server_file));
}

bool FtpSession::rename(const QString& from, const QString& to)
{
    return client(begin()).rename(from, to) == 0;
}

void FtpSession::remove_leftover(const QString& server_file)
{
    client(begin()).delete_file(server_file);
}

void FtpSession::close()
{
    close_connection(begin());
}

qint32 FtpSession::error_count() const
{
    return state().ftp_error_count;
}

void FtpSession::clear_errors()
{
    state().ftp_error_count = 0;
}

void FtpSession::count_error()
{
    ++state().ftp_error_count;
}

}  // namespace transfer
