// A fresh till over temporary program and desktop folders, with a set clock and a
// fixed settings filler, so that ustawienia.dat comes out the same every run.
#pragma once
#include "common/io/clock.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/temp_folders.h"

#include <gtest/gtest.h>

class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        kasa::reset_till();
        startup::seed_settings_filler(1234);
        io::set_clock(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }
    void TearDown() override
    {
        startup::seed_settings_filler(0);
        io::set_clock(QDateTime());
    }
    QString program(const QString& rel) const { return t.program() + QLatin1Char('/') + rel; }
    probe::TempFolders t;
    MessageLog messages;
};
