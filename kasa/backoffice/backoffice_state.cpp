/*
 * Gives the till its starting back-office values: a sample row in the open account, an invoice
 * header built from it and from today's date, the names for invoice lines and the path of the
 * product list. The account row is filled first because the header reads its payment term.
 */
#include "kasa/backoffice/backoffice_state.h"

#include "common/io/clock.h"
#include "common/io/folders.h"

namespace kasa {

void BackofficeState::apply_defaults()
{
    // Every product starts on no menu entry.

    // The current account's row 0: a neutral sample seller with a payment term of
    // 0 days.
    backoffice::CustomerAccountRow& first = account.row(0);
    first = {};
    first.nip = QStringLiteral("000-000-00-00");
    first.firm = QStringLiteral("Firma");
    first.person = QStringLiteral("Osoba");
    first.address = QStringLiteral("Adres");
    first.payment_term = QStringLiteral("0");

    const QDate today = io::today();
    const auto date_text = [](const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); };
    const int term = account.row(0).payment_term.toInt();
    invoice_header[0] = QStringLiteral("FA");
    invoice_header[1] = QStringLiteral("Nabywca");
    invoice_header[2] = QStringLiteral("Osoba");
    invoice_header[3] = QStringLiteral("Adres");
    invoice_header[4] = QStringLiteral("000-000-00-00");
    invoice_header[7] = QStringLiteral("Miejscowość");
    // With the term "0" set above, the payment date is today and the form is cash; a term of 14
    // would give a date 14 days on and a transfer.
    invoice_header[8] = date_text(today.addDays(term));
    invoice_header[9] = term == 0 ? QStringLiteral("Gotówka") : QStringLiteral("Przelew");
    invoice_header[10] = date_text(today);
    invoice_header[11] = date_text(today.addDays(account.row(0).number.toInt()));

    // Entry 0 is the number of names, as text: invoice_sheet_of reads entries 1 up to it, so a
    // sixth name needs "6" here.
    invoice_item_template[0] = QStringLiteral("5");
    invoice_item_template[1] = QStringLiteral("Faktura szczegółowa");
    invoice_item_template[2] = QStringLiteral("Zestaw obiadowy");
    invoice_item_template[3] = QStringLiteral("Usługa gastronomiczna");
    invoice_item_template[4] = QStringLiteral("Usługa cateringowa");
    invoice_item_template[5] = QStringLiteral("Usługa cateringowa rabat 10%");

    product_list_text_path = io::desktop_folder() + QStringLiteral("\\produkty.txt");
}

}  // namespace kasa
