// The demo by touch, step by step, as the README's first sale and the tour pages
// in docs/ give it: the demo program folder with its pictures against the demo's
// FTP server, the fiscal printer and scale simulators on pseudo-terminals as the
// run command starts them (250 g on the scale), and a mail server. The opening
// cash count, the first sale and the held order with the figures the pages give,
// the telephone orders for the kitchen and a served dish, the function menu's
// entries, a supplier order mailed and uploaded, the settings' server account, and
// the end of the day (a new cook typed on the cash count's letter keys) sent to the
// server's Nowe folder with the day's report. Each part of the walk first finds
// its steps on the page and under the heading where a reader finds them.
#include "common/io/clock.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/reports/cash_count.h"
#include "kasa/reports/cash_count_form.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/demo_on_server.h"
#include "tests/support/smtp_server.h"
#include "tools/demo_pictures/demo_pictures.h"
#include "tools/scale_sim/scale_sim.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using kasa::till;
using namespace cashup;

namespace {

class DemoOffice : public ::testing::Test {
protected:
    DemoOnServer demo;
    MessageLog messages;
    sim::FiscalPrinterSim printer;
    sim::ScaleSim scale;
    probe::SmtpServer smtp;
    CountedEnd end;
    const QString& program = demo.program;

    // As scripts/run-demo.sh: the pictures drawn, the printer on COM1, the scale
    // on COM2 with 250 g, printed pages as PDF files in Wydruki; the till's mail
    // goes to this test's mail server.
    void SetUp() override
    {
        ASSERT_TRUE(demo.server.running());
        ASSERT_TRUE(demo.settings_error.isEmpty()) << demo.settings_error.toStdString();
        ASSERT_TRUE(smtp.running());
        ASSERT_TRUE(demo::write_demo_pictures(program).error.isEmpty());
        connect_printer_sim(printer);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(scale.start());
        scale.set_weight(250);
        qputenv("KASA_COM2", scale.device_path().toLocal8Bit());
        qputenv("KASA_PRINTER_PDF", (program + QStringLiteral("/Wydruki")).toLocal8Bit());
        kasa::wire_till_parts();
        ASSERT_TRUE(startup::start_program(QString()));
        kasa::services().program_end.set(&end);
        till().startup.smtp_settings.port = QString::number(smtp.port());
        messages.take();
    }
    void TearDown() override
    {
        fiscal::close_printer_port();
        printer.stop();
        scale.stop();
        qunsetenv("KASA_PRINTER_PDF");
    }
    static CountTable& table() { return till().reports.cash_count_line; }
    static QString joined(const QStringList& texts) { return texts.join(QLatin1Char('|')); }
    static void type_line(QLineEdit* box, const QString& text)
    {
        ASSERT_NE(box, nullptr);
        box->insert(text);  // over the selection, as typed keys (Polish letters too)
        QTest::keyClick(box, Qt::Key_Return);
        probe::settle();
    }
    static void ctrl_touch(const QString& name)
    {
        QWidget* c = probe::control(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        QTest::mousePress(c, Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
        QTest::mouseRelease(c, Qt::LeftButton, Qt::ControlModifier, QPoint(2, 2));
        probe::settle();
    }
    // The steps the next part of the walk follows, found in the section under
    // `heading` of `page` (the README or a page in docs/), with any line breaks.
    static void expect_steps(const char* page, const char* heading, std::initializer_list<const char*> steps)
    {
        QFile file(QStringLiteral(DEMO_DATA "/../") + QLatin1String(page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
        const QString text = QString::fromUtf8(file.readAll());
        const QString title = QStringLiteral("\n## ") + QString::fromUtf8(heading) + QLatin1Char('\n');
        const qsizetype start = text.indexOf(title);
        ASSERT_GE(start, 0) << page << " has no section \"" << heading << '"';
        const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + title.size());
        const QString section = text.mid(start, end < 0 ? -1 : end - start).simplified();
        for (const char* step : steps)
            EXPECT_TRUE(section.contains(QString::fromUtf8(step).simplified()))
                << page << " \"" << heading << "\" does not say: " << step;
    }
    // A touch where the tour puts the finger: on the control that lies there,
    // over whatever else its window holds at that point.
    static void touch(const char* name, int index = -1)
    {
        QWidget* c = probe::control(QLatin1String(name), index);
        ASSERT_TRUE(c && c->isVisible()) << name << " " << index;
        QWidget* window = c->window();
        QWidget* top = window->childAt(c->mapTo(window, c->rect().center()));
        ASSERT_EQ(top, c) << name << " " << index << " lies under " << (top ? qPrintable(top->objectName()) : "nothing");
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
        probe::settle();
    }
    static void open_function_menu()
    {
        ASSERT_TRUE(probe::click(QStringLiteral("funkcje")));
        ASSERT_TRUE(form_shown("frm15"));
    }
    // The settling person or the cook, chosen from the demo's list of persons.
    static void name_person(const char* field, const QString& name)
    {
        ASSERT_TRUE(probe::click(QLatin1String(field)));
        choose_row(cash_count_form().nazwiskolist, name);
        EXPECT_EQ(probe::caption(QLatin1String(field)), name);
    }
    // The serving-counter view counts the day's sales by the till's dish groups:
    // the demo's dishes carry the numbers of their groups (two cutlets and two
    // soups sold by the first sale and the held order).
    static void expect_serving_counts()
    {
        const struct {
            const char* group;
            int sales;
        } served[] = {{"Schabowy", 2}, {"Zupa", 2}, {"Drobiowy", 0}, {"Pierogi ruskie", 0}};
        const auto& groups = till().order.wydawka_groups;
        for (const auto& row : served) {
            const auto it = std::find_if(groups.begin(), groups.end(),
                                         [&](const auto& g) { return g.name == QString::fromUtf8(row.group); });
            ASSERT_NE(it, groups.end()) << row.group;
            EXPECT_EQ(it->count, row.sales) << row.group;
        }
    }
    // "DODAJ", dishes of the MENU page by their place, "KASA" on the page.
    static void take_order(std::initializer_list<int> dishes)
    {
        ASSERT_TRUE(probe::click(QStringLiteral("dodaj")));
        for (const int dish : dishes)
            ASSERT_TRUE(probe::press(QStringLiteral("mimg"), dish));
        ASSERT_TRUE(probe::click(QStringLiteral("akasa")));
        ASSERT_TRUE(form_shown("frm10"));
    }
};

}  // namespace

TEST_F(DemoOffice, TheReadmesCounterAndOfficeByTouch)
{
    // The first start tells the cashier of the demo's price change; "Zamknij"
    // closes the news. The login with Welkor's PIN: the first of the day with an
    // empty drawer opens the opening count.
    expect_steps("README.md", "A first sale by touch",
                 {"At its first start the till shows \"INFORMACJE DLA KASJERA\" over its login screen: the demo's "
                  "price change (\"Dzisiaj jest zmiana cen. Wydrukuj nowe cenówki.\"). Touch \"Zamknij\".",
                  "Touch the empty field beside \"Kasa :\", type the PIN **7942** (Welkor) and close the form "
                  "with \"X\".",
                  "If the till says \"Wykonano korektę zegara i stanu kasy fiskalnej. Należy nacisnąć TAK\", "
                  "touch TAK.",
                  "With an empty drawer, the first login of the day opens the opening cash count."});
    ASSERT_TRUE(form_shown("frm14"));
    EXPECT_TRUE(probe::caption(QStringLiteral("infkoma")).contains(QString::fromUtf8("Dzisiaj jest zmiana cen.")));
    touch("infkomb");
    EXPECT_FALSE(form_shown("frm14"));
    touch("logpin", 0);
    type_keys("keylog", "7942", "frm7");
    ASSERT_TRUE(probe::click(QStringLiteral("logend")));
    if (form_shown("frm16")) {
        ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    }
    ASSERT_TRUE(form_shown("frm28"));
    EXPECT_EQ(till().reports.cashup_section, start_count);

    // The 5 zł picture weighs the coins on the scale: 250 g, 38 coins; five
    // 100 zł notes typed on the keypad; "X" closes the count, which is saved.
    expect_steps("docs/tour-end-of-day.md", "The opening count",
                 {"A coin picture weighs its coins on the scale. 250 g on the demo's scale are 38 five-złoty coins.",
                  "A note's amount is typed on the keypad.", "Its \"X\" closes the count."});
    expect_steps("docs/tour-end-of-day.md", "The cash-up window",
                 {"Every change is saved as `Rozliczenia/<till> dd.mm.yyyy.roz` in the till's folder."});
    ASSERT_TRUE(probe::press(QStringLiteral("monety"), 0));
    EXPECT_EQ(table().field_text(start_count, 0, pieces_field), QStringLiteral("38"));
    EXPECT_FALSE(form_shown("frm29"));
    ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 7));
    type_keys("gkeylog", "500,W", "frm30");
    EXPECT_EQ(table().field_text(start_count, 7, pieces_field), QStringLiteral("5"));
    EXPECT_EQ(amount(table(), start_count, total_line), 19000 + 50000);
    ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
    EXPECT_FALSE(form_shown("frm28"));
    const QString till_folder = program + QStringLiteral("/Bistro/Kasa1");
    EXPECT_TRUE(QFileInfo::exists(till_folder + QStringLiteral("/Rozliczenia/Kasa1 12.12.2026.roz")));

    // The README's first sale at the demo's new prices: the cutlet and the soup,
    // 34.00 due, 50.00 paid, 16.00 change, the receipt printed.
    expect_steps("README.md", "A first sale by touch",
                 {"Touch \"DODAJ\" for the menu page. Touch \"Kotlet schabowy\" and \"Zupa pomidorowa\", then "
                  "\"KASA\".",
                  "The keypad shows 34.00 due", "Type 5 0 0 0", "touch \"WPŁATA\".",
                  "The change window shows 16.00", "Touch \"WYDRUK\". The receipt prints in the terminal."});
    take_order({0, 1});
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("34.00"));
    type_keys("ckeylog", "5000", "frm10");
    touch_key("ckeylog", 13, "frm10");
    ASSERT_TRUE(form_shown("frm11"));
    EXPECT_EQ(probe::caption(QStringLiteral("dkeydisp")), QStringLiteral("16.00"));
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 1; }));

    // Hold and pay later: the cutlet held, the soup sold with the 50 zł note,
    // then the held 25.00 paid at the terminal.
    expect_steps("docs/tour-counter.md", "Hold and pay later",
                 {"Take an order: \"DODAJ\", \"Kotlet schabowy\", \"KASA\".",
                  "Touch \"Zachowaj\" on the payment screen. The till says \"Transakcja wstrzymana.\"",
                  "Sell another: \"DODAJ\", \"Zupa pomidorowa\", \"KASA\", the \"50 zł\" note, \"WYDRUK\".",
                  "Touch \"Transakcja odłożona\": the held 25.00 is due again.",
                  "\"Terminal\" pays exactly that and prints the receipt at once."});
    take_order({0});
    ASSERT_TRUE(probe::click(QStringLiteral("termkeyB")));
    EXPECT_TRUE(messages.take().contains(QStringLiteral("Transakcja wstrzymana.")));
    take_order({1});
    ASSERT_TRUE(probe::press(QStringLiteral("banknot"), 2));
    ASSERT_TRUE(probe::click(QStringLiteral("wydawka"), 3));
    ASSERT_TRUE(probe::click(QStringLiteral("kasadwa"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("ckeydisp")), QStringLiteral("25.00"));
    ASSERT_TRUE(probe::press(QStringLiteral("termkeyA"), -1));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.receipts.size() == 3; }));
    EXPECT_EQ(printer.state().receipts[2].total, 2500);

    // Kitchen: "Telefon" opens the MENU page pink, the kitchen table beside it; a
    // dish touched there goes to the table (nothing is sold) and its button says
    // "Zamówione"; its row touched is "PRIORYTET", the row's "X" cancels it.
    expect_steps("docs/tour-kitchen.md", "Telephone orders",
                 {"Touch the \"Telefon\" key of the top row (beside \"Klucz\").",
                  "The menu page opens at once, pink, over the order panel.",
                  "Touch a dish of the page. It goes to the kitchen table, not to a receipt, and its button says "
                  "\"Zamówione\".",
                  "Touch its row in the table: the row is marked \"PRIORYTET\". The row's \"X\" cancels the dish.",
                  "Touch \"Telefon\" again to end the mode.", "Its \"X\" (top right) closes it."});
    expect_steps("docs/tour-kitchen.md", "Served orders",
                 {"echo '~107#' > ~/kasa-demo/Pulpit/Kuchnia.odb", "Within a second the \"Telefon\" key blinks",
                  "Touch it: it shows the served dish's picture for a moment and takes the file. The telephone mode "
                  "stays as it was."});
    touch("logtelefon");
    ASSERT_TRUE(till().order.phone_order_mode);
    EXPECT_TRUE(form_shown("frm2"));
    touch("mimg", 0);
    EXPECT_TRUE(till().order.lines.isEmpty());
    EXPECT_EQ(probe::caption(QStringLiteral("tabela_zam"), 0), QStringLiteral(" Kotlet schabowy"));
    QWidget* ordered = screen::cell_of(screen::menu_page(0).cells, 0).mzamowienie;
    ASSERT_TRUE(ordered && ordered->isVisible());
    EXPECT_EQ(ui::caption(ordered), QString::fromUtf8("Zamówione"));
    touch("tabela_zam", 0);
    EXPECT_TRUE(probe::visible(QStringLiteral("tabela_zamb"), 0));
    touch("tabela_zama", 0);
    EXPECT_FALSE(probe::visible(QStringLiteral("tabela_zam"), 0));
    // Served orders: the kitchen's file makes the telephone key blink; touched,
    // it takes the file and the telephone mode stays; "Telefon" again ends it, the
    // page, in its own colours again, closed by its "X".
    const QString served = io::desktop_folder() + QStringLiteral("/Kuchnia.odb");
    probe::write_bytes(served, "~107#\r\n");
    io::advance_clock(1000 + 2 * 250);
    touch("logtelefona");
    EXPECT_FALSE(QFile::exists(served));
    EXPECT_TRUE(till().order.phone_order_mode);
    touch("telend");
    EXPECT_FALSE(till().order.phone_order_mode);
    touch("azamknij");
    EXPECT_FALSE(form_shown("frm2"));

    // The function menu: the cash in the drawer as the top row's key shows it,
    // the serving-counter view and the analyses (each closed by its "X"), the
    // settlement page, "X".
    expect_steps("docs/tour-counter.md", "The cash in the drawer",
                 {"\"Stan kasy\" (the top row's bag key, or the function menu's key) shows the cash in the drawer "
                  "(\"32.00zł\") until a touch on it."});
    expect_steps("docs/tour-counter.md", "The function menu",
                 {"\"FUNKCJE\" opens the function menu. \"X\" closes it.",
                  "\"Dostępność produktów\" shows the serving-counter view",
                  "\"Rozliczenie gotówki\" shows the settlement page"});
    expect_steps("docs/tour-kitchen.md", "The serving-counter view",
                 {"Its \"X\" key closes it.", "| the cutlet | 107 | \"Schabowy\" |", "| the soup | 18 | \"Zupa\" |",
                  "| the pierogi | 26 | \"Pierogi ruskie\" |", "The other groups stay at 0."});
    expect_steps("docs/tour-counter.md", "The sale on a chart",
                 {"\"FUNKCJE\", then \"Analiza sprzedaży\", opens the analyses window",
                  "Its \"X\" key closes the window."});
    open_function_menu();
    messages.take();
    ASSERT_TRUE(probe::click(QStringLiteral("fstkasy")));
    EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8("68.00zł")});
    touch("komunikatb");
    EXPECT_FALSE(form_shown("frm13"));
    ASSERT_TRUE(probe::click(QStringLiteral("stankasy")));
    EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8("68.00zł")});
    touch("komunikatb");
    EXPECT_FALSE(form_shown("frm13"));
    open_function_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("fkuchnia")));
    EXPECT_TRUE(form_shown("frm34"));
    expect_serving_counts();
    ASSERT_TRUE(probe::click(QStringLiteral("wydzamknij")));
    EXPECT_FALSE(form_shown("frm34"));
    open_function_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("fzamowienia")));
    EXPECT_TRUE(form_shown("frm22"));
    ASSERT_TRUE(probe::click(QStringLiteral("anzamknij")));
    EXPECT_FALSE(form_shown("frm22"));
    open_function_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("frozliczenia")));
    EXPECT_TRUE(form_shown("frm28"));
    EXPECT_EQ(till().reports.cashup_section, settlement);
    ASSERT_TRUE(probe::click(QStringLiteral("ezamknij")));
    open_function_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("fzamknij")));
    EXPECT_FALSE(form_shown("frm15"));

    // A supplier order: the demo's settings let the till use the Internet. The
    // first firm, the pencil for the position list, " + " and a position (name,
    // Enter, quantity, Enter, unit, Enter), " + " on its row, the check icon into
    // the text, Ctrl with " Do:" and " Temat:", "Wyślij".
    expect_steps("docs/tour-supplier-orders.md", "Opening the order window",
                 {"\"FUNKCJE\" → \"Wysyłanie zamówień\" opens the order window."});
    expect_steps("docs/tour-supplier-orders.md", "Positions",
                 {"Choose a firm.", "The pencil icon (\"Pozycje\" in the demo's pictures) shows the position list.",
                  "\" + \" adds a position. Type its name, Enter, quantity, Enter, unit, Enter.",
                  "\" + \" and \" - \" on a row change its quantity.",
                  "The check icon (\"Do treści\") puts the position lines into the order text"});
    expect_steps("docs/tour-supplier-orders.md", "Changes on purpose: a held finger",
                 {"(or Ctrl with the touch)", "Held on \" Do:\" (or the field beside it): sets the recipients",
                  "Held on \" Temat:\" (or the field beside it): sets the subject. Type it on the keys, then Enter."});
    expect_steps("docs/tour-supplier-orders.md", "Sending an order",
                 {"keeps a dated copy in `Pulpit/zamówienia`;", "uploads the order to `serwer/Bistro/Kasa1`;",
                  "mails it through the SMTP server named in the settings"});
    expect_steps("docs/tour-supplier-orders.md", "Closing the window", {"\"Anuluj\" closes the window"});
    open_function_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("fzamow")));
    ASSERT_TRUE(form_shown("frm23")) << joined(messages.take()).toStdString();
    ASSERT_TRUE(probe::press(QStringLiteral("firma"), 1));
    EXPECT_EQ(probe::caption(QStringLiteral("firma"), 1), QStringLiteral("Hurtownia"));
    ASSERT_TRUE(probe::press(QStringLiteral("trybtxt"), 6));
    ASSERT_TRUE(probe::visible(QStringLiteral("frm24")));
    ASSERT_TRUE(probe::click(QStringLiteral("listdodaj")));
    for (const auto& [box, text] : {std::pair{"pozycjatl", "Ziemniaki"}, {"pozycjatm", "5"}, {"pozycjato", "kg"}})
        type_line(ui::find_as<QLineEdit>(QLatin1String(box)), QLatin1String(text));
    EXPECT_EQ(probe::caption(QStringLiteral("lista"), 1), QStringLiteral("1. Ziemniaki"));
    ASSERT_TRUE(probe::press(QStringLiteral("listplus"), 1));
    EXPECT_EQ(probe::caption(QStringLiteral("listile"), 1), QStringLiteral("6 kg"));
    ASSERT_TRUE(probe::press(QStringLiteral("trybtxt"), 4));
    ctrl_touch(QStringLiteral("tloadresa"));
    choose_row(ui::find_as<QListWidget>(QStringLiteral("listaadr")), QStringLiteral("zamowienia@restauracja.example"));
    EXPECT_EQ(probe::caption(QStringLiteral("tloadres")), QStringLiteral("zamowienia@restauracja.example"));
    ctrl_touch(QStringLiteral("tloadresb"));
    type_line(ui::find_as<QLineEdit>(QStringLiteral("temattext")), QString::fromUtf8("Dostawa na poniedziałek"));
    EXPECT_EQ(probe::caption(QStringLiteral("tlotemat")), QString::fromUtf8("Dostawa na poniedziałek"));
    messages.take();
    ASSERT_TRUE(probe::click(QStringLiteral("wyslij")));
    EXPECT_TRUE(messages.take().contains(QString::fromUtf8("Zamówienie zostało wysłane.")));
    const QByteArray copy = probe::read_bytes(io::desktop_folder()
                                              + QString::fromUtf8("/zamówienia/12.12.2026 Dostawa na poniedziałek.txt"));
    const QByteArray position = "Ziemniaki  6  kg";
    EXPECT_TRUE(copy.contains(position)) << copy.toStdString();
    const QByteArray uploaded =
        probe::read_bytes(demo.server.path(QStringLiteral("Bistro/Kasa1/Dostawa na poniedzialek.txt")));
    EXPECT_TRUE(uploaded.contains(position)) << uploaded.toStdString();
    const QByteArrayList mails = smtp.messages();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].contains("zamowienia@restauracja.example"));
    EXPECT_TRUE(mails[0].contains(position)) << mails[0].toStdString();
    ASSERT_TRUE(probe::click(QStringLiteral("zzamknij")));
    EXPECT_FALSE(form_shown("frm23"));

    // The settings window ("PANEL") opens on its "Sieć" tab with the server the
    // till talks to; its "X" closes it.
    expect_steps("docs/demo.md", "The settings window",
                 {"The settings window (\"PANEL\", tab \"Sieć\") shows the server account the till talks to.",
                  "127.0.0.1 and the port of this run, \"kasa\"", "Its \"X\" closes it."});
    touch("nowy");
    ASSERT_TRUE(form_shown("frm17"));
    EXPECT_EQ(till().startup.settings_tab_state, 2);
    EXPECT_EQ(ui::find_as<QLineEdit>(QStringLiteral("ftpbox"), 0)->text(), demo.server.host());
    EXPECT_EQ(ui::find_as<QLineEdit>(QStringLiteral("ftpbox"), 1)->text(), demo.server.user());
    touch("uzamknij");
    EXPECT_FALSE(form_shown("frm17"));

    // The end of the day: "Raport dobowy", TAK, the end count, the names, "WYŚLIJ".
    expect_steps("docs/tour-end-of-day.md", "The end of the day",
                 {"\"FUNKCJE\" → \"Raport dobowy\" → TAK. The printer prints its daily report and the end count "
                  "opens.",
                  "Count the notes and coins.", "Name the settling person and the cook on the \"Wydatki z kasy\" page",
                  "Touch \"WYŚLIJ\".", "the day file goes to `Bistro/Nowe/` of the demo's FTP server;",
                  "the till ends."});
    expect_steps("docs/tour-end-of-day.md", "Names and expense kinds",
                 {"Touch a name field, then a name in its list. The demo lists Welkor, Piotr and Anna.",
                  "For a new name, touch the list's last row, \"Dodaj...\". Type the name on the on-screen keys that "
                  "open under the box",
                  "Touch \"Enter\", then touch the new name in the list."});
    expect_steps("docs/tour-end-of-day.md", "The daily report",
                 {"the daily report joins the other tills' in `Bistro/Nowe/raport.txt`.",
                  "It holds the day's sales, receipts and settling person"});
    open_function_menu();
    ASSERT_TRUE(probe::click(QStringLiteral("frapdobowy")));
    ASSERT_TRUE(form_shown("frm16"));
    ASSERT_TRUE(probe::click(QStringLiteral("ptak")));
    ASSERT_TRUE(printer.wait_for([](const sim::PrinterState& s) { return s.daily_reports == 1; }));
    ASSERT_TRUE(form_shown("frm28"));
    EXPECT_EQ(till().reports.cashup_section, end_count);
    ASSERT_TRUE(probe::press(QStringLiteral("monety"), 0));
    EXPECT_EQ(table().field_text(end_count, 0, pieces_field), QStringLiteral("38"));
    ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 7));
    type_keys("gkeylog", "500,W", "frm30");
    ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 8));
    type_keys("gkeylog", "50,W", "frm30");
    ASSERT_TRUE(probe::click(QStringLiteral("selrozlicz"), 2));
    name_person("rnazwisko", QStringLiteral("Welkor"));
    // A new cook typed on the letter keys under the entry box ("Dodaj..."), Enter,
    // then chosen from the list.
    ASSERT_TRUE(probe::click(QStringLiteral("rnazwiskoB")));
    choose_row(cash_count_form().nazwiskolist, QStringLiteral("Dodaj..."));
    type_letters(QString::fromUtf8("Małgośka"));
    ASSERT_TRUE(probe::click(QStringLiteral("rklawisz"), ui::home_row_right));
    EXPECT_FALSE(form_shown("rklawiatura"));
    EXPECT_TRUE(probe::read_bytes(till_folder + QStringLiteral("/rozliczajacy.roz"))
                    .contains(text::to_cp1250(QString::fromUtf8("~Małgośka=#"))));
    name_person("rnazwiskoB", QString::fromUtf8("Małgośka"));
    messages.take();
    ASSERT_TRUE(probe::click(QStringLiteral("bilon"), 6));
    EXPECT_TRUE(messages.texts.contains(QString::fromUtf8("Rozliczenie wysłane."))) << joined(messages.texts).toStdString();
    EXPECT_EQ(end.ends, 1);
    EXPECT_FALSE(messages.texts.contains(QString::fromUtf8("Brak dostępu do serwera")));
    EXPECT_TRUE(QFileInfo::exists(demo.server.path(QStringLiteral("Bistro/Nowe/Kasa1 12.12.2026.roz"))));
    const QByteArray report = probe::read_bytes(demo.server.path(QStringLiteral("Bistro/Nowe/raport.txt")));
    // The settings' first report recipient gets the day's report: its figures
    // are the till's block of the file.
    EXPECT_TRUE(report.contains("~Kasa1~")) << report.toStdString();
    for (const char* line : {"Kwota sprzedazy = 68.00", "Ilosc paragonow = 3", "Rozliczajacy: Welkor"})
        EXPECT_TRUE(report.contains(line)) << line << " in " << report.toStdString();
    EXPECT_EQ(probe::read_bytes(demo.server.path(QStringLiteral("Bistro/Kasa1/Zamowienia/12.12.2026.par"))),
              probe::read_bytes(till_folder + QStringLiteral("/Zamowienia/12.12.2026.par")));
}
