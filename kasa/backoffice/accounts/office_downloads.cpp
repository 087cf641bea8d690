/*
 * Drives the office keys of the accounts window. Keys move a date kept as day, month and year in
 * the shared back-office state, set the kind of period, or download a list of settlements or
 * invoices into the account form. Showing and printing then share one path, which takes the chosen
 * row of that list, so a download and a choice must come first. The captions read the same stored
 * date back as text.
 */
#include "kasa/backoffice/accounts/account_form.h"

#include "common/io/clock.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/account_procedures.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace backoffice {

using account_actions::office;
using account_actions::say;
using account_actions::view;

// Builds the date from 1 January, adding months and then days, so overflow rolls forward instead
// of being cut to the month's end: 31 January 2023 plus one month is 1 February plus 30 days, 3
// March. Negative steps work alike: day 1 with -1 gives the last day of the month before.
QDate office_step(const QDate& date, int days, int months, int years)
{
    return QDate(date.year() + years, 1, 1).addMonths(date.month() - 1 + months).addDays(date.day() - 1 + days);
}

namespace {

QDate office_date()
{
    const kasa::BackofficeState& b = office();
    return QDate(b.office_year, b.office_month, 1).addDays(b.office_day - 1);
}

void set_office_date(const QDate& d)
{
    kasa::BackofficeState& b = office();
    b.office_day = d.day();
    b.office_month = d.month();
    b.office_year = d.year();
}

// "Pokaż" (shown) or "Drukuj": the settlement or stored invoice chosen in the
// office's list.
void put_out_office_report(bool shown)
{
    // value() gives an empty string for an index outside the list, so a choice of -1 ends in the
    // request to choose.
    const QString chosen = account_form().office_list.value(account_form().office_choice);
    if (chosen.isEmpty()) {
        say("Wybierz pozycje");
    } else if (account_form().office_list_kind == 0) {
        kasa::services().account_prints.get().print_settlement(QStringLiteral("Rozliczenia/") + chosen, shown);
    } else {
        // A stored invoice: "Pokaż" previews it, "Drukuj" prints a copy with its
        // own number and dates.
        office().invoice_mode = 1;
        // print_invoice is given no file name, so the stored invoice has to be read first; when
        // reading fails nothing is printed.
        if (read_invoice_file(chosen))
            kasa::services().account_prints.get().print_invoice(shown);
    }
    view().redraw_fields();
}

}  // namespace

QString office_day_caption()
{
    return text::picture(office().office_day, QStringLiteral("00"));
}

QString office_month_caption()
{
    static const char* const names[] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                                        "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};
    const int m = office().office_month;
    // A month outside 1 to 12 gives an empty caption rather than an index past the table.
    return m >= 1 && m <= 12 ? QString::fromUtf8(names[m - 1]) : QString();
}

QString office_year_caption()
{
    return QStringLiteral("Rok ") + text::picture(office().office_year, QStringLiteral("0000"));
}

void fbiuro_Click(int index)
{
    kasa::BackofficeState& b = office();
    using namespace office_key;
    switch (index) {
    case today:
        set_office_date(io::today());
        b.office_period_kind = 0;
        break;
    case day_down:
    case day_up:
        set_office_date(office_step(office_date(), index == day_down ? -1 : 1, 0, 0));
        break;
    case month_down:
    case month_up:
        set_office_date(office_step(office_date(), 0, index == month_down ? -1 : 1, 0));
        break;
    case year_down:
    case year_up:
        set_office_date(office_step(office_date(), 0, 0, index == year_down ? -1 : 1));
        break;
    case day_word:
    case month_word:
    case year_word:
        // Gives 0 for the day word and 1 for the month word; the year word gives 2 only while the
        // three key numbers are evenly spaced.
        b.office_period_kind = (index - day_word) / (month_word - day_word);
        break;
    case settlements:
        account_form().office_list = download_settlements();
        account_form().office_list_kind = 0;
        // An index chosen in the previous list would point at an unrelated row of the new one.
        account_form().office_choice = -1;
        break;
    case invoices:
        account_form().office_list = download_invoices();
        account_form().office_list_kind = 1;
        account_form().office_choice = -1;
        break;
    case show:
        show_office_report();
        // Returns early because put_out_office_report redraws the fields itself.
        return;
    case print:
        print_office_report();
        return;
    default:
        break;
    }
    view().redraw_fields();
}

void show_office_report()
{
    put_out_office_report(true);
}

void print_office_report()
{
    put_out_office_report(false);
}

}  // namespace backoffice
