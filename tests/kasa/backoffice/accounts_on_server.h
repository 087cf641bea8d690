// The account files' till against a real FTP server on loopback: the server's
// profile in the program folder, short time-outs and the firm's folder on the
// server.
#pragma once
#include "common/transfer/transfer_state.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/ftp_server.h"

#include <QDir>

class AccountsOnServer : public AccountsTill {
protected:
    probe::FtpServer server;

    void SetUp() override
    {
        AccountsTill::SetUp();
        ASSERT_TRUE(server.running());
        server.write_profile(folders.program());
        QDir().mkpath(server.path(QStringLiteral("Firma")));
    }
    // Whether every link made so far has ended: each session the server opened
    // is closed.
    bool links_ended()
    {
        const qsizetype opened = server.log().count("FTP session opened");
        return server.log_until("FTP session closed", int(opened)).count("FTP session closed") == opened;
    }
};
