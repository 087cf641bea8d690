// One touch acts once, at the fully wired till (offscreen, the printer simulator on
// a pseudo-terminal, a program folder laid out from the demo): a key that opens,
// closes or replaces a window over other touch targets is touched as a finger
// touches the screen, through the window system: pressed at a point and lifted at
// the same point, the press going to the window under the finger and the release
// to that window while it is shown, else to the window under the finger by then.
// A second touch at the same point (or where the case says), made while the first
// one's work still ran, comes to the till once that work is done. Only the key acts.
#include "common/io/clock.h"
#include "common/ui/built_later.h"
#include "common/ui/kit.h"
#include "common/ui/letter_keys.h"
#include "common/ui/look.h"
#include "kasa/fiscal/page_preview_window.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/order/order_model.h"
#include "kasa/order/pin_keypad.h"
#include "kasa/reports/cash_count.h"
#include "kasa/reports/cash_count_form.h"
#include "kasa/screen/main_window.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/startup_fixture.h"
#include "tests/support/ftp_server.h"
#include "tests/support/ui_probe.h"
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

using kasa::till;

namespace {

// The till's windows from the topmost down, as they lie over one another.
const char* const stacking[] = {"Win_6", "frm16", "frm11", "frm10", "frm12", "frm30", "frm31", "frm28", "frm34",
                                "frm22", "frm15", "kontofrm1", "frm7", "frm6", "frm8", "frm1"};

// A window on screen, as far as it is built: a window still waiting to be built is
// hidden, and looking for it must not build it.
QWidget* shown_form(const char* name)
{
    QWidget* form = ui::built_form(QLatin1String(name));
    return form && form->isVisible() ? form : nullptr;
}

// The windows on screen, topmost first.
QStringList shown_windows()
{
    QStringList shown;
    for (const char* name : stacking) {
        if (shown_form(name))
            shown << QLatin1String(name);
    }
    return shown;
}

// The control under a point of the screen.
QWidget* under(QPoint at)
{
    for (const char* name : stacking) {
        QWidget* form = shown_form(name);
        if (!form || !QRect(form->mapToGlobal(QPoint(0, 0)), form->size()).contains(at))
            continue;
        QWidget* w = form->childAt(form->mapFromGlobal(at));
        return w ? w : form;
    }
    return nullptr;
}

QWindow* window_under(QPoint at)
{
    QWidget* w = under(at);
    return w ? w->window()->windowHandle() : nullptr;
}

// A control a finger can touch: the topmost shown one of this name and index.
QWidget* on_screen(const char* name, int index)
{
    for (const char* form_name : stacking) {
        QWidget* form = shown_form(form_name);
        if (!form)
            continue;
        const auto controls = form->findChildren<QWidget*>(QLatin1String(name));
        for (QWidget* c : controls) {
            if (ui::index_of(c) == index && c->isVisible())
                return c;
        }
    }
    return nullptr;
}

QPoint centre(QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

// A finger pressed at the centre of a control and lifted at the same point at
// once, on a screen that shows what came before: the lift waits, as a real one
// does, until the till has taken the press and done its work, and reaches it
// before the screen has shown what the work changed.
void touch(probe::Finger& finger, QWidget* key)
{
    probe::settle();
    ASSERT_TRUE(key && key->isVisible());
    const QPoint at = centre(key);
    ASSERT_EQ(under(at), key) << "something lies over " << qPrintable(key->objectName());
    QWindow* window = window_under(at);
    ASSERT_TRUE(window);
    finger.press(window, at);
    finger.lift(window, at);
    probe::settle();
}

// A second touch at a point, made while the last one's work still ran; the window
// system gives it to the window under the finger when the till takes it.
void touch_meanwhile(probe::Finger& finger, QPoint at)
{
    QWindow* window = window_under(at);
    if (!window)
        return;
    finger.next_made_meanwhile();
    finger.touch(window, at);
}

struct OneTouch;

// A key that opens, closes or replaces a window over other touch targets, the till
// made ready for it, and what its touch must have done (and nothing more).
// The second touch lands where the key was, or where the control `meanwhile`
// named was before the key was touched.
struct Case {
    const char* what;
    void (*before)(OneTouch&);
    const char* key;
    int index;
    void (*then)(OneTouch&);
    const char* meanwhile = nullptr;
    int meanwhile_index = -1;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

struct OneTouch : ::testing::TestWithParam<Case> {
    FreshTill fresh;
    sim::FiscalPrinterSim printer;
    MessageLog messages;
    probe::Finger finger;
    std::optional<probe::FtpServer> server;
    QStringList key_messages;

    void SetUp() override { start_demo_till(fresh.folders.program(), printer); }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        io::set_clock({});
        for (const char* name : stacking)
            ui::destroy_form(QLatin1String(name));
    }
    // The demo's FTP server, for the work that goes to it.
    void serve()
    {
        server.emplace();
        ASSERT_TRUE(server->running());
        probe::copy_tree(QStringLiteral(DEMO_DATA "/serwer"), server->root());
        server->write_profile(fresh.folders.program());
    }
    // The cashier logged in; the cash count a first login of the day opens is closed.
    static void log_in() { log_in_at_demo_till(); }
    // The dishes of the MENU page, then the page's KASA: the payment keypad.
    static void check_out(std::initializer_list<int> dishes)
    {
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        for (int d : dishes)
            ASSERT_TRUE(probe::press(QStringLiteral("mimg"), d));
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        ASSERT_TRUE(form_shown("frm10"));
    }
    // A sale paid and issued; the MENU page it leaves is closed, so that the till
    // screen's keys are in sight.
    void finish_a_sale()
    {
        log_in();
        check_out({0, 1});
        type_keys("ckeylog", "5000", "frm10");
        touch_key("ckeylog", 13, "frm10");
        ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
        ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));
        ASSERT_TRUE(probe::click(QStringLiteral("azamknij")));
        ASSERT_FALSE(form_shown("frm2"));
    }
    // A key of the function menu, after the login.
    static void from_menu(const char* key)
    {
        log_in();
        ASSERT_TRUE(probe::click(QStringLiteral("funkcje")));
        ASSERT_TRUE(probe::click(QLatin1String(key)));
    }
    // The customer card's "Faktura", a sale of the first dish paid with a 50 zł note,
    // and a new customer typed on the accounts window: NIP 1234567890, firm "BAR",
    // address "LIPNA 12".
    static void type_a_new_customer()
    {
        log_in();
        ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
        ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 3));
        check_out({0});
        type_keys("ckeylog", "5000", "frm10");
        touch_key("ckeylog", 13, "frm10");
        ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
        ASSERT_TRUE(form_shown("kontofrm1"));
        for (const int key : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
        const std::pair<int, std::vector<int>> fields[] = {{4, {47, 32, 24}}, {6, {40, 28, 30, 48, 32, 50, 10, 11}}};
        for (const auto& [field, keys] : fields) {
            ASSERT_TRUE(probe::click(QStringLiteral("fpole"), field));
            for (const int key : keys)
                ASSERT_TRUE(probe::click(QStringLiteral("fpole"), key));
        }
    }
    // The new customer's "Faktura" saves the customer on the server (serve() first)
    // and shows the invoice's preview.
    static void preview_an_invoice()
    {
        type_a_new_customer();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(probe::click(QStringLiteral("fpole"), 65));
        ASSERT_NE(fiscal::page_preview(), nullptr);
    }
    // The settlement page's person list over the settling person's field, and its
    // "Dodaj...": the entry box for a new person with the letter keys under it.
    static void new_person_on_letter_keys()
    {
        from_menu("frozliczenia");
        ASSERT_TRUE(probe::click(QStringLiteral("rnazwisko")));
        choose_row(cashup::cash_count_form().nazwiskolist, QStringLiteral("Dodaj..."));
        ASSERT_TRUE(form_shown("rklawiatura"));
    }
    static QString person() { return probe::caption(QStringLiteral("rnazwisko")); }
    // The cash count's line of the 200 zł note, and what the opening count holds on it.
    static constexpr int note_200 = 6;
    static qint64 counted(int line) { return cashup::amount(till().reports.cash_count_line, cashup::start_count, line); }
    // In the telephone mode the cutlet ordered for the kitchen, its menu place's
    // photo in the till's photo folder, and the kitchen's served-orders file with
    // it: the phone icon blinks over the plain telephone key, the mode's own key put
    // away, and is left showing. What each served dish shows is noted as it comes
    // on screen, and the second the till then waits passes on the clock.
    QStringList served_shown;
    void serve_a_dish()
    {
        log_in();
        ASSERT_TRUE(probe::press(QStringLiteral("logtelefon"), -1));
        ASSERT_TRUE(till().order.phone_order_mode);
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
        const QString photos = order::photo_folder(till());
        ASSERT_TRUE(QDir().mkpath(photos));
        QImage photo(60, 50, QImage::Format_RGB32);
        photo.fill(Qt::darkYellow);
        ASSERT_TRUE(photo.save(photos + QStringLiteral("schabowy.jpg")));
        probe::write_bytes(fresh.folders.desktop() + QStringLiteral("/Kuchnia.odb"), "~107#\r\n");
        io::advance_clock(1000);
        ASSERT_TRUE(screen::till_window().testtel->isActive());
        io::advance_clock(2 * 250);
        ASSERT_TRUE(probe::visible(QStringLiteral("logtelefona")));
        ASSERT_FALSE(probe::visible(QStringLiteral("telend")));
        for (int k = 0; k < 2; ++k) {
            probe::on_show(probe::control(QStringLiteral("kuchimg"), k), [this](QWidget* w) {
                served_shown << (ui::has_picture(w) ? QStringLiteral("picture") : ui::caption(w));
                io::advance_clock(1099);
            });
        }
    }
    bool no_receipt() const { return printer.state().receipts.isEmpty(); }
    // Nothing else acted: no order line, no message after the key's, and these
    // windows on screen.
    void only(const QStringList& windows)
    {
        EXPECT_EQ(shown_windows().join(QLatin1Char(' ')).toStdString(),
                  windows.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(till().order.lines.isEmpty());
        EXPECT_EQ(messages.take().join(QLatin1Char('|')).toStdString(), "");
    }
};

const Case cases[] = {
    {"DODAJ after a finished sale opens the MENU page and orders nothing",
     [](OneTouch& t) { t.finish_a_sale(); }, "dodaj", -1,
     [](OneTouch&) {
         EXPECT_TRUE(form_shown("frm2"));
         EXPECT_TRUE(till().order.lines.isEmpty());
     }},
    {"a staff slot opens the PIN keypad over the login form and types no digit",
     [](OneTouch&) { ui::build_waiting(); }, "logpin", 0,
     [](OneTouch&) {
         EXPECT_TRUE(form_shown("frm7"));
         EXPECT_EQ(order::pin_keypad().entry, QString());
     }},
    {"a staff slot touched before the windows built after the login form are made opens the PIN keypad",
     [](OneTouch&) { ASSERT_TRUE(ui::builds_waiting()); }, "logpin", 0,
     [](OneTouch&) {
         EXPECT_TRUE(form_shown("frm7"));
         EXPECT_EQ(order::pin_keypad().entry, QString());
     }},
    {"the page's KASA opens the payment keypad and types no digit",
     [](OneTouch&) {
         OneTouch::log_in();
         ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
         ASSERT_TRUE(probe::press(QStringLiteral("mimg"), 0));
     },
     "akasa", -1,
     [](OneTouch&) {
         EXPECT_TRUE(form_shown("frm10"));
         EXPECT_EQ(probe::caption(QStringLiteral("cwkeydisp")), QStringLiteral("0,00"));
     }},
    {"WPŁATA opens the change window and issues no receipt",
     [](OneTouch&) {
         OneTouch::log_in();
         OneTouch::check_out({0});
         type_keys("ckeylog", "5000", "frm10");
     },
     "ckeylog", 813,
     [](OneTouch& t) {
         EXPECT_TRUE(form_shown("frm11"));
         EXPECT_TRUE(t.no_receipt());
     }},
    {"the amount due, touched to pay it exactly, opens the change window and issues no receipt",
     [](OneTouch&) {
         OneTouch::log_in();
         OneTouch::check_out({0});
     },
     "ckeydisp", -1,
     [](OneTouch& t) {
         EXPECT_TRUE(form_shown("frm11"));
         EXPECT_EQ(probe::caption(QStringLiteral("dkeydispb")), QStringLiteral("24.00"));
         EXPECT_TRUE(t.no_receipt());
     }},
    {"the function menu's X closes the menu, and no key of the till screen under it acts",
     [](OneTouch&) {
         OneTouch::log_in();
         ASSERT_TRUE(probe::click(QStringLiteral("funkcje")));
     },
     "fzamknij", -1, [](OneTouch& t) { t.only({"frm1"}); }},
    {"the X of Analiza sprzedaży closes the analyses", [](OneTouch&) { OneTouch::from_menu("fzamowienia"); },
     "anzamknij", -1, [](OneTouch& t) { t.only({"frm1"}); }},
    {"the X of Dostępność produktów closes the serving view", [](OneTouch&) { OneTouch::from_menu("fkuchnia"); },
     "wydzamknij", -1, [](OneTouch& t) { t.only({"frm1"}); }},
    {"the basket key closes the supplier orders, and no key of the till screen they lay over acts",
     [](OneTouch&) {
         till().reports.internet_enabled = 1;
         OneTouch::from_menu("fzamow");
         ASSERT_TRUE(form_shown("frm23"));
     },
     "logkosz", -1,
     [](OneTouch& t) {
         EXPECT_FALSE(form_shown("frm23"));
         t.only({"frm1"});
     },
     "dodaj", -1},
    {"the X of the takings report's preview (PODGLĄD) closes it, and no key of the cash count acts",
     [](OneTouch&) {
         OneTouch::from_menu("frozliczenia");
         cashup::CountTable& count = till().reports.cash_count_line;
         for (const int line : {cashup::person_line, cashup::cook_line})
             count.set_field_text(cashup::settlement, line, cashup::weight_field, QStringLiteral("Welkor"));
         ASSERT_TRUE(probe::click(QStringLiteral("bilon"), 9));
         ASSERT_NE(fiscal::page_preview(), nullptr);
     },
     "fakturakey", 99, [](OneTouch& t) { t.only({"frm28", "frm1"}); }},
    {"ZAPISZ of a note's keypad closes it, and no key of the cash count under it acts",
     [](OneTouch&) {
         OneTouch::from_menu("frozliczenia");
         ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 0));
         ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 1));
         ASSERT_TRUE(form_shown("frm30"));
     },
     "gkeylog", 813, [](OneTouch& t) { t.only({"frm28", "frm1"}); }},
    {"Powrót closes the customer base, and no key of the till screen under it acts",
     [](OneTouch&) {
         OneTouch::log_in();
         ASSERT_TRUE(probe::press(QStringLiteral("abonament"), -1));
         ASSERT_TRUE(probe::click(QStringLiteral("fakt"), 1));
         ASSERT_TRUE(form_shown("kontofrm1"));
     },
     "fpole", 87, [](OneTouch& t) { t.only({"frm1"}); }},
    {"WYDRUK issues the invoice; the X touched while it printed orders no dish of the page under it",
     [](OneTouch& t) {
         t.serve();
         OneTouch::preview_an_invoice();
     },
     "fakturakey", 0,
     [](OneTouch& t) {
         EXPECT_TRUE(t.key_messages.contains(QStringLiteral("Drukowanie faktury")));
         t.only({"frm1"});
     },
     "fakturakey", 99},
    {"Enter of the letter keys adds the typed person and closes the keys; a touch on a key over the person "
     "list made meanwhile chooses no person",
     [](OneTouch&) {
         OneTouch::new_person_on_letter_keys();
         type_letters(QStringLiteral("Ola"));
     },
     "rklawisz", ui::home_row_right,
     [](OneTouch& t) {
         EXPECT_EQ(OneTouch::person(), QStringLiteral("Ola"));
         EXPECT_FALSE(form_shown("rklawiatura"));
         EXPECT_TRUE(cashup::cash_count_form().nazwiskolist->isVisible());
         t.only({"frm28", "frm1"});
     },
     "rklawisz", 11},
    {"a letter key over the person list types its letter, and the list chooses no person",
     [](OneTouch&) {
         OneTouch::new_person_on_letter_keys();
         const QListWidget* list = cashup::cash_count_form().nazwiskolist;
         QWidget* key = on_screen("rklawisz", 1);
         ASSERT_TRUE(key);
         ASSERT_TRUE(QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).contains(centre(key)));
     },
     "rklawisz", 1,
     [](OneTouch& t) {
         EXPECT_EQ(cashup::cash_count_form().rwpd->text(), QStringLiteral("2W"));
         EXPECT_NE(OneTouch::person(), QStringLiteral("2W"));
         EXPECT_TRUE(form_shown("rklawiatura"));
         EXPECT_TRUE(cashup::cash_count_form().nazwiskolist->isVisible());
         t.only({"frm28", "frm1"});
     },
     "rklawisz", 12},
    {"the customer number saves the new customer on the server; \"Faktura\" touched while the save's notice "
     "showed, beside it, opens the invoice's preview",
     [](OneTouch& t) {
         t.serve();
         OneTouch::type_a_new_customer();
     },
     "fpole", 2,
     [](OneTouch& t) {
         EXPECT_TRUE(t.key_messages.contains(QStringLiteral("Zapis nowego konta")));
         EXPECT_NE(till().backoffice.selected_account_number, 0);
         EXPECT_NE(fiscal::page_preview(), nullptr);
         EXPECT_EQ(shown_windows().join(QLatin1Char(' ')).toStdString(), "Win_6 kontofrm1 frm1");
     },
     "fpole", 65},
    {"WPŁATA of too little says so; a digit touched while the message showed, beside it, types its digit",
     [](OneTouch&) {
         OneTouch::log_in();
         OneTouch::check_out({0});
         type_keys("ckeylog", "1", "frm10");
     },
     "ckeylog", 813,
     [](OneTouch& t) {
         EXPECT_EQ(t.key_messages.join(QLatin1Char('|')).toStdString(), "Za mała kwota");
         EXPECT_EQ(probe::caption(QStringLiteral("cwkeydisp")), QStringLiteral("0.05"));
         EXPECT_TRUE(t.no_receipt());
     },
     "ckeylog", 804},
    {"a digit of the payment keypad types once: its copy under it, bared by the touch, types nothing",
     [](OneTouch&) {
         OneTouch::log_in();
         OneTouch::check_out({0});
     },
     "ckeylog", 804,
     [](OneTouch& t) {
         EXPECT_EQ(probe::caption(QStringLiteral("cwkeydisp")), QStringLiteral("0.05"));
         EXPECT_EQ(t.messages.take().join(QLatin1Char('|')).toStdString(), "");
     }},
    {"the login form's X with the PIN keypad open closes both, and gives the digits typed up",
     [](OneTouch&) {
         OneTouch::log_in();
         ASSERT_TRUE(probe::press(QStringLiteral("logstart"), -1));
         ASSERT_TRUE(probe::click(QStringLiteral("logpin"), 2));
         type_keys("keylog", "42", "frm7");
         ASSERT_TRUE(form_shown("frm7"));
     },
     "logend", -1,
     [](OneTouch& t) {
         EXPECT_EQ(order::pin_keypad().entry, QString());
         EXPECT_EQ(probe::caption(QStringLiteral("keylogdisp")), QString());
         // The login completes: the empty drawer's opening count comes up.
         t.only({"frm28", "frm1"});
     }},
    {"ZAPISZ of an amount that is no whole number of notes says \"błędna kwota\" and leaves the keypad open: a "
     "digit touched meanwhile types into it, and the amount put right is stored",
     [](OneTouch&) {
         OneTouch::from_menu("frozliczenia");
         ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), cashup::start_count));
         ASSERT_TRUE(probe::click(QStringLiteral("rozl"), OneTouch::note_200));
         ASSERT_TRUE(form_shown("frm30"));
         type_keys("gkeylog", "300,", "frm30");
     },
     "gkeylog", 813,
     [](OneTouch& t) {
         EXPECT_EQ(t.key_messages.join(QLatin1Char('|')).toStdString(), "błędna kwota");
         EXPECT_EQ(probe::caption(QStringLiteral("skeydisp")), QStringLiteral("0,02"));
         type_keys("gkeylog", "00,", "frm30");
         touch_key("gkeylog", 13, "frm30");
         EXPECT_EQ(OneTouch::counted(OneTouch::note_200), 20000);
         t.only({"frm28", "frm1"});
     },
     "gkeylog", 801},
    {"Telefon blinking with served dishes takes them, each shown by its picture, and the telephone mode stays: a "
     "touch on the icon meanwhile does not end it on the mode's key back in its place",
     [](OneTouch& t) { t.serve_a_dish(); }, "logtelefona", -1,
     [](OneTouch& t) {
         EXPECT_EQ(t.served_shown.join(QLatin1Char('|')).toStdString(), "picture");
         EXPECT_TRUE(till().order.phone_order_mode);
         EXPECT_TRUE(probe::visible(QStringLiteral("telend")));
         EXPECT_FALSE(probe::visible(QStringLiteral("logtelefona")));
         EXPECT_FALSE(QFile::exists(t.fresh.folders.desktop() + QStringLiteral("/Kuchnia.odb")));
     }},
    {"the invoice preview's X closes it, and no key of the accounts window under it acts",
     [](OneTouch& t) {
         t.serve();
         OneTouch::preview_an_invoice();
     },
     "fakturakey", 99,
     [](OneTouch& t) { t.only({"kontofrm1", "frm1"}); }},
};

TEST_P(OneTouch, AKeyThatOpensOrClosesAWindowOverOtherKeysActsAlone)
{
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(HasFatalFailure());
    c.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    probe::settle();
    messages.take();
    QWidget* key = on_screen(c.key, c.index);
    ASSERT_TRUE(key) << c.key << " " << c.index << " is not on screen";
    QWidget* second = c.meanwhile ? on_screen(c.meanwhile, c.meanwhile_index) : key;
    ASSERT_TRUE(second);
    const QPoint at = centre(second);
    touch(finger, key);
    ASSERT_FALSE(HasFatalFailure());
    key_messages = messages.take();
    touch_meanwhile(finger, at);
    c.then(*this);
}

INSTANTIATE_TEST_SUITE_P(Keys, OneTouch, ::testing::ValuesIn(cases));

}  // namespace
