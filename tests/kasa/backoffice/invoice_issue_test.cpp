// The invoice keys against a real FTP server on loopback, with the page printing
// writing its print jobs as PDF files: the issue of an invoice for a receipt or an
// account's purchases, the locked account, the previews in the templates, the
// reprint in office mode, the mini printer, the invoice without lines, the page
// document by invoice_mode and the sheet of a new invoice.
#include "common/io/folders.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/account_server/ledger.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/invoice_keys.h"
#include "kasa/backoffice/accounts/invoice_preview.h"
#include "kasa/backoffice/accounts/till_invoices.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/backoffice/invoices/invoice_file.h"
#include "kasa/backoffice/invoices/invoice_issue.h"
#include "kasa/backoffice/invoices/invoice_list.h"
#include "kasa/backoffice/invoices/invoice_printout.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "kasa/fiscal/page_preview_window.h"
#include "kasa/fiscal/page_printing.h"
#include "kasa/order/drawer_cash.h"
#include "kasa/reports/settlement_files.h"
#include "tests/kasa/backoffice/accounts_on_server.h"
#include "tests/support/ftp_server.h"
#include "tests/support/pdf_text.h"
#include "tests/support/recording_canvas.h"
#include "tests/support/ui_probe.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

using namespace backoffice;

namespace {

const QString nip = QStringLiteral("5210001111");
const QString ledger_name = QStringLiteral("Firma/konta/5210001111.knt");

// One print job or preview as the invoice keys ran it.
struct Job {
    fiscal::PageOutput output;
    QString number;  // the invoice's number as its sheet gives it at the time
    qint32 template_choice;
    QString texts;   // what the document drew (the canvas's calls)
};

// The page printing of the till (PDF files and the preview window), watched.
class WatchedPages final : public fiscal::PagePrinter {
public:
    explicit WatchedPages(const QString& pdf_folder) : pages(pdf_folder) {}
    bool print_page_document(fiscal::PageOutput output, fiscal::PageDocument& document) override
    {
        probe::RecordingCanvas canvas;
        document.draw(canvas);
        // A kept invoice prints from its own sheet; the preview from the till's.
        const auto* invoice = dynamic_cast<const InvoiceDocument*>(&document);
        const InvoiceSheet sheet = invoice ? invoice->sheet() : invoice_sheet(kasa::till());
        jobs.append(Job{output, sheet.prefix + sheet.number_text, sheet.template_choice,
                        canvas.calls.join(QLatin1Char('|'))});
        return pages.print_page_document(output, document);
    }
    void close_preview() override
    {
        ++closed;
        pages.close_preview();
    }
    QWidget* preview() const override { return pages.preview(); }
    fiscal::PagePrinting pages;
    QVector<Job> jobs;
    int closed = 0;
};

struct WindowSpy final : AccountsWindow {
    QStringList calls;
    bool show(AccountsMode) override { return true; }
    bool show(AccountsMode, AccountLink&) override { return true; }
    void show_statement(const Statement&) override { calls << QStringLiteral("statement"); }
    void take_typed_advance() override {}
    void close() override { calls << QStringLiteral("close"); }
};

struct MenuSpy final : reports::FunctionMenu {
    int registrations = 0;
    void build() override {}
    void show() override {}
    void basket() override {}
    void registration_keys() override { ++registrations; }
};

struct OrderSpy final : order::NoOrderView {
    void refresh_order_screen() override { ++screens; }
    int screens = 0;
};

order::ReceiptPosition position(const char* name, double price, double quantity, const char* vat)
{
    order::ReceiptPosition p;
    p.name = QString::fromUtf8(name);
    p.price = price;
    p.quantity = quantity;
    p.vat = QLatin1String(vat);
    return p;
}

class InvoiceIssue : public AccountsOnServer {
protected:
    WatchedPages pages{folders.program() + QStringLiteral("/Wydruki")};
    TillAccountPrints prints;
    WindowSpy window;
    MenuSpy menu;
    OrderSpy order_view;

    void SetUp() override
    {
        AccountsOnServer::SetUp();
        kasa::services().page_printer.set(&pages);
        kasa::services().account_prints.set(&prints);
        kasa::services().accounts.set(&window);
        kasa::services().function_menu.set(&menu);
        kasa::services().order_view.set(&order_view);
        till().fiscal.vat_totals.rates = {2300, 800, 500, 0, 0, 0, 0};
        probe::write_bytes(program(QStringLiteral("Firma/sprzedawca.txt")),
                           text::to_cp1250(QString::fromUtf8("~ 1=Bistro Lipa#\r\n~ 2=Kuchnia domowa#\r\n"
                                                             "~ 3=Lipowa 7#\r\n~ 4=5250000000#\r\n~ 5=bistro@lipa.pl#\r\n"
                                                             "~ 7=Kraków#\r\n~ 12=Bank Polski#\r\n"
                                                             "~ 13=PL61 1090 1014 0000 0712 1981 2874#\r\n")));
        // The invoice list on the server, and the till's copy as its last invoice left it.
        for (const QString& list : {server.path(QStringLiteral("Firma/konta/faktury.lst")),
                                    program(QStringLiteral("Firma/konta/faktury.lst"))})
            probe::write_bytes(list, "~14= 2026#\r\n~9= 2025#\r\n");
        open_account();
        ring_up_sale();
        notices.take();
        window.calls.clear();
    }
    void TearDown() override
    {
        kasa::services().page_printer.get().close_preview();
        AccountsTill::TearDown();
    }

    // The receipt just rung up: a cutlet at 23 % and two coffees at 8 %, paid
    // with a 50 zł note (15.00 went back as change). An invoice issued lets its
    // sale go: each invoice's sale is rung up again.
    void ring_up_sale()
    {
        office().held_receipt = {order::StoredOrder{}};
        office().held_receipt[0].positions = {position("Kotlet schabowy", 25.00, 1, "A"),
                                              position("Kawa", 5.00, 2, "B")};
        till().order.payment = order::Payment{3500, 5000, 1500};
    }
    // Account 3 with its ledger on the server, chosen on the accounts window.
    void open_account(int term = 14)
    {
        kasa::BackofficeState& b = office();
        b.selected_account_number = 3;
        b.account_row = 0;
        b.account.row(0).number = QStringLiteral("3");
        b.account.row(0).nip = nip;
        b.account.row(0).firm = QStringLiteral("Bar Pod Lipami");
        b.account.row(0).person = QStringLiteral("Jan Nowak");
        b.account.row(0).address = QStringLiteral("Polna 12");
        b.account.row(0).payment_term = QString::number(term);
        std::optional<KeyLink> link(std::in_place);
        ASSERT_TRUE(write_ledger_entry(*link, LedgerKind::registration));
        show_account_statement(*link);
        link.reset();
        ASSERT_EQ(b.account_lock_flag, QStringLiteral("0"));
    }
    QStringList ledger_kinds() const
    {
        const LedgerReading r = read_ledger(probe::read_bytes(server.path(ledger_name)), nip, QStringLiteral("3"));
        QStringList kinds;
        for (const LedgerRow& row : r.rows)
            kinds << row.kind;
        return kinds;
    }
    // The invoice list on the server; the till's copy knows its highest number of
    // the year too.
    QByteArray counter_list() const
    {
        const QByteArray list = probe::read_bytes(server.path(QStringLiteral("Firma/konta/faktury.lst")));
        const QString copy = program(QStringLiteral("Firma/konta/faktury.lst"));
        if (QFileInfo::exists(copy))
            EXPECT_EQ(highest_invoice_of_year(probe::read_bytes(copy), 2026), highest_invoice_of_year(list, 2026));
        return list;
    }
    QStringList server_invoices() const
    {
        return QDir(server.path(QStringLiteral("Firma/faktury"))).entryList(QDir::Files);
    }
    QStringList pdfs() const
    {
        return QDir(program(QStringLiteral("Wydruki"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    QString pdf_text(const QString& name) const { return probe::pdf_text(program(QStringLiteral("Wydruki/") + name)); }
};

}  // namespace

// An invoice for the receipt in each account mode: the ledger gets the receipt's
// entries then "Faktura" (a receipt paid at the till books its amount due, so the
// account stays balanced), both copies carry the year's next number, the counter
// and the invoice file are stored, and the window closes (modes 1, 3) or shows
// the statement again (mode 2, which invoices the account's purchases).
TEST_F(InvoiceIssue, IssueStoresTheNumberAndTheInvoice)
{
    const struct {
        int mode;
        QStringList kinds;
        qint64 balance;
        QStringList window;
        int screens;
        qint64 drawer;  // the cash it puts on the day's record of the drawer
    } cases[] = {
        {1, {"Rejestracja", "Wplata", "Zakup", "Faktura"}, 0, {"close"}, 1, 3500},
        {3, {"Rejestracja", "Zakup", "Faktura"}, -3500, {"close"}, 1, 0},
        {2, {"Rejestracja", "Zakup", "Faktura"}, -6000, {"statement"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QFile::remove(server.path(ledger_name));
        QDir(server.path(QStringLiteral("Firma/faktury"))).removeRecursively();
        QDir(program(QStringLiteral("Wydruki"))).removeRecursively();
        probe::write_bytes(server.path(QStringLiteral("Firma/konta/faktury.lst")), "~14= 2026#\r\n~9= 2025#\r\n");
        QFile::remove(program(QStringLiteral("Firma/konta/faktury.lst")));
        open_account();
        ring_up_sale();
        if (c.mode == 2) {
            // The database invoices what the account bought since its last invoice.
            office().invoice_items = {InvoiceItem{QStringLiteral("Obiad"), 3000, 2000, 0, 6000000, 800, 1}};
            std::optional<KeyLink> link(std::in_place);
            write_ledger_entry(*link, LedgerKind::purchase);
            show_account_statement(*link);
            link.reset();
            office().invoice_items.clear();
            ASSERT_EQ(office().purchase_items.size(), 1);
        }
        office().account_operation_mode = c.mode;
        office().invoice_mode = 1;
        // The receipt of "Faktura" was rung up and paid at the till.
        if (c.mode == 1)
            receipt_recorded(till(), office().held_receipt, true);
        const qint64 drawer_before = order::drawer_cash_of_day(io::today()).amount;
        pages.jobs.clear();
        window.calls.clear();
        order_view.screens = 0;
        menu.registrations = 0;
        notices.take();

        fakturakey_Click(0);

        EXPECT_EQ(notices.take().value(0), QStringLiteral("Drukowanie faktury"));
        EXPECT_EQ(menu.registrations, 1);
        EXPECT_EQ(ledger_kinds(), c.kinds);
        EXPECT_EQ(order::drawer_cash_of_day(io::today()).amount - drawer_before, c.drawer);
        const LedgerReading ledger = read_ledger(probe::read_bytes(server.path(ledger_name)), nip, QStringLiteral("3"));
        EXPECT_EQ(ledger.totals.balance, c.balance);
        EXPECT_EQ(ledger.totals.to_invoice, 0);
        ASSERT_EQ(pages.jobs.size(), 2);
        for (const Job& job : pages.jobs) {
            EXPECT_EQ(job.output, fiscal::PageOutput::printer);
            EXPECT_EQ(job.number, QStringLiteral("FA 015/2026"));
        }
        ASSERT_EQ(pdfs(), (QStringList{"wydruk-001.pdf", "wydruk-002.pdf"}));
        for (const QString& pdf : pdfs()) {
            const QString text = pdf_text(pdf);
            EXPECT_TRUE(text.contains(QStringLiteral("Nr: FA 015/2026"))) << pdf.toStdString() << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Bistro Lipa"))) << pdf.toStdString();
        }
        EXPECT_EQ(highest_invoice_of_year(counter_list(), 2026), 15);
        EXPECT_EQ(probe::read_bytes(program(QStringLiteral("Firma/konta/faktury.lst"))), QByteArray("~15= 2026#\r\n"));
        EXPECT_TRUE(QDir(program(QStringLiteral("Firma/konta/zachowane"))).isEmpty());
        ASSERT_EQ(server_invoices(), QStringList{QStringLiteral("Faktura 15 Kasa1 05.03.2026.fak")});
        const QByteArray file = probe::read_bytes(server.path(QStringLiteral("Firma/faktury/") + server_invoices()[0]));
        EXPECT_TRUE(file.startsWith("* 015/2026+\r\n"));
        const std::optional<InvoiceRecord> stored = read_invoice_bytes(file);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(stored->header[1], QStringLiteral("Bistro Lipa"));
        EXPECT_EQ(stored->header[8], QStringLiteral("19.03.2026"));
        EXPECT_EQ(stored->header[9], QStringLiteral("Przelew"));
        EXPECT_EQ(stored->header[10], QStringLiteral("05.03.2026"));
        EXPECT_EQ(stored->items.size() + stored->purchases.size(), c.mode == 2 ? 1 : 2);
        EXPECT_EQ(office().invoice_mode, 0);
        EXPECT_TRUE(office().invoice_items.isEmpty());
        EXPECT_TRUE(till().order.receipt_orders.isEmpty());
        EXPECT_EQ(window.calls, c.window);
        EXPECT_EQ(order_view.screens, c.screens);
        EXPECT_TRUE(links_ended());
    }
}

// The ledger as the server holds it at "WYDRUK" decides: locked there, or gone,
// the account issues nothing (two messages, and no number, job, entry or file),
// whatever the statement read before; a lock flag left by a ledger that could not
// be fetched blocks nothing.
TEST_F(InvoiceIssue, LockedAccountIssuesNothing)
{
    const QByteArray ledger = probe::read_bytes(server.path(ledger_name));
    const struct {
        const char* ledger;
        QByteArray on_server;
        const char* flag_before;
        bool issued;
    } cases[] = {
        {"locked on the server", "1" + ledger.mid(1), "0", false},
        {"gone from the server", QByteArray(), "0", false},
        {"open, its fetch failed before", ledger, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ledger);
        QFile::remove(server.path(ledger_name));
        if (!c.on_server.isEmpty())
            probe::write_bytes(server.path(ledger_name), c.on_server);
        office().account_operation_mode = 3;
        office().invoice_mode = 1;
        office().account_lock_flag = QLatin1String(c.flag_before);
        pages.jobs.clear();
        notices.take();
        fakturakey_Click(0);
        const QStringList said = notices.take();
        EXPECT_EQ(said.value(0), QStringLiteral("Drukowanie faktury"));
        if (c.issued) {
            EXPECT_EQ(said.size(), 1) << said.join('|').toStdString();
            EXPECT_EQ(pages.jobs.size(), 2);
            EXPECT_EQ(highest_invoice_of_year(counter_list(), 2026), 15);
            continue;
        }
        EXPECT_EQ(said, (QStringList{"Drukowanie faktury", "Blokada konta", "Tylko WYDRUK "}));
        EXPECT_TRUE(pages.jobs.isEmpty());
        EXPECT_EQ(counter_list(), QByteArray("~14= 2026#\r\n~9= 2025#\r\n"));
        EXPECT_EQ(probe::read_bytes(server.path(ledger_name)), c.on_server);
        EXPECT_TRUE(server_invoices().isEmpty());
        EXPECT_TRUE(window.calls.isEmpty());
        EXPECT_EQ(office().invoice_mode, 1);
    }
}

// A kept invoice that cannot be read (or one kept by the version before, in
// konta/faktura.tmp) is put aside under a name of its own and said, with the
// number it leaves without an invoice where its stamp names one; it holds
// nothing up: the same "WYDRUK" issues the invoice the window holds. The
// leftovers of kept files' writes that never ended are removed at the start,
// and nothing else.
TEST_F(InvoiceIssue, DamagedKeptInvoiceIsPutAside)
{
    const struct {
        const char* kept;
        const char* aside;
        QByteArray bytes;
        const char* number;  // as said
    } cases[] = {
        {"Firma/konta/faktura.tmp", "faktura.tmp.uszkodzony", "KASA FAKTURA 1\nKasa1 00\n", ""},
        {"Firma/konta/zachowane/faktura-000001.tmp", "faktura-000001.tmp.uszkodzony", "KASA FAKTURA 1\nKasa1 00\n", ""},
        {"Firma/konta/zachowane/faktura-000001.tmp", "faktura-000001.tmp.uszkodzony2",
         "KASA FAKTURA 3\nKasa1 00\n05.03.2026 14 1 0 0\n6\nFirma\n", " 014/2026"},
    };
    int issued = 15;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aside);
        const QString kept = program(QLatin1String(c.kept));
        probe::write_bytes(kept, c.bytes);
        open_account();
        ring_up_sale();
        office().account_operation_mode = 3;
        office().invoice_mode = 1;
        pages.jobs.clear();
        fakturakey_Click(0);
        const QString number = QLatin1String(c.number).isEmpty()
                                   ? QString()
                                   : QLatin1Char(' ') + invoice_prefix(office().invoice_header(0), till().startup.till_name)
                                         + QLatin1String(c.number);
        EXPECT_EQ(notices.take(), (QStringList{"Drukowanie faktury", QString::fromUtf8("Uszkodzony zapis niedokończonej "
                                                                                      "faktury")
                                                                         + number + QStringLiteral(" zachowany jako ")
                                                                         + QLatin1String(c.aside)}));
        EXPECT_FALSE(QFileInfo::exists(kept));
        EXPECT_EQ(probe::read_bytes(QFileInfo(kept).absolutePath() + QLatin1Char('/') + QLatin1String(c.aside)), c.bytes);
        EXPECT_EQ(pages.jobs.size(), 2);
        EXPECT_EQ(highest_invoice_of_year(counter_list(), 2026), issued++);
    }

    const QString folder = program(QStringLiteral("Firma/konta/zachowane/"));
    const QStringList leftovers{QStringLiteral("faktura-000003.tmp.AbC123"), QStringLiteral("operacja-000004.tmp.x9Y8z7")};
    for (const QString& name : leftovers)
        probe::write_bytes(folder + name, "KASA");
    const QStringList kept = QDir(folder).entryList(QDir::Files, QDir::Name);
    tidy_kept_items(till());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), kept.filter(QStringLiteral("uszkodzony")));
}

// An invoice a till of the version before kept in konta/faktura.tmp, its number
// taken and its entries booked one by one (the payment booked, the purchase and
// the invoice's entry not yet), names no till: a program folder copied to a
// second till holds it too. "WYDRUK" first asks whether it is this till's. TAK:
// the same touch finishes it with its number (each entry once, its sale once on
// its paper), then shows the window's own invoice. NIE: it is put aside as
// another till's, and the window's own invoice takes the next number, never its
// number. In a copied folder the second till's key asks with its own name; its
// NIE there leaves the first till's to finish. So for an invoice kept in
// konta/zachowane by the version before ("KASA FAKTURA 2").
enum class EarlierAnswer { yes, no, copied_folder, yes_kept_in_folder };

class EarlierInvoice : public InvoiceIssue, public ::testing::WithParamInterface<EarlierAnswer> {};

TEST_P(EarlierInvoice, AnInvoiceKeptByTheVersionBeforeIsFinished)
{
    office().account_operation_mode = 1;
    office().invoice_mode = 1;
    receipt_to_invoice_lines(till(), office().held_receipt);
    prepare_invoice(till());
    InvoiceRecord record = current_invoice(till());
    record.header[0] = QStringLiteral("Ka");
    record.number_text.clear();
    till().order.payment.due = 3500;
    {
        KeyLink link;
        ASSERT_TRUE(write_ledger_entry(link, LedgerKind::payment));
    }
    const QByteArray mark = "Kasa1 00000000000000ab";
    probe::write_bytes(server.path(QStringLiteral("Firma/konta/faktury.lst")),
                       "~14= 2026#\r\n~9= 2025#\r\n~15= 2026#" + mark + "\r\n");
    probe::write_bytes(program(QStringLiteral("Firma/konta/faktury.lst")), "~14= 2026#\r\n~9= 2025#\r\n~15= 2026#\r\n");
    const QByteArray bytes = invoice_file_bytes(record, record.header[0]);
    // The payment (4) booked, the purchase (1) and the invoice (2) not.
    probe::write_bytes(program(QStringLiteral("Firma/konta/faktura.tmp")),
                       "KASA FAKTURA 1\n" + mark + "\n05.03.2026 15 3500\n3\n4 1 0\n1 0 0\n2 0 0\n"
                           + QByteArray::number(bytes.size()) + "\n" + bytes + "koniec\n");
    const QString question = QString::fromUtf8("Zapis poprzedniej wersji programu bez nazwy kasy: faktura FA 015/2026 "
                                               "dla Bar Pod Lipami. Czy to faktura tej kasy (%1)?");
    const QString kept = program(QStringLiteral("Firma/konta/zachowane/faktura-000000.tmp"));
    if (GetParam() == EarlierAnswer::yes_kept_in_folder) {
        // The same invoice as that version kept it in konta/zachowane: no till lines.
        take_up_earlier_pending_invoice(till());
        QByteArray converted = probe::read_bytes(kept);
        const qsizetype stamp_end = converted.indexOf('\n', converted.indexOf('\n', converted.indexOf('\n') + 1) + 1) + 1;
        const QByteArray no_till = kept_till_bytes(KeptTill{});
        ASSERT_EQ(converted.mid(stamp_end, no_till.size()), no_till);
        probe::write_bytes(kept, converted.remove(stamp_end, no_till.size()).replace("KASA FAKTURA 3", "KASA FAKTURA 2"));
        ASSERT_FALSE(QFileInfo::exists(program(QStringLiteral("Firma/konta/faktura.tmp"))));
    }

    if (GetParam() == EarlierAnswer::copied_folder) {
        // The folder copied to Kasa2: its key of waiting items asks with its name;
        // NIE puts it aside there, and nothing is booked, numbered or printed.
        const QString copy = QFileInfo(folders.program()).absolutePath() + QStringLiteral("/kasa2-copy");
        QDir(copy).removeRecursively();
        probe::copy_tree(folders.program(), copy);
        io::set_program_folder(copy);
        till().startup.till_name = QStringLiteral("Kasa2");
        const QByteArray list = probe::read_bytes(server.path(QStringLiteral("Firma/konta/faktury.lst")));
        const QByteArray ledger = probe::read_bytes(server.path(ledger_name));
        TillInvoices invoices;
        EXPECT_EQ(invoices.waiting_caption(), QStringLiteral("Faktura do potwierdzenia"));
        invoices.print_waiting();
        EXPECT_EQ(questions.asked, QStringList{QStringLiteral("32 ") + question.arg(QStringLiteral("Kasa2"))});
        questions.asked.clear();
        notices.take();
        earlier_item_answered(false);
        EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Zapis niedokończonej faktury FA 015/2026 poprzedniej "
                                                                "wersji odłożony jako faktura-000000.tmp.inna-kasa")});
        EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/Firma/konta/zachowane/faktura-000000.tmp.inna-kasa")));
        EXPECT_EQ(invoices.waiting_caption(), QString());
        EXPECT_TRUE(pages.jobs.isEmpty());
        EXPECT_EQ(probe::read_bytes(server.path(QStringLiteral("Firma/konta/faktury.lst"))), list);
        EXPECT_EQ(probe::read_bytes(server.path(ledger_name)), ledger);
        // Kasa1 again, in its own folder: its "WYDRUK" asks below.
        io::set_program_folder(folders.program());
        till().startup.till_name = QStringLiteral("Kasa1");
    }

    pages.jobs.clear();
    fakturakey_Click(0);
    // Nothing is printed before the cashier's word; meanwhile it waits on its
    // account (which cannot be deleted).
    EXPECT_TRUE(pages.jobs.isEmpty());
    EXPECT_EQ(pending_invoices_of(till(), LedgerAccount{nip, QStringLiteral("3")}).size(), 1);
    EXPECT_EQ(questions.asked, QStringList{QStringLiteral("32 ") + question.arg(QStringLiteral("Kasa1"))});
    EXPECT_EQ(highest_invoice_of_year(counter_list(), 2026), 15);
    notices.take();
    const bool ours = GetParam() != EarlierAnswer::no;
    earlier_item_answered(ours);  // TAK or NIE
    if (!ours) {
        EXPECT_TRUE(notices.messages.contains(QString::fromUtf8("Zapis niedokończonej faktury FA 015/2026 poprzedniej "
                                                                "wersji odłożony jako faktura-000000.tmp.inna-kasa")))
            << notices.messages.join('|').toStdString();
        EXPECT_TRUE(QFileInfo::exists(kept + QStringLiteral(".inna-kasa")));
        EXPECT_FALSE(QFileInfo::exists(kept));
        // The window's own invoice goes on with the next number: 15 stays the
        // other till's, printed nowhere here.
        ASSERT_EQ(pages.jobs.size(), 2);
        for (const Job& job : pages.jobs)
            EXPECT_EQ(job.number, QStringLiteral("FA 016/2026"));
        EXPECT_EQ(highest_invoice_of_year(counter_list(), 2026), 16);
        EXPECT_EQ(server_invoices(), QStringList{QStringLiteral("Faktura 16 Kasa1 05.03.2026.fak")});
        return;
    }
    EXPECT_TRUE(notices.messages.contains(QString::fromUtf8("Wydrukowano zaległą fakturę FA 015/2026.")))
        << notices.messages.join('|').toStdString();
    // Its two copies, then the window's own invoice shown again on its preview.
    ASSERT_EQ(pages.jobs.size(), 3);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(pages.jobs[k].output, fiscal::PageOutput::printer);
        EXPECT_EQ(pages.jobs[k].number, QStringLiteral("FA 015/2026"));
    }
    EXPECT_EQ(pages.jobs[2].output, fiscal::PageOutput::picture);
    EXPECT_FALSE(QFileInfo::exists(program(QStringLiteral("Firma/konta/faktura.tmp"))));
    EXPECT_TRUE(QDir(program(QStringLiteral("Firma/konta/zachowane"))).isEmpty());
    EXPECT_EQ(ledger_kinds(), (QStringList{"Rejestracja", "Wplata", "Zakup", "Faktura"}));
    const LedgerReading ledger = read_ledger(probe::read_bytes(server.path(ledger_name)), nip, QStringLiteral("3"));
    EXPECT_EQ(ledger.totals.balance, 0);
    EXPECT_EQ(ledger.totals.to_invoice, 0);
    EXPECT_EQ(highest_invoice_of_year(counter_list(), 2026), 15);
    ASSERT_EQ(server_invoices(), QStringList{QStringLiteral("Faktura 15 Kasa1 05.03.2026.fak")});
    const std::optional<InvoiceRecord> stored =
        read_invoice_bytes(probe::read_bytes(server.path(QStringLiteral("Firma/faktury/") + server_invoices()[0])));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->items, record.items);
    EXPECT_TRUE(stored->purchases.isEmpty());
}

std::string answer_name(const ::testing::TestParamInfo<EarlierAnswer>& info)
{
    static const char* const names[] = {"Tak", "Nie", "CopiedFolder", "TakKeptInFolder"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Answer, EarlierInvoice,
                         ::testing::Values(EarlierAnswer::yes, EarlierAnswer::no, EarlierAnswer::copied_folder,
                                           EarlierAnswer::yes_kept_in_folder),
                         answer_name);

// With neither receipt lines nor purchases there is no invoice and no number used.
TEST_F(InvoiceIssue, NoLinesNoInvoice)
{
    office().account_operation_mode = 1;
    office().held_receipt.clear();
    const QByteArray ledger = probe::read_bytes(server.path(ledger_name));
    fakturakey_Click(0);
    EXPECT_EQ(notices.take(), (QStringList{"Drukowanie faktury", "Brak pozycji na fakturze"}));
    EXPECT_TRUE(pages.jobs.isEmpty());
    EXPECT_EQ(counter_list(), QByteArray("~14= 2026#\r\n~9= 2025#\r\n"));
    EXPECT_EQ(probe::read_bytes(server.path(ledger_name)), ledger);
    EXPECT_TRUE(server_invoices().isEmpty());
    EXPECT_TRUE(links_ended());
}

// The preview carries "WYDRUK", "OPCJE" and "X"; "OPCJE" shows and hides the
// template keys, made once in the templates' colours; template key k shows the
// invoice in template k - 1 with the next number, and nothing is stored.
TEST_F(InvoiceIssue, TemplateKeysPreviewWithoutStoring)
{
    office().account_operation_mode = 1;
    office().invoice_mode = 1;
    office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 2000, 0, 1000000, 800, 1}};
    ASSERT_TRUE(prints.print_invoice(true));
    const QList<ui::ClickLabel*>* keys = &prints.keys().fakturakey;
    QStringList captions;
    for (ui::ClickLabel* k : *keys)
        captions << QString::number(ui::index_of(k)) + QLatin1Char(' ') + k->text();
    EXPECT_EQ(captions, (QStringList{"0 WYDRUK", "1 OPCJE", "99 X"}));

    fakturakey_Click(1);
    ASSERT_EQ(keys->size(), 8);
    for (int i = 0; i < 5; ++i) {
        ui::ClickLabel* k = ui::element(*keys, i + 2);
        ASSERT_NE(k, nullptr) << i;
        EXPECT_TRUE(k->isVisible()) << i;
        EXPECT_EQ(k->text(), office().invoice_item_template(i + 1)) << i;
        EXPECT_EQ(k->geometry(), QRect(360, 109 + 65 * i, 300, 60)) << i;
    }
    EXPECT_EQ(ui::back_colour(ui::element(*keys, 2)), QColor(255, 255, 150));
    EXPECT_EQ(ui::back_colour(ui::element(*keys, 6)), QColor(200, 150, 255));
    fakturakey_Click(1);
    EXPECT_FALSE(ui::element(*keys, 2)->isVisible());
    fakturakey_Click(1);

    for (int k = 2; k <= 6; ++k) {
        pages.jobs.clear();
        ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), k));
        probe::settle();
        ASSERT_EQ(pages.jobs.size(), 1) << k;
        EXPECT_EQ(pages.jobs[0].output, fiscal::PageOutput::picture);
        EXPECT_EQ(pages.jobs[0].template_choice, k - 1);
        EXPECT_EQ(pages.jobs[0].number, QStringLiteral("FA 015/2026"));
        if (k > 2) {
            EXPECT_TRUE(pages.jobs[0].texts.contains(office().invoice_item_template(k - 1) + QStringLiteral(" VAT 8%")))
                << k;
        }
        // The preview is shown again with its keys, the template keys still out.
        ASSERT_NE(fiscal::page_preview(), nullptr);
        EXPECT_TRUE(ui::element(prints.keys().fakturakey, 2)->isVisible());
    }
    EXPECT_EQ(counter_list(), QByteArray("~14= 2026#\r\n~9= 2025#\r\n"));
    EXPECT_TRUE(server_invoices().isEmpty());
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_EQ(ledger_kinds(), QStringList{"Rejestracja"});

    // Past ten templates the colours repeat; "X" closes the preview.
    office().template_key_count = 12;
    const QVector<TemplateKey> made = template_keys(till());
    EXPECT_EQ((std::array{made[10].red, made[10].green, made[10].blue}), (std::array{255, 255, 150}));
    EXPECT_EQ((std::array{made[9].red, made[9].green, made[9].blue}), (std::array{200, 200, 200}));
    ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 99));
    probe::settle();
    EXPECT_EQ(fiscal::page_preview(), nullptr);
}

// Office mode prints an invoice read from its file again: its own number and
// dates on the preview and both copies, and nothing stored anywhere.
TEST_F(InvoiceIssue, OfficeReprintKeepsItsNumberAndDates)
{
    InvoiceRecord r;
    r.number_text = QStringLiteral(" 007/2025");
    r.header[1] = QStringLiteral("Bistro Lipa");
    r.header[8] = QStringLiteral("15.02.2025");
    r.header[9] = QStringLiteral("Przelew");
    r.header[10] = QStringLiteral("01.02.2025");
    r.header[11] = QStringLiteral("01.02.2025");
    r.buyer = {"3", nip, "Bar Pod Lipami", "Jan Nowak", "Polna 12", "", "", "14"};
    r.items = {InvoiceItem{QStringLiteral("Obiad"), 3000, 2000, 0, 6000000, 800, 1}};
    probe::write_bytes(program(QStringLiteral("Firma/faktury/Faktura 7 Kasa1 01.02.2025.fak")),
                       invoice_file_bytes(r, QStringLiteral("Kasa1")));
    till().startup.office_mode = 1;
    office().account_operation_mode = 4;
    office().invoice_mode = 1;
    ASSERT_TRUE(read_invoice_file(QStringLiteral("Faktura 7 Kasa1 01.02.2025.fak")));
    const QByteArray ledger = probe::read_bytes(server.path(ledger_name));

    ASSERT_TRUE(prints.print_invoice(true));
    fakturakey_Click(0);

    ASSERT_EQ(pages.jobs.size(), 3);
    for (const Job& job : pages.jobs) {
        EXPECT_EQ(job.number, QStringLiteral("FA 007/2025"));
        EXPECT_TRUE(job.texts.contains(QStringLiteral("[Nr: FA 007/2025]")));
        EXPECT_TRUE(job.texts.contains(QStringLiteral("01.02.2025]")));
        EXPECT_FALSE(job.texts.contains(QStringLiteral("05.03.2026")));
    }
    EXPECT_EQ(pages.jobs[1].output, fiscal::PageOutput::printer);
    EXPECT_EQ(office().invoice_header(10), QStringLiteral("01.02.2025"));
    EXPECT_EQ(office().invoice_header(8), QStringLiteral("15.02.2025"));
    EXPECT_EQ(counter_list(), QByteArray("~14= 2026#\r\n~9= 2025#\r\n"));
    EXPECT_EQ(probe::read_bytes(server.path(ledger_name)), ledger);
    EXPECT_TRUE(server_invoices().isEmpty());
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_EQ(office().invoice_items.size(), 1);
}

// The till's page document follows invoice_mode: 0 the takings report (and no
// invoice keys on its preview), 1 the invoice. The office tab shows a settlement
// day file as its takings report, headed by the file's name.
TEST_F(InvoiceIssue, PageDocumentFollowsTheInvoiceMode)
{
    office().invoice_mode = 0;
    ASSERT_TRUE(prints.print_invoice(true));
    ASSERT_EQ(pages.jobs.size(), 1);
    EXPECT_TRUE(pages.jobs[0].texts.contains(QStringLiteral("RAPORT Z UTARGU KASJERA")));
    EXPECT_TRUE(prints.keys().fakturakey.isEmpty());

    office().invoice_mode = 1;
    office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 2000, 0, 1000000, 800, 1}};
    ASSERT_TRUE(prints.print_invoice(true));
    ASSERT_EQ(pages.jobs.size(), 2);
    EXPECT_FALSE(pages.jobs[1].texts.contains(QStringLiteral("RAPORT Z UTARGU KASJERA")));
    EXPECT_EQ(prints.keys().fakturakey.size(), 3);

    till().startup.office_mode = 1;
    probe::write_bytes(program(QStringLiteral("Rozliczenia/Kasa1 04.03.2026.roz")),
                       cashup::settlement_file_bytes(cashup::CountTable()));
    ASSERT_TRUE(prints.print_settlement(QStringLiteral("Rozliczenia/Kasa1 04.03.2026.roz"), true));
    ASSERT_EQ(pages.jobs.size(), 3);
    EXPECT_EQ(pages.jobs[2].output, fiscal::PageOutput::picture);
    EXPECT_TRUE(pages.jobs[2].texts.contains(QStringLiteral("Kasa1 04.03.2026")));
    EXPECT_FALSE(prints.print_settlement(QStringLiteral("Rozliczenia/brak.roz"), true));
}

// With the mini printer on, the printed copies are the narrow invoice and the
// preview is still the page invoice.
TEST_F(InvoiceIssue, MiniPrinterPrintsTheNarrowInvoice)
{
    till().startup.mini_printer = 1;
    office().account_operation_mode = 1;
    office().invoice_mode = 1;
    office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 2000, 0, 1000000, 800, 1}};
    ASSERT_TRUE(prints.print_invoice(true));
    fakturakey_Click(0);
    ASSERT_EQ(pages.jobs.size(), 3);
    EXPECT_TRUE(pages.jobs[0].texts.contains(QStringLiteral("[Nr: FA 015/2026]")));
    EXPECT_FALSE(pages.jobs[0].texts.contains(QStringLiteral("ORYGINAL/KOPIA")));
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(pages.jobs[k].output, fiscal::PageOutput::printer);
        EXPECT_TRUE(pages.jobs[k].texts.contains(QStringLiteral("ORYGINAL/KOPIA"))) << k;
        EXPECT_FALSE(pages.jobs[k].texts.contains(QStringLiteral("Nr: "))) << k;
    }
    ASSERT_EQ(pdfs().size(), 2);
    const QString text = pdf_text(pdfs()[1]);
    EXPECT_TRUE(text.contains(QStringLiteral("ORYGINAL/KOPIA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("015/2026"))) << text.toStdString();
}

// The sheet of a new invoice: the seller's entries of sprzedawca.txt (others in
// it ignored), the buyer of the open account's row with its term, today's dates,
// the next number, both item lists, the templates and the printer's rates; an
// empty prefix gives the till's first two letters.
TEST_F(InvoiceIssue, SheetOfANewInvoice)
{
    probe::write_bytes(program(QStringLiteral("Firma/sprzedawca.txt")),
                       "~ 1=Bistro#\r\n~ 8=01.01.2000#\r\n~ 10=01.01.2000#\r\n~13= 123#\r\n");
    kasa::BackofficeState& b = office();
    b.invoice_header[0].clear();
    b.account_row = 1;
    b.account.row(1) = b.account.row(0);
    b.account.row(1).firm = QStringLiteral("Bar Filia");
    b.account.row(1).payment_term = QStringLiteral("0");
    b.invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 2000, 0, 1000000, 800, 1}};
    b.purchase_items = {InvoiceItem{QStringLiteral("Obiad"), 3000, 1000, 0, 3000000, 2300, 0}};

    prepare_invoice(till());
    const InvoiceSheet s = invoice_sheet(till());
    EXPECT_EQ(s.header[1], QStringLiteral("Bistro"));
    EXPECT_EQ(s.header[13], QStringLiteral("123"));
    EXPECT_EQ(s.header[8], QStringLiteral("05.03.2026"));
    EXPECT_EQ(s.header[9], QString::fromUtf8("Gotówka"));
    EXPECT_EQ(s.header[10], QStringLiteral("05.03.2026"));
    EXPECT_EQ(s.header[11], QStringLiteral("05.03.2026"));
    EXPECT_EQ(s.prefix + s.number_text, QStringLiteral("Ka 015/2026"));
    EXPECT_EQ(s.buyer_firm, QStringLiteral("Bar Filia"));
    EXPECT_EQ(s.buyer_nip, nip);
    EXPECT_EQ(s.payment_term, 0);
    EXPECT_EQ(s.items, b.invoice_items + b.purchase_items);
    EXPECT_EQ(s.templates.size(), 5);
    EXPECT_EQ(s.templates[2], QString::fromUtf8("Usługa gastronomiczna"));
    EXPECT_EQ(s.rates, (VatRates{2300, 800, 500, 0, 0, 0, 0}));
    EXPECT_EQ(s.today, QDate(2026, 3, 5));

    // Without the file the seller stays as it was.
    QFile::remove(program(QStringLiteral("Firma/sprzedawca.txt")));
    EXPECT_FALSE(read_seller_file(till()));
    EXPECT_EQ(office().invoice_header(1), QStringLiteral("Bistro"));
}
