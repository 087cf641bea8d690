// "WYŚLIJ" of the cash-up window at the wired till, offscreen, with the printer
// simulator on a pseudo-terminal and a real FTP server on loopback: raport.txt
// with the other tills' blocks kept and this till's block in place, the day file
// in Nowe, the till folder copied up, the message and the end of the program; a
// second send; the names check; a server that lists raport.txt but refuses it;
// a raport.txt another till keeps locked, or with a file for its lock.
#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/transfer/transfer_state.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/sales_day.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/reports/cash_count.h"
#include "kasa/reports/cash_up_windows.h"
#include "kasa/reports/cashup/day_files.h"
#include "kasa/reports/report_file.h"
#include "kasa/reports/report_windows.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/reports/settlement_till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/ftp_server.h"

#include "kasa/reports/confirmation.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kasa::till;
using namespace cashup;

namespace {

// Printed pages go to PDF files here; the till's page printer takes the folder
// when it is first wired.
QTemporaryDir& pdf_folder()
{
    static QTemporaryDir dir;
    return dir;
}
const bool pdf_folder_named = [] {
    qputenv("KASA_PRINTER_PDF", pdf_folder().path().toLocal8Bit());
    return true;
}();

int pdf_pages(const QString& path)
{
    const QByteArray pdf = probe::read_bytes(path);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/Type\\s*/Pages\\b[^>]*/Count\\s+(\\d+)")).match(QString::fromLatin1(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

const QByteArray dashes32(32, '-');

QByteArray other_block(const QByteArray& till, const QByteArray& body)
{
    return "~" + till + "~\r\n" + body + "\r\n" + dashes32 + "\r\n";
}
QByteArray kept_block(const QByteArray& till, const QByteArray& body)
{
    return "~" + till + "~\r\n" + body + "\r\n" + QByteArray(30, '-') + "\r\n";
}
QByteArray head(const QByteArray& day)
{
    return "   \r\n~" + day + "~\r\n    \r\n";
}

class SettlementSend : public ::testing::Test {
protected:
    FreshTill fresh;
    MessageLog messages;
    sim::FiscalPrinterSim printer;
    probe::FtpServer server{QStringLiteral("kasa"), QStringLiteral("haslo"), probe::FtpServer::Links::as_links,
                            probe::FtpServer::Users::with_refused_downloads};
    CountedEnd end;
    QString report_path;

    void SetUp() override
    {
        ASSERT_TRUE(server.running());
        start_demo_till(fresh.folders.program(), printer);
        ASSERT_FALSE(HasFatalFailure());
        server.write_profile(fresh.folders.program());
        prepare_settlement_send(end, QStringLiteral("Bistro Kasa 1"));
        QDir().mkpath(server.path(till().startup.company_name + "/Nowe"));
        report_path = server.path(till().startup.company_name + "/Nowe/raport.txt");
        messages.take();
    }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        io::set_clock({});
    }
    static QByteArray own_block()
    {
        const QString body = reports::build_report_text(reports::daily_report_inputs(0)).body;
        return "~Bistro Kasa 1~\r\n" + text::to_cp1250(body) + "\r\n" + dashes32 + "\r\n";
    }
};

TEST_F(SettlementSend, MergesTheReportUploadsTheDayAndTheFolderAndEnds)
{
    const QByteArray a = "Raport dobowy 2026.12.12\r\nKwota sprzedazy = 1.00\r\n";
    const QByteArray b = "Raport dobowy 2026.12.12\r\nKwota sprzedazy = 2.00\r\n";
    ASSERT_TRUE(io::write_file(report_path, head("12.12.2026") + other_block("Gora", a) + other_block("Dol", b)));
    write_settlement_file();

    cash_count_form().bilon_Click(6);
    EXPECT_EQ(end.ends, 1);
    EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Rozliczenie wysłane."))) << messages.texts.join('|').toStdString();
    const QByteArray after = probe::read_bytes(report_path);
    EXPECT_EQ(after, head("12.12.2026") + kept_block("Gora", a) + kept_block("Dol", b) + own_block());
    EXPECT_EQ(after, probe::read_bytes(QStringLiteral(REPORTS_TEST_DATA "/raport_after_send.txt"))) << after.toStdString();
    const QString firm = till().startup.company_name, folder = till().startup.till_name;
    EXPECT_TRUE(QFile::exists(server.path(firm + "/Nowe/" + folder + " 12.12.2026.roz")));
    EXPECT_TRUE(QFile::exists(server.path(firm + "/" + folder + "/Rozwoj.bmp")));
    EXPECT_TRUE(QFile::exists(server.path(firm + "/" + folder + "/wydawka.Bmp")));

    // A second send replaces this till's block in place.
    till().reports.cash_count_line.line(settlement, cook_line).first = QStringLiteral("Ewa Kucharska");
    cash_count_form().bilon_Click(6);
    EXPECT_EQ(end.ends, 2);
    EXPECT_EQ(probe::read_bytes(report_path), head("12.12.2026") + kept_block("Gora", a) + kept_block("Dol", b) + own_block());
}

// "WYŚLIJ", "WYDRUK" and "PODGLĄD" without the settling person or the cook: the
// missing name's field blinks and the till says why; nothing is sent, asked or shown.
TEST_F(SettlementSend, WithoutTheSettlingPersonsNothingIsSent)
{
    const int lines[] = {person_line, cook_line};
    for (const int missing : lines) {
        for (const int key : {6, 8, 9}) {
            CountTable& t = till().reports.cash_count_line;
            t.line(settlement, person_line).first = QStringLiteral("Anna Nowak");
            t.line(settlement, cook_line).first = QStringLiteral("Ewa Kucharska");
            t.line(settlement, missing).first = QStringLiteral("0");
            till().reports.pending_action = 0;
            messages.take();
            cash_count_form().bilon_Click(key);
            EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8("Brak nazwisk rozliczających")}) << key;
            EXPECT_EQ(end.ends, 0);
            EXPECT_EQ(till().reports.pending_action, 0) << key;
            EXPECT_EQ(ui::find_form(QStringLiteral("Win_6")), nullptr) << key;
        }
    }
    EXPECT_FALSE(QFile::exists(report_path));
    EXPECT_TRUE(QDir(server.path(till().startup.company_name + "/Nowe")).isEmpty());
}

TEST_F(SettlementSend, ARefusedDownloadLeavesTheServersFile)
{
    server.write_profile(fresh.folders.program(), {}, server.refused_user());
    const QByteArray before = head("12.12.2026") + other_block("Gora", "x\r\n");
    ASSERT_TRUE(io::write_file(report_path, before));
    cash_count_form().bilon_Click(6);
    EXPECT_EQ(end.ends, 1);
    EXPECT_EQ(probe::read_bytes(report_path), before);
    EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Brak dostępu do serwera"))) << messages.texts.join('|').toStdString();
}

// A raport.txt that another till keeps locked through the whole wait is not
// written over: the message says the settlement was not sent, and the lock is
// not taken away. A file where the lock should be is named in the message.
TEST_F(SettlementSend, AReportLockedThroughTheWaitIsNotSent)
{
    const QByteArray before = head("12.12.2026") + other_block("Gora", "x\r\n");
    ASSERT_TRUE(io::write_file(report_path, before));
    const QString lock = till().startup.company_name + "/Nowe/raport.lock";
    till().startup.transfer.lock_wait_ms = 200;
    const struct {
        const char* name;
        const char* holder;  // none: a file of the lock's name
        const char* message;
    } cases[] = {
        {"held by another till", "Kasa2_5", "Serwer zajęty przez inną kasę. Rozliczenie nie wysłane."},
        {"a file for the lock", nullptr, "Na serwerze raport.lock nie jest blokadą kasy. Rozliczenie nie wysłane."},
    };
    int ends = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(server.path(lock)).removeRecursively();
        if (c.holder)
            ASSERT_TRUE(server.leave_lock(lock, QString::fromLatin1(c.holder)));
        else
            ASSERT_TRUE(io::write_file(server.path(lock), "x"));
        cash_count_form().bilon_Click(6);
        EXPECT_EQ(end.ends, ++ends);
        EXPECT_EQ(probe::read_bytes(report_path), before);
        EXPECT_EQ(QFileInfo(server.path(lock)).isDir(), c.holder != nullptr);
        EXPECT_EQ(messages.texts.last(), QString::fromUtf8(c.message)) << messages.texts.join('|').toStdString();
    }
}

TEST_F(SettlementSend, NoServerEndsWithTheMessage)
{
    server.write_profile(fresh.folders.program(), QStringLiteral("zle-haslo"));
    cash_count_form().bilon_Click(6);
    EXPECT_EQ(end.ends, 1);
    EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Brak dostępu do serwera")));
}

TEST_F(SettlementSend, RecipientPreviewShowsTheRowsMailAndReplacesTheLastOne)
{
    kasa::StartupState& st = till().startup;
    st.report_recipients[1].address = QStringLiteral("szef@bistro.pl");
    st.report_recipients[1].reports = 1;
    reports::podgladbox_Click(1);
    QPointer<QWidget> first = reports::report_preview_form();
    ASSERT_NE(first, nullptr);
    reports::podgladbox_Click(1);
    probe::settle();
    EXPECT_TRUE(first.isNull() || first != reports::report_preview_form());
    ASSERT_NE(reports::report_preview_label(), nullptr);
    const QString text = reports::report_preview_label()->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Do: szef@bistro.pl\r\n") + st.company_name +
                                QStringLiteral(" raport dobowy\r\n\r\n")))
        << text.toStdString();
    EXPECT_EQ(reports::report_preview_form()->width(), 520);
    delete reports::report_preview_form();
}

// The daily report's dish lines are the serving list's entries 0, 5 and 17 as
// the serving view fills the list, named and with the sales share the view
// shows: in the "@" preview after the view was shown, and in raport.txt after
// "WYŚLIJ", which loads the view itself.
TEST_F(SettlementSend, TheReportNamesTheServingListsDishes)
{
    // Two sales each of a cutlet (entry 0), pierogi (5) and pancakes (17),
    // an hour and a half apart.
    QByteArray day;
    for (const char* time : {"10:15:00", "11:45:00"})
        for (const char* sale : {" 60[Kotlet]", " 26[Pierogi]", " 29[Nalesnik]"})
            day += QByteArray("~") + time + "=" + sale + "<10.00>(0){1}'B#\r\n";
    const kasa::StartupState& st = till().startup;
    ASSERT_TRUE(io::write_file(fresh.folders.program() + QLatin1Char('/')
                                   + order::sales_day_file_path(st.company_name, st.till_name, io::today()),
                               day));
    const struct {
        const char* name;
        std::function<QString()> report;
    } cases[] = {
        {"the preview after the serving view",
         [] {
             order::open_serving_analysis(order::AnalysisShown::window);
             ui::find_form(QStringLiteral("frm34"))->hide();
             reports::podgladbox_Click(0);
             const QString text = reports::report_preview_label()->text();
             delete reports::report_preview_form();
             return text;
         }},
        {"the settlement sent",
         [this] {
             write_settlement_file();
             cash_count_form().bilon_Click(6);
             return text::from_cp1250(probe::read_bytes(report_path));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        till().order.wydawka_groups.clear();
        const QString report = c.report();
        const auto& groups = till().order.wydawka_groups;
        ASSERT_GT(groups.size(), 17);
        QString lines = QString::fromUtf8("Dostępności produktów:\r\n");
        for (const auto& [entry, name] : {std::pair{0, "Kotlety mielone"}, {5, "Pierogi ruskie"}, {17, "Nalesniki"}}) {
            EXPECT_GT(groups[entry].sales, 0) << name;
            lines += QString::fromUtf8(name) + QLatin1Char(' ') + QString::number(groups[entry].sales)
                + QStringLiteral("%\r\n");
        }
        EXPECT_TRUE(report.contains(lines)) << report.toStdString();
    }
}

TEST_F(SettlementSend, PrintAsksAndYesPrintsOnePage)
{
    ASSERT_TRUE(pdf_folder_named);
    QDir(pdf_folder().path()).removeRecursively();
    QDir().mkpath(pdf_folder().path());
    cash_count_form().bilon_Click(8);
    EXPECT_EQ(till().reports.pending_action, 18);
    reports::ptak_Click();
    const QStringList pdfs = QDir(pdf_folder().path()).entryList({QStringLiteral("*.pdf")});
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_EQ(pdf_pages(pdf_folder().path() + "/" + pdfs.first()), 1);
}

TEST_F(SettlementSend, PreviewOfAnIncompleteSettlementWarnsFirst)
{
    till().reports.cashup_day_offset = 0;
    cash_count_form().bilon_Click(9);
    EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Niepełne rozliczenie")));
    EXPECT_NE(ui::find_form(QStringLiteral("Win_6")), nullptr);
    EXPECT_EQ(end.ends, 0);
}

}  // namespace
