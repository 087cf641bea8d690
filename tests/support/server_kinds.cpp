#include "tests/support/server_kinds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace probe {

std::string server_row_name(const testing::TestParamInfo<ServerKind>& row)
{
    switch (row.param) {
    case ServerKind::plain:
        return "plain";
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
        plain_ = std::make_unique<FtpServer>();
}

bool ServerOfKind::running() const
{
    return vsftpd_ ? vsftpd_->running() : plain_->running();
}

QString ServerOfKind::root() const
{
    return vsftpd_ ? vsftpd_->root() : plain_->root();
}

void ServerOfKind::write_profile(const QString& folder) const
{
    QFile::remove(folder + QStringLiteral("/serwer.pem"));
    if (vsftpd_)
        vsftpd_->write_profile(folder);
    else
        plain_->write_profile(folder);
}

bool copy_profile(const QString& profile, const QString& folder)
{
    const QString log = folder + QStringLiteral("/serwer.log");
    const QString pem = folder + QStringLiteral("/serwer.pem");
    const QString certificate = QFileInfo(profile).dir().filePath(QStringLiteral("serwer.pem"));
    QFile::remove(log);
    QFile::remove(pem);
    return QFile::copy(profile, log) && (!QFileInfo::exists(certificate) || QFile::copy(certificate, pem));
}

}  // namespace probe
