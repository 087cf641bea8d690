/*
 * Puts two server classes behind one interface, so that a test can take the kind as its parameter.
 * The constructor fills one of the two pointers, and the other methods choose by whether vsftpd_
 * is set. A profile folder is cleared of its old certificate before a new profile goes in, so none
 * is left from an earlier server.
 */
#include "tests/support/server_kinds.h"

#include "tests/support/temp_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace probe {

std::string server_row_name(const testing::TestParamInfo<ServerKind>& row)
{
    switch (row.param) {
    case ServerKind::plain:
        return "plain";
    case ServerKind::pyftpdlib_tls:
        return "ftpes_pyftpdlib";
    case ServerKind::vsftpd_tls:
        return "ftpes_vsftpd";
    }
    return "unknown";
}

ServerOfKind::ServerOfKind(ServerKind kind)
{
    if (kind == ServerKind::vsftpd_tls)
        vsftpd_ = std::make_unique<VsftpdServer>();
    else
        pyftpdlib_ = std::make_unique<FtpServer>(
            QStringLiteral("kasa"), QStringLiteral("haslo"), FtpServer::Links::as_links, FtpServer::Users::one,
            kind == ServerKind::pyftpdlib_tls ? FtpServer::Tls::explicit_required : FtpServer::Tls::none);
}

bool ServerOfKind::running() const
{
    return vsftpd_ ? vsftpd_->running() : pyftpdlib_->running();
}

QString ServerOfKind::root() const
{
    return vsftpd_ ? vsftpd_->root() : pyftpdlib_->root();
}

void ServerOfKind::write_profile(const QString& folder) const
{
    QFile::remove(folder + QStringLiteral("/serwer.pem"));
    if (vsftpd_) {
        vsftpd_->write_profile(folder);
        return;
    }
    pyftpdlib_->write_profile(folder);
    // Equal values are taken to mean a server with no certificate of its own, and the folder then
    // stays without serwer.pem.
    if (pyftpdlib_->address() != pyftpdlib_->host())
        write_bytes(folder + QStringLiteral("/serwer.pem"), read_bytes(pyftpdlib_->certificate()));
}

bool copy_profile(const QString& profile, const QString& folder)
{
    const QString log = folder + QStringLiteral("/serwer.log");
    const QString pem = folder + QStringLiteral("/serwer.pem");
    const QString certificate = QFileInfo(profile).dir().filePath(QStringLiteral("serwer.pem"));
    // QFile::copy does not overwrite, so the old files go first. The profile must therefore lie in
    // another folder than the target.
    QFile::remove(log);
    QFile::remove(pem);
    return QFile::copy(profile, log) && (!QFileInfo::exists(certificate) || QFile::copy(certificate, pem));
}

}  // namespace probe
