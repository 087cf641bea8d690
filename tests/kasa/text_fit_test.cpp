// Every caption of every window the till builds fits its control, drawn with the
// faces the program draws with (offscreen): the till is started in a folder laid
// out from the demo and walked through a sale and through the office's windows,
// and at each step every label, key, tick box and list row with a text is
// measured as Qt lays its text out.
#include "common/ui/kit.h"
#include "kasa/backoffice/accounts/account_form.h"
#include "kasa/backoffice/invoices/pending_invoice.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ftp_server.h"
#include "tests/support/text_fit.h"
#include "tests/support/ui_probe.h"
#include "tools/demo_pictures/demo_pictures.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <gtest/gtest.h>

using kasa::till;

namespace {

// Controls whose documented rectangle cannot show their caption whole in a face
// of the metrics they name, with the reason.
const struct {
    const char* name;
    int index;  // -2: every element
    const char* reason;
} cannot_fit[] = {
    {"kasownikrabat", -1,
     "a 26-point \"X\" in a 26 x 26 key: the caption stands at the key's top and the face's baseline lies "
     "32 pixels below it, under the key's foot"},
    {"dkeydispb", -1,
     "the paid amount is centred in 220..500 and its title \"Wpłata :\", white, created after it, covers "
     "110..310: an amount of five characters or more at 30 points reaches under the title"},
};

bool excepted(const QWidget* w)
{
    for (const auto& e : cannot_fit) {
        if (w->objectName() == QLatin1String(e.name) && (e.index == -2 || ui::index_of(w) == e.index))
            return true;
    }
    return false;
}

// The till started in a folder laid out from the demo with its pictures (printer
// simulator on a pseudo-terminal) and taken through a sale; `at` is called at
// each step.
class TillThroughASale : public ::testing::Test {
protected:
    FreshTill fresh;
    sim::FiscalPrinterSim printer;

    void SetUp() override
    {
        // The demo folder as the demo script lays it out, pictures included.
        probe::copy_tree(QStringLiteral(DEMO_DATA), fresh.folders.program());
        ASSERT_TRUE(demo::write_demo_pictures(fresh.folders.program()).error.isEmpty());
        // An invoice the till keeps to print, as a server gone after its number
        // leaves one: the till's screen shows it on a key of its own.
        backoffice::PendingInvoice waiting;
        waiting.path = fresh.folders.program() + QStringLiteral("/Bistro/konta/zachowane/faktura-000001.tmp");
        waiting.till = {QStringLiteral("Bistro"), QStringLiteral("Kasa1")};
        waiting.mark = "Kasa1 00000000000000ab";
        waiting.day = QDate(2026, 12, 12);
        waiting.number = 1;
        waiting.offered = true;
        waiting.account = {QStringLiteral("5210001111"), QStringLiteral("1")};
        waiting.record.header[0] = QStringLiteral("Ka");
        waiting.record.buyer.firm = QStringLiteral("BAR LIPA");
        ASSERT_TRUE(backoffice::read_pending_invoice(backoffice::pending_invoice_bytes(waiting)).has_value());
        ASSERT_TRUE(backoffice::save_pending_invoice(waiting));
        start_demo_till(fresh.folders.program(), printer);
        // The news for the cashier (the demo's price change) is read and closed first.
        if (form_shown("frm14"))
            ASSERT_TRUE(probe::click(QStringLiteral("infkomb")));
    }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        io::set_clock({});
    }

    // start: the login form; pin: two digits typed on the PIN keypad over it;
    // login: the cashier logged in; till: the till's screen; cash_state: the cash
    // in the drawer its top row's key shows; menu: the MENU page (over the top
    // row's last keys) with two dishes ordered, the second with "+ Extra";
    // keypad: the payment keypad with 50.00 typed; collective: DODAJ there and a
    // third dish, the collective order beside the keypad; collective_products: its
    // list of products; change: the change window.
    void sell(const std::function<void(const char* step)>& at)
    {
        ASSERT_FALSE(HasFatalFailure());
        at("start");
        ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 0));
        type_keys("keylog", "79", "frm7");
        at("pin");
        type_keys("keylog", "42", "frm7");
        at("login");
        ASSERT_TRUE(probe::click(QStringLiteral("logend")));
        if (form_shown("frm16")) {
            ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        }
        // The day's opening count is left for later.
        if (form_shown("frm28")) {
            ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
        }
        EXPECT_EQ(probe::caption(QStringLiteral("zalegla")), QStringLiteral("Faktura FA 001/2026 czeka na wydruk"));
        EXPECT_TRUE(probe::visible(QStringLiteral("zalegla")));
        at("till");
        // The top row's cash key: the drawer's cash ("0.00" and "zł") inside the
        // message a touch closes.
        ASSERT_TRUE(probe::press(QStringLiteral("stankasy"), -1));
        ASSERT_TRUE(form_shown("frm13"));
        EXPECT_TRUE(probe::caption(QStringLiteral("komunikatb")).endsWith(QString::fromUtf8("zł")));
        at("cash_state");
        ASSERT_TRUE(probe::click(QStringLiteral("komunikatb")));
        ASSERT_FALSE(form_shown("frm13"));
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 1));
        // The soup half again as much ("+ Extra"): its line the longest, its amount
        // at the line's right end, where the line's delete key lies.
        ASSERT_TRUE(probe::click(QStringLiteral("apolowa")));
        EXPECT_EQ(probe::caption(QStringLiteral("lbl"), 1), QStringLiteral("Zupa pomidorowa: 13.50"));
        at("menu");
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        type_keys("ckeylog", "5000", "frm10");
        at("keypad");
        type_keys("ckeylog", "D", "frm10");
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 2));
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        ASSERT_TRUE(form_shown("frm12"));
        at("collective");
        ASSERT_TRUE(probe::click(QStringLiteral("listao")));
        at("collective_products");
        type_keys("ckeylog", "9000", "frm10");
        touch_key("ckeylog", 13, "frm10");
        ASSERT_TRUE(form_shown("frm11"));
        at("change");
    }
};

// The payment screen's list of products in its monospaced face: the dashes
// over the sum are no wider than the rows they close, and every row keeps a
// character clear of the list's right edge.
void expect_product_list_inside_its_panel()
{
    auto* list = qobject_cast<QLabel*>(probe::control(QStringLiteral("listb")));
    ASSERT_TRUE(list && list->isVisible());
    const QFontMetrics fm(ui::caption_font(list));
    const QStringList rows = list->text().remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    int widest = 0, dashes = 0;
    for (const QString& row : rows) {
        const int width = fm.horizontalAdvance(row);
        EXPECT_LE(width + fm.horizontalAdvance(QLatin1Char(' ')), ui::caption_area(list).width()) << qPrintable(row);
        if (row.startsWith(QStringLiteral("---")))
            dashes = width;
        else
            widest = std::max(widest, fm.horizontalAdvance(row.trimmed().isEmpty() ? QString() : row));
    }
    EXPECT_GT(dashes, 0);
    EXPECT_LE(dashes, widest) << qPrintable(rows.join('|'));
}

TEST_F(TillThroughASale, EveryCaptionFitsItsControl)
{
    fit::Walk walk(excepted);
    sell([&](const char* step) {
        walk.look(QLatin1String(step));
        if (QLatin1String(step) == QLatin1String("collective_products"))
            expect_product_list_inside_its_panel();
    });
    walk.report();
}

// Pictures of the windows a cashier meets in a sale, drawn offscreen, in
// SCREENSHOT_DIR: each step's forms over the till screen, as they are shown.
TEST_F(TillThroughASale, ScreenshotsOfTheSale)
{
    const QMap<QString, QStringList> shots = {
        {"start", {"frm6"}},    {"pin", {"frm6", "frm7"}},       {"login", {"frm6"}}, {"till", {"frm1"}},
        {"cash_state", {"frm1", "frm13"}},
        {"menu", {"frm1"}},     {"keypad", {"frm1", "frm10"}}, {"collective", {"frm1", "frm10", "frm12"}},
        {"collective_products", {"frm1", "frm10", "frm12"}},      {"change", {"frm1", "frm11"}},
    };
    QStringList written;
    sell([&](const char* step) {
        QList<QWidget*> forms;
        for (const QString& name : shots.value(QLatin1String(step)))
            forms << ui::find_form(name);
        ASSERT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QLatin1String(step), forms)) << step;
        written << QLatin1String(step);
    });
    EXPECT_EQ(written.size(), shots.size());
}

// The control that closes each window the office's walk opens, by touch (a till
// has no title bar); of a keypad's stacked copies, the one on top. The accounts
// window closes by "Powrót" in the customer base, by "Paragon" (and the question's
// TAK) while an invoice is made. The supplier order's letter keys close by their
// own close key, its address list by its "X".
const struct {
    const char* form;
    const char* control;
    int index;
    const char* on = nullptr;  // the window the control lies on, when not the one it closes
} closing[] = {
    {"frm15", "fzamknij", -1},      {"frm22", "anzamknij", -1}, {"frm34", "wydzamknij", -1},
    {"frm28", "ezamknij", -1},      {"frm29", "pzamknijwage", -1}, {"frm30", "gkeylog", 9},
    {"frm31", "xgkeylog", 9},       {"rklawiatura", "rklawisz", 31}, {"Win_6", "fakturakey", 99},
    {"frm23", "zzamknij", -1},      {"frm17", "uzamknij", -1},  {"kontofrm1", "fpole", 87},
    {"kontofrm1", "fpole", 70},     {"frm16", "ptak", -1},      {"frm14", "infkomb", -1},
    {"order_keyboard", "order_keys_close", -1},
};

// The till's own screen, which stays: the till window.
const char* const till_screens[] = {"frm1"};

// The control shown on a window that closes it by touch, and lies on top there.
QWidget* closing_control(const QString& name)
{
    QWidget* form = ui::find_form(name);
    if (!form || !form->isVisible())
        return nullptr;
    for (const auto& c : closing) {
        if (name != QLatin1String(c.form))
            continue;
        QWidget* host = c.on ? ui::find_form(QLatin1String(c.on)) : form;
        for (int copy = c.index < 0 ? 0 : 8; host && copy >= 0; --copy) {
            QWidget* w = ui::find(QLatin1String(c.control), c.index < 0 ? -1 : c.index + 100 * copy);
            if (!w || !host->isAncestorOf(w) || !w->isVisible())
                continue;
            const QPoint middle = w->mapTo(host, w->rect().center());
            // A control on another window is not under the one it closes.
            if (host != form && QRect(form->pos(), form->size()).contains(w->mapToGlobal(w->rect().center())))
                continue;
            QWidget* top = host->childAt(middle);
            if (top == w || w->isAncestorOf(top))
                return w;
        }
    }
    return nullptr;
}

// Each window on screen but the till's own has a control that closes it by touch.
void expect_each_window_closes_by_touch(const char* step)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || std::find_if(std::begin(till_screens), std::end(till_screens), [&](const char* n) {
                                        return window->objectName() == QLatin1String(n);
                                    }) != std::end(till_screens))
            continue;
        EXPECT_NE(closing_control(window->objectName()), nullptr)
            << step << ": " << qPrintable(window->objectName()) << " has no control that closes it by touch";
    }
}

// The office's windows as a cashier and an owner open them by touch at the till
// started from the demo folder against the demo's FTP server: the function menu,
// the analyses, the availability view, the cash-up pages with their keypads,
// lists and letter keys and the takings preview, the supplier orders with the
// order text's letter keys, the settings tabs, the accounts window with each
// keyboard layout and the invoice preview, and last the end of the day's send with
// its progress. At each step every caption is measured, every window shown has a
// control that closes it by touch, and the step's windows are drawn into
// SCREENSHOT_DIR; the walk closes each window with that control.
class TillInTheOffice : public TillThroughASale {
protected:
    probe::FtpServer server;
    MessageLog messages;
    CountedEnd end;

    void SetUp() override
    {
        probe::copy_tree(QStringLiteral(DEMO_DATA "/serwer"), server.root());
        // The folders the demo script makes there, as a till's settings save does.
        for (const char* folder : {"Bistro/Nowe", "Bistro/Kasa1/Raporty", "Bistro/Kasa1/Zamowienia"})
            QDir().mkpath(server.path(QLatin1String(folder)));
        server.write_profile(fresh.folders.program());
        TillThroughASale::SetUp();
    }

    static void function(const char* key)
    {
        ASSERT_TRUE(probe::click(QStringLiteral("funkcje")));
        ASSERT_TRUE(form_shown("frm15"));
        ASSERT_TRUE(probe::click(QLatin1String(key)));
    }
    // A window closed by a touch on its own close control.
    static void close(const char* form)
    {
        QWidget* key = closing_control(QLatin1String(form));
        ASSERT_TRUE(key) << form << " has no control that closes it by touch";
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        probe::settle();
        EXPECT_FALSE(form_shown(form)) << form << " stays open after " << qPrintable(key->objectName());
    }
    static QListWidget* list(const char* name) { return ui::find_as<QListWidget>(QLatin1String(name)); }

    using At = std::function<void(const char* step, const QStringList& forms)>;

    // A finger held on a control a second (its touch's time stamps say so).
    static void hold(const char* name)
    {
        QWidget* c = ui::find(QLatin1String(name));
        ASSERT_TRUE(c && c->isVisible()) << name;
        QTest::mousePress(c, Qt::LeftButton, {}, c->rect().center());
        QTest::mouseRelease(c, Qt::LeftButton, {}, c->rect().center(), 1000);
        probe::settle();
    }

    // The supplier orders, with the Internet on, a firm chosen; a touch on the
    // order text brings up its letter keys; " + " of the position list opens the
    // entry line with them, and nine positions typed there bring it to the tenth
    // row; a finger held on " Temat:" opens the subject box with them, one held on
    // " Do:" the address list.
    void supplier_orders(const At& at)
    {
        till().reports.internet_enabled = 1;
        function("fzamow");
        ASSERT_TRUE(form_shown("frm23"));
        ASSERT_TRUE(probe::press(QStringLiteral("firma"), 1));
        at("supplier_orders", {"frm1", "frm23"});
        auto* order_text = ui::find_as<QPlainTextEdit>(QStringLiteral("tlotekst"));
        ASSERT_TRUE(order_text);
        QTest::mouseClick(order_text->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(form_shown("order_keyboard"));
        at("supplier_order_keys", {"frm1", "frm23", "order_keyboard"});
        close("order_keyboard");
        hold("tloadresb");
        ASSERT_TRUE(form_shown("order_keyboard"));
        at("supplier_order_subject_keys", {"frm1", "frm23", "order_keyboard"});
        close("order_keyboard");
        ASSERT_TRUE(probe::press(QStringLiteral("trybtxt"), 6));
        ASSERT_TRUE(probe::click(QStringLiteral("listdodaj")));
        ASSERT_TRUE(form_shown("order_keyboard"));
        at("supplier_order_entry_keys", {"frm1", "frm23", "order_keyboard"});
        // Nine positions "A" by their keys and "Dodaj": the tenth row's entry line
        // with the rows above it and the page keys, none under the keys.
        for (int p = 1; p <= 9; ++p) {
            ASSERT_TRUE(probe::click(QStringLiteral("order_key"), 22));
            ASSERT_TRUE(probe::click(QStringLiteral("pozycjatp")));
        }
        ASSERT_EQ(probe::caption(QStringLiteral("pozycjatlo"), 1), QStringLiteral("10."));
        at("supplier_order_tenth_entry_keys", {"frm1", "frm23", "order_keyboard"});
        close("order_keyboard");
        hold("tloadresa");
        ASSERT_TRUE(probe::visible(QStringLiteral("listaadr")));
        at("supplier_order_addresses", {"frm1", "frm23"});
        ASSERT_TRUE(probe::click(QStringLiteral("listaadrx")));
        EXPECT_FALSE(probe::visible(QStringLiteral("listaadr")));
        close("frm23");
    }

    // The accounts window's questions in the customer base: the demo's customer
    // (saved by a touch on its number field where it is new) gets an advance of
    // 5.00 on the keypad; "Zwrot zaliczki" asks whether to refund, its TAK how
    // much to pay out, which NIE leaves; "Usuń konto" asks whether to delete,
    // which NIE leaves.
    void account_questions(const At& at)
    {
        // "  Zaliczki Promocje" ticked and saved in the settings, where the demo
        // leaves it off.
        if (till().startup.advances_promotions == 0) {
            ASSERT_TRUE(probe::click(QStringLiteral("nowy")));
            ASSERT_TRUE(form_shown("frm17"));
            for (int tab = 0; tab < 6 && !probe::visible(QStringLiteral("iboxa"), 5); ++tab)
                ASSERT_TRUE(probe::click(QStringLiteral("ust"), tab));
            ASSERT_TRUE(probe::click(QStringLiteral("iboxa"), 5));
            ASSERT_TRUE(probe::click(QStringLiteral("ustzapisz")));
            close("frm17");
            ASSERT_EQ(till().startup.advances_promotions, 1);
        }
        ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 1));
        ASSERT_TRUE(form_shown("kontofrm1"));
        for (const int key : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
        if (till().backoffice.selected_account_number == 0) {
            type_demo_customer();
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 2));
        }
        ASSERT_NE(till().backoffice.selected_account_number, 0) << messages.texts.join('|').toStdString();
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 83));  // " Wpłata   zaliczki"
        ASSERT_TRUE(form_shown("frm33")) << messages.texts.join('|').toStdString();
        for (const int key : {4, 10, 10, 10, 13})  // " 5", " 0", " 0", " 0", " ZAPISZ"
            ASSERT_TRUE(probe::click(QStringLiteral("unikey"),
                                     probe::visible(QStringLiteral("unikey"), key + 100) ? key + 100 : key));
        ASSERT_FALSE(form_shown("frm33"));
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 84));  // " Zwrot    zaliczki"
        ASSERT_TRUE(form_shown("frm16")) << messages.texts.join('|').toStdString();
        at("accounts_refund_question", {"kontofrm1", "frm16"});
        ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
        ASSERT_TRUE(form_shown("frm16"));
        at("accounts_refund_payment_question", {"kontofrm1", "frm16"});
        ASSERT_TRUE(probe::click(QStringLiteral("pnie")));
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 86));  // "Usuń konto"
        ASSERT_TRUE(form_shown("frm16")) << messages.texts.join('|').toStdString();
        at("accounts_delete_question", {"kontofrm1", "frm16"});
        ASSERT_TRUE(probe::click(QStringLiteral("pnie")));
        close("kontofrm1");
    }

    // `at` with the step's name and the windows it shows, topmost last.
    void open_each(const At& at)
    {
        ASSERT_FALSE(HasFatalFailure());
        log_in_at_demo_till();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(probe::click(QStringLiteral("funkcje")));
        at("function_menu", {"frm1", "frm15"});
        close("frm15");

        function("fzamowienia");
        ASSERT_TRUE(form_shown("frm22"));
        at("analyses", {"frm22"});
        // The chart's marks, as the chart shows them ("OnLine" or "OffLine" in one
        // place, "Kasa" under it): a touch on one hides them.
        for (const int mark : {0, 2}) {
            probe::control(QStringLiteral("oonlin"), mark)->show();
            ASSERT_TRUE(probe::visible(QStringLiteral("oonlin"), mark));
        }
        at("analyses_marks", {"frm22"});
        ASSERT_TRUE(probe::click(QStringLiteral("oonlin"), 2));
        EXPECT_FALSE(probe::visible(QStringLiteral("oonlin"), 0));
        close("frm22");
        function("fkuchnia");
        ASSERT_TRUE(form_shown("frm34"));
        at("availability", {"frm34"});
        close("frm34");

        // The cash-up: its four pages, the keypads of a note, of the coins and of
        // an amount, the lists of the expense kinds and of the persons, a new
        // person typed on the letter keys, the preview.
        function("frozliczenia");
        ASSERT_TRUE(form_shown("frm28"));
        const char* pages[] = {"cashup_start", "cashup_end", "cashup_expenses", "cashup_settlement"};
        for (int page = 0; page < 4; ++page) {
            ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), page));
            at(pages[page], {"frm1", "frm28"});
        }
        ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 1));
        ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 7));
        ASSERT_TRUE(form_shown("frm30"));
        at("cashup_note_keypad", {"frm1", "frm28", "frm30"});
        close("frm30");
        ASSERT_TRUE(probe::press(QStringLiteral("monety"), 0));
        if (form_shown("frm29")) {
            at("cashup_coin_keypad", {"frm1", "frm28", "frm29"});
            close("frm29");
        }
        ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 2));
        ASSERT_TRUE(probe::click(QStringLiteral("podsuma"), 3));
        ASSERT_TRUE(form_shown("frm31"));
        at("cashup_amount_keypad", {"frm1", "frm28", "frm31"});
        close("frm31");
        ASSERT_TRUE(probe::click(QStringLiteral("wydatki"), 0));
        at("cashup_expense_kinds", {"frm1", "frm28"});
        ASSERT_TRUE(probe::click(QStringLiteral("wpe")));
        // The settling person and the cook chosen from the list over their fields.
        ASSERT_TRUE(probe::click(QStringLiteral("rnazwisko")));
        at("cashup_persons", {"frm1", "frm28"});
        // "usuń" deletes the name beside it: it stands a finger's width apart from
        // the names, where a touch that misses a name does not reach it.
        const QListWidget* names = list("nazwiskolist");
        const QListWidget* deletes = list("nazwiskolista");
        ASSERT_TRUE(names && deletes && deletes->count() > 0);
        const QRect name_row(names->viewport()->mapTo(names->window(), QPoint(0, 0)), names->viewport()->size());
        const QRect delete_row = deletes->visualItemRect(deletes->item(0))
                                     .translated(deletes->viewport()->mapTo(deletes->window(), QPoint(0, 0)));
        EXPECT_GE(delete_row.left() - (name_row.right() + 1), 40);
        choose_row(list("nazwiskolist"), QStringLiteral("Welkor"));
        ASSERT_TRUE(probe::click(QStringLiteral("rnazwiskoB")));
        at("cashup_cook_persons", {"frm1", "frm28"});
        choose_row(list("nazwiskolist"), QStringLiteral("Dodaj..."));
        type_letters(QString::fromUtf8("Łucja"));
        at("cashup_letter_keys", {"frm1", "frm28"});
        close("rklawiatura");
        choose_row(list("nazwiskolist"), QString::fromUtf8("Łucja"));
        EXPECT_EQ(probe::caption(QStringLiteral("rnazwiskoB")), QString::fromUtf8("Łucja"));
        ASSERT_TRUE(probe::click(QStringLiteral("bilon"), 9));
        ASSERT_TRUE(form_shown("Win_6"));
        at("takings_preview", {"frm1", "frm28", "Win_6"});
        close("Win_6");
        close("frm28");

        supplier_orders(at);
        ASSERT_FALSE(HasFatalFailure());

        // The settings, tab by tab.
        ASSERT_TRUE(probe::click(QStringLiteral("nowy")));
        ASSERT_TRUE(form_shown("frm17"));
        const char* tabs[] = {"settings_0", "settings_1", "settings_2", "settings_3", "settings_4", "settings_5"};
        for (int tab = 0; tab < 6; ++tab) {
            ASSERT_TRUE(probe::click(QStringLiteral("ust"), tab));
            at(tabs[tab], {"frm17"});
        }
        close("frm17");

        // The accounts window with each of its keyboards, then an invoice: the
        // customer card, "Faktura", a sale, a customer typed, its preview and the
        // templates.
        ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 1));
        ASSERT_TRUE(form_shown("kontofrm1"));
        using ui::LetterLayout;
        const std::pair<LetterLayout, const char*> layouts[] = {{LetterLayout::capitals, "accounts_capitals"},
                                                               {LetterLayout::small_letters, "accounts_small_letters"},
                                                               {LetterLayout::polish, "accounts_polish"},
                                                               {LetterLayout::polish_with_case_key, "accounts_polish_with_case_key"}};
        for (const auto& [layout, step] : layouts) {
            backoffice::account_form().layout = layout;
            kasa::services().accounts.get().relabel_keys();
            at(step, {"kontofrm1"});
        }
        close("kontofrm1");
        ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
        ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 3));
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        type_keys("ckeylog", "5000", "frm10");
        touch_key("ckeylog", 13, "frm10");
        ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
        ASSERT_TRUE(form_shown("kontofrm1"));
        type_demo_customer();
        ASSERT_FALSE(HasFatalFailure());
        at("accounts_customer", {"kontofrm1"});
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));
        probe::settle();
        ASSERT_TRUE(probe::visible(QStringLiteral("fakturakey"), 0)) << messages.texts.join('|').toStdString();
        at("invoice_preview", {"kontofrm1", "Win_6"});
        ASSERT_TRUE(probe::click(QStringLiteral("fakturakey"), 1));
        probe::settle();
        at("invoice_templates", {"kontofrm1", "Win_6"});
        close("Win_6");
        // "Paragon" gives the invoice up; the question's TAK prints the receipt and
        // closes the window.
        QWidget* give_up = closing_control(QStringLiteral("kontofrm1"));
        ASSERT_TRUE(give_up);
        QTest::mouseClick(give_up, Qt::LeftButton, {}, give_up->rect().center());
        probe::settle();
        ASSERT_TRUE(form_shown("frm16"));
        at("accounts_receipt_question", {"kontofrm1", "frm16"});
        close("frm16");
        EXPECT_FALSE(form_shown("kontofrm1"));
        account_questions(at);
        ASSERT_FALSE(HasFatalFailure());

        // The end of the day: "WYŚLIJ" of the settlement page sends the day to the
        // server, its copy of the till folder telling each file sent in the
        // progress window, and ends the till.
        kasa::services().program_end.set(&end);
        function("frozliczenia");
        ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 3));
        ASSERT_TRUE(probe::click(QStringLiteral("bilon"), 6));
        EXPECT_EQ(end.ends, 1);
    }
};

TEST_F(TillInTheOffice, EveryCaptionFitsItsControlAndEveryStepIsDrawn)
{
    fit::Walk walk(excepted);
    // Every message the walk brings up is looked at while it shows.
    QStringList progress;
    ui::set_message_recorder([&](const QString& window, const QString& text) {
        if (window == QLatin1String("frm13"))
            messages.texts << text;
        if (window == QLatin1String("frm13i"))
            progress << text;
        walk.look(QStringLiteral("message \"%1\"").arg(text));
    });
    QStringList drawn;
    open_each([&](const char* step, const QStringList& forms) {
        walk.look(QLatin1String(step));
        expect_each_window_closes_by_touch(step);
        QList<QWidget*> windows;
        for (const QString& name : forms)
            windows << ui::find_form(name);
        EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QLatin1String(step), windows)) << step;
        drawn << QLatin1String(step);
    });
    EXPECT_GE(drawn.size(), 24) << qPrintable(drawn.join(' '));
    // The send's progress was looked at too, step by step.
    EXPECT_FALSE(progress.filter(QString::fromUtf8("Wysyłanie na serwer")).isEmpty()) << qPrintable(progress.join('|'));
    walk.report();
}

// The office mode's window, as a till started in it shows it: its date with its
// "-" and "+" keys, its lists and keys.
TEST_F(TillInTheOffice, OfficeModeShowsItsTextsWholeOnKeysAFingerFinds)
{
    fit::Walk walk(excepted);
    log_in_at_demo_till();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(kasa::services().accounts.get().show(backoffice::AccountsMode::office));
    probe::settle();
    ASSERT_TRUE(form_shown("kontofrm1"));
    walk.look(QStringLiteral("office_mode"));
    EXPECT_TRUE(fit::save_screen(QStringLiteral(SCREENSHOT_DIR), QStringLiteral("office_mode"),
                                 {ui::find_form(QStringLiteral("kontofrm1"))}));
    walk.report();
}

}  // namespace
