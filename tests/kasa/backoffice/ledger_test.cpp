// The ledger x.knt: its head and entries, the running totals, the reading and the
// statement's columns.
#include "kasa/backoffice/account_server/ledger.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"

using namespace backoffice;

namespace {

// Dates stay within March 2026: the ledger entries below fall on days 1 to 4, and the statements
// are drawn on day 5, after the last of them.
QDateTime at(int day, int h, int m, int s)
{
    return QDateTime(QDate(2026, 3, day), QTime(h, m, s));
}

const QString nip = QStringLiteral("521-000-00-00");
const QString crlf = QStringLiteral("\r\n");

// Fills the totals in member order: the entry's own amount, the advances to be booked, the running
// balance and the sum still to be invoiced, in grosz. So totals(5000, 0, 3149, 1851) is an advance
// of 50.00 that leaves 31.49 in credit and 18.51 to invoice.
LedgerTotals totals(qint64 e, qint64 a, qint64 b, qint64 i)
{
    return {e, a, b, i};
}

}  // namespace

// The fixture ledger is what a registration, a purchase of 1.5 x 12.34 zł and an
// advance of 50 zł write.
TEST(LedgerFile, HeadAndEntriesByteForByte)
{
    // The line's amount is in thousandths of a grosz: 1234 grosz times 1500 thousandths of a unit
    // is 1851000, or 18.51 zł.
    const QVector<InvoiceItem> items = {InvoiceItem{QStringLiteral("Schabowy"), 1234, 1500, 0, 1851000, 800, 1}};
    // The number is passed with a leading space, yet the same bytes must later be read as customer
    // "3".
    QByteArray bytes = ledger_head(nip, QStringLiteral(" 3"), at(1, 9, 0, 0));
    // Starting from sevens shows that a registration clears all earlier totals; a seven carried
    // over would show in the bytes.
    LedgerTotals t = next_totals(LedgerKind::registration, totals(7, 7, 7, 7), {}, 0);
    bytes += ledger_entry(LedgerKind::registration, t, at(1, 9, 0, 0), QStringLiteral("Kasa1"), {});
    t = next_totals(LedgerKind::purchase, t, items, 0);
    EXPECT_EQ(t, totals(-1851, 0, -1851, 1851));
    bytes += ledger_entry(LedgerKind::purchase, t, at(2, 12, 30, 5), QStringLiteral("Kasa1"), purchase_lines(items));
    // The advance raises the balance, -1851 + 5000 = 3149, and leaves the 1851 to be invoiced
    // alone.
    t = next_totals(LedgerKind::advance, t, {}, 5000);
    bytes += ledger_entry(LedgerKind::advance, t, at(3, 8, 0, 0), QStringLiteral("Kasa1"),
                          {QStringLiteral("=Bar Pod Lipami*"), QStringLiteral("[Jan Nowak]")});
    EXPECT_EQ(bytes, fixture_bytes("ledger.knt"));
}

// The totals after each kind of entry.
TEST(LedgerFile, RunningTotals)
{
    const QVector<InvoiceItem> items = {InvoiceItem{QStringLiteral("a"), 1234, 1500, 0, 1851000, 800, 1},
                                        InvoiceItem{QStringLiteral("b"), 99, 1500, 0, 148500, 800, 1}};
    // Four different values, so that a field mixed up with another or wrongly left alone shows in
    // the result. The invoice row, for instance, moves the 300 into the entry's own amount and
    // clears it, while the balance keeps its 1000.
    const LedgerTotals before = totals(1, 200, 1000, 300);
    const struct {
        LedgerKind kind;
        qint64 amount;
        LedgerTotals after;
    } cases[] = {
        {LedgerKind::registration, 0, totals(0, 0, 0, 0)},
        // 1851 + 148.5 rounded at each step: 1851 + 149.
        {LedgerKind::purchase, 0, totals(-2000, 200, -1000, 2300)},
        {LedgerKind::invoice, 0, totals(300, 200, 1000, 0)},
        {LedgerKind::advance, 5000, totals(5000, 200, 6000, 300)},
        {LedgerKind::payment, 2500, totals(2500, 200, 3500, 300)},
        // A refund pays out its own amount: the whole credit, or a part of it.
        {LedgerKind::refund, 1000, totals(1000, 200, 0, 300)},
        {LedgerKind::refund, 400, totals(400, 200, 600, 300)},
    };
    // Each row starts again from the same totals, and the items go to every kind: only the
    // purchase may count them.
    for (const auto& c : cases)
        EXPECT_EQ(next_totals(c.kind, before, items, c.amount), c.after) << int(c.kind);
    // Far beyond 32 bits.
    const QVector<InvoiceItem> large = {InvoiceItem{QStringLiteral("x"), 9999999, 1000000, 0, 9999999000000, 0, 0}};
    // 9999999 grosz times 1000 units is 9999999000 grosz, while 32 bits end at 4294967295.
    EXPECT_EQ(next_totals(LedgerKind::purchase, {}, large, 0), totals(-9999999000, 0, -9999999000, 9999999000));
}

TEST(LedgerFile, ReadingAndTheStatement)
{
    const LedgerReading r = read_ledger(fixture_bytes("ledger.knt"), nip, QStringLiteral("3"));
    ASSERT_EQ(r.outcome, LedgerReading::Outcome::read);
    // "0" is the open state; a blocked reading must carry another flag.
    EXPECT_EQ(r.lock_flag, QStringLiteral("0"));
    EXPECT_EQ(r.registration[2], QStringLiteral("2026"));
    EXPECT_EQ(r.registration[5], QStringLiteral("00"));
    // These are the totals of the last entry, the advance, not a sum over the entries.
    EXPECT_EQ(r.totals, totals(5000, 0, 3149, 1851));
    ASSERT_EQ(r.purchases.size(), 1);
    // The outer parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(r.purchases[0], (InvoiceItem{QStringLiteral("Schabowy"), 1234, 1500, 0, 1851000, 800, 1}));

    // Mode 2 lists the ledger alone, so the time passed in appears in no row.
    const Statement s = statement_of(r, 2, 0, at(5, 10, 15, 0));
    // The three columns are separate texts that line up only by having the same number of lines.
    // The purchase was written at 12:30:05; the seconds are dropped here.
    EXPECT_EQ(s.dates, QStringLiteral("01.03.2026   09:00\r\n02.03.2026   12:30\r\n03.03.2026   08:00\r\n")
                           + QString(30, QLatin1Char('-')) + QStringLiteral("\r\n                         Kwota\r\n"));
    EXPECT_EQ(s.kinds, QStringLiteral("Rejestracja\r\nZakup\r\nZaliczka\r\n") + QString(21, QLatin1Char('-'))
                           + QStringLiteral("\r\ndo faktury :  \r\n"));
    // The footer reads across the columns as "Kwota", "do faktury :", "<18.51>", the sum still to
    // be invoiced.
    EXPECT_EQ(s.amounts, QStringLiteral("<0.00>\r\n-18.51 \r\n50.00 \r\n") + QString(15, QLatin1Char('-'))
                             + QStringLiteral("\r\n<18.51>      \r\n"));
    EXPECT_EQ(s.balance, QString::fromUtf8("Nadpłata  +31.49 "));
    EXPECT_TRUE(s.question.isEmpty());
    EXPECT_FALSE(s.blocked);
}

// An invoice entry empties the purchases read so far; an entry of an unknown kind
// counts for the totals but gets no row.
TEST(LedgerFile, InvoiceEntryAndUnknownKinds)
{
    QByteArray bytes = fixture_bytes("ledger.knt");
    // The totals are given by hand but follow the invoice rule: 1851 becomes the entry's amount,
    // nothing is left to invoice and the balance stays 3149.
    bytes += ledger_entry(LedgerKind::invoice, totals(1851, 0, 3149, 0), at(4, 9, 0, 0), QStringLiteral("Kasa1"),
                          {QStringLiteral("7=Kraków=12.03.2026-Przelew+04.03.2026*04.03.2026"), QStringLiteral("<>/")});
    // Written out as bytes, since its kind is one the reader does not know. The four totals
    // differ, so each bracket pair can be matched to its field.
    bytes += "~04.03.2026_09:30:00^Kasa1*\r\n(1)[2]<3>{4}nc\\Korekta|\r\n" + QByteArray(48, '-') + "#\r\n";
    const LedgerReading r = read_ledger(bytes, nip, QStringLiteral("3"));
    EXPECT_TRUE(r.purchases.isEmpty());
    // Five entries, four rows: the last one is missing here but still sets the totals below.
    ASSERT_EQ(r.rows.size(), 4);
    EXPECT_EQ(r.rows[3].kind, QStringLiteral("Faktura"));
    EXPECT_EQ(r.rows[3].amount, QStringLiteral("18.51"));
    EXPECT_EQ(r.totals, totals(1, 2, 3, 4));
    // Advances to be booked show under the footer.
    const Statement s = statement_of(r, 2, 0, at(5, 10, 15, 0));
    EXPECT_TRUE(s.dates.endsWith(QStringLiteral("                Zaliczki do")));
    EXPECT_TRUE(s.kinds.endsWith(QString::fromUtf8("zaksięgowania :")));
    EXPECT_TRUE(s.amounts.endsWith(QStringLiteral("<0.02>      ")));
}

// Only the last eleven entries are listed; the totals come from the last.
TEST(LedgerFile, StatementListsTheLastElevenEntries)
{
    QByteArray bytes = ledger_head(nip, QStringLiteral("3"), at(1, 9, 0, 0));
    LedgerTotals t{};
    bytes += ledger_entry(LedgerKind::registration, t, at(1, 9, 0, 0), QStringLiteral("Kasa1"), {});
    for (int k = 1; k <= 14; ++k) {
        // Payments of 1.00 to 14.00 add up to 105.00, the balance expected below.
        t = next_totals(LedgerKind::payment, t, {}, k * 100);
        bytes += ledger_entry(LedgerKind::payment, t, at(2, 8, k, 0), QStringLiteral("Kasa1"), {QStringLiteral("=Jan*")});
    }
    const LedgerReading r = read_ledger(bytes, nip, QStringLiteral("3"));
    // The reading keeps all fifteen rows; the cut to eleven is made by the statement.
    EXPECT_EQ(r.rows.size(), 15);
    EXPECT_EQ(r.totals.balance, 10500);
    const Statement s = statement_of(r, 2, 0, at(5, 10, 15, 0));
    const QStringList amounts = s.amounts.split(crlf);
    // Of fifteen entries the first four drop out, the registration and payments 1 to 3, so the
    // list opens with payment 4.
    EXPECT_EQ(amounts.first(), QStringLiteral("4.00 "));
    EXPECT_EQ(amounts.at(10), QStringLiteral("14.00 "));
    EXPECT_EQ(s.dates.count(QStringLiteral("02.03.2026")), 11);
}

// The current receipt's lines for an invoice (mode 1) and a settlement (mode 3);
// a settlement without enough credit asks action 17 with the amount missing.
TEST(LedgerFile, PendingLinesAndMissingFunds)
{
    const LedgerReading r = read_ledger(fixture_bytes("ledger.knt"), nip, QStringLiteral("3"));
    const QDateTime now = at(5, 10, 15, 0);
    const QString stamp = QStringLiteral("05.03.2026  10:15\r\n");

    // The pending amount is in thousandths of a grosz, so 2000000 is 20.00. It also joins the sum
    // to be invoiced: 18.51 + 20.00 = 38.51.
    Statement s = statement_of(r, 1, 2000000, now);
    EXPECT_TRUE(s.dates.contains(QStringLiteral("08:00\r\n") + stamp + stamp));
    EXPECT_TRUE(s.kinds.contains(QStringLiteral("Zaliczka\r\nWplata teraz\r\nZakup teraz\r\n")));
    EXPECT_TRUE(s.amounts.contains(QStringLiteral("50.00 \r\n20.00\r\n-20.00\r\n")));
    EXPECT_TRUE(s.amounts.endsWith(QStringLiteral("<38.51>      \r\n")));
    EXPECT_TRUE(s.question.isEmpty());

    // In a settlement the purchase comes first and the advance that pays for it second, the
    // reverse of mode 1.
    s = statement_of(r, 3, 2000000, now);
    EXPECT_TRUE(s.kinds.contains(QString::fromUtf8("Zakup teraz\r\nPłatn. zalicz.\r\n")));
    EXPECT_TRUE(s.amounts.contains(QStringLiteral("-20.00\r\n20.00\r\n")));
    EXPECT_TRUE(s.question.isEmpty());  // 31.49 in credit

    // 50.00 less the credit of 31.49 leaves 18.51 missing; that it equals the sum to be invoiced
    // is chance.
    s = statement_of(r, 3, 5000000, now);
    EXPECT_EQ(s.question, QString::fromUtf8("Brak wystarczających środków na koncie.\r\nBrakujaca kwota: 18.51\r\n"
                                            " Wpłata lub anulowanie transakcji"));
    // What the till keeps for the account to book counts in its credit: an
    // advance of 20.00 covers it, a kept purchase of 10.00 widens the gap.
    EXPECT_TRUE(statement_of(r, 3, 5000000, now, 2000).question.isEmpty());
    // The last argument is in whole grosz, unlike the pending amount: 50.00 - (31.49 - 10.00) =
    // 28.51.
    EXPECT_TRUE(statement_of(r, 3, 5000000, now, -1000).question.contains(QStringLiteral("Brakujaca kwota: 28.51\r\n")));
}

TEST(LedgerFile, BalanceLabelByItsSign)
{
    const struct {
        qint64 balance;
        const char* label;
    } cases[] = {{3149, "Nadpłata  +31.49 "}, {0, "Stan konta   0.00 "}, {-1851, "Niedopłata   -18.51 "}};
    for (const auto& c : cases) {
        LedgerReading r;
        // The outcome has to be set by hand, because a blocked reading yields no balance text at
        // all.
        r.outcome = LedgerReading::Outcome::read;
        r.totals.balance = c.balance;
        EXPECT_EQ(statement_of(r, 2, 0, at(5, 10, 15, 0)).balance, QString::fromUtf8(c.label)) << c.balance;
    }
}

// An empty ledger, or one of another NIP or customer number, is blocked.
TEST(LedgerFile, ForeignOrEmptyLedgerIsBlocked)
{
    const QByteArray bytes = fixture_bytes("ledger.knt");
    const struct {
        const char* name;
        QByteArray bytes;
        QString nip, number;
    } cases[] = {
        {"empty", QByteArray(), nip, QStringLiteral("3")},
        {"blank lines", QByteArray("\r\n\r\n"), nip, QStringLiteral("3")},
        {"another NIP", bytes, QStringLiteral("111-111-11-11"), QStringLiteral("3")},
        {"another number", bytes, nip, QStringLiteral("4")},
    };
    // The foreign cases use the good fixture bytes and change one key each, so either mismatch
    // alone must be enough to block.
    for (const auto& c : cases) {
        const LedgerReading r = read_ledger(c.bytes, c.nip, c.number);
        EXPECT_EQ(r.outcome, LedgerReading::Outcome::blocked) << c.name;
        EXPECT_NE(r.lock_flag, QStringLiteral("0")) << c.name;
        // A blocked reading can still be passed on: the statement puts its notice in the dates
        // column and leaves the others empty.
        const Statement s = statement_of(r, 2, 0, at(5, 10, 15, 0));
        EXPECT_TRUE(s.blocked);
        EXPECT_EQ(s.dates, QString::fromUtf8("Konto zablokowane.  Dozwolone tylko drukowanie faktur. Operacje nie "
                                             "będą rejestrowane."));
        EXPECT_TRUE(s.kinds.isEmpty() && s.amounts.isEmpty() && s.balance.isEmpty());
    }
}

// Without a chosen account the statement asks for one and locks the ledger.
TEST_F(AccountsTill, StatementWithoutAnAccount)
{
    // Both fields start at values the call must change, or the checks below would prove nothing.
    office().account_lock_flag = QStringLiteral("0");
    office().advance_sum = 500;
    const Statement s = show_no_account_statement();
    EXPECT_EQ(s.dates, QString::fromUtf8("Wprowadź NIP lub"));
    EXPECT_EQ(s.kinds, QStringLiteral("numer klienta"));
    EXPECT_EQ(office().account_lock_flag, QStringLiteral("1"));
    EXPECT_EQ(office().advance_sum, 0);
    // The statement is shown once, and what is shown is also what is returned.
    ASSERT_EQ(accounts.statements.size(), 1);
    EXPECT_EQ(accounts.statements[0], s);
}
