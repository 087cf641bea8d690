// The price-list program's windows offscreen, against a real FTP server: the
// server menu, the status panel, the calendar, the till button with the server
// panel, and the question of a second copy.
#include "ceny/main_window.h"
#include "ceny/wiring.h"
#include "ceny/price_files.h"
#include "ceny/startup.h"
#include "common/catalog/announcement.h"
#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/transfer/markers.h"
#include "common/ui/kit.h"
#include "common/ui/prompt.h"
#include "common/ui/yes_no.h"
#include "tests/ceny/fixture_till.h"
#include "tests/support/ftp_server.h"
#include "tests/support/temp_folders.h"
#include "tests/support/ui_probe.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace ceny;

namespace {

// Drives the price list's windows offscreen, with answers prepared beforehand and an FTP server
// whose folders the tests can read and write. Clicks go in through the window's handlers or its
// controls; a popup takes its answer from the script, messages are gathered in a list, and results
// are checked in captions, local files and server files. The script and the recorder have to be
// installed before a window is used and unhooked before they are destroyed. The clock is pinned to
// 12 May 2026, on which the expected dates depend.
class Script final : public ui::Prompt {
public:
    // Zero-based entry numbers, used up one per popup from the front. When they run out the popup
    // answers -1, which is no entry's number.
    QList<int> choices;
    QStringList popups;  // each popup's entries joined by "|", a separator line empty
    std::optional<QString> read_line(const ui::LineRequest&) override { return QString(); }
    int popup(const QStringList& entries) override
    {
        popups << entries.join(QLatin1Char('|'));
        return choices.isEmpty() ? -1 : choices.takeFirst();
    }
    QString choose_file(const ui::FileRequest&) override { return {}; }
};

// Keeps the messages in order and drops status, progress and output lines, so that a test can
// compare the whole list of messages at once.
class Recorded final : public io::Notices {
public:
    QStringList messages;
    void message(const QString& text) override { messages << text; }
    void status(const QString&) override {}
    void close_status() override {}
    void copy_progress(const QString&) override {}
    void close_copy_progress() override {}
    void output_line(const QString&) override {}
};

// Prepares a till F/K on the server, with its markers and live price files, while the local
// program folder gets just the server profile. Tests that need a local till add it themselves.
class CenyWindows : public ::testing::Test {
protected:
    probe::TempFolders folders;
    probe::FtpServer server;
    Script script;
    Recorded notices;
    Ceny& c = reset_ceny();

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its server.
        ASSERT_TRUE(server.running());
        server.write_profile(folders.program());
        ui::set_prompt(&script);
        io::set_notices(&notices);
        io::set_clock(QDateTime(QDate(2026, 5, 12), QTime(10, 0)));
        // The firm's marker lies in the firm's folder and the till's marker one level below, each
        // built by the transfer code's own text functions rather than spelled out here.
        probe::write_bytes(server.path(QStringLiteral("F/cs.s")),
                           transfer::firm_marker_text(QString::number(transfer::firm_marker_value)));
        probe::write_bytes(server.path(QStringLiteral("F/K/ds.x")),
                           transfer::till_marker_text({QString::number(transfer::till_marker_value)}));
        probe::write_bytes(server.path(QStringLiteral("F/K/produkty.baz")), "live products");
        probe::write_bytes(server.path(QStringLiteral("F/K/menu.baz")), "live menu");
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("efrm1"));
        io::set_clock(QDateTime());
        // The notices and the prompt were handed over as pointers to members of this fixture,
        // which are destroyed after TearDown; null takes the pointers back in time.
        io::set_notices(nullptr);
        ui::set_prompt(nullptr);
    }
    // Puts the fixture's prices in place as till 1, F/K. The firm and till names must be set
    // before select_till, which builds the file names from them.
    void choose_fixture()
    {
        fill_fixture_till(c);
        c.firm_list[1] = QStringLiteral("F");
        c.till_list[1] = QStringLiteral("K");
        select_till(c, 1);
        build_main_window().efrm1->show();
    }
    QString program(const QString& name) const { return folders.program() + QLatin1Char('/') + name; }
};

}  // namespace

TEST_F(CenyWindows, TheServerMenuExportsAndTheStatusPanelConfirms)
{
    choose_fixture();
    // Entry 3 is the line of dashes and entry 2 is "Zapisz i eksportuj ceny do kasy", counted from
    // zero.
    script.choices = {3, 2};  // the separator does nothing; then the export
    wiring().main().edata_Click(6);
    // The announcement file shows whether an export took place: it is absent after the separator
    // and has the status sent after the export.
    EXPECT_FALSE(QFile::exists(server.path(QStringLiteral("F/K/aktualizacja.baz"))));
    wiring().main().edata_Click(6);
    EXPECT_EQ(script.popups.last(), QStringLiteral("Zapisz na serwerze|Pobierz z serwera|Zapisz i eksportuj ceny do "
                                                   "kasy|------------------|Zatwierdź nowe ceny|Status operacji"));
    EXPECT_EQ(catalog::read_announcement(probe::read_bytes(server.path(QStringLiteral("F/K/aktualizacja.baz")))).status,
              catalog::announcement_status::sent);
    // The message field is empty and hidden again once the export has ended.
    EXPECT_EQ(probe::caption(QStringLiteral("kom")), QString());
    EXPECT_FALSE(probe::visible(QStringLiteral("kom")));

    // The till has put the prices in place: the panel offers the confirmation.
    probe::write_bytes(server.path(QStringLiteral("F/K/aktualizacja.baz")),
                       catalog::write_announcement(catalog::till_step(2, io::now(), "F/K/a", "F/K/b")));
    // Entry 5 is "Status operacji", which opens the panel.
    script.choices = {5};
    wiring().main().edata_Click(6);
    EXPECT_TRUE(probe::visible(QStringLiteral("estatus"), 0));
    EXPECT_TRUE(probe::caption(QStringLiteral("estatus"), 0).contains(QStringLiteral("3.  Ceny aktywowane w dniu:")));
    // Key 2 of the panel is the confirmation; clicking it below also closes the panel.
    EXPECT_TRUE(probe::visible(QStringLiteral("estatus"), 2));
    probe::click(QStringLiteral("estatus"), 2);
    EXPECT_FALSE(probe::visible(QStringLiteral("estatus"), 0));
    EXPECT_EQ(probe::caption(QStringLiteral("kom")), QStringLiteral("Ceny zostały zatwierdzone"));
    // The confirmed till is noted for reopening; open_till takes the number from here and sets it
    // back to 0.
    EXPECT_EQ(c.till_to_open, 1);
    // \xB3 is ł in CP1250. The date is seven days after the pinned clock, the same new prices'
    // date that the calendar test starts from.
    EXPECT_TRUE(probe::read_bytes(server.path(QStringLiteral("F/K/produkty F_K.baz"))).startsWith("/\xB3/|19.05.2026|19.05.2026|"));
}

TEST_F(CenyWindows, TheCalendarRefusesAPastDayAndTheButtonsWantATill)
{
    choose_fixture();
    // One day before the pinned clock: the date stays at 19 May and a message is given. The 12th
    // itself is accepted, so the limit is today inclusive.
    wiring().main().eczas_DateClick(QDate(2026, 5, 11));
    EXPECT_EQ(c.new_prices_date, QDate(2026, 5, 19));
    wiring().main().eczas_DateClick(QDate(2026, 5, 12));
    EXPECT_EQ(c.new_prices_date, QDate(2026, 5, 12));
    EXPECT_EQ(probe::caption(QStringLiteral("edata"), 5), QStringLiteral("12.05.2026"));
    // The calendar names the months and the days in Polish, the week from Monday.
    auto* calendar = ui::find_as<QCalendarWidget>(QStringLiteral("eczas"));
    ASSERT_NE(calendar, nullptr);
    calendar->setCurrentPage(2026, 12);
    // Qt gives the calendar's inner controls these object names; the month key and the days' table
    // are reached through them.
    const auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QString::fromUtf8("grudzień"));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    const auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    // Without week numbers: the heads run from Monday to Sunday.
    EXPECT_EQ(days->model()->columnCount(), 7);
    // Row 0 of the table holds the weekday heads, and QLocale numbers the days from 1 for Monday
    // to 7 for Sunday, so columns 0 and 6 are compared with days 1 and 7.
    EXPECT_EQ(days->model()->index(0, 0).data().toString(), QLocale(QLocale::Polish).dayName(1, QLocale::ShortFormat));
    EXPECT_EQ(days->model()->index(0, 6).data().toString(), QLocale(QLocale::Polish).dayName(7, QLocale::ShortFormat));
    // 0 stands for no till selected. The server button then gives a message and opens no popup.
    c.selected_till = 0;
    wiring().main().edata_Click(6);
    EXPECT_TRUE(script.popups.isEmpty());
    // The refused day comes first, then the missing till; the accepted day in between added no
    // message.
    EXPECT_EQ(notices.messages, (QStringList{"Data nie moze być wstecz", "Wybierz kasę"}));
}

TEST_F(CenyWindows, TheTillButtonAddsATillThroughTheServerPanel)
{
    // The window is built without choose_fixture, so the till list starts empty.
    build_main_window().efrm1->show();
    script.choices = {0};
    wiring().main().edata_Click(3, 1);  // no till listed: the one-entry popup
    EXPECT_EQ(script.popups, QStringList{" + Dodaj kasę"});
    EXPECT_TRUE(probe::visible(QStringLiteral("efrm4")));
    EXPECT_EQ(probe::caption(QStringLiteral("eserwer_ok")), QStringLiteral("Serwer Online"));
    const ServerPanel& p = wiring().main().panel();
    p.eserwertekstB[0]->setText(QStringLiteral("F"));
    p.eserwertekstB[1]->setText(QStringLiteral("K"));
    // Enter in the second field, with both names filled in, brings up keys 2 and 3.
    wiring().main().eserwertekstB_Enter(1);
    EXPECT_TRUE(probe::visible(QStringLiteral("eserwerkey"), 2));
    EXPECT_TRUE(probe::visible(QStringLiteral("eserwerkey"), 3));
    // Key 0 finishes the adding: it closes the panel, lists the till in einit.inf and fetches the
    // server's files.
    probe::click(QStringLiteral("eserwerkey"), 0);
    EXPECT_FALSE(probe::visible(QStringLiteral("efrm4")));
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("einit.inf"))), "~F=K#\r\n");
    // The server's F/K/produkty.baz arrives under a local name that carries the firm and the till.
    EXPECT_EQ(probe::read_bytes(program(QStringLiteral("produkty F_K.baz"))), "live products");
    EXPECT_EQ(c.till_to_open, 1);
    // The key's caption joins firm and till with a space, the popup's entry with a slash.
    EXPECT_EQ(probe::caption(QStringLiteral("edata"), 3), QStringLiteral("F K"));
    // With tills listed the button offers them.
    script.choices = {0};
    wiring().main().edata_Click(3, 1);
    EXPECT_EQ(script.popups.last(), QStringLiteral("F/K"));
}

TEST_F(CenyWindows, ASecondCopyAsksAndNoEndsIt)
{
    for (const char* key : {"pnie", "ptak"}) {
        // ask_second_copy returns only after an answer, so the click is queued beforehand and runs
        // while the question is open.
        QTimer::singleShot(0, [key] {
            EXPECT_EQ(probe::caption(QStringLiteral("ptekst")), ui::confirmation_text(second_copy_question));
            probe::click(QString::fromLatin1(key));
        });
        // ptak is the yes key and gives true, pnie is the no key and gives false.
        EXPECT_EQ(ask_second_copy(), QByteArray(key) == "ptak") << key;
    }
}

TEST_F(CenyWindows, OpeningATillShowsItsNameAndDatesAndTakesThePrintingCopies)
{
    fill_fixture_till(c);
    c.firm_list[1] = QStringLiteral("F");
    c.till_list[1] = QStringLiteral("K");
    select_till(c, 1);
    // Writes the fixture's prices to disk, as the state in memory is reset before the till is
    // opened.
    ASSERT_TRUE(write_price_files(c, PriceForm::edit));
    // The till's import left a newer copy of the working product file.
    QFile::copy(program(c.products_file), program(c.products_file + QLatin1Char('a')));
    // Spoils the working file after it was copied, so the name Żurek expected below can come only
    // from the copy.
    probe::write_bytes(program(c.products_file), "old");
    probe::write_bytes(program(QStringLiteral("einit.inf")), "~F=K#\r\n");
    Ceny& s = reset_ceny();
    // The printing mode is set before open_till, which puts the newer copy in place before it
    // reads the products.
    s.program_mode = mode::printing;
    s.till_to_open = 1;
    open_till();
    EXPECT_EQ(s.selected_till, 1);
    // The request is cleared once it has been carried out, while selected_till keeps the number.
    EXPECT_EQ(s.till_to_open, 0);
    EXPECT_EQ(probe::caption(QStringLiteral("edata"), 3), QStringLiteral("F K"));
    // Key 2 shows the pinned day and key 5 the new prices' date, a week later.
    EXPECT_EQ(probe::caption(QStringLiteral("edata"), 2), QStringLiteral("12.05.2026"));
    EXPECT_EQ(probe::caption(QStringLiteral("edata"), 5), QStringLiteral("19.05.2026"));
    EXPECT_EQ(s.product(1).item_name, QStringLiteral("Żurek"));
    EXPECT_FALSE(QFile::exists(program(s.products_file + QLatin1Char('a'))));
    EXPECT_TRUE(probe::visible(QStringLiteral("efrm1")));
    // No till: the server is tried once.
    reset_ceny();
    open_till();
    EXPECT_TRUE(notices.messages.isEmpty());
    // The same call is made with serwer.log and then without it: silent at first, then exactly one
    // message that the server is unavailable.
    QFile::remove(program(QStringLiteral("serwer.log")));
    open_till();
    EXPECT_EQ(notices.messages, QStringList{"Serwer niedostępny"});
}
