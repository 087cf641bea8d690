// A till after its first start (firm "Firma", till "Kasa") in a temporary program
// folder, with a real FTP server on loopback as its server profile, a set clock
// and the questions it asks recorded.
#pragma once
#include "common/io/clock.h"
#include "common/text/codec.h"
#include "kasa/services.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/ftp_server.h"
#include "tests/support/temp_folders.h"

#include <QFileInfo>
#include <QList>
#include <QPair>
#include <gtest/gtest.h>

struct AskedQuestions final : reports::Confirmation {
    QList<QPair<QString, int>> asked;
    void ask(const QString& question, int action) override { asked << qMakePair(question, action); }
};

class ServerLinkTest : public ::testing::Test {
public:
    probe::TempFolders folders;
    probe::FtpServer server;
    MessageLog messages;
    AskedQuestions questions;

    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        kasa::reset_till();
        kasa::reset_services();
        kasa::services().confirmation.set(&questions);
        startup::seed_settings_filler(1234);
        io::set_clock(QDateTime(QDate(2027, 2, 1), QTime(9, 30)));
        server.write_profile(folders.program());
        // The seed copies every new till folder takes.
        for (const char* seed : {"produkty.baz", "menu.baz", "baza.dat", "pracownicy.baz"})
            probe::write_bytes(program(QString::fromLatin1(seed)), "seed");
        startup::load_settings();
        messages.take();
    }
    void TearDown() override
    {
        kasa::reset_services();
        startup::seed_settings_filler(0);
        io::set_clock(QDateTime());
    }

    QString program(const QString& rel) const { return folders.program() + QLatin1Char('/') + rel; }
    bool on_server(const QString& rel) const { return QFileInfo::exists(server.path(rel)); }
    bool folder_on_server(const QString& rel) const { return QFileInfo(server.path(rel)).isDir(); }
    QByteArray server_bytes(const QString& rel) const { return probe::read_bytes(server.path(rel)); }
    void put_on_server(const QString& rel, const QByteArray& bytes) const
    {
        probe::write_bytes(server.path(rel), bytes);
    }
    static QByteArray cp1250(const char* utf8) { return text::to_cp1250(QString::fromUtf8(utf8)); }
    // What the message window showed since the last look, one text after another.
    std::string shown() { return messages.take().join(QLatin1Char('|')).toStdString(); }
};
