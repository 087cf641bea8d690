// The cash count's logic without windows: totals and balance, invalidation,
// the captions drawn from the table, the check of the opening count, the money
// entry of the keypads, the coin weighing's tare rules and the cash-box field.
#include "kasa/reports/cash_count.h"
#include "kasa/reports/cash_entry.h"

#include <gtest/gtest.h>

using namespace cashup;

namespace {

CountTable fresh_table()
{
    CountTable t;
    return t;
}

ReportFigures report(qint64 amount, qint64 found = 1)
{
    return {amount, found, 0};
}

// A shift as an owner would count it: start 500,00, reports 1200,00, terminal 300,00,
// expenses 50,00; the end count in 100 zł notes and one "inne" amount.
CountTable example(qint64 end_count_grosze)
{
    CountTable t = fresh_table();
    t.line(start_count, 7).amount = 50000;
    t.line(start_count, 7).pieces = 5;
    t.line(end_count, 11).amount = end_count_grosze;
    t.line(end_count, 11).first = QStringLiteral("1");
    t.line(settlement, line::terminal).amount = 30000;
    t.line(expenses, 0).first = QStringLiteral("Premia");
    t.line(expenses, 0).amount = 5000;
    for (int s : {start_count, end_count})
        count_totals(t, s, {});
    return t;
}

}  // namespace

TEST(CashCountTotals, BalanceAgainstTheDailyReports)
{
    struct Case {
        qint64 end;
        const char* caption;
        Rgb colour;
        const char* amount;
    };
    const Case cases[] = {
        {134000, "Manko", Rgb{255, 0, 0}, "-10,00 zł."},
        {136000, "Superata", Rgb{0, 200, 0}, "+ 10,00 zł."},
        {135000, "Manko/Superata", Rgb{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CountTable t = example(c.end);
        // The settlement page: the display sets the totals, then the totals compute.
        show_cash_count(t, settlement, 1);
        count_totals(t, settlement, [] { return report(120000); });
        const CashCountView v = show_cash_count(t, settlement, 1);
        EXPECT_EQ(amount(t, settlement, line::expected), 135000);
        EXPECT_EQ(amount(t, settlement, line::invoices), 5000);
        EXPECT_EQ(amount(t, settlement, line::daily_report), 120000);
        EXPECT_EQ(v.balance_caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(v.balance_colour, c.colour);
        EXPECT_EQ(v.podsuma[line::balance], QString::fromUtf8(c.amount));
        EXPECT_EQ(v.podsuma[line::expected], QString::fromUtf8("1350,00 zł."));
        EXPECT_EQ(v.expense_kind[0], QStringLiteral("Premia"));
        EXPECT_EQ(v.expenses_total, QString::fromUtf8("50,00 zł."));
    }
}

// A count changed on any page is in the settlement at once: its line, the cash
// left, the expected cash and the difference follow, never left at 0 until the
// settlement page shows again.
TEST(CashCountTotals, ChangesOnAnyPageSettleAtOnce)
{
    struct Case {
        const char* what;
        int section;
        int line;
        qint64 expected, cash, balance, to_box, left;
    };
    const Case cases[] = {
        // A 200 zł note more at the start: 200 zł more expected, 10 zł missing.
        {"start count", start_count, 6, 155000, 136000, -19000, 0, 136000},
        // A 200 zł note more at the end: 210 zł over.
        {"end count", end_count, 6, 135000, 156000, 21000, 0, 156000},
        // 50 zł into the cash box: less left in the till, the count the same.
        {"cash box", cash_box, 8, 135000, 136000, 1000, 5000, 131000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountTable t = example(136000);
        show_cash_count(t, settlement, 1);
        count_totals(t, settlement, [] { return report(120000); });
        ASSERT_EQ(amount(t, settlement, line::balance), 1000);
        t.line(c.section, c.line).amount = c.section == cash_box ? 5000 : 20000;
        count_totals(t, c.section == cash_box ? end_count : c.section, {});
        EXPECT_EQ(amount(t, settlement, line::expected), c.expected);
        EXPECT_EQ(amount(t, settlement, line::cash), c.cash);
        EXPECT_EQ(amount(t, settlement, line::balance), c.balance);
        EXPECT_EQ(amount(t, settlement, line::to_box), c.to_box);
        EXPECT_EQ(amount(t, settlement, line::left), c.left);
    }
    // What stays in the till per denomination follows the cash box.
    CountTable t = example(136000);
    t.line(cash_box, 8).amount = 5000;
    count_totals(t, end_count, {});
    EXPECT_EQ(amount(t, stays_in_till, 8), -5000);
}

// The difference of a count the settlement page never showed: the expected cash
// against the cash counted, a count of 0 a count too; without a daily report
// nothing is expected and there is no difference.
TEST(CashCountTotals, DifferenceWithoutTheSettlementPage)
{
    struct Case {
        const char* what;
        qint64 start, report, terminal, counted;
        qint64 report_found;
        qint64 expected, balance;
        const char* caption;
        const char* printed;
    };
    const Case cases[] = {
        {"34,00 expected, nothing counted", 3400, 0, 0, 0, 1, 3400, -3400, "Manko", "-34,00 zł."},
        {"nothing expected, 100,00 counted", 0, 3000, 3000, 10000, 1, 0, 10000, "Superata", "+ 100,00 zł."},
        {"counted as expected", 3400, 0, 0, 3400, 1, 3400, 0, "Manko/Superata", ""},
        {"no daily report", 3400, 0, 0, 0, 0, 0, 0, "Manko/Superata", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountTable t = fresh_table();
        t.line(start_count, 11).amount = c.start;
        t.line(start_count, 11).pieces = c.start;
        t.line(settlement, line::daily_report) = CountLine{QStringLiteral("1"), c.report_found, c.report};
        t.line(settlement, line::terminal).amount = c.terminal;
        t.line(end_count, 11).amount = c.counted;
        t.line(end_count, 11).first = QString::number(c.counted);
        // Counted on the count pages only.
        count_totals(t, start_count, {});
        count_totals(t, end_count, {});
        EXPECT_EQ(amount(t, settlement, line::expected), c.expected);
        EXPECT_EQ(amount(t, settlement, line::balance), c.balance);
        const CashCountView v = show_cash_count(t, settlement, c.report_found);
        EXPECT_EQ(v.balance_caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(v.podsuma[line::balance], QString::fromUtf8(c.printed));
    }
}

// "Wpłaty/Zaliczki" starts from the drawer's cash of the day; once typed it stays
// as typed, and a day without a record leaves the line as it is.
TEST(CashCountTotals, PaidInStartsFromTheDrawersCash)
{
    CountTable t = example(136000);
    t.line(settlement, line::daily_report) = CountLine{QStringLiteral("1"), 1, 120000};
    take_drawer_cash(t, {5400, 3});
    count_totals(t, end_count, {});
    EXPECT_EQ(t.line(settlement, line::paid_in).amount, 5400);
    EXPECT_EQ(t.line(settlement, line::paid_in).pieces, 3);
    EXPECT_EQ(amount(t, settlement, line::expected), 140400);
    EXPECT_EQ(amount(t, settlement, line::balance), -4400);
    // A later payment over the drawer follows.
    take_drawer_cash(t, {7400, 4});
    EXPECT_EQ(t.line(settlement, line::paid_in).amount, 7400);
    // Typed over on the keypad: the drawer's record no longer replaces it.
    qint64 sum = 7400;
    qint32 entries = 4;
    add_amount(t, target_cell(target::paid_in, 0), 1000, sum, entries, false);
    EXPECT_EQ(t.line(settlement, line::paid_in).first, QStringLiteral("1"));
    take_drawer_cash(t, {9900, 5});
    EXPECT_EQ(t.line(settlement, line::paid_in).amount, 8400);
    EXPECT_EQ(t.line(settlement, line::paid_in).pieces, 5);
    // Cleared, it starts from the drawer again.
    clear_line(t, settlement, line::paid_in);
    take_drawer_cash(t, {9900, 5});
    EXPECT_EQ(t.line(settlement, line::paid_in).amount, 9900);
    // A day without a record leaves a line typed by an earlier version as it is.
    t.line(settlement, line::paid_in) = CountLine{QStringLiteral("0"), 1, 2500};
    take_drawer_cash(t, {});
    EXPECT_EQ(t.line(settlement, line::paid_in).amount, 2500);
}

TEST(CashCountTotals, ReportFiguresAndTypedReport)
{
    CountTable t = example(135000);
    show_cash_count(t, settlement, 0);
    // No daily report: lines 2, 6 and 8 empty, line 6 without "0,00".
    count_totals(t, settlement, [] { return report(0, 0); });
    CashCountView v = show_cash_count(t, settlement, 0);
    for (int n : {2, 6, 8})
        EXPECT_TRUE(v.podsuma[size_t(n)].isEmpty()) << n;
    // A typed amount is not replaced by the printer's.
    t.line(settlement, line::daily_report).first = QStringLiteral("1");
    t.line(settlement, line::daily_report).amount = 99900;
    t.line(settlement, line::daily_report).pieces = 1;
    count_totals(t, settlement, [] { return report(120000); });
    EXPECT_EQ(amount(t, settlement, line::daily_report), 99900);
    // The printer's running sales (not 0) keep the report's figures out.
    t.line(settlement, line::daily_report).first = QStringLiteral("0");
    count_totals(t, settlement, [] { return ReportFigures{120000, 1, 500}; });
    EXPECT_EQ(amount(t, settlement, line::daily_report), 99900);
}

TEST(CashCountView, CountPagesDrawWholeZlotyShort)
{
    CountTable t = fresh_table();
    t.line(start_count, 9).amount = 2000;
    t.line(start_count, 9).pieces = 1;
    t.line(start_count, 11).amount = 1250;
    t.line(start_count, 11).pieces = 1;
    t.line(last_settlement, 9).amount = 2000;
    count_totals(t, start_count, {});
    CashCountView v = show_cash_count(t, start_count, 0);
    EXPECT_EQ(v.lines[9].rozl, QStringLiteral("20"));
    EXPECT_EQ(v.lines[11].rozl, QStringLiteral("12,50"));
    EXPECT_EQ(v.lines[0].rozl, QStringLiteral("0,00"));
    EXPECT_EQ(v.lines[9].wczoraj, QString::fromUtf8("20 zł."));
    EXPECT_EQ(v.lines[9].wczoraj_colour, (Rgb{0, 155, 0}));
    EXPECT_EQ(v.lines[11].wczoraj_colour, (Rgb{220, 0, 0}));
    EXPECT_EQ(v.page_total, QStringLiteral("32,50"));
    // The end page shows a line only by its weight field.
    t.line(end_count, 3).pieces = 4;
    t.line(end_count, 3).amount = 200;
    v = show_cash_count(t, end_count, 0);
    EXPECT_TRUE(v.lines[3].rozl.isEmpty());
    EXPECT_TRUE(v.lines[3].ilerazy.isEmpty());
}

TEST(CashCountCheck, DifferenceToTheLastSettlement)
{
    struct Case {
        qint64 difference;
        QStringList messages;
        QString question;
    };
    const QString closing = QString::fromUtf8(" Sprawdź ponownie wybrane pozycje a następnie naciśnij  ZAPISZ");
    const QStringList small = {QString::fromUtf8("Niewielka różnica kwot."), QString::fromUtf8("Naciśnij   ZAPISZ")};
    const Case cases[] = {
        {0, {QString::fromUtf8("Stan kasy się zgadza")}, {}},
        {99, small, {}},
        {-99, small, {}},
        {100, {}, QString::fromUtf8("W kasie brakuje 1.00 zł.") + closing},
        {-12345, {}, QString::fromUtf8("W kasie jest za duzo gotówki o 123.45 zł.") + closing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difference);
        CountTable t = fresh_table();
        t.line(start_count, total_line).amount = 50000;
        t.line(last_settlement, total_line).amount = 50000 + c.difference;
        const CheckResult r = check_count(t);
        EXPECT_EQ(r.messages, c.messages);
        EXPECT_EQ(r.question, c.question);
    }
}

TEST(CashCountCheck, CompletenessSkipsLineOne)
{
    CountTable t = fresh_table();
    for (int n = 0; n <= 10; ++n)
        t.line(settlement, n).amount = n == 1 ? 0 : 100;
    t.line(settlement, person_line).first = QStringLiteral("Anna");
    EXPECT_TRUE(settlement_complete(t));
    t.line(settlement, person_line).first = QStringLiteral("0");
    EXPECT_FALSE(settlement_complete(t));
    t.line(settlement, person_line).first = QStringLiteral("Anna");
    t.line(settlement, 10).amount = 0;
    EXPECT_FALSE(settlement_complete(t));
}

TEST(CashEntry, MoneyTypedOnAKeypad)
{
    struct Case {
        const char* keys;
        const char* display;
        qint64 amount;
    };
    const Case cases[] = {
        {"25", "0,25", 25},
        {"5200", "52,00", 5200},
        {"100,", "100,00", 10000},
        {"12,345", "12,34", 1234},
        {"1,2,5", "1,25", 125},
        {"", "0,00", 0},
        {"99999999", "99999,99", 9999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        qint64 amount = 0;
        qint32 stage = 0;
        MoneyEntry e{amount, stage};
        for (const char* k = c.keys; *k; ++k)
            *k == ',' ? e.comma() : e.digit(*k - '0');
        EXPECT_EQ(e.display(), QString::fromUtf8(c.display));
        EXPECT_EQ(amount, c.amount);
    }
}

TEST(CashEntry, DenominationKeypadStoresWholePieces)
{
    CountTable t = fresh_table();
    // 0,5 zł: "2","5",","," DODAJ" is 25 zł, 50 pieces; "2","5" alone half a piece.
    EXPECT_TRUE(store_denomination(t, start_count, 3, 2500, keypad_value(3), denomination(3).coin_mass));
    EXPECT_EQ(t.line(start_count, 3).amount, 2500);
    EXPECT_EQ(t.line(start_count, 3).pieces, 50);
    EXPECT_EQ(t.line(start_count, 3).weight(), 50 * 394);
    EXPECT_FALSE(store_denomination(t, start_count, 3, 25, keypad_value(3), 394));
    EXPECT_EQ(t.line(start_count, 3).amount, 2500);
    // "inne" counts single grosze; notes keep a mass of 1 a piece.
    EXPECT_TRUE(store_denomination(t, end_count, 11, 1234, keypad_value(11), 1));
    EXPECT_EQ(t.line(end_count, 11).pieces, 1234);
    EXPECT_TRUE(store_denomination(t, end_count, 8, 10000, keypad_value(8), 1));
    EXPECT_EQ(t.line(end_count, 8).pieces, 2);
    EXPECT_EQ(denomination_text(50), QStringLiteral("50 gr."));
    EXPECT_EQ(denomination_text(5000), QString::fromUtf8("50 zł."));
}

TEST(CashEntry, AmountKeypadAddsEntries)
{
    CountTable t = fresh_table();
    qint64 sum = 0;
    qint32 entries = 0;
    const TargetCell report_line = target_cell(target::daily_report, 0);
    for (qint64 typed : {10000, 0, 2550}) {
        add_amount(t, report_line, typed, sum, entries, true);
    }
    EXPECT_EQ(entries_text(entries), QStringLiteral("(2)"));
    EXPECT_EQ(running_sum_text(sum), QString::fromUtf8("+ 125,50 zł."));
    EXPECT_EQ(t.line(settlement, line::daily_report).first, QStringLiteral("1"));
    EXPECT_EQ(t.line(settlement, line::daily_report).amount, 12550);
    // Expense amounts: buttons 8..14 only (lines 0..6).
    EXPECT_EQ(target_cell(target::expense, 14).line, 6);
    EXPECT_EQ(target_cell(target::expense, 15).section, -1);
    EXPECT_EQ(target_cell(target::expense, 16).section, -1);
}

TEST(CashEntry, CoinKeypadWeightHasFourDigits)
{
    int w = 0;
    for (int d : {1, 2, 3, 4, 5})
        w = weight_after_digit(w, d);
    EXPECT_EQ(w, 1234);
    EXPECT_EQ(key_of(1004), key::reset_coin_pad);
    EXPECT_EQ(key_of(311), key::twelfth);
    EXPECT_EQ(digit_of(key_of(210)), 0);
}

TEST(CashWeighing, TareDecisionTable)
{
    struct Case {
        fiscal::ScaleFields f;
        Weighing outcome;
        int grams;
        const char* message;
    };
    auto fields = [](bool reading, int gross, int net, int tare, int b, int c) {
        fiscal::ScaleFields f;
        f.reading = reading;
        f.weight = gross;
        f.weight_previous = net;
        f.tare = tare;
        f.tare_set = b;
        f.negative = c;
        return f;
    };
    const Case cases[] = {
        {fields(false, 0, 0, 0, 0, 0), Weighing::no_reading, 0, "Brak odczytu"},
        {fields(true, 150, 50, 100, 0, 0), Weighing::reset_tare, 0, "Wyzeruj tare"},
        {fields(true, 50, 50, 0, 1, 0), Weighing::reset_tare, 0, "Wyzeruj tare"},
        {fields(true, 50, 50, 0, 0, 1), Weighing::reset_tare, 0, "Wyzeruj tare"},
        {fields(true, 150, 50, 100, 1, 0), Weighing::count_net, 50, ""},
        {fields(true, 100, 0, 100, 1, 0), Weighing::bad_net, 0, "Nieprawidłowa waga"},
        {fields(true, 131, 131, 0, 0, 0), Weighing::count_gross, 131, ""},
        {fields(true, 0, 0, 0, 0, 0), Weighing::bad_gross, 0, "Nieprawidłowa wagaa"},
        {fields(true, 131, 131, -1, 0, 0), Weighing::reset_tare, 0, "Wyzeruj tare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const WeighingDecision d = decide_weighing(c.f);
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_EQ(d.grams, c.grams);
        EXPECT_EQ(d.message, QString::fromUtf8(c.message));
    }
}

TEST(CashWeighing, PiecesFromAWeight)
{
    CountTable t = fresh_table();
    set_coin_count_from_weight(t, end_count, 0, 131);
    EXPECT_EQ(t.line(end_count, 0).first, QStringLiteral("13080"));
    EXPECT_EQ(t.line(end_count, 0).pieces, 20);
    EXPECT_EQ(t.line(end_count, 0).amount, 10000);
    // Note lines have no unit weight: nothing changes.
    set_coin_count_from_weight(t, end_count, 7, 131);
    EXPECT_EQ(t.line(end_count, 7).amount, 0);
    const CoinWeighingView v = coin_weighing_view(131, 6, 654, 500, 10000, false);
    EXPECT_EQ(v.pieces, QStringLiteral("19"));
    EXPECT_EQ(v.amount, QStringLiteral("95.00"));
    EXPECT_EQ(v.line, QString::fromUtf8("+ 100,00 zł."));
    EXPECT_EQ(v.tare_caption, QStringLiteral("Tara 6 gr."));
    EXPECT_EQ(coin_weighing_view(2, 6, 654, 500, 0, true).pieces, QStringLiteral("0"));
}

TEST(CashWeighing, CashBoxFieldStaysWithinTheEndCount)
{
    CountTable t = fresh_table();
    t.line(end_count, 8).amount = 10000;
    move_to_cash_box(t, 8, 900);
    move_to_cash_box(t, 8, 900);
    move_to_cash_box(t, 8, 900);
    EXPECT_EQ(amount(t, cash_box, 8), 10000);
    EXPECT_EQ(t.line(cash_box, 8).pieces, 2);
    move_to_cash_box(t, 8, 500);
    EXPECT_EQ(amount(t, cash_box, 8), 10000);
    for (int i = 0; i < 3; ++i)
        move_to_cash_box(t, 8, 10);
    EXPECT_EQ(amount(t, cash_box, 8), 0);
    // A line without a note value changes nothing, its pieces included.
    t.line(cash_box, 2).pieces = 7;
    move_to_cash_box(t, 2, 900);
    EXPECT_EQ(t.line(cash_box, 2).pieces, 7);
}
