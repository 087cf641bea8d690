// The accounts window's logic without the window, against a real FTP server on
// loopback: entry, search and saving of an account, the operations on it, and the
// pure maps (keyboard, key layouts, office dates).
#include "common/ui/letter_keys.h"
#include "kasa/backoffice/accounts/account_actions.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "kasa/backoffice/accounts/window_sale.h"
#include "kasa/order/drawer_cash.h"
#include "tests/kasa/backoffice/accounts_on_server.h"
#include "tests/support/ftp_server.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace backoffice;

namespace {

const QString nip = QStringLiteral("5210001111");

struct WindowSpy final : AccountsWindow {
    QStringList calls;
    // The search key and the statements, in the order they come.
    QStringList search;
    bool show(AccountsMode) override
    {
        calls << QStringLiteral("show");
        return true;
    }
    bool show(AccountsMode mode, AccountLink&) override { return show(mode); }
    void show_statement(const Statement&) override { search << QStringLiteral("statement"); }
    void search_key_down(bool down) override { search << (down ? QStringLiteral("down") : QStringLiteral("up")); }
    void take_typed_advance() override {}
    void close() override { calls << QStringLiteral("close"); }
    void relabel_keys() override { calls << QStringLiteral("keys"); }
    void open_advance_keypad() override { calls << QStringLiteral("keypad"); }
};

struct PrintSpy final : AccountPrints {
    QStringList printed;
    bool print_invoice(bool preview) override
    {
        printed << QStringLiteral("invoice %1 items %2+%3")
                       .arg(preview)
                       .arg(kasa::till().backoffice.invoice_items.size())
                       .arg(kasa::till().backoffice.purchase_items.size());
        return true;
    }
    bool print_settlement(const QString& file, bool preview) override
    {
        printed << QStringLiteral("settlement %1 ").arg(preview) + file;
        return true;
    }
};

// The registration view of the till screen, noted among the window's calls.
struct MenuSpy final : reports::FunctionMenu {
    QStringList* calls = nullptr;
    void build() override {}
    void show() override {}
    void basket() override {}
    void registration_keys() override { *calls << QStringLiteral("registration"); }
};

struct OrderSpy final : order::NoOrderView {
    int baskets = 0;
    void show_basket() override { ++baskets; }
};

class AccountsLogic : public AccountsOnServer {
protected:
    WindowSpy window;
    PrintSpy prints;
    MenuSpy menu;

    void SetUp() override
    {
        AccountsOnServer::SetUp();
        QDir().mkpath(server.path(QStringLiteral("Firma/konta")));
        seed({});
        kasa::services().accounts.set(&window);
        kasa::services().account_prints.set(&prints);
        menu.calls = &window.calls;
        kasa::services().function_menu.set(&menu);
        till().startup.advances_promotions = 1;
        reset_account_form();
    }

    QString ledger() const { return text_of(probe::read_bytes(server.path(QStringLiteral("Firma/konta/") + nip + ".knt"))); }
    QVector<CustomerRecord> database() const
    {
        return read_customer_file(probe::read_bytes(server.path(QStringLiteral("Firma/konta/konta.dat"))));
    }
    void seed(const QVector<CustomerRecord>& accounts)
    {
        probe::write_bytes(server.path(QStringLiteral("Firma/konta/konta.dat")), customer_file_bytes(accounts));
    }
    // What the window's opening loads, over a link as a key's.
    static void start_form()
    {
        KeyLink link;
        start_account_form(link);
    }
    static void type(const QString& text)
    {
        for (const QChar c : text) {
            account_form().typed_key_text = c;
            fpole_Click(99);
        }
    }
    // A new account typed from the NIP field on: firm, person, address, then Enter
    // past the e-mail field.
    void register_account(const QString& firm = QStringLiteral("Bar Lipa"))
    {
        start_form();
        type(nip);
        fpole_Click(1000);
        type(firm);
        fpole_Click(1000);
        type(QStringLiteral("Jan Nowak"));
        fpole_Click(1000);
        type(QStringLiteral("Lipowa 1"));
        fpole_Click(1000);
        fpole_Click(1000);
    }
    // An account with a balance of amount grosze.
    void account_with_balance(qint64 amount)
    {
        register_account();
        office().advance_amount = amount;
        take_typed_advance();
        notices.take();
    }
};

CustomerRecord other(qint32 number, const char* nip_text)
{
    return CustomerRecord{number, QLatin1String(nip_text), {AccountRow{"Firma", "", "Polna 12", ""}}};
}

}  // namespace

// The NIP takes ten digits, Enter walks the fields, and Enter past the last one
// saves under the first free number with a registration in the ledger. The
// number and the NIP find it again; an unknown number clears the selection.
TEST_F(AccountsLogic, EntrySavesAndSearchFinds)
{
    seed({other(1, "1111111111"), other(3, "3333333333")});
    start_form();
    EXPECT_EQ(account_form().entry_field, 2);
    type(nip + QStringLiteral("7"));
    EXPECT_EQ(office().account.row(0).nip, nip);
    EXPECT_EQ(account_form().field_caption[1], QStringLiteral("521-000-11-11"));
    fpole_Click(1000);
    type(QStringLiteral("Bar~ Lipa#"));
    EXPECT_EQ(office().account.row(0).firm, QStringLiteral("Bar Lipa"));
    for (int k = 0; k < 4; ++k)
        fpole_Click(1000);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Brak adresu firmy")});  // Enter past the e-mail: check
    fpole_Click(6);
    type(QStringLiteral("Lipowa 1"));
    fpole_Click(2);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Zapis nowego konta")});
    EXPECT_EQ(office().selected_account_number, 2);
    const QVector<CustomerRecord> saved = database();
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[1].number, 2);
    EXPECT_EQ(saved[1].nip, nip);
    EXPECT_EQ(saved[1].rows.value(0), (AccountRow{"Bar Lipa", "", "Lipowa 1", ""}));
    EXPECT_TRUE(ledger().contains(QStringLiteral("Rejestracja")));

    // By number: the number field empties the card first.
    fpole_Click(2);
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Wprowadź numer klienta")});
    EXPECT_EQ(office().selected_account_number, 0);
    EXPECT_TRUE(office().account.row(0).nip.isEmpty());
    type(QStringLiteral("x2"));
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Numer - TYLKO CYFRY !!!")});
    fpole_Click(1000);
    EXPECT_EQ(office().selected_account_number, 2);
    EXPECT_EQ(office().account.row(0).firm, QStringLiteral("Bar Lipa"));

    fpole_Click(2);
    type(QStringLiteral("9"));
    fpole_Click(91);
    EXPECT_EQ(office().selected_account_number, 0);
    EXPECT_EQ(notices.take(), (QStringList{QString::fromUtf8("Wprowadź numer klienta"),
                                           QStringLiteral("Nie ma takiego konta."),
                                           QString::fromUtf8("Wprowadź Numer klienta")}));
    EXPECT_EQ(account_form().entry_field, 1);

    // By NIP: the tenth digit looks it up.
    fpole_Click(3);
    type(nip);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Szukanie w bazie...")});
    EXPECT_EQ(office().selected_account_number, 2);
    EXPECT_EQ(office().account.row(0).person, QString());
}

// The search key is down while a search by number reads the account, found or
// not; Enter in the number field searches the same way. Pressed in another field
// it only asks for the number.
TEST_F(AccountsLogic, SearchKeyIsDownWhileTheSearchRuns)
{
    register_account();
    const struct {
        const char* number;
        int key;
        qint32 found;
    } cases[] = {{"1", 91, 1}, {"9", 91, 0}, {"1", 1000, 1}, {"12", 1000, 0}};
    for (const auto& c : cases) {
        fpole_Click(2);
        type(QLatin1String(c.number));
        window.search.clear();
        fpole_Click(c.key);
        EXPECT_EQ(window.search, (QStringList{QStringLiteral("down"), QStringLiteral("statement"), QStringLiteral("up")}))
            << c.number << " " << c.key;
        EXPECT_EQ(office().selected_account_number, c.found) << c.number << " " << c.key;
    }
    notices.take();
    fpole_Click(5);
    window.search.clear();
    fpole_Click(91);
    EXPECT_TRUE(window.search.isEmpty());
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Wprowadź Numer klienta")});
}

// A purchase, a cancel and giving up the invoice go back to the sale's
// registration view; a purchase the balance does not cover stays.
TEST_F(AccountsLogic, LeavingTheInvoiceShowsTheRegistrationKeys)
{
    account_with_balance(500);
    const struct {
        const char* name;
        qint64 invoice_total;
        std::function<void()> act;
        QStringList calls;
        QStringList asked;
    } cases[] = {
        // Weighed against the account's credit on the server, before the purchase
        // that closes the window spends it.
        {"short of funds", 700000, [] { fpole_Click(73); }, {}, {"17"}},
        {"purchase", 500000, [] { fpole_Click(73); }, {"close", "registration"}, {}},
        {"cancel", 500000, [] { fpole_Click(77); }, {"close", "registration"}, {}},
        {"receipt instead", 500000, [] { fpole_Click(70); }, {"registration"}, {"13"}},
        {"yes to the receipt", 500000, [] { give_up_invoice(); }, {"registration", "close"}, {}},
    };
    for (const auto& c : cases) {
        window.calls.clear();
        questions.asked.clear();
        office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 1000, 0, 500000, 2300, 0}};
        office().invoice_total = c.invoice_total;
        c.act();
        QStringList calls = window.calls;
        calls.removeIf([](const QString& call) {
            return call != QLatin1String("close") && call != QLatin1String("registration");
        });
        EXPECT_EQ(calls, c.calls) << c.name;
        QStringList asked;
        for (const QString& q : questions.asked)
            asked << q.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(asked, c.asked) << c.name;
    }
}

// The record check: each rule's message and marks.
TEST_F(AccountsLogic, ValidationRules)
{
    struct Case {
        const char* nip;
        const char* firm;
        const char* person;
        const char* address;
        QStringList messages;
        std::array<bool, 4> marks;
    };
    const Case cases[] = {
        {"5210001111", "Bar", "", "Polna 1", {}, {false, false, false, false}},
        {"5210001111", "", "Jan", "Polna 1", {}, {false, false, false, false}},
        {"0000000000", "Bar", "", "Polna 1", {QString::fromUtf8("Nieprawidłowy NIP")}, {true, false, false, false}},
        {"521000111", "Bar", "", "Polna 1", {QString::fromUtf8("Nieprawidłowy NIP")}, {true, false, false, false}},
        {"5210001111", "", "", "Polna 1", {QStringLiteral("Brak nazwy firmy")}, {false, true, true, false}},
        {"5210001111", "Bar", "", "Pola", {QStringLiteral("Brak adresu firmy")}, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        office().account.row(0).nip = QLatin1String(c.nip);
        office().account.row(0).firm = QLatin1String(c.firm);
        office().account.row(0).person = QLatin1String(c.person);
        office().account.row(0).address = QLatin1String(c.address);
        EXPECT_EQ(validate_account_record(), c.messages.isEmpty()) << c.nip << c.firm << c.address;
        EXPECT_EQ(notices.take(), c.messages) << c.nip << c.firm << c.address;
        EXPECT_EQ(account_form().marker, c.marks) << c.nip << c.firm << c.address;
    }
}

// Typed text stops at the reader's limits.
TEST_F(AccountsLogic, TextStopsAtTheLimit)
{
    start_form();
    fpole_Click(4);
    type(QString(45, QLatin1Char('a')) + QStringLiteral("b"));
    EXPECT_EQ(office().account.row(0).firm.size(), 45);
    fpole_Click(6);
    type(QString(61, QLatin1Char('c')));
    EXPECT_EQ(office().account.row(0).address.size(), 60);
    EXPECT_EQ(notices.take(), (QStringList{QString::fromUtf8("Przekroczono limit znaków"),
                                           QString::fromUtf8("Przekroczono limit znaków")}));
}

// Deposit and refund: the keypad's amount is booked and the drawer opens for it,
// 0 books nothing and opens nothing; the refund asks twice and opens the drawer
// only once Zwrot is booked; no credit, no refund.
TEST_F(AccountsLogic, DepositAndRefund)
{
    register_account();
    notices.take();
    // In edit mode the deposit and refund keys of the other groups do nothing.
    account_form().account_edit_mode = 1;
    for (const int key : {74, 83, 103, 75})
        fpole_Click(key);
    EXPECT_FALSE(window.calls.contains(QStringLiteral("keypad")));
    EXPECT_TRUE(questions.asked.isEmpty());
    account_form().account_edit_mode = 0;
    fpole_Click(83);
    EXPECT_EQ(window.calls.last(), QStringLiteral("keypad"));
    office().advance_amount = 0;
    take_typed_advance();
    EXPECT_FALSE(ledger().contains(QStringLiteral("Zaliczka")));
    EXPECT_TRUE(drawer.operations.isEmpty());
    office().advance_amount = 5000;
    take_typed_advance();
    EXPECT_TRUE(ledger().contains(QStringLiteral("Zaliczka")));
    EXPECT_EQ(office().ledger_total.balance, 5000);
    EXPECT_EQ(drawer.operations, QStringList{QStringLiteral("szuflada")});
    // The day's record of the drawer's cash has the advance, for the cash count.
    EXPECT_EQ(order::drawer_cash_of_day(io::today()), (order::DrawerCashDay{5000, 1}));
    drawer.operations.clear();

    fpole_Click(84);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked[0].startsWith(QStringLiteral("14 ")));
    confirm_refund();
    ASSERT_EQ(questions.asked.size(), 2);
    EXPECT_TRUE(questions.asked[1].startsWith(QString::fromUtf8("15 Wypłać klientowi kwotę: 50.00 zł.")));
    EXPECT_TRUE(drawer.operations.isEmpty());
    pay_out_refund();
    EXPECT_TRUE(ledger().contains(QStringLiteral("Zwrot")));
    EXPECT_EQ(drawer.operations, QStringList{QStringLiteral("szuflada")});
    EXPECT_EQ(office().ledger_total.balance, 0);
    // And the refund paid out of it.
    EXPECT_EQ(order::drawer_cash_of_day(io::today()), (order::DrawerCashDay{0, 2}));

    notices.take();
    fpole_Click(84);
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Brak nadpłaty na koncie")});
    EXPECT_EQ(questions.asked.size(), 2);

    // With no customer shown, the advance and refund keys ask for one, and with
    // the setting off they say the function is off; neither opens the keypad.
    office().selected_account_number = 0;
    window.calls.clear();
    const struct {
        qint32 setting;
        const char* said;
    } no_account[] = {{1, "Wybierz konto"}, {0, "Funkcja nieaktywna"}};
    for (const auto& row : no_account) {
        till().startup.advances_promotions = row.setting;
        for (const int key : {83, 102, 84}) {
            fpole_Click(key);
            EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8(row.said)}) << key;
        }
    }
    EXPECT_FALSE(window.calls.contains(QStringLiteral("keypad")));
}

// Purchases: 73 from a balance equal to the receipt, 66 paid at the till, a
// cancel books nothing, a locked account only prints.
TEST_F(AccountsLogic, PurchasesOnTheAccount)
{
    const InvoiceItem item{QStringLiteral("Kawa"), 500, 1000, 0, 500000, 2300, 0};
    account_with_balance(500);
    office().invoice_items = {item};
    office().invoice_total = 500000;
    fpole_Click(73);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Faktura zachowana")});
    EXPECT_TRUE(ledger().contains(QStringLiteral("Zakup")));
    EXPECT_TRUE(window.calls.contains(QStringLiteral("close")));
    EXPECT_TRUE(office().invoice_items.isEmpty());
    EXPECT_TRUE(questions.asked.isEmpty());

    // Not enough: the shortfall is the receipt less the balance.
    office().selected_account_number = 1;
    fpole_Click(-1);
    fpole_Click(69);
    notices.take();
    office().invoice_items = {item};
    office().invoice_total = 700000;
    fpole_Click(73);
    ASSERT_FALSE(questions.asked.isEmpty());
    EXPECT_TRUE(questions.asked.last().contains(QStringLiteral("Brakujaca kwota: 7.00\r\n")));

    const QString before = ledger();
    fpole_Click(77);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Anulowanie transakcji")});
    EXPECT_EQ(ledger(), before);
}

// "Zachowaj" on a customer typed and not yet saved saves the account first. The
// coffee was paid with a 20 zł note: the payment books the 5.00 due, so the
// purchase leaves the account at 0.
TEST_F(AccountsLogic, PaymentBooksWplataThenZakup)
{
    start_form();
    type(nip);
    fpole_Click(4);
    type(QStringLiteral("Bar"));
    fpole_Click(6);
    type(QStringLiteral("Polna 12"));
    // The receipt rung up for an invoice and paid at the till.
    receipt_recorded(till(), {}, true);
    office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 1000, 0, 500000, 2300, 0}};
    till().order.payment = order::Payment{500, 2000, 1500};
    fpole_Click(66);
    EXPECT_EQ(notices.take(), (QStringList{QStringLiteral("Zapis nowego konta"), QStringLiteral("Faktura zachowana")}));
    ASSERT_EQ(database().size(), 1);
    EXPECT_EQ(database()[0].nip, nip);
    const QString l = ledger();
    EXPECT_TRUE(l.contains(QStringLiteral("Rejestracja")));
    ASSERT_TRUE(l.contains(QStringLiteral("(500)[0]<500>{0}nc\\Wplata|")));
    EXPECT_LT(l.indexOf(QStringLiteral("Wplata")), l.indexOf(QStringLiteral("Zakup")));
    EXPECT_TRUE(l.contains(QStringLiteral("(-500)[0]<0>{500}nc\\Zakup|")));
    // The cash of a sale on no fiscal receipt is on the day's record of the drawer.
    EXPECT_EQ(order::drawer_cash_of_day(io::today()), (order::DrawerCashDay{500, 1}));
}

TEST_F(AccountsLogic, LockedAccountOnlyPrints)
{
    register_account();
    probe::write_bytes(server.path(QStringLiteral("Firma/konta/") + nip + ".knt"),
                       probe::read_bytes(server.path(QStringLiteral("Firma/konta/") + nip + ".knt")).replace(0, 1, "1"));
    fpole_Click(-1);
    fpole_Click(69);
    notices.take();
    const QString before = ledger();
    office().invoice_items = {InvoiceItem{QStringLiteral("Kawa"), 500, 1000, 0, 500000, 2300, 0}};
    fpole_Click(66);
    EXPECT_EQ(notices.take(), (QStringList{QStringLiteral("Blokada konta"), QStringLiteral("Tylko WYDRUK ")}));
    EXPECT_EQ(ledger(), before);
    fpole_Click(65);
    EXPECT_EQ(prints.printed, QStringList{QStringLiteral("invoice 1 items 1+0")});
}

// A tenth company is refused; a new one copies number, NIP and firm.
TEST_F(AccountsLogic, AddingCompanies)
{
    register_account();
    notices.take();
    fpole_Click(67);
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Dodaj firmę, adres.")});
    EXPECT_EQ(office().account_row, 1);
    EXPECT_EQ(office().account.row(1).nip, nip);
    EXPECT_EQ(account_form().entry_field, 4);
    fpole_Click(92);
    for (int slot = 1; slot <= 8; ++slot)
        office().account.row(slot).number = QStringLiteral("1");
    fpole_Click(67);
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Nie mozna więcej dodać!!")});
}

// Delete only on the registration day: the ledger is kept in the backup folder,
// konta.dat loses the account, the server ledger goes.
TEST_F(AccountsLogic, DeleteOnTheRegistrationDayOnly)
{
    register_account();
    io::set_clock(QDateTime(QDate(2026, 3, 6), QTime(9, 0, 0)));
    fpole_Click(-1);
    fpole_Click(69);
    notices.take();
    fpole_Click(68);
    ASSERT_EQ(questions.asked.size(), 1);
    EXPECT_TRUE(questions.asked[0].startsWith(QStringLiteral("12 Czy usunąć konto nr: 1\r\n")));
    confirm_account_delete();
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Nie można usunąć konta")});
    EXPECT_EQ(database().size(), 1);

    io::set_clock(QDateTime(QDate(2026, 3, 5), QTime(11, 0, 0)));
    confirm_account_delete();
    EXPECT_EQ(notices.take(),
              (QStringList{QStringLiteral("Usuwanie konta..."), QString::fromUtf8("Konto zostało usunięte")}));
    EXPECT_TRUE(database().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(server.path(QStringLiteral("Firma/konta/") + nip + ".knt")));
    EXPECT_TRUE(QFileInfo::exists(
        server.path(QStringLiteral("Firma/konta/backup/") + nip + QStringLiteral(".knt-5-3-2026-11-0-0.bak"))));
    EXPECT_EQ(office().selected_account_number, 0);
    EXPECT_EQ(account_form().entry_field, 1);
}

// The office lists: the downloads of the chosen day; "Pokaż" needs a chosen
// row, then shows the settlement or the invoice.
TEST_F(AccountsLogic, OfficeListsAndPreview)
{
    probe::write_bytes(server.path(QStringLiteral("Firma/Nowe/Kasa1 05.03.2026.roz")), "roz");
    probe::write_bytes(server.path(QStringLiteral("Firma/faktury/Faktura 14 Kasa1 05.03.2026.fak")),
                       fixture_bytes("two_receipts.fak"));
    office().firm_till_names[0] = QStringLiteral("Kasa1");
    fbiuro_Click(32);
    EXPECT_EQ(office().office_day, 5);
    fbiuro_Click(11);
    EXPECT_EQ(account_form().office_list, QStringList{QStringLiteral("Kasa1 05.03.2026.roz")});
    fbiuro_Click(36);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Wybierz pozycje")});
    account_form().office_choice = 0;
    fbiuro_Click(36);
    fbiuro_Click(37);
    EXPECT_EQ(prints.printed, (QStringList{QStringLiteral("settlement 1 Rozliczenia/Kasa1 05.03.2026.roz"),
                                           QStringLiteral("settlement 0 Rozliczenia/Kasa1 05.03.2026.roz")}));
    prints.printed.clear();
    fbiuro_Click(12);
    EXPECT_EQ(account_form().office_list, QStringList{QStringLiteral("Faktura 14 Kasa1 05.03.2026.fak")});
    fbiuro_Click(37);
    EXPECT_EQ(notices.take(), QStringList{QStringLiteral("Wybierz pozycje")});
    account_form().office_choice = 0;
    fbiuro_Click(36);
    fbiuro_Click(37);
    ASSERT_EQ(prints.printed.size(), 2);
    EXPECT_TRUE(prints.printed[0].startsWith(QStringLiteral("invoice 1 ")));
    EXPECT_TRUE(prints.printed[1].startsWith(QStringLiteral("invoice 0 ")));
    EXPECT_EQ(office().invoice_mode, 1);
}

// The physical keyboard's codes and shift states.
TEST(AccountKeyboard, KeyCodes)
{
    struct Case {
        int code, shift, index;
        const char* text;
    };
    const Case cases[] = {
        {83, 6, 99, "Ś"}, {'2', 1, 99, "@"}, {101, 0, 99, "5"}, {112, 0, 0, ""},   {8, 0, 20, ""},
        {46, 1, 20, ""},  {13, 0, 1000, ""}, {37, 0, 0, ""},    {65, 0, 99, "A"},  {188, 1, 99, "<"},
        {188, 0, 99, ","}, {222, 1, 99, "\""}, {110, 0, 99, "."}, {32, 0, 99, " "}, {45, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const TypedKey k = literki_key(c.code, c.shift);
        EXPECT_EQ(k.index, c.index) << c.code << " " << c.shift;
        EXPECT_EQ(k.text, QString::fromUtf8(c.text)) << c.code << " " << c.shift;
    }
}

TEST(AccountKeyboard, Layouts)
{
    using ui::LetterLayout;
    for (const LetterLayout layout :
         {LetterLayout::capitals, LetterLayout::small_letters, LetterLayout::polish, LetterLayout::polish_with_case_key})
        EXPECT_EQ(ui::letter_key_captions(layout).size(), 42) << int(layout);
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::capitals)[20 - 10], QStringLiteral("del"));
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::capitals)[50 - 10], QStringLiteral("space"));
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::capitals)[51 - 10], QStringLiteral("."));
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::small_letters)[41 - 10], QStringLiteral(","));
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::polish)[33 - 10], QString::fromUtf8("Ś"));
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::polish)[32 - 10], QString::fromUtf8("Ą"));
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::polish)[34 - 10], QString());
    EXPECT_EQ(ui::letter_key_captions(LetterLayout::polish_with_case_key)[31 - 10], QStringLiteral("A/a"));
    // The home row's ends that a layout leaves blank are Enter.
    const struct {
        LetterLayout layout;
        const char* first;
        const char* last;
    } ends[] = {{LetterLayout::capitals, "Enter", "Enter"},
                {LetterLayout::small_letters, "Enter", ","},
                {LetterLayout::polish, "Enter", "Enter"},
                {LetterLayout::polish_with_case_key, "A/a", "Enter"}};
    for (const auto& e : ends) {
        const QStringList keys = ui::letter_key_captions(e.layout);
        EXPECT_EQ(keys[31 - 10], QLatin1String(e.first)) << int(e.layout);
        EXPECT_EQ(keys[41 - 10], QLatin1String(e.last)) << int(e.layout);
    }
}

// The office date through the calendar.
TEST(AccountOffice, DateSteps)
{
    struct Case {
        QDate from;
        int days, months, years;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2026, 3, 1), -1, 0, 0, QDate(2026, 2, 28)}, {QDate(2024, 3, 1), -1, 0, 0, QDate(2024, 2, 29)},
        {QDate(2026, 12, 15), 0, 1, 0, QDate(2027, 1, 15)}, {QDate(2026, 1, 15), 0, -1, 0, QDate(2025, 12, 15)},
        {QDate(2026, 12, 31), 1, 0, 0, QDate(2027, 1, 1)},  {QDate(2026, 5, 5), 0, 0, -1, QDate(2025, 5, 5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(office_step(c.from, c.days, c.months, c.years), c.to) << c.from.toString().toStdString();
}
