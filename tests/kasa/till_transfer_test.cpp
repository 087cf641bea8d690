#include "common/transfer/ftp_session.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

using kasa::reset_till;
using kasa::Till;

// The till owns the transfer layer's state; its names are views of that state.
TEST(TillState, TransferLayerWorksOnTheTillsState)
{
    transfer::FtpSession ftp;
    probe::TempFolders t;
    Till& s = reset_till();
    EXPECT_EQ(&transfer::state(), &s.startup.transfer);
    s.startup.ftp_error_count = 5;
    ftp.close();  // nothing open: counted
    EXPECT_EQ(s.startup.ftp_error_count, 1);  // the first call of the run starts the count at 0
    ftp.close();
    EXPECT_EQ(transfer::state().ftp_error_count, 2);
    s.startup.server_file_list.at(0, 0) = QStringLiteral(" 3");
    EXPECT_EQ(s.startup.transfer.server_file_list(0, 0), QStringLiteral(" 3"));

    Till& fresh = reset_till();
    EXPECT_EQ(&transfer::state(), &fresh.startup.transfer);
    EXPECT_EQ(fresh.startup.ftp_error_count, 0);
    EXPECT_EQ(fresh.startup.update_file_name, QStringLiteral("update.inf"));
}
