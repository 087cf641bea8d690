// A server file renamed in one step, over a file of the new name.
#include "tests/common/transfer/live_ftp.h"

TEST_F(LiveFtp, RenameReplacesAFileInOneStepAndRefusalsKeepTheConnection)
{
    probe::write_bytes(server.path(QStringLiteral("Aktualizacje/kasa/program.dll.part")), "nowy");
    probe::write_bytes(server.path(QStringLiteral("Aktualizacje/kasa/program.dll")), "stary");
    ftp.open();
    ftp.enter(QStringLiteral("Aktualizacje"));

    const struct {
        const char* from;
        const char* to;
        bool done;
    } cases[] = {
        {"kasa/program.dll.part", "/Aktualizacje/kasa/program.dll", true},
        {"kasa/program.dll.part", "kasa/program.dll", false},  // gone with the first rename
        {"/Aktualizacje/kasa/program.dll", "kasa/Zestaw 1 #2.dll", true},
        {"kasa/Zestaw 1 #2.dll", "brak/folder/x.dll", false},
    };
    for (const auto& r : cases)
        EXPECT_EQ(ftp.rename(QString::fromLatin1(r.from), QString::fromLatin1(r.to)), r.done) << r.from;
    EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Aktualizacje/kasa/Zestaw 1 #2.dll"))), QByteArray("nowy"));
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Aktualizacje/kasa/program.dll"))));
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Aktualizacje/kasa/program.dll.part"))));
    // The client stays where it was, and the refusals did not cost the connection.
    EXPECT_EQ(ftp.current_folder(), QStringLiteral("/Aktualizacje"));
    ftp.close();
    EXPECT_EQ(ftp.error_count(), 0);
    EXPECT_EQ(server.log_until("logged in.").count("logged in."), 1);
}
