// A fresh till of firm "Firma" and till "Kasa1" in temporary folders, its clock at
// a fixed moment and its fiscal printer off.
#pragma once
#include "common/io/clock.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <QDateTime>
#include <gtest/gtest.h>

class TillFolderFixture : public ::testing::Test {
protected:
    explicit TillFolderFixture(const QDateTime& moment) : moment(moment) {}
    void SetUp() override
    {
        io::set_clock(moment);
        t = &kasa::reset_till();
        t->fiscal.printer_mode = fiscal::PrinterMode::no_printer_found;
        t->startup.company_name = QStringLiteral("Firma");
        t->startup.till_name = QStringLiteral("Kasa1");
        till_folder = folders.program() + QStringLiteral("/Firma/Kasa1");
    }
    void TearDown() override { io::set_clock({}); }

    QDateTime moment;
    probe::TempFolders folders;
    kasa::Till* t = nullptr;
    QString till_folder;  // the till's folder on this machine
};
