// A till with the test catalogue loaded, the services of the order logic faked
// and the messages noted.
#pragma once
#include "common/io/clock.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/order_model.h"
#include "kasa/till.h"
#include "tests/kasa/order/service_fakes.h"
#include "tests/support/temp_folders.h"

#include <QFile>
#include <optional>
#include <QStringList>
#include <gtest/gtest.h>

// Table tests also call TearDown() and SetUp() by hand between their cases, so whatever a case
// changes has to be renewed in SetUp(). The temporary folder lasts for the whole test; only the
// two catalogue files are written into it anew.
class OrderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
        t = &kasa::reset_till();
        messages.clear();
        fakes.emplace();
        fakes->install(&messages);  // no server, no scale, no kitchen in these tests
        t->startup.company_name = QStringLiteral("Firma");
        t->startup.till_name = QStringLiteral("Kasa1");
        for (const char* f : {"produkty.baz", "menu.baz"})
            probe::write_bytes(till_path(QLatin1String(f)),
                               probe::read_bytes(QStringLiteral(ORDER_TEST_DATA "/") + QLatin1String(f)));
        order::load_product_tables();
    }
    void TearDown() override
    {
        fakes.reset();
        io::set_clock(QDateTime());
    }
    // The folder names repeat the company and till names given in SetUp(); change them together.
    QString till_path(const QString& name) const { return folders.program() + QStringLiteral("/Firma/Kasa1/") + name; }
    QString row(int r) const { return t->order.basket_row_text(r); }
    int lines() const { return int(t->order.lines.size()); }

    probe::TempFolders folders;

public:
    // Public because weigh() and the case builders reach these through an OrderFixture reference
    // from outside the class.
    std::optional<ServiceFakes> fakes;
    kasa::Till* t = nullptr;
    QStringList messages;
};
