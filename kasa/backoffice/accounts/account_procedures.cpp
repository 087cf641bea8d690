#include "kasa/backoffice/accounts/account_procedures.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/accounts/account_transfer.h"
#include "kasa/backoffice/accounts/ledger.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

namespace backoffice {

namespace {

const QString invoice_list_name = QStringLiteral("faktury.lst");

QString invoice_list_path(const kasa::Till& t)
{
    return io::resolve_path(accounts_folder(t) + invoice_list_name);
}

}  // namespace

qint32 last_invoice_of_year(const QByteArray& list, qint32 year)
{
    text::FieldChannel f(list);
    qint32 last = 0;
    while (!f.at_end()) {
        f.field_reader(QStringLiteral("~"), 9, QStringLiteral("="));
        if (f.at_end() && f.field_text.isEmpty())
            break;
        const qint32 number = text::whole_int(f.field_number);
        f.field_reader(QStringLiteral("="), 9, QStringLiteral("#"));
        if (text::whole_int(f.field_number) == year)
            last = number;
    }
    return last;
}

QByteArray invoice_list_line(qint32 invoice_number, qint32 year)
{
    return text::to_cp1250(QStringLiteral("~") + QString::number(invoice_number) + QLatin1Char('=')
                           + text::number_text(year) + QStringLiteral("#\r\n"));
}

void invoice_counter_file(const QString& mode, qint32& value)
{
    const kasa::Till& t = kasa::till();
    const qint32 given = value;
    value = 0;
    const QString path = invoice_list_path(t);
    if (mode == QLatin1String("odczyt")) {
        bool ok = false;
        const QByteArray list = io::read_file(path, &ok);
        if (ok)
            value = last_invoice_of_year(list, given);
    } else if (mode == QLatin1String("zapis")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!io::append_record(path, invoice_list_line(given, io::today().year())))
            io::debug_log_error(QStringLiteral("append"), QStringLiteral("invoice_counter_file"), __LINE__, {path});
    }
}

std::optional<qint32> reserve_invoice_number(qint32 year)
{
    const kasa::Till& t = kasa::till();
    const qint32 known = last_invoice_of_year(io::read_file(invoice_list_path(t)), year);
    qint32 number = 0;
    const auto append = [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
        const QByteArray list = current.value_or(QByteArray());
        number = qMax(known, last_invoice_of_year(list, year)) + 1;
        return list + invoice_list_line(number, year);
    };
    // Another till's number appended after this one keeps this one in place.
    const auto kept = [](const QByteArray& read_back, const QByteArray& written) {
        return read_back.startsWith(written);
    };
    const transfer::SharedFileResult result =
        change_account_file(invoice_list_name, accounts_folder(t) + invoice_list_name, append, kept);
    switch (result) {
    case transfer::SharedFileResult::replaced:
        return number;
    case transfer::SharedFileResult::busy:
        io::notices().message(QString::fromUtf8("Serwer zajęty przez inną kasę. Faktura nie wydrukowana."));
        return std::nullopt;
    case transfer::SharedFileResult::not_a_file:
    case transfer::SharedFileResult::not_a_lock:
        io::notices().message(transfer::wrong_kind_text(result, invoice_list_name)
                              + QStringLiteral(" Faktura nie wydrukowana."));
        return std::nullopt;
    case transfer::SharedFileResult::unsaved:
        io::debug_log_error(QStringLiteral("write"), QStringLiteral("reserve_invoice_number"), __LINE__,
                            {invoice_list_path(t)});
        break;
    case transfer::SharedFileResult::unchanged:
    case transfer::SharedFileResult::unchecked:
    case transfer::SharedFileResult::failed:
        io::debug_log(QStringLiteral("reserve_invoice_number: ") + invoice_list_name
                      + QStringLiteral(" bez numeru ") + QString::number(number));
        // A connection that could not be made has said so itself.
        if (t.backoffice.account_link_ok != 1)
            return std::nullopt;
        break;
    }
    io::notices().message(QString::fromUtf8("Brak połączenia."));
    return std::nullopt;
}

void choose_document(int index)
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    io::Notices& n = io::notices();
    switch (index) {
    case document_key::database:
        b.invoice_mode = 0;
        n.message(QStringLiteral("Baza danych"));
        b.account_operation_mode = 2;
        kasa::services().accounts.get().show(AccountsMode::database);
        break;
    case document_key::receipt:
        b.invoice_mode = 0;
        n.message(QStringLiteral("Paragon"));
        break;
    case document_key::invoice:
        b.invoice_mode = 1;
        n.message(QStringLiteral("Faktura"));
        b.account_operation_mode = 1;
        break;
    default:
        break;
    }
}

order::HoldOutcome hold_order_for_account(kasa::Till& t)
{
    const order::HoldOutcome outcome = order::hold_transaction(t);
    if (outcome == order::HoldOutcome::held)
        t.order.checkout_kind = order::checkout::held;
    return outcome;
}

bool settle_on_account()
{
    kasa::Till& t = kasa::till();
    if (hold_order_for_account(t) == order::HoldOutcome::already_waiting) {
        io::notices().message(QString::fromUtf8("Transakcja odłożona czeka na zapłatę."));
        return false;
    }
    t.backoffice.account_operation_mode = 3;
    kasa::services().accounts.get().show(AccountsMode::settle);
    io::notices().message(QString::fromUtf8("Wprowadź NIP"));
    return true;
}

void book_advance()
{
    kasa::BackofficeState& b = kasa::till().backoffice;
    if (b.advance_amount == 0)
        return;
    b.advance_sum += b.advance_amount;
    account_transfer(QString(), QStringLiteral("open"));
    write_ledger_entry(QStringLiteral("zaliczka"));
    show_account_statement();
    account_transfer(QString(), QStringLiteral("close"));
}

}  // namespace backoffice
