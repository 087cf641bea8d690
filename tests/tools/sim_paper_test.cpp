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
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What a printer puts on paper, gathered from its thread.
class Paper {
public:
    explicit Paper(sim::FiscalPrinterSim& printer)
    {
        printer.set_paper([this](const QString& printout) {
            QMutexLocker lock(&mutex_);
            text_ += printout;
        });
    }
    QString text()
    {
        QMutexLocker lock(&mutex_);
        return text_;
    }

private:
    QMutex mutex_;
    QString text_;
};

// The frames of these bodies, written to the printer's device as a till writes them.
void send(const sim::FiscalPrinterSim& printer, const QList<QByteArray>& bodies)
{
    const int fd = ::open(printer.device_path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    for (const QByteArray& body : bodies) {
        const QByteArray frame = sim::escp_frame(body);
        ASSERT_EQ(::write(fd, frame.constData(), size_t(frame.size())), frame.size());
    }
    ::close(fd);
}

}  // namespace

TEST(SimPaper, AReceiptWithDiscountsTheDrawerAndTheReportsOnPaper)
{
    sim::FiscalPrinterSim printer;
    Paper paper(printer);
    ASSERT_TRUE(printer.start());
    printer.set_clock(QDateTime(QDate(2026, 12, 12), QTime(12, 34)));

    const QList<QByteArray> bodies = {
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
    send(printer, bodies);
    EXPECT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.daily_reports == 1; }));
    printer.stop();
    EXPECT_EQ(printer.state().refused, 0);

    QFile golden(probe::TempFolders::fixture(QStringLiteral("golden/paper.txt")));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(paper.text().toStdString(), QString::fromUtf8(golden.readAll()).toStdString());
}

// The printer's memory kept in a file: two receipts sold, the simulator stopped
// and started again on the same file (as the demo is), and the daily report
// counts both; a file that holds no memory of the printer is refused.
TEST(SimPaper, TheDayOutlivesARestartInItsMemoryFile)
{
    probe::TempFolders folders;
    const QString memory = folders.program() + QStringLiteral("/drukarka.json");
    {
        sim::FiscalPrinterSim printer;
        ASSERT_TRUE(printer.start());
        ASSERT_TRUE(printer.keep_memory_in(memory));
        send(printer, {"0$h", "1$l" + text::to_cp1250(QStringLiteral("Schabowy\r1. szt\rB/25.5/25.5/")),
                       "1;0;0;0;1$e1AN\r30/25.5/",  //
                       "0$h", "1$l" + text::to_cp1250(QStringLiteral("Kompot\r2. szt\rA/4.25/8.5/")),
                       "1;0;0;0;1$e1AN\r10/8.5/"});
        ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 2; }));
        printer.stop();
    }
    sim::FiscalPrinterSim printer;
    Paper paper(printer);
    ASSERT_TRUE(printer.start());
    ASSERT_TRUE(printer.keep_memory_in(memory));
    const sim::PrinterState kept = printer.state();
    EXPECT_EQ(kept.receipt_count, 2);
    EXPECT_EQ(kept.receipts.size(), 2);
    EXPECT_EQ(kept.receipts.value(1).lines.value(0).name, QStringLiteral("Kompot"));
    EXPECT_EQ(kept.cash, 3400);
    EXPECT_EQ(kept.letter_totals[0], 850);
    EXPECT_EQ(kept.letter_totals[1], 2550);

    send(printer, {"1;26;12;12#r"});
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.daily_reports == 1; }));
    printer.stop();
    const QString report = paper.text();
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("RAZEM +34.00\n")))) << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression(QStringLiteral("Paragony +2\n")))) << report.toStdString();
    // The report closed the day: a third start finds it closed, its record stored.
    sim::FiscalPrinterSim after;
    ASSERT_TRUE(after.start());
    ASSERT_TRUE(after.keep_memory_in(memory));
    EXPECT_EQ(after.state().receipt_count, 0);
    EXPECT_EQ(after.state().letter_totals, (std::array<qint64, 7>{}));
    ASSERT_EQ(after.state().records.size(), 1);
    EXPECT_EQ(after.state().records[0].count, 2);
    after.stop();

    // Another file in its place: refused, the printer as it was.
    probe::write_bytes(memory, "{\"cash\": 100}");
    sim::FiscalPrinterSim other;
    ASSERT_TRUE(other.start());
    EXPECT_FALSE(other.keep_memory_in(memory));
    EXPECT_EQ(other.state().cash, 0);
    other.stop();
}
