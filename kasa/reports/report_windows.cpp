/*
 * Turns the till's live state into the daily and takings reports, shows or prints them, and
 * carries out the settlement send. daily_report_inputs copies figures already held in till.fiscal,
 * so the preview and the send call read_cash_state before it. current_takings_inputs settles a
 * copy of the count table, while the send puts the drawer's cash into the till's own table. The
 * send finishes its local files before it opens the server session; from then on the session's
 * error count decides whether each transfer step runs and which message the cashier sees.
 */
#include "kasa/reports/report_windows.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/kopiowanie.h"
#include "common/transfer/shared_file.h"
#include "common/transfer/transfer_state.h"
#include "common/ui/kit.h"
#include "kasa/fiscal/printer_reads.h"
#include "kasa/order/drawer_cash.h"
#include "kasa/order/serving_analysis.h"
#include "kasa/reports/cashup/day_files.h"
#include "kasa/reports/report_file.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace reports {

namespace {

// Both pointers turn null by themselves when their widget is destroyed. The label is a child of
// the form, so closing the window clears the two together and the accessors below return null.
QPointer<QWidget> preview_form;
QPointer<QLabel> preview_label;

const QString report_file = QStringLiteral("raport.txt");

// The inputs are gathered when the page is drawn, not when it is constructed, so the paper shows
// the till's state at the moment of drawing.
class TakingsPage final : public fiscal::PageDocument {
public:
    std::optional<int> invoice_pages() const override { return std::nullopt; }
    void draw(fiscal::PageCanvas& page) override { draw_takings_report(page, current_takings_inputs()); }
};

// Printer and picture share one page document and differ only in the output passed on, so the
// preview cannot drift from the print.
void print_takings(fiscal::PageOutput output)
{
    TakingsPage page;
    kasa::services().page_printer.get().print_page_document(output, page);
}

// What the send tells the cashier: sent only when raport.txt was checked.
QString settlement_message(int errors, transfer::SharedFileResult report)
{
    // A transfer error outranks the result for raport.txt: with a nonzero count even `replaced` is
    // reported as no access to the server.
    if (errors > 0)
        return QStringLiteral("Brak dostępu do serwera");
    switch (report) {
    case transfer::SharedFileResult::replaced:
        return QStringLiteral("Rozliczenie wysłane.");
    case transfer::SharedFileResult::busy:
        return QStringLiteral("Serwer zajęty przez inną kasę. Rozliczenie nie wysłane.");
    case transfer::SharedFileResult::unsaved:
        // A file that cannot be saved whole is not sent over the server's.
        return QStringLiteral("Nie można zapisać pliku raport.txt");
    case transfer::SharedFileResult::not_a_file:
    case transfer::SharedFileResult::not_a_lock:
        return transfer::wrong_kind_text(report, report_file) + QStringLiteral(" Rozliczenie nie wysłane.");
    // The remaining results, `failed` among them, end here, so a result without a case of its own
    // is never announced as sent.
    default:
        return QStringLiteral("Raport na serwerze niezgodny. Rozliczenie nie wysłane.");
    }
}

}  // namespace

ReportInputs daily_report_inputs(int row)
{
    kasa::Till& till = kasa::till();
    const auto& s = till.startup;
    const auto& f = till.fiscal;
    ReportInputs in;
    in.company_name = s.company_name;
    // The range is checked before the cast to size_t, where -1 would become a huge index. A row
    // outside the list gives an empty recipient, and the figures below are still filled in.
    const kasa::ReportRecipient recipient =
        row >= 0 && row < kasa::report_recipient_count ? s.report_recipients[size_t(row)] : kasa::ReportRecipient{};
    in.row.address = recipient.address;
    // Only the value 1 switches a part on; any other number in the settings counts as off.
    in.row.reports = recipient.reports == 1;
    in.row.statistics = recipient.statistics == 1;
    in.row.advert = recipient.advert;
    in.figures.day_records_amount = f.day_records_amount;
    in.figures.day_records_count = f.day_records_count;
    in.figures.cash_state_amount = f.cash_state_amount;
    in.figures.cash_state_count = f.cash_state_count;
    in.figures.month_sales_amount = f.month_sales_amount;
    in.figures.turnover_forecast = f.turnover_forecast;
    in.figures.year = f.report_date_year;
    in.figures.month = f.report_date_month;
    in.figures.day = f.report_date_day;
    // The serving list as the serving view last filled it.
    int n = 0;
    // Three fixed entries of the serving list go into consecutive places: entry 0 to dishes[0],
    // entry 5 to dishes[1] and entry 17 to dishes[2].
    for (int entry : {0, 5, 17}) {
        const order::ServingEntry dish = order::serving_entry(entry);
        in.dishes[size_t(n++)] = {dish.name, dish.sales};
    }
    const cashup::CountTable& t = till.reports.cash_count_line;
    in.person = t.line(cashup::settlement, cashup::person_line).first;
    in.cook = t.line(cashup::settlement, cashup::cook_line).first;
    in.fiscal_mode = f.printer_mode == fiscal::PrinterMode::fiscal_printer;
    in.now = io::now();
    return in;
}

TakingsInputs current_takings_inputs()
{
    kasa::Till& till = kasa::till();
    // The settlement page as the cash-up window draws it, from a copy of the table.
    cashup::CountTable t = till.reports.cash_count_line;
    // The drawer's cash goes in before settle, because it is one of the amounts the settlement
    // adds up. Since t is a copy, printing or previewing leaves the count being edited as it was.
    cashup::take_drawer_cash(t, shown_day_drawer_cash());
    cashup::settle(t);
    const cashup::CashCountView view = cashup::show_cash_count(t, cashup::settlement, till.fiscal.day_records_found);
    TakingsInputs in = takings_inputs(view, t);
    // A reference, not a copy: in price editor mode today's date is written into the till's shared
    // fiscal state, where daily_report_inputs will find it too.
    auto& f = till.fiscal;
    if (f.printer_mode == fiscal::PrinterMode::price_editor) {
        const QDate today = io::today();
        f.report_date_year = today.year();
        f.report_date_month = today.month();
        f.report_date_day = today.day();
    }
    in.year = full_year(f.report_date_year);
    in.month = f.report_date_month;
    in.day = f.report_date_day;
    in.clock = io::time_now();
    in.office_mode = till.startup.office_mode == 1;
    // Filled in both modes; the drawing uses it only when office_mode is set.
    in.office_file_name = office_settlement_entry();
    return in;
}

void podgladbox_Click(int index)
{
    // Deleting the old window also clears both pointers, so at most one preview exists at a time.
    if (preview_form)
        delete preview_form.data();
    auto* form = new QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    form->setObjectName(QStringLiteral("frm18"));
    // Closing the window destroys it, which is what makes report_preview_form return null
    // afterwards.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->resize(520, 300);
    auto* label = new QLabel(form);
    label->setObjectName(QStringLiteral("tlopod"));
    label->setGeometry(0, 0, 520, 300);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPointSize(12);
    label->setFont(font);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: rgb(240,240,240); color: black;"));
    preview_form = form;
    preview_label = label;
    form->show();

    // The window is already shown, still empty, while the cash state is read. The read has to come
    // before daily_report_inputs, which copies the cash state amounts out of till.fiscal.
    fiscal::read_cash_state();
    const ReportMail mail = build_report_text(daily_report_inputs(index));
    label->setText(report_preview_text(mail));
}

cashup::DrawerCashFigures shown_day_drawer_cash()
{
    const kasa::Till& till = kasa::till();
    if (till.startup.office_mode == 1)
        return {};
    // The offset counts days back from today: with 2 on the 15th, the cash of the 13th is taken.
    const order::DrawerCashDay day =
        order::drawer_cash_of_day(io::today().addDays(-till.reports.cashup_day_offset));
    return {day.amount, day.entries};
}

QString office_settlement_entry()
{
    // The day file of the settlement the cash-up window shows, as the office
    // list names it.
    const kasa::Till& till = kasa::till();
    return cashup::settlement_file_name(till.startup.till_name,
                                        io::today().addDays(-till.reports.cashup_day_offset));
}

QWidget* report_preview_form()
{
    return preview_form.data();
}

QLabel* report_preview_label()
{
    return preview_label.data();
}

void TakingsReportPages::print()
{
    print_takings(fiscal::PageOutput::printer);
}

void TakingsReportPages::preview()
{
    print_takings(fiscal::PageOutput::picture);
}

QString report_till_name()
{
    const QString name = kasa::till().startup.server_settings.till;
    return name.isEmpty() ? kasa::till().startup.till_name : name;
}

// Runs the whole send in one call and ends the program whatever the outcome. Failures do not
// return early: they raise the session's error count, later transfer steps are skipped, and the
// message at the end tells the cashier.
void send_settlement()
{
    kasa::Till& till = kasa::till();
    const QString firm = till.startup.company_name;
    const QString till_folder = till.startup.till_name;
    transfer::FtpSession ftp(till.startup.transfer);

    kasa::services().charts.get().draw_growth_chart_picture();
    // This is the serving analysis's day, not reports.cashup_day_offset, which the settlement
    // follows. It stays 0 after the send.
    till.order.day_offset = 0;
    order::open_serving_analysis(order::AnalysisShown::picture_only);
    io::wait_ms(549);
    // The serving-counter picture is drawn in the program folder; the till folder,
    // which goes to the server, carries a copy of it.
    const QString local_till = io::program_folder() + QLatin1Char('/') + firm + QLatin1Char('/') + till_folder;
    const QString serving_picture = QStringLiteral("/wydawka.Bmp");
    if (QFileInfo::exists(io::program_folder() + serving_picture)) {
        // QFile::copy does not overwrite an existing file, so an earlier picture must be removed
        // first or the till folder would keep the old one.
        QFile::remove(local_till + serving_picture);
        QFile::copy(io::program_folder() + serving_picture, local_till + serving_picture);
    }
    // The day file goes as the count stands, with the drawer's cash of the day.
    cashup::take_drawer_cash(till.reports.cash_count_line, shown_day_drawer_cash());
    // Has to follow take_drawer_cash, which here changes the till's own table, so the file carries
    // the drawer's cash of the day shown.
    cashup::write_settlement_file();
    const QString day_file = io::resolve_path(cashup::settlement_file_name(1));

    ftp.open();
    // Only a notice: the send goes on after it. It is given for today's settlement alone, not when
    // an earlier day is shown.
    if (!QFileInfo::exists(till.order.reports_path) && till.reports.cashup_day_offset == 0)
        io::notices().message(QStringLiteral("Nie było sprzedaży..."));
    if (ftp.error_count() == 0)
        ftp.enter(firm + QStringLiteral("/Nowe/"));
    if (ftp.error_count() == 0 && QFileInfo::exists(day_file)) {
        io::notices().status(QStringLiteral("wysyłanie na serwer..."));
        ftp.upload_from(day_file, QFileInfo(day_file).fileName());
    }

    // The order matters: the cash state amount is part of the sum passed to read_day_records, and
    // both reads come before the report text is built from till.fiscal.
    fiscal::read_cash_state();
    kasa::services().printer.get().read_day_records(
        qint32(till.fiscal.day_records_amount + till.fiscal.cash_state_amount));
    // Row 0 is the first recipient of the settings; of the resulting mail only the body is used,
    // as this till's block.
    const ReportMail mail = build_report_text(daily_report_inputs(0));

    // Other tills send theirs at the same time: raport.txt changes under its
    // lock and counts as sent only once it is read back with this till's block
    // and every block read before.
    auto report = transfer::SharedFileResult::failed;
    if (ftp.error_count() == 0) {
        const QString local = io::program_folder() + QLatin1Char('/') + report_file;
        // Day and name are fixed once, before the two callbacks, so the merge and the check agree
        // on the day even if midnight passes between them.
        const QString today = io::today().toString(QStringLiteral("dd.MM.yyyy"));
        const QString name = report_till_name();
        io::notices().status(QStringLiteral("wysyłanie rozliczenia..."));
        // The first callback makes the new content from what the server holds now, an absent file
        // counting as an empty one. The second compares the copy read back with the bytes written
        // and decides whether the change counts.
        report = transfer::change_shared_file(
            ftp, report_file, till.startup.till_name, local,
            [&](const std::optional<QByteArray>& current) -> std::optional<QByteArray> {
                return merge_report_file(current.value_or(QByteArray()), today, name, mail.body);
            },
            [&](const QByteArray& read_back, const QByteArray& written) {
                return report_file_holds(read_back, written, today);
            });
    }
    // Asked again because changing raport.txt may itself have raised the count; after an error the
    // till folder is not copied.
    if (ftp.error_count() == 0) {
        ftp.leave();
        QString folder = firm + QLatin1Char('/') + till_folder;
        transfer::kopiowanie(transfer::CopyMode::disk_copy, folder, till.startup.transfer);
        // The folder is set anew, so the second call does not depend on what the first did with
        // its argument. That second call goes through the session already open, which is why close
        // comes after it.
        folder = firm + QLatin1Char('/') + till_folder;
        transfer::kopiowanie(transfer::CopyMode::server_paste, folder, till.startup.transfer, &ftp);
    }
    ftp.close();
    till.startup.ftp_error_count = ftp.error_count();
    io::notices().message(settlement_message(ftp.error_count(), report));
    kasa::services().program_end.get().end();
}

}  // namespace reports
