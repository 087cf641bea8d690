// The FTP servers a table of tests runs against, one row each: pyftpdlib in plain
// FTP, and servers that require TLS on every connection (explicit TLS, the
// profile's "ftpes://"), so that the same work is shown to hold over each.
#pragma once
#include "tests/support/ftp_server.h"
#include "tests/support/vsftpd_server.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace probe {

enum class ServerKind { plain, pyftpdlib_tls, vsftpd_tls };

// Every kind, a row each.
inline constexpr ServerKind server_kinds[] = {ServerKind::plain, ServerKind::pyftpdlib_tls, ServerKind::vsftpd_tls};
// The kinds whose "/" is their own root folder. The test's vsftpd runs as the
// user who starts it, so it cannot change its root: a login starts in its
// folder, but "/" is the machine's. Work that names server paths from "/" (the
// till folder's copy at the end of the day) runs against these only.
inline constexpr ServerKind rooted_server_kinds[] = {ServerKind::plain, ServerKind::pyftpdlib_tls};
// The row's name in a table of tests.
std::string server_row_name(const testing::TestParamInfo<ServerKind>& row);

// A server of one kind on loopback, started here and ended with this, over a
// temporary root folder.
class ServerOfKind {
public:
    explicit ServerOfKind(ServerKind kind);
    bool running() const;
    QString root() const;
    QString path(const QString& relative) const { return root() + QLatin1Char('/') + relative; }
    // Writes serwer.log into folder with this server as the first profile, and
    // where the server has a certificate of its own, serwer.pem beside it.
    void write_profile(const QString& folder) const;

private:
    std::unique_ptr<FtpServer> pyftpdlib_;
    std::unique_ptr<VsftpdServer> vsftpd_;
};

// Copies a profile (serwer.log) and the certificate beside it (serwer.pem, where
// there is one) into folder, in place of what that folder held; false when a
// file cannot be copied.
bool copy_profile(const QString& profile, const QString& folder);

}  // namespace probe
