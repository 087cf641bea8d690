// The customer database konta.dat: its records, the number queries, and saving
// (add, replace, delete) with the NIP rule.
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/backoffice/accounts/account_words.h"
#include "kasa/backoffice/accounts/customer_file.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"

using namespace backoffice;

namespace {

CustomerRecord account(qint32 number, const char* nip, std::initializer_list<AccountRow> rows)
{
    CustomerRecord a;
    a.number = number;
    a.nip = QLatin1String(nip);
    a.rows = rows;
    return a;
}

AccountRow row(const char* firm, const char* person, const char* address, const char* more)
{
    return {QString::fromUtf8(firm), QString::fromUtf8(person), QString::fromUtf8(address), QString::fromUtf8(more)};
}

QVector<CustomerRecord> sample()
{
    return {account(1, "111-111-11-11", {row("Firma A", "Anna", "ul. A 1", "Kraków")}),
            account(2, "222-222-22-22",
                    {row("Firma B", "Bartek", "ul. B 2", "Łódź"), row("Oddział B", "Basia", "ul. B 3", "Łódź")}),
            account(5, "555-555-55-55", {row("Firma E", "Ewa", "ul. E 5", "")})};
}

class CustomerFile : public AccountsTill {
protected:
    QString file() const { return program(QStringLiteral("Firma/konta/konta.dat")); }
    QVector<CustomerRecord> on_disk() const { return read_customer_file(probe::read_bytes(file())); }
    void SetUp() override
    {
        AccountsTill::SetUp();
        probe::write_bytes(file(), fixture_bytes("konta.dat"));
    }
    // Saving and loading as a key runs them, over the key's link; there is no
    // server here, which the link says (and no more) as it is made: the local
    // file is what counts.
    SaveResult save(qint32 number)
    {
        KeyLink link;
        take_link_word();
        return save_account(link, number);
    }
    bool load(qint32 number)
    {
        KeyLink link;
        take_link_word();
        return load_account(link, number);
    }
    void take_link_word()
    {
        EXPECT_EQ(notices.messages.value(notices.messages.size() - 1), QString::fromUtf8("Brak połączenia."));
        if (!notices.messages.isEmpty())
            notices.messages.removeLast();
    }
    // The open account, rows as given, each row numbered.
    void set_current(const CustomerRecord& a)
    {
        CustomerAccount& account = office().account;
        account.clear();
        for (int r = 0; r < a.rows.size(); ++r) {
            CustomerAccountRow& row = account.row(r);
            row.number = a.number ? QString::number(a.number) : (r ? QStringLiteral("1") : QString());
            row.nip = a.nip;
            row.firm = a.rows[r].firm;
            row.person = a.rows[r].person;
            row.address = a.rows[r].address;
            row.email = a.rows[r].email;
        }
    }
};

}  // namespace

// The file as the writer makes it: sorted, continuation rows after 14 blanks,
// "end#" closing each record, one more CR LF at the end.
TEST(CustomerFileFormat, GoldenFileBothWays)
{
    QVector<CustomerRecord> shuffled = sample();
    std::swap(shuffled[0], shuffled[2]);
    EXPECT_EQ(customer_file_bytes(shuffled), fixture_bytes("konta.dat"));
    EXPECT_EQ(read_customer_file(fixture_bytes("konta.dat")), sample());
    EXPECT_EQ(customer_file_bytes({}), QByteArray("\r\n"));
}

TEST(CustomerFileFormat, NumberQueries)
{
    EXPECT_EQ(highest_account_number(sample()), 5);
    EXPECT_EQ(first_free_account_number(sample()), 3);
    EXPECT_EQ(highest_account_number({}), 0);
    EXPECT_EQ(first_free_account_number({}), 1);
}

// Fields longer than their maximum are cut; a record of more than nine rows keeps
// nine; the writer ends a record after its ninth row.
TEST(CustomerFileFormat, LimitsOfFieldsAndRows)
{
    const QByteArray long_name = "~ 1=1+" + QByteArray(50, 'N') + "*P<A>B<end#\r\n";
    const QVector<CustomerRecord> read = read_customer_file(long_name);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].rows[0].firm, QString(45, QLatin1Char('N')));

    CustomerRecord many = account(1, "1", {});
    for (int r = 0; r < 10; ++r)
        many.rows.append(row("F", "P", "A", ""));
    const QByteArray written = account_record_bytes(many);
    EXPECT_EQ(written.count("next#"), 8);
    EXPECT_TRUE(written.endsWith("end#\r\n"));
    EXPECT_EQ(read_customer_file(written)[0].rows.size(), 9);

    QByteArray ten_rows = "~ 1=1";
    for (int r = 0; r < 10; ++r)
        ten_rows += QByteArray("+F*P<A>B<") + (r < 9 ? "next#\r\n              " : "end#\r\n");
    ten_rows += "~ 2=2+G*Q<C>D<end#\r\n";
    const QVector<CustomerRecord> both = read_customer_file(ten_rows);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].rows.size(), 9);
    EXPECT_EQ(both[1].number, 2);

    // Numbers of five digits and beyond read back as written.
    for (const qint32 number : {9999, 10000, 99999, 2147483647}) {
        const QVector<CustomerRecord> back =
            read_customer_file(customer_file_bytes({account(number, "521-000-00-00", {row("F", "P", "A", "")})}));
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back[0].number, number);
    }
}

TEST_F(CustomerFile, SavingAddsReplacesAndDeletes)
{
    // Number 0 is a new account under the highest number + 1.
    set_current(account(0, "666-666-66-66", {row("Firma F", "Filip", "ul. F 6", "")}));
    SaveResult r = save(0);
    EXPECT_EQ(r.outcome, SaveOutcome::saved);
    EXPECT_EQ(r.number, 6);
    EXPECT_EQ(office().account.row(0).number, QStringLiteral("6"));
    QVector<CustomerRecord> expected = sample();
    expected.append(account(6, "666-666-66-66", {row("Firma F", "Filip", "ul. F 6", "")}));
    EXPECT_EQ(on_disk(), expected);
    EXPECT_EQ(first_free_account_number(), 3);
    EXPECT_EQ(highest_account_number(), 6);

    // An existing account replaced in its place, keeping its number.
    set_current(account(2, "222-222-22-22", {row("Firma B", "Bogdan", "ul. B 2", "Łódź")}));
    r = save(2);
    EXPECT_EQ(r.outcome, SaveOutcome::saved);
    expected[1] = account(2, "222-222-22-22", {row("Firma B", "Bogdan", "ul. B 2", "Łódź")});
    EXPECT_EQ(on_disk(), expected);

    // Deleting leaves the other numbers as they are.
    r = save(-2);
    EXPECT_EQ(r.outcome, SaveOutcome::saved);
    expected.remove(1);
    EXPECT_EQ(on_disk(), expected);
    EXPECT_TRUE(office().account.row(0).number.isEmpty());
}

// A NIP held by another account, before or after it in the file, is refused and
// the file stays as it was; the label names the account holding it.
TEST_F(CustomerFile, DuplicateNipIsRefusedWithItsHolder)
{
    const struct {
        qint32 number;
        const char* nip;
        const char* holder;
    } cases[] = {{5, "111-111-11-11", "numer klienta: 0001"},
                 {1, "555-555-55-55", "numer klienta: 0005"},
                 {0, "222-222-22-22", "numer klienta: 0002"}};
    for (const auto& c : cases) {
        set_current(account(c.number, c.nip, {row("X", "Y", "Z", "")}));
        const SaveResult r = save(c.number);
        EXPECT_EQ(r.outcome, SaveOutcome::duplicate_nip) << c.nip;
        EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("istnieje już taki NIP")}) << c.nip;
        EXPECT_EQ(office().nip_control_text, QLatin1String(c.holder));
        EXPECT_EQ(probe::read_bytes(file()), fixture_bytes("konta.dat")) << c.nip;
    }
}

// No NIP, or a mark of the record in a field: nothing is written.
TEST_F(CustomerFile, AccountsThatWouldBreakTheFileAreRefused)
{
    set_current(account(1, "", {row("Firma A", "Anna", "", "")}));
    EXPECT_EQ(save(1).outcome, SaveOutcome::no_nip);
    for (const char* person : {"A*B", "A<B", "A>B", "A#B", "A~B"}) {
        set_current(account(1, "111-111-11-11", {row("Firma A", person, "", "")}));
        EXPECT_EQ(save(1).outcome, SaveOutcome::bad_mark) << person;
    }
    EXPECT_EQ(probe::read_bytes(file()), fixture_bytes("konta.dat"));
}

// A record without NIP in the middle of the file does not end the file: the
// records after it stay.
TEST_F(CustomerFile, RecordWithoutNipKeepsTheRest)
{
    QByteArray bytes = fixture_bytes("konta.dat");
    bytes.replace("222-222-22-22", "");
    probe::write_bytes(file(), bytes);
    set_current(account(1, "111-111-11-11", {row("Firma A", "Adam", "ul. A 1", "Kraków")}));
    EXPECT_EQ(save(1).outcome, SaveOutcome::saved);
    const QVector<CustomerRecord> after = on_disk();
    ASSERT_EQ(after.size(), 3);
    EXPECT_EQ(after[0].rows[0].person, QStringLiteral("Adam"));
    EXPECT_EQ(after[2].number, 5);
}

// Loading fills every row of the account, each with its number and NIP; a
// number that is not there clears all rows; number 0 only the rows after the
// current one.
TEST_F(CustomerFile, LoadingAnAccount)
{
    EXPECT_TRUE(load(2));
    const kasa::BackofficeState& b = office();
    EXPECT_EQ(b.account.row(1).number, QStringLiteral("2"));
    EXPECT_EQ(b.account.row(1).nip, QStringLiteral("222-222-22-22"));
    EXPECT_EQ(b.account.row(1).firm, QString::fromUtf8("Oddział B"));
    EXPECT_EQ(b.account.row(0).email, QString::fromUtf8("Łódź"));
    EXPECT_EQ(b.selected_account_number, 2);

    office().account_row = 0;
    EXPECT_FALSE(load(0));
    EXPECT_EQ(b.account.row(0).firm, QStringLiteral("Firma B"));
    EXPECT_TRUE(b.account.row(1).firm.isEmpty());

    EXPECT_FALSE(load(7));
    EXPECT_TRUE(b.account.row(0).firm.isEmpty());
    EXPECT_EQ(b.selected_account_number, 0);

    // The positional reader walks the file record by record.
    const QByteArray bytes = probe::read_bytes(file());
    qsizetype pos = 0;
    QList<QString> numbers;
    while (const std::optional<CustomerRecord> a = read_account_record(bytes, pos))
        numbers << QString::number(a->number);
    EXPECT_EQ(numbers, (QList<QString>{"1", "2", "5"}));
}
