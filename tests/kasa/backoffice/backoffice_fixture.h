// A fresh till for the account files: a temporary program folder, the firm
// "Firma" and till "Kasa1", the clock at 5 March 2026 10:15:00, and spies on the
// notices, the accounts window, the question window and the printer.
#pragma once
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/ui/messages.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/support/temp_folders.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

// Runs backoffice code without windows, printer or user by registering recorders in their place,
// which keep what they are told for the test to compare. SetUp empties the services and the till,
// then registers the spies by address. TearDown withdraws them while they still exist, as they are
// members of the fixture. A derived fixture calls this SetUp before putting in its own service, as
// otherwise its choice would be replaced here.
struct NoticeLog final : io::Notices {
    QStringList messages;
    void message(const QString& text) override { messages << text; }
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
    // Hands over the messages and empties the log, so the next check sees just what came after
    // this call.
    QStringList take()
    {
        QStringList t = messages;
        messages.clear();
        return t;
    }
};

struct AccountsSpy final : backoffice::AccountsWindow {
    QStringList calls;
    QVector<backoffice::Statement> statements;
    bool show(backoffice::AccountsMode mode) override
    {
        // The mode's number picks the word, so this order has to follow AccountsMode, and a fifth
        // mode needs a word here.
        static const char* const words[] = {"biuro", "open", "rozlicz", "baza"};
        calls << QStringLiteral("show ") + QLatin1String(words[int(mode)]);
        return true;
    }
    // Notes the same line as the overload without a link, so a test cannot tell from calls which
    // one ran.
    bool show(backoffice::AccountsMode mode, backoffice::AccountLink&) override { return show(mode); }
    void show_statement(const backoffice::Statement& s) override { statements << s; }
    void take_typed_advance() override
    {
        // The amount is read from the till at the moment of the call, so a later change does not
        // alter the noted line.
        calls << QStringLiteral("advance typed amount %1").arg(kasa::till().backoffice.advance_amount);
    }
};

struct QuestionSpy final : reports::Confirmation {
    QStringList asked;
    // Nothing is answered or carried out; action 4 with the question "Delete?" would be noted as
    // "4 Delete?".
    void ask(const QString& question, int action) override { asked << QString::number(action) + QLatin1Char(' ') + question; }
};

struct DrawerSpy final : fiscal::Printer {
    QStringList operations;
    void open_port() override {}
    void close_port() override {}
    void status(qint32& r) override { r = 1; }
    bool operation(fiscal::PrinterOperation operation) override
    {
        operations << fiscal::operation_name(operation);
        return true;
    }
    // Succeeds without a trace: operations holds just what came through operation().
    bool receipt_operation(fiscal::ReceiptStep, const order::IssuedReceipt&) override { return true; }
    void correct_cash_and_clock() override {}
    void read_day_records(qint32) override {}
};

class AccountsTill : public ::testing::Test {
protected:
    probe::TempFolders folders;
    NoticeLog notices;
    AccountsSpy accounts;
    QuestionSpy questions;
    DrawerSpy drawer;

    void SetUp() override
    {
        kasa::reset_services();
        kasa::Till& t = kasa::reset_till();
        t.startup.company_name = QStringLiteral("Firma");
        t.startup.till_name = QStringLiteral("Kasa1");
        io::set_clock(QDateTime(QDate(2026, 3, 5), QTime(10, 15, 0)));
        io::set_notices(&notices);
        kasa::services().accounts.set(&accounts);
        kasa::services().confirmation.set(&questions);
        kasa::services().printer.set(&drawer);
    }
    void TearDown() override
    {
        // The services hold addresses of this fixture's members, which are destroyed soon after
        // TearDown.
        kasa::reset_services();
        io::set_notices(&ui::window_notices());
    }

    kasa::Till& till() { return kasa::till(); }
    kasa::BackofficeState& office() { return kasa::till().backoffice; }
    // The account 3 with this NIP, chosen on the accounts window.
    void choose_account(const QString& nip)
    {
        // Fills row 0 in memory alone and writes no customer file; the selected number and the
        // row's text number must agree.
        kasa::BackofficeState& b = office();
        b.selected_account_number = 3;
        b.account.row(0).number = QStringLiteral("3");
        b.account.row(0).nip = nip;
        b.account.row(0).firm = QStringLiteral("Bar Pod Lipami");
        b.account.row(0).person = QStringLiteral("Jan Nowak");
    }
    QString program(const QString& relative) const { return folders.program() + QLatin1Char('/') + relative; }
    static QString text_of(const QByteArray& bytes) { return text::from_cp1250(bytes); }
};

// The fixture files beside these tests.
inline QByteArray fixture_bytes(const char* name)
{
    return probe::read_bytes(probe::TempFolders::fixture(QStringLiteral("data/") + QLatin1String(name)));
}
