// A fresh transfer state and a session on it, talking to a real FTP server on
// loopback, with the server's profile in the program folder (libcurl keeps the till's own limits:
// a loaded test machine can take seconds to answer).
#pragma once
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/text/codec.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/transfer_state.h"
#include "common/ui/messages.h"
#include "tests/support/ftp_server.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <gtest/gtest.h>

class LiveFtp : public ::testing::Test {
protected:
    probe::TempFolders folders;
    probe::FtpServer server;
    transfer::TransferState state;
    transfer::FtpSession ftp{state};

    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        server.write_profile(folders.program());
        probe::take_output_text();
    }

    QString program(const QString& relative) const { return folders.program() + QLatin1Char('/') + relative; }
    static QString log_text() { return text::from_cp1250(io::read_file(io::debug_log_path())); }
};
