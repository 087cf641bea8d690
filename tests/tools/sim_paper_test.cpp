// The printer simulator's paper: a receipt with a discounted line and a discount
// on the whole receipt, the drawer opened, the shift and the daily report, sent as
// a till sends them on the simulator's pseudo-terminal (in the simulator's own
// framing), give the golden text.
#include "common/text/codec.h"
#include "tests/support/temp_folders.h"
#include "tools/fiscal_printer_sim/printer_sim.h"
#include "tools/fiscal_printer_sim/sim_framing.h"

#include <QFile>
#include <QMutex>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

TEST(SimPaper, AReceiptWithDiscountsTheDrawerAndTheReportsOnPaper)
{
    sim::FiscalPrinterSim printer;
    QMutex mutex;
    QString paper;
    printer.set_paper([&](const QString& printout) {
        QMutexLocker lock(&mutex);
        paper += printout;
    });
    ASSERT_TRUE(printer.start());
    printer.set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 34)));

    const int fd = ::open(printer.device_path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    const QByteArray bodies[] = {
        "0$h",
        "1;1;9$l" + text::to_cp1250(QStringLiteral("Schabowy\r1. szt\rB/25.5/25.5/0.5/")),
        "2$l" + text::to_cp1250(QStringLiteral("Surówka\r2. szt\rB/6/12/")),
        "3$l" + text::to_cp1250(QStringLiteral("Kompot\r0.5 szt\rA/7/3.5/")),
        // Paid 50.00 of 40.50, 10 % off the receipt.
        "1;0;0;0;1;1$e1AN\r50/40.5/10/",
        "1$dppp\r",
        "23#kwirmola\rzorv",
        "1;26;12;12#r",
    };
    for (const QByteArray& body : bodies) {
        const QByteArray frame = sim::escp_frame(body);
        ASSERT_EQ(::write(fd, frame.constData(), size_t(frame.size())), frame.size());
    }
    EXPECT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.daily_reports == 1; }));
    ::close(fd);
    printer.stop();
    EXPECT_EQ(printer.state().refused, 0);

    QFile golden(probe::TempFolders::fixture(QStringLiteral("golden/paper.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(paper.toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}
