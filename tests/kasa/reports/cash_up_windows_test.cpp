// The cash-up windows offscreen without devices: frm28 and its three keypads
// built hidden without "Ikonki", the keypads' keys on the count table, the
// balance as the settlement page draws it, and the expense list without its file.
#include "common/io/files.h"
#include "common/text/codec.h"
#include "common/ui/letter_keys.h"
#include "common/ui/look.h"
#include "kasa/order/drawer_cash.h"
#include "kasa/reports/cash_count.h"
#include "kasa/reports/cash_entry.h"
#include "kasa/reports/cash_count_form.h"
#include "kasa/reports/cash_keypads.h"
#include "kasa/reports/cash_up_windows.h"
#include "kasa/reports/cashup/day_files.h"
#include "kasa/reports/report_windows.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/services.h"
#include "kasa/till.h"
#include "tests/kasa/order/wired_till.h"
#include "tests/kasa/startup/message_log.h"
#include "tests/support/file_size_limit.h"

#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using kasa::till;
using namespace cashup;

namespace {

class CashUpOffscreen : public ::testing::Test {
protected:
    FreshTill fresh;
    MessageLog messages;
    cashup::CashUpWindows service;

    void SetUp() override
    {
        // A program folder without "Ikonki"; the settlement folder in it.
        io::set_clock(QDateTime(QDate(2026, 12, 12), QTime(21, 30)));
        kasa::StartupState& s = till().startup;
        s.till_name = QStringLiteral("Kasa");
        s.settlements_folder_path = fresh.folders.program() + QStringLiteral("/Rozliczenia/");
        s.expenses_file_path = fresh.folders.program() + QStringLiteral("/wydatki.roz");
        s.settling_cashier_path = fresh.folders.program() + QStringLiteral("/rozliczajacy.roz");
        till().reports.cashup_day_offset = 5;
        kasa::services().cash_up.set(&service);
        service.build_cash_count_form();
        service.build_coin_weighing_form();
        service.build_denomination_keypad_form();
        service.build_cash_box_keypad_form();
    }
    void TearDown() override { io::set_clock({}); }

    static CountTable& table() { return till().reports.cash_count_line; }
    static void keys(const char* name, const char* typed, const char* form) { type_keys(name, typed, form); }
};

}  // namespace

TEST_F(CashUpOffscreen, BuildHiddenWithoutPictures)
{
    for (const char* form : {"frm28", "frm29", "frm30", "frm31"}) {
        ASSERT_NE(ui::find_form(QLatin1String(form)), nullptr) << form;
        EXPECT_FALSE(form_shown(form)) << form;
    }
    EXPECT_EQ(till().reports.cashup_day_offset, 0);
    const CashCountForm& w = cash_count_form();
    EXPECT_EQ(w.monety.size(), 12);
    EXPECT_EQ(w.bilon.size(), 10);
    EXPECT_EQ(w.wydatki.size(), 18);
    for (ui::ClickLabel* picture : w.monety)
        EXPECT_FALSE(ui::has_picture(picture));
    EXPECT_FALSE(ui::has_picture(w.monetytara));
    for (ui::ClickLabel* box : w.kasetka)
        EXPECT_FALSE(box->isVisibleTo(w.form));
    EXPECT_FALSE(w.ostatnierozliczenie->isVisibleTo(w.form));
    EXPECT_EQ(probe::caption(QStringLiteral("razy"), 11), QStringLiteral("inne"));
    EXPECT_FALSE(probe::control(QStringLiteral("ilerazy"), 11)->isVisibleTo(w.form));
    EXPECT_EQ(probe::caption(QStringLiteral("bilon"), 5), QString::fromUtf8("ROZLICZENIE KOŃCOWE"));
    EXPECT_EQ(probe::caption(QStringLiteral("podsum"), 8), QStringLiteral("Manko/Superata"));
    // Every key is nine stacked elements; the twelfth and the tall keys differ.
    EXPECT_EQ(service.coins().fkeylog.size(), 14 * keypad_copies);
    EXPECT_EQ(probe::caption(QStringLiteral("fkeylog"), 811), QStringLiteral(" T"));
    EXPECT_EQ(probe::caption(QStringLiteral("gkeylog"), 11), QStringLiteral(" ,"));
    EXPECT_EQ(probe::caption(QStringLiteral("xgkeylog"), 113), QStringLiteral(" ZAPISZ"));
    EXPECT_EQ(probe::caption(QStringLiteral("fkeylog"), 13), QStringLiteral(" WAGA"));
}

TEST_F(CashUpOffscreen, DenominationKeypadAtFiftyGrosze)
{
    cash_count_form().selrozlicz_Click(start_count);
    ASSERT_TRUE(probe::click(QStringLiteral("rozl"), 3));
    ASSERT_TRUE(form_shown("frm30"));
    EXPECT_EQ(probe::caption(QStringLiteral("swkeydisp")), QStringLiteral("50 gr."));
    keys("gkeylog", "25", "frm30");
    EXPECT_EQ(probe::caption(QStringLiteral("skeydisp")), QStringLiteral("0,25"));
    keys("gkeylog", "D", "frm30");
    EXPECT_EQ(messages.take(), QStringList{QString::fromUtf8("błędna kwota")});
    EXPECT_EQ(table().line(start_count, 3).amount, 0);
    keys("gkeylog", "25,D", "frm30");
    EXPECT_EQ(table().line(start_count, 3).amount, 2500);
    EXPECT_EQ(table().line(start_count, 3).pieces, 50);
    EXPECT_EQ(table().line(start_count, 3).first, QString::number(50 * 394));
    EXPECT_EQ(probe::caption(QStringLiteral("podkeydisp")), QStringLiteral("+ 25.00"));
    EXPECT_EQ(probe::caption(QStringLiteral("rozl"), 3), QStringLiteral("25"));
    EXPECT_EQ(probe::caption(QStringLiteral("bilon"), 3), QStringLiteral("25,00"));
    // " C" with nothing typed hides the keypad.
    keys("gkeylog", "C", "frm30");
    EXPECT_FALSE(form_shown("frm30"));
    // The day file follows every change.
    const QByteArray saved = io::read_file(fresh.folders.program() + "/Rozliczenia/Kasa 12.12.2026.roz");
    EXPECT_TRUE(saved.contains("*19700+50=2500#")) << saved.toStdString();
}

TEST_F(CashUpOffscreen, AmountKeypadCountsItsEntries)
{
    till().reports.cashup_section = settlement;
    cash_count_form().podsuma_Click(3);
    ASSERT_TRUE(form_shown("frm31"));
    EXPECT_EQ(probe::caption(QStringLiteral("xswtkeydisp")), QStringLiteral("Terminal:"));
    for (const char* typed : {"100D", "2,5D", "7,05D"}) {
        keys("xgkeylog", typed, "frm31");
    }
    EXPECT_EQ(probe::caption(QStringLiteral("yswkeydisp")), QStringLiteral("(3)"));
    EXPECT_EQ(probe::caption(QStringLiteral("xswkeydisp")), QString::fromUtf8("+ 10,55 zł."));
    EXPECT_EQ(table().line(settlement, line::terminal).amount, 1055);
    EXPECT_TRUE(form_shown("frm31"));
}

TEST_F(CashUpOffscreen, CoinKeypadTypedWeightAndTare)
{
    till().reports.cashup_section = end_count;
    till().reports.cashup_counter = 0;
    till().reports.coin_mass = 654;
    keys("fkeylog", "12345", "frm29");
    EXPECT_EQ(probe::caption(QStringLiteral("pwagatotal")), QStringLiteral("1234"));
    // " T" takes the typed weight as the container's tare.
    touch_key("fkeylog", cashup::key::twelfth, "frm29");
    EXPECT_EQ(messages.take(), QStringList{QStringLiteral("tarowanie")});
    EXPECT_EQ(till().reports.coin_tare, 1234);
    EXPECT_EQ(till().reports.manual_tare, 1234);
    EXPECT_EQ(probe::caption(QStringLiteral("grtarb")), QStringLiteral("Tara 1234 gr."));
    // " WAGA" with no weight does nothing; 1365 g less 1234 g of tare is 131 g.
    touch_key("fkeylog", cashup::key::save, "frm29");
    EXPECT_EQ(table().line(end_count, 0).amount, 0);
    keys("fkeylog", "1365", "frm29");
    touch_key("fkeylog", cashup::key::save, "frm29");
    EXPECT_EQ(table().line(end_count, 0).first, QStringLiteral("13080"));
    EXPECT_EQ(table().line(end_count, 0).amount, 10000);
}

TEST_F(CashUpOffscreen, SettlementPageDrawsTheBalance)
{
    struct Case {
        qint64 end;
        const char* caption;
        QColor colour;
        const char* amount;
    };
    const Case cases[] = {
        {134000, "Manko", QColor(255, 0, 0), "-10,00 zł."},
        {136000, "Superata", QColor(0, 200, 0), "+ 10,00 zł."},
        {135000, "Manko/Superata", QColor(Qt::black), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        table() = cashup::CountTable{};
        table().line(start_count, total_line).amount = 50000;
        table().line(end_count, total_line).amount = c.end;
        table().line(settlement, line::terminal).amount = 30000;
        table().line(expenses, 0).first = QStringLiteral("Premia");
        table().line(expenses, 0).amount = 5000;
        // The report amount typed by hand: the printer is not asked.
        table().line(settlement, line::daily_report).first = QStringLiteral("1");
        table().line(settlement, line::daily_report).amount = 120000;
        table().line(settlement, line::daily_report).pieces = 1;
        till().reports.cashup_section = settlement;
        cash_count_form().show_cash_count();
        cash_count_form().cash_count_totals();
        EXPECT_EQ(probe::caption(QStringLiteral("podsum"), 8), QString::fromUtf8(c.caption));
        EXPECT_EQ(ui::fore_colour(probe::control(QStringLiteral("podsum"), 8)), c.colour);
        EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), 8), QString::fromUtf8(c.amount));
        EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), 6), QString::fromUtf8("1350,00 zł."));
    }
}

TEST_F(CashUpOffscreen, ExpenseKindsWithoutTheirFile)
{
    cash_count_form().selrozlicz_Click(settlement);
    cash_count_form().wydatki_Click(0);
    const CashCountForm& w = cash_count_form();
    ASSERT_NE(w.wydatkilist, nullptr);
    QStringList rows;
    for (int i = 0; i < w.wydatkilist->count(); ++i)
        rows << w.wydatkilist->item(i)->text();
    EXPECT_EQ(rows, (QStringList{"Premia", "Zaliczka", "Paragony", "Faktury", "Dodaj..."}));
    EXPECT_EQ(w.wydatkilista->count(), 4);
    EXPECT_EQ(w.wydatkilista->item(1)->text(), QStringLiteral(">>>"));
    // A fixed kind chosen from the side list is booked and the list saved.
    cash_count_form().wydatkilista_Click(0);
    EXPECT_EQ(table().line(expenses, 0).first, QStringLiteral("Premia"));
    EXPECT_EQ(io::read_file(fresh.folders.program() + "/wydatki.roz"), QByteArray("1\r\n\r\n"));
    EXPECT_EQ(probe::caption(QStringLiteral("wydatki"), 0), QStringLiteral("Premia"));
    EXPECT_EQ(probe::caption(QStringLiteral("wydatki"), 8), QString::fromUtf8("0,00 zł."));
    // A new kind: marks taken out, an empty one ignored.
    cash_count_form().wydatki_Click(1);
    cash_count_form().wydatkilist_Click(cash_count_form().wydatkilist->count() - 1);
    ASSERT_NE(cash_count_form().wpd, nullptr);
    cash_count_form().wpd->setText(QStringLiteral("*+=#"));
    cash_count_form().wpd_KeyDown(enter_key, 0);
    EXPECT_EQ(io::read_file(fresh.folders.program() + "/wydatki.roz"), QByteArray("1\r\n\r\n"));
    cash_count_form().wydatki_Click(1);
    cash_count_form().wydatkilist_Click(cash_count_form().wydatkilist->count() - 1);
    cash_count_form().wpd->setText(QStringLiteral("Gaz~#"));
    cash_count_form().wpd_KeyDown(enter_key, 0);
    EXPECT_EQ(io::read_file(fresh.folders.program() + "/wydatki.roz"), QByteArray("2\r\n~Gaz=#\r\n\r\n"));
    EXPECT_EQ(table().line(expenses, 1).first, QStringLiteral("Gaz"));
    // One typed on the letter keys under the box: a Polish letter, a letter taken
    // back with "del", Enter; the keys go with the box.
    cash_count_form().wydatki_Click(2);
    cash_count_form().wydatkilist_Click(cash_count_form().wydatkilist->count() - 1);
    const QWidget* keys = ui::find_form(QStringLiteral("rklawiatura"));
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->isVisibleTo(cash_count_form().form));
    EXPECT_LE(cash_count_form().wpd->geometry().bottom(), keys->y());
    type_letters(QString::fromUtf8("Prądy"));
    ASSERT_TRUE(probe::click(QStringLiteral("rklawisz"), 10));
    EXPECT_EQ(cash_count_form().wpd->text(), QString::fromUtf8("Prąd"));
    ASSERT_TRUE(probe::click(QStringLiteral("rklawisz"), ui::home_row_right));
    EXPECT_EQ(io::read_file(fresh.folders.program() + "/wydatki.roz"),
              text::to_cp1250(QString::fromUtf8("3\r\n~Gaz=#\r\n~Prąd=#\r\n\r\n")));
    EXPECT_EQ(table().line(expenses, 2).first, QString::fromUtf8("Prąd"));
    EXPECT_FALSE(keys->isVisibleTo(cash_count_form().form));
}

TEST_F(CashUpOffscreen, CancelledPersonListLeavesNoTarget)
{
    ASSERT_TRUE(io::write_file(till().startup.settling_cashier_path, QByteArray("2\r\n~Anna=#\r\n\r\n")));
    cash_count_form().selrozlicz_Click(settlement);
    // "Zaliczka" asks for a person; the list is closed without one.
    cash_count_form().wydatki_Click(2);
    cash_count_form().wydatkilist_Click(1);
    EXPECT_EQ(till().reports.name_target, 1);
    ASSERT_FALSE(cash_count_form().nazwiskolist->isHidden());
    cash_count_form().rwpe_Click();
    EXPECT_EQ(till().reports.name_target, 0);
    // The next name goes to the settling person, into its cell.
    cash_count_form().rnazwisko_Click();
    cash_count_form().nazwiskolist_Click(0);
    EXPECT_EQ(table().line(settlement, person_line).first, QStringLiteral("Anna"));
    EXPECT_EQ(table().line(expenses, 2).first, QStringLiteral("0"));
    cash_count_form().show_cash_count();
    EXPECT_EQ(probe::caption(QStringLiteral("rnazwisko")), QStringLiteral("Anna"));
}

// The settling person and the cook, typed as a new person or chosen from the
// person list: what their labels show is what the day file holds and gives back
// when the day is read again (the record marks taken out, a letter Windows-1250
// has no byte for shown as "?"). A person booked for an advance keeps the whole
// of what the slot shows too.
TEST_F(CashUpOffscreen, NamesReadBackFromTheDayFileAsShown)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"Anna*+=#Nowak", "AnnaNowak"},
        {"  *Jan+ =Kowalski#\t", "Jan Kowalski"},
        {"Zoë Ñandú", "Zoë ?andú"},
        {"Иван Петров", "???? ??????"},
        {"Michał Wąsęłek", "Michał Wąsęłek"},
    };
    const QString day_file = fresh.folders.program() + QStringLiteral("/Rozliczenia/Kasa 12.12.2026.roz");
    CashCountForm& w = cash_count_form();
    cash_count_form().selrozlicz_Click(settlement);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString shown = QString::fromUtf8(c.shown);
        cash_count_form().rnazwisko_Click();
        cash_count_form().nazwiskolist_Click(w.nazwiskolist->count() - 1);
        ASSERT_NE(w.rwpd, nullptr);
        w.rwpd->setText(QString::fromUtf8(c.typed));
        cash_count_form().rwpd_KeyDown(enter_key, 0);
        EXPECT_EQ(probe::caption(QStringLiteral("rnazwisko")), shown);
        cash_count_form().rnazwiskoB_Click();
        const QList<QListWidgetItem*> listed = w.nazwiskolist->findItems(shown, Qt::MatchExactly);
        ASSERT_EQ(listed.size(), 1);
        cash_count_form().nazwiskolist_Click(w.nazwiskolist->row(listed[0]));
        EXPECT_EQ(probe::caption(QStringLiteral("rnazwiskoB")), shown);

        table() = cashup::CountTable{};
        read_settlement_day(day_file);
        EXPECT_EQ(table().line(settlement, person_line).first, shown);
        EXPECT_EQ(table().line(settlement, cook_line).first, shown);
        cash_count_form().show_cash_count();
        EXPECT_EQ(probe::caption(QStringLiteral("rnazwisko")), shown);
        EXPECT_EQ(probe::caption(QStringLiteral("rnazwiskoB")), shown);
    }

    // A person list file that holds marks: listed and kept without them.
    ASSERT_TRUE(io::write_file(
        till().startup.settling_cashier_path,
        text::to_cp1250(QString::fromUtf8("3\r\n~Ewa*+#Nowak=#\r\n~Bartłomiej Grzegorz Wiśniewski=#\r\n\r\n"))));
    cash_count_form().rnazwisko_Click();
    EXPECT_EQ(w.nazwiskolist->item(0)->text(), QStringLiteral("EwaNowak"));
    cash_count_form().nazwiskolist_Click(0);
    // The advance: the mark and the name within the 30 characters a field reads back.
    cash_count_form().wydatki_Click(2);
    cash_count_form().wydatkilist_Click(1);
    cash_count_form().nazwiskolist_Click(1);
    const QString advance = table().line(expenses, 2).first;
    EXPECT_EQ(advance, QString::fromUtf8("~Zaliczka\r\nBartłomiej Grzegorz"));
    write_settlement_file();
    table() = cashup::CountTable{};
    read_settlement_day(day_file);
    EXPECT_EQ(table().line(settlement, person_line).first, QStringLiteral("EwaNowak"));
    EXPECT_EQ(table().line(expenses, 2).first, advance);
}

namespace {

struct AskedQuestions final : reports::Confirmation {
    QStringList questions;
    QList<int> actions;
    void ask(const QString& question, int action) override
    {
        questions << question;
        actions << action;
    }
};

}  // namespace

TEST_F(CashUpOffscreen, CheckAndSaveKeys)
{
    AskedQuestions asked;
    kasa::services().confirmation.set(&asked);
    struct Case {
        qint64 difference;
        QStringList told;
        bool question;
    };
    const QStringList small = {QString::fromUtf8("Niewielka różnica kwot."), QString::fromUtf8("Naciśnij   ZAPISZ")};
    const Case cases[] = {
        {0, {QString::fromUtf8("Stan kasy się zgadza")}, false},
        {99, small, false},
        {-99, small, false},
        {100, {}, true},
        {-250, {}, true},
    };
    cash_count_form().selrozlicz_Click(start_count);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        table().line(start_count, total_line).amount = 50000;
        table().line(last_settlement, total_line).amount = 50000 + c.difference;
        messages.take();
        asked.questions.clear();
        asked.actions.clear();
        ASSERT_TRUE(probe::click(QStringLiteral("bilon"), 4));
        EXPECT_EQ(messages.take(), c.told);
        EXPECT_EQ(asked.actions, c.question ? QList<int>{100} : QList<int>{});
    }
    EXPECT_EQ(asked.questions.value(0), QString::fromUtf8("W kasie jest za duzo gotówki o 2.50 zł. Sprawdź ponownie "
                                                          "wybrane pozycje a następnie naciśnij  ZAPISZ"));
    // "ZAPISZ": the start total into the settlement, saved, the window closed.
    cash_count_form().form->show();
    table().line(start_count, 7).amount = 20000;
    table().line(start_count, total_line).amount = 20000;
    ASSERT_TRUE(probe::click(QStringLiteral("bilon"), 1));
    EXPECT_EQ(messages.take(), QStringList{QStringLiteral("Zapis")});
    EXPECT_FALSE(form_shown("frm28"));
    EXPECT_TRUE(io::read_file(fresh.folders.program() + "/Rozliczenia/Kasa 12.12.2026.roz").contains("*0+0=20000#"));
    // "ROZLICZENIE KOŃCOWE": end count and cash box into the settlement, its page shown.
    table().line(end_count, total_line).amount = 30000;
    cash_count_form().bilon_Click(5);
    // (The settlement page then asks the printer, which is not there.)
    EXPECT_EQ(messages.take().value(0), QStringLiteral("Zapis"));
    EXPECT_EQ(till().reports.cashup_section, settlement);
    EXPECT_EQ(table().line(settlement, line::cash).amount, 30000);
    kasa::services().confirmation.set(nullptr);
}

// "ZAPISZ" and "ROZLICZENIE KOŃCOWE" past a full disk (a file-size limit here):
// the failed save is said, never "Zapis", the day file before it stays and the
// window stays on its page.
TEST_F(CashUpOffscreen, ADayFileCutShortByAFullDiskIsNoSuccess)
{
    till().reports.cashup_day_offset = 0;
    cash_count_form().form->show();
    table().line(start_count, total_line).amount = 20000;
    ASSERT_TRUE(write_settlement_file());
    const QString day = settlement_file_name(1);
    const QByteArray before = io::read_file(day);
    ASSERT_GT(before.size(), 200);
    for (const int key : {1, 5}) {
        table().line(end_count, total_line).amount = 30000 + key;
        messages.take();
        {
            const probe::FileSizeLimit limit(before.size() / 2);
            ASSERT_TRUE(limit.held());
            cash_count_form().bilon_Click(key);
        }
        EXPECT_EQ(messages.take(), QStringList{QStringLiteral("error write w write_settlement_file")}) << key;
        EXPECT_EQ(io::read_file(day), before) << key;
        EXPECT_TRUE(form_shown("frm28")) << key;
    }
}

TEST_F(CashUpOffscreen, DateTitleMovesWithCtrlAndOfficeModeWritesNothing)
{
    cash_count_form().dtytul_MouseDown(-1, 1, 0, 0, 0);
    EXPECT_EQ(till().reports.cashup_day_offset, 0);
    cash_count_form().dtytul_MouseDown(-1, 1, 2, 0, 0);
    EXPECT_EQ(till().reports.cashup_day_offset, 1);
    EXPECT_EQ(till().reports.cashup_date_text, QStringLiteral("Kasa 11.12.2026.roz"));
    EXPECT_EQ(till().reports.cashup_section, settlement);
    EXPECT_TRUE(QFile::exists(fresh.folders.program() + "/Rozliczenia/Kasa 11.12.2026.roz"));
    cash_count_form().dtytul_MouseDown(-1, 2, 2, 0, 0);
    EXPECT_EQ(till().reports.cashup_day_offset, 0);

    QDir(fresh.folders.program() + "/Rozliczenia").removeRecursively();
    till().startup.office_mode = 1;
    write_settlement_file();
    cash_count_form().kasgot_Click(3);
    EXPECT_FALSE(QFile::exists(fresh.folders.program() + "/Rozliczenia/Kasa 12.12.2026.roz"));
}

TEST_F(CashUpOffscreen, ClearAndCopyHandlers)
{
    auto fill = [] {
        for (int s : {start_count, end_count, cash_box})
            table().line(s, 4) = CountLine{QStringLiteral("7"), 7, 7};
    };
    struct Case {
        int section;
        QList<int> cleared;  // sections whose line 4 is cleared
    };
    const Case cases[] = {
        {start_count, {start_count}},
        {end_count, {end_count, cash_box}},
        {settlement, {}},
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        fill();
        till().reports.cashup_section = c.section;
        cash_count_form().kasgot_Click(4);
        for (int s : {start_count, end_count, cash_box})
            EXPECT_EQ(table().line(s, 4).pieces, c.cleared.contains(s) ? 0 : 7)
                << s;
    }
    // The last settlement into the opening count, every line and field.
    table().line(last_settlement, 9).amount = 4000;
    table().line(last_settlement, 9).pieces = 2;
    table().line(last_settlement, total_line).amount = 4000;
    till().reports.cashup_section = start_count;
    cash_count_form().ostatnierozliczenie_Click();
    EXPECT_EQ(table().line(start_count, 9).amount, 4000);
    EXPECT_EQ(table().line(start_count, 4).pieces, 0);
    EXPECT_EQ(probe::caption(QStringLiteral("bilon"), 3), QStringLiteral("40,00"));
    // "inne" counts grosze with a mass of 1.
    cash_count_form().rozl_Click(11);
    EXPECT_EQ(till().reports.cashcount_denomination, 1);
    EXPECT_EQ(till().reports.coin_mass, 1);
    keys("gkeylog", "1,23W", "frm30");
    EXPECT_EQ(table().line(start_count, 11).pieces, 123);
    cash_count_form().rozl_Click(11);
    ASSERT_TRUE(probe::click(QStringLiteral("podkaskeydisp")));
    EXPECT_EQ(table().line(start_count, 11).amount, 0);
    EXPECT_EQ(probe::caption(QStringLiteral("podkeydisp")), QStringLiteral("0.00"));
    // The coin keypad's close clears line 12 of both counts.
    table().line(end_count, scratch_line).amount = 5;
    service.coins().pzamknijwage_Click();
    EXPECT_EQ(table().line(end_count, scratch_line).amount, 0);
    // The report line never typed starts from zeros; its clear field drops the typed mark.
    table().line(settlement, line::daily_report).amount = 55;
    cash_count_form().podsuma_Click(2);
    EXPECT_EQ(table().line(settlement, line::daily_report).amount, 0);
    EXPECT_EQ(probe::caption(QStringLiteral("xswtkeydisp")), QStringLiteral("Raport dobowy:"));
    keys("xgkeylog", "12D", "frm31");
    EXPECT_EQ(table().line(settlement, line::daily_report).first, QStringLiteral("1"));
    ASSERT_TRUE(probe::click(QStringLiteral("kaskeydisp")));
    EXPECT_EQ(table().line(settlement, line::daily_report).first, QStringLiteral("0"));
    EXPECT_EQ(probe::caption(QStringLiteral("yswkeydisp")), QStringLiteral("(0)"));
    // The tare switch: the scale's tare (none here), then the hand-set one again.
    till().reports.manual_tare = 9;
    cash_count_form().monetytara_MouseDown();
    EXPECT_EQ(till().reports.coin_tare, 0);
    EXPECT_TRUE(service.coins().grtarc->isVisibleTo(service.coins().form));
    EXPECT_EQ(probe::caption(QStringLiteral("grtarb")), QStringLiteral("Tara waga"));
    cash_count_form().monetytara_MouseDown();
    EXPECT_EQ(till().reports.coin_tare, 9);
    EXPECT_FALSE(service.coins().grtarc->isVisibleTo(service.coins().form));
    EXPECT_EQ(probe::caption(QStringLiteral("grtarb")), QStringLiteral("Tara 9 gr."));
}

// In office mode the takings report opened from the cash-up ("PODGLĄD") is headed
// by the day file of the settlement shown, as the office list names it.
TEST_F(CashUpOffscreen, OfficeTakingsReportNamesTheSettlementShown)
{
    till().startup.office_mode = 1;
    till().reports.cashup_day_offset = 2;
    const reports::TakingsInputs in = reports::current_takings_inputs();
    EXPECT_TRUE(in.office_mode);
    EXPECT_EQ(in.office_file_name, QStringLiteral("Kasa 10.12.2026.roz"));
}

// The end of the day without the settlement page: the counts typed by touch on
// the count pages only, then the takings report ("PODGLĄD", "WYDRUK" and
// "WYŚLIJ" draw it) and the saved day file hold the difference of the count.
TEST_F(CashUpOffscreen, TheDifferenceIsPrintedWithoutTheSettlementPage)
{
    struct Case {
        const char* what;
        const char* start;  // typed on the start page's "inne" line ("" none)
        qint64 report, terminal;
        const char* counted;  // typed on the end page's 100 zł line ("" none)
        const char* caption;
        const char* printed;
        qint64 balance;
    };
    const Case cases[] = {
        {"34,00 expected, nothing counted", "34,D", 0, 0, "", "Manko", "-34,00 zł.", -3400},
        {"nothing expected, 100,00 counted", "", 3000, 3000, "100,D", "Superata", "+ 100,00 zł.", 10000},
    };
    const QString day_file = fresh.folders.program() + QStringLiteral("/Rozliczenia/Kasa 12.12.2026.roz");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table() = cashup::CountTable{};
        // The day's report as found (or typed) earlier in the day.
        table().line(settlement, line::daily_report) = CountLine{QStringLiteral("1"), 1, c.report};
        table().line(settlement, line::terminal).amount = c.terminal;
        cash_count_form().selrozlicz_Click(start_count);
        if (*c.start) {
            cash_count_form().rozl_Click(11);
            keys("gkeylog", c.start, "frm30");
        }
        cash_count_form().selrozlicz_Click(end_count);
        if (*c.counted) {
            cash_count_form().rozl_Click(7);
            keys("gkeylog", c.counted, "frm30");
        } else {
            cash_count_form().kasgot_Click(7);
        }
        messages.take();
        const reports::TakingsInputs in = reports::current_takings_inputs();
        EXPECT_EQ(in.descriptions[line::balance], QString::fromUtf8(c.caption));
        EXPECT_EQ(in.amounts[line::balance], QString::fromUtf8(c.printed));
        CountTable saved;
        read_settlement_file(io::read_file(day_file), saved);
        EXPECT_EQ(amount(saved, settlement, line::balance), c.balance);
    }
}

// Cash through the drawer outside fiscal receipts as the till recorded it (an
// advance, a refund and an invoice's sale paid at the till) starts
// "Wpłaty/Zaliczki" and is in the expected cash; typed over on its keypad the
// line stays as typed, and its "x" starts it from the drawer again.
TEST_F(CashUpOffscreen, DrawerCashStartsPaidIn)
{
    till().startup.orders_folder_path = QStringLiteral("Zamowienia\\");
    ASSERT_TRUE(order::note_drawer_cash(order::DrawerCashKind::advance, 5000, QStringLiteral("Bar Lipa")));
    ASSERT_TRUE(order::note_drawer_cash(order::DrawerCashKind::refund, 2000, QStringLiteral("Bar Lipa")));
    ASSERT_TRUE(order::note_drawer_cash(order::DrawerCashKind::sale, 2400, QString::fromUtf8("Zoë Łęcka\r\nS.C.")));
    const QByteArray record = io::read_file(fresh.folders.program() + QStringLiteral("/Zamowienia/12.12.2026.szu"));
    EXPECT_EQ(record, text::to_cp1250(QString::fromUtf8("~Zaliczka=21:30:00*5000#Bar Lipa\r\n"
                                                        "~Zwrot=21:30:00*-2000#Bar Lipa\r\n"
                                                        "~Wplata=21:30:00*2400#Zoë Łęcka S.C.\r\n")));
    EXPECT_EQ(order::read_drawer_cash(record + "~Zaliczka=21:31:00*12"), (order::DrawerCashDay{5400, 3}));

    table().line(settlement, line::daily_report) = CountLine{QStringLiteral("1"), 1, 10000};
    cash_count_form().selrozlicz_Click(settlement);
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), line::paid_in), QString::fromUtf8("54,00 zł."));
    EXPECT_EQ(probe::caption(QStringLiteral("podsumpar"), line::paid_in), QStringLiteral("(3)"));
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), line::expected), QString::fromUtf8("154,00 zł."));
    EXPECT_EQ(reports::current_takings_inputs().amounts[line::paid_in], QString::fromUtf8("54,00 zł."));

    // Typed over: 10,00 more, kept as typed whatever the drawer records next.
    cash_count_form().podsuma_Click(1);
    EXPECT_EQ(probe::caption(QStringLiteral("xswkeydisp")), QString::fromUtf8("+ 54,00 zł."));
    keys("xgkeylog", "10,W", "frm31");
    EXPECT_EQ(table().line(settlement, line::paid_in).amount, 6400);
    ASSERT_TRUE(order::note_drawer_cash(order::DrawerCashKind::advance, 1500, QStringLiteral("Bar Lipa")));
    cash_count_form().selrozlicz_Click(settlement);
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), line::paid_in), QString::fromUtf8("64,00 zł."));
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), line::expected), QString::fromUtf8("164,00 zł."));
    // Its "x": the drawer's cash again.
    cash_count_form().podsuma_Click(1);
    ASSERT_TRUE(probe::click(QStringLiteral("kaskeydisp")));
    EXPECT_EQ(probe::caption(QStringLiteral("podsuma"), line::paid_in), QString::fromUtf8("69,00 zł."));
    messages.take();
}
