/*
 * Turns touches on the cash-up's windows into changes of one shared count table. A handler changes
 * cells of table(), then cash_count_totals works out the sums, redraws frm28 from a view of the
 * table and writes the day file. What has to last between two touches (section, line, typed
 * amounts, tare, day offset) is kept in rs(), so the click that opens a keypad must set the line
 * and value that its keys later work on. The day's file is loaded into the table by
 * find_last_settlement before a section is worked on. The windows are built later than start-up
 * asks for them, and their controls are connected to the handlers at that point.
 */
#include "kasa/reports/cash_up_handlers.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/text/numbers.h"
#include "common/ui/built_later.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/fiscal/printer_reads.h"
#include "kasa/order/till_keys.h"
#include "kasa/reports/cash_count_form.h"
#include "kasa/reports/cash_entry.h"
#include "kasa/reports/cash_keypads.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/reports/report_windows.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QDir>
#include <QFileInfo>

namespace cashup {

using namespace parts;

namespace {


// Callers join the file name straight onto this text and put no separator in between.
QString folder_path()
{
    return kasa::till().startup.settlements_folder_path;
}

// ---- Money entry of the two money keypads -------------------------------------

MoneyEntry denomination_entry()
{
    // The key handlers never write the entry back to rs(), so it has to work on these two fields
    // themselves for a digit to last until the next key.
    return MoneyEntry{rs().denomination_typed, rs().denomination_stage};
}

MoneyEntry amount_entry()
{
    return MoneyEntry{rs().amount_typed, rs().amount_stage};
}

// The typing keys of both money keypads: a digit, the comma, and C, which clears
// what is typed or, with nothing typed, closes the keypad. Other keys do nothing here.
void type_money_key(MoneyEntry& e, int key, QWidget* keypad)
{
    if (digit_of(key) >= 0) {
        e.digit(digit_of(key));
    } else if (key == key::twelfth) {
        e.comma();
    } else if (key == key::clear) {
        // C empties a typed amount first and closes the keypad only when the amount is already 0.
        // The reset below runs in both cases, so a keypad that closes is left empty as well.
        if (e.amount == 0)
            hide_form(keypad);
        e.reset();
    }
}

// A touched copy of a stacked key (index 100 and up) is hidden, so that the next
// touch finds the copy under it.
void hide_touched_copy(const QList<ui::ClickLabel*>& keys, int index)
{
    // Indexes from 1000 up are left out, so they hide nothing.
    if (index >= 100 && index < 1000)
        set_shown(ui::element(keys, index), false);
}

// ---- Drawing --------------------------------------------------------------------

void apply_view(const CashCountView& v)
{
    // Without a built window there is nothing to draw. The caller goes on and still writes the day
    // file, so saving does not depend on the window.
    CashCountForm& w = cash_count_form();
    if (!w.form)
        return;
    // The date text is set by settlement_file_name(1), not here. After a change of the day offset
    // that call has to come before the redraw, or the title keeps the earlier day.
    set_text(w.dtytul, rs().cashup_date_text);
    if (v.section == start_count || v.section == end_count) {
        for (int n = 0; n < denomination_lines; ++n) {
            const CountLineView& l = v.lines[size_t(n)];
            set_text(at(w.rozl, n), l.rozl);
            // The last denomination line has no field for a number of pieces, so it is skipped
            // here and in show_count_page.
            if (n != denomination_lines - 1)
                set_text(at(w.ilerazy, n), l.ilerazy);
            set_text(at(w.zl, n), l.zl);
            // The start page fills the column wczoraj, the end page the cash box column kasetka. A
            // cash box field is shown line by line, as the view says, because selrozlicz_Click
            // leaves that column hidden.
            if (v.section == start_count) {
                set_text(at(w.wczoraj, n), l.wczoraj);
                if (ui::ClickLabel* c = at(w.wczoraj, n))
                    ui::set_fore_colour(c, QColor(l.wczoraj_colour.r, l.wczoraj_colour.g, l.wczoraj_colour.b));
            } else if (ui::ClickLabel* box = at(w.kasetka, n)) {
                box->setVisible(l.box_shown);
                if (l.box_shown)
                    set_text(box, l.box);
            }
        }
        set_text(at(w.bilon, 3), v.page_total);
        if (v.section == end_count)
            set_text(at(w.bilon, 0), v.box_total);
        // The rest belongs to the settlement page, whose controls are hidden while a count page is
        // open.
        return;
    }
    // The list wydatki holds two columns: the kind of slot n is at n and its amount at n + 8, so
    // slot 2 uses fields 2 and 10. Field 15 holds the total.
    for (int n = 0; n < expense_slots; ++n) {
        if (ui::ClickLabel* kind = at(w.wydatki, n)) {
            set_text(kind, v.expense_kind[size_t(n)]);
            // A kind marked small gets size 11 and word wrap, others size 18 on one line. The wrap
            // is set both ways, because the same label is used again for the next kind.
            const bool small = v.expense_kind_small[size_t(n)];
            ui::set_font(kind, QStringLiteral("Comic sans ms"), small ? 11 : 18, small);
            kind->setWordWrap(small);
        }
        set_text(at(w.wydatki, n + 8), v.expense_amount[size_t(n)]);
        set_shown(at(w.kaswd, n), v.expense_delete_shown[size_t(n)]);
    }
    set_text(at(w.wydatki, 15), v.expenses_total);
    // selrozlicz_Click shows fields 0 to 14, 16 and 17 after hiding the whole list, so the total
    // becomes visible with this redraw.
    set_shown(at(w.wydatki, 15), true);
    set_text(w.rnazwisko, v.person);
    set_text(w.rnazwiskoB, v.cook);
    for (int n = 0; n < settlement_lines; ++n) {
        set_text(at(w.podsuma, n), v.podsuma[size_t(n)]);
        set_text(at(w.podsumpar, n), v.podsumpar[size_t(n)]);
        set_shown(at(w.podsumpar, n), v.podsumpar_shown[size_t(n)]);
    }
    if (ui::ClickLabel* b = at(w.podsum, line::balance)) {
        set_text(b, v.balance_caption);
        ui::set_fore_colour(b, QColor(v.balance_colour.r, v.balance_colour.g, v.balance_colour.b));
    }
}

// Handed to count_totals as a function, not as ready figures, so the printer is read when
// count_totals calls it. The read comes before the fields are copied, so the figures are those
// left by that read.
ReportFigures printer_figures()
{
    fiscal::read_cash_state();
    const kasa::FiscalState& f = kasa::till().fiscal;
    return {qint64(f.day_records_amount), qint64(f.day_records_found), qint64(f.cash_state_amount)};
}

// The section controls of frm28, hidden before a page shows its own.
void hide_sections(CashCountForm& w)
{
    // The casts give the mixed control types one common type, which the braced list needs for the
    // loop.
    for (QWidget* c : {static_cast<QWidget*>(w.monetytara), static_cast<QWidget*>(w.monetytarb),
                       static_cast<QWidget*>(w.monetytarc), static_cast<QWidget*>(w.ptytul),
                       static_cast<QWidget*>(w.dtytul), static_cast<QWidget*>(w.kasetkb),
                       static_cast<QWidget*>(w.kasetkc), static_cast<QWidget*>(w.kasetkd),
                       static_cast<QWidget*>(w.kasetke), static_cast<QWidget*>(w.rnazwisko),
                       static_cast<QWidget*>(w.tnazwisko), static_cast<QWidget*>(w.rnazwiskoB),
                       static_cast<QWidget*>(w.tnazwiskoB), static_cast<QWidget*>(w.ostatnierozliczenie)})
        set_shown(c, false);
    for (const QList<ui::ClickLabel*>* a : {&w.monety, &w.razy, &w.ilerazy, &w.rowna, &w.rozl, &w.zl, &w.kasgot,
                                             &w.kasetka, &w.wczoraj, &w.bilon, &w.wydatki, &w.kaswd, &w.podsuma,
                                             &w.podsum, &w.podsumpar})
        show_all(*a, false);
    // The title bar is emptied, not hidden, because both kinds of page write their own title into
    // it.
    set_text(w.rtytul, {});
}

// This shows what the start and end pages have in common and hides next to nothing, so
// hide_sections has to run first. The end page's extra controls are added by selrozlicz_Click.
void show_count_page(CashCountForm& w, bool start)
{
    for (const QList<ui::ClickLabel*>* a : {&w.monety, &w.razy, &w.rowna, &w.rozl, &w.zl, &w.kasgot})
        show_all(*a, true);
    for (int n = 0; n < denomination_lines - 1; ++n)
        set_shown(at(w.ilerazy, n), true);
    if (start)
        show_all(w.wczoraj, true);
    set_shown(w.ptytul, true);
    set_shown(w.monetytara, true);
    set_shown(w.monetytarb, true);
    // The mark of the scale's tare shows only while that tare is in use.
    set_shown(w.monetytarc, w.monetytarc && w.monetytarc->property("scale_tare").toBool());
    for (int b : {1, 2, 3, 4})
        set_shown(at(w.bilon, b), true);
}

}  // namespace

// ---- Totals and drawing ---------------------------------------------------------

void cash_count_totals()
{
    // The totals must be in the table before the redraw, since the view is made from the table and
    // the day file is written from it.
    count_totals(table(), rs().cashup_section, printer_figures);
    // The redraw saves the day file.
    show_cash_count();
}

// Draws and saves in one step: whatever the table holds at this moment goes into the file of the
// chosen day. The table must therefore already belong to that day when this is called.
void show_cash_count()
{
    const CashCountView v = cashup::show_cash_count(table(), rs().cashup_section,
                                                    kasa::till().fiscal.day_records_found);
    apply_view(v);
    write_settlement_file();
}

// Hides the window and nothing more, so the table and the state in rs() stay as they are and the
// count can be opened again.
void ezamknij_Click(int)
{
    hide_form(cash_count_form().form);
}

// ---- Day files ------------------------------------------------------------------

QString settlement_file_name(int mode)
{
    // Mode 1 gives the file of the day being counted; another mode searches back for the last
    // settlement.
    const QString till = kasa::till().startup.till_name;
    const QDate today = io::today();
    if (mode == 1) {
        // The offset counts days back: 0 is today and 1 is yesterday. This branch also changes
        // state, because the name becomes the date text that the page shows as its title.
        const QString name = cashup::settlement_file_name(till, today.addDays(-rs().cashup_day_offset));
        rs().cashup_date_text = name;
        return folder_path() + name;
    }
    QString path;
    // The search starts at yesterday and stops at the first file found, which is the newest. With
    // none found, the path of the oldest day tried is returned, so the caller has to test whether
    // the file exists.
    for (int k = 1; k <= last_settlement_days; ++k) {
        path = folder_path() + cashup::settlement_file_name(till, today.addDays(-k));
        if (QFileInfo::exists(path_of(path)))
            break;
    }
    return path;
}

bool write_settlement_file()
{
    // Office mode writes nothing but reports success, so callers carry on as after a real save.
    if (kasa::till().startup.office_mode == 1)
        return true;
    const QString path = path_of(settlement_file_name(1));
    // The folder is created if it is not there yet. The result is not tested here; a folder that
    // could not be made shows up as a failed write below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, settlement_file_bytes(table())))
        return true;
    message(QStringLiteral("error write w write_settlement_file"));
    return false;
}

// Loads one day into the table. A day without a file is a new, empty count: sections 0 to
// stays_in_till are cleared line by line, otherwise the figures of the day loaded before would
// stay and be saved under the new day's name.
void read_settlement_day(const QString& path)
{
    if (QFileInfo::exists(path)) {
        read_settlement_file(io::read_file(path), table());
        return;
    }
    for (int s = 0; s <= stays_in_till; ++s)
        for (int n = 0; n <= last_line; ++n)
            clear_line(table(), s, n);
}

void find_last_settlement()
{
    kasa::Till& t = kasa::till();
    // The office side chooses its day file from its own list (read_settlement_day).
    if (t.startup.office_mode == 1)
        return;
    // The chosen day is loaded first and the last settlement copied in afterwards, so nothing that
    // the loading or clearing does to the table can undo the copy.
    read_settlement_day(path_of(settlement_file_name(1)));
    const QString last_path = path_of(settlement_file_name(2));
    CashCountForm& w = cash_count_form();
    // The search returns a path even when it found no file, so this test is what tells the two
    // cases apart.
    if (!QFileInfo::exists(last_path)) {
        message(QStringLiteral("Brak ostatniego rozliczenia"));
        set_text(w.ostatnierozliczenie, no_last_settlement_label());
        return;
    }
    const LastSettlement last = read_last_settlement(io::read_file(last_path));
    // Section 0 of the file just read goes into the section last_settlement of the table, for each
    // line and each field up to and including amount_field.
    for (int n = 0; n <= last_line; ++n)
        for (int f = 0; f <= amount_field; ++f)
            table().at(last_settlement, n, f) = last.section(0, n, f);
    // The time on the label is when the file was last changed, not the date in its name. The
    // amount is read from the table, so the copy above has to be done first.
    set_text(w.ostatnierozliczenie,
             last_settlement_label(QFileInfo(last_path).lastModified(), last.person,
                                   amount(table(), last_settlement, total_line)));
}

// ---- Pages ------------------------------------------------------------------------

void selrozlicz_Click(int index)
{
    // The section is set before anything is drawn, because the totals, the view and the keypads
    // all read it from rs().
    rs().cashup_section = index;
    CashCountForm& w = cash_count_form();
    if (w.form) {
        for (ui::ClickLabel* tab : w.selrozlicz)
            ui::set_frame_code(tab, ui::index_of(tab) == index ? 5 : 10);
        // Everything is hidden first, then the chosen page shows its own controls. Without this
        // the controls of the page open before would stay visible.
        hide_sections(w);
        if (index == start_count || index == end_count) {
            ui::set_colours(w.form, Qt::white, Qt::black);
            const bool start = index == start_count;
            show_count_page(w, start);
            if (start) {
                ui::set_colours(w.rtytul, QColor(180, 255, 180), Qt::black);
                set_text(w.rtytul, QString(32, QLatin1Char(' ')) + QString::fromUtf8("Stan gotówki, początek"));
                set_shown(w.ostatnierozliczenie, true);
            } else {
                ui::set_colours(w.rtytul, QColor(120, 120, 120), Qt::white);
                set_text(w.rtytul, QString(33, QLatin1Char(' ')) + QString::fromUtf8("Stan gotówki, koniec"));
                for (QWidget* c : {static_cast<QWidget*>(w.kasetkb), static_cast<QWidget*>(w.kasetkc),
                                   static_cast<QWidget*>(w.kasetkd), static_cast<QWidget*>(w.kasetke)})
                    set_shown(c, true);
                for (int b : {0, 5, 7})
                    set_shown(at(w.bilon, b), true);
            }
        } else {
            ui::set_colours(w.form, QColor(255, 240, 240), Qt::black);
            ui::set_colours(w.rtytul, QColor(255, 220, 140), Qt::black);
            set_text(w.rtytul, QString(29, QLatin1Char(' ')) + QStringLiteral("Wydatki i rozliczenie kasy"));
            set_shown(w.dtytul, true);
            for (int n = 0; n <= 14; ++n)
                set_shown(at(w.wydatki, n), true);
            for (int n : {16, 17})
                set_shown(at(w.wydatki, n), true);
            for (int b : {6, 8, 9})
                set_shown(at(w.bilon, b), true);
            // The list podsumpar is left out here: whether one of its fields is visible is decided
            // by the view when the page is redrawn.
            show_all(w.podsuma, true);
            show_all(w.podsum, true);
            for (QWidget* c : {static_cast<QWidget*>(w.rnazwisko), static_cast<QWidget*>(w.tnazwisko),
                               static_cast<QWidget*>(w.rnazwiskoB), static_cast<QWidget*>(w.tnazwiskoB)})
                set_shown(c, true);
        }
    }
    // This has to come after the hiding and showing above, because the redraw fills in the texts
    // and brings back the controls whose visibility depends on the figures, such as the cash box
    // fields and the expense delete keys. It also runs without a window, so the totals are worked
    // out either way.
    cash_count_totals();
}

// Opens the denomination keypad for one line. The line, its value and its coin mass are left in
// rs(), where gkeylog_Click takes them when the amount is stored.
void rozl_Click(int index)
{
    if (index < 0 || index >= denomination_lines)
        return;
    rs().cashup_counter = index;
    rs().cashcount_denomination = keypad_value(index);
    rs().coin_mass = denomination(index).coin_mass;
    DenominationKeypadForm& k = denomination_keypad_form();
    set_shown(k.swkeydisp, true);
    set_text(k.swtkeydisp, QString::fromUtf8("Nominał : "));
    // Calling the key handler with the reset key empties what was typed and redraws the keypad's
    // displays. It must follow the assignments above, since the displays show the value and total
    // of the line just chosen.
    gkeylog_Click(key::reset_money_pad);
    show_form(k.form);
}

// Opens the amount keypad for one of the four settlement lines that are typed by hand. The table
// below is in the order of the fields: index 1 takes its first row and index 4 its last.
void podsuma_Click(int index)
{
    struct Target {
        const char* title;
        int target;
        int line;
    };
    static const Target targets[] = {
        {"Drobne do kasy", target::paid_in, line::paid_in},
        {"Raport dobowy:", target::daily_report, line::daily_report},
        {"Terminal:", target::terminal, line::terminal},
        {"Paragony szefa:", target::owner_receipts, line::owner_receipts},
    };
    if (index < 1 || index > 4)
        return;
    const Target& t = targets[index - 1];
    rs().amount_title = QString::fromUtf8(t.title);
    rs().amount_target = t.target;
    // A daily report line whose weight field is 0 is emptied on opening, so typing starts from
    // nothing. kaskeydisp_Click puts that field back to 0.
    if (t.target == target::daily_report && number(table(), settlement, t.line, weight_field) == 0)
        clear_line(table(), settlement, t.line);
    AmountKeypadForm& k = amount_keypad_form();
    // The sum and the number of entries continue from the line, so further amounts add to it: a
    // line with 1500 grosze in 2 entries opens with exactly these figures. Both are read after the
    // clearing above.
    rs().amount_running_sum = amount(table(), settlement, t.line);
    rs().amount_entries = qint32(number(table(), settlement, t.line, pieces_field));
    set_shown(k.xswkeydisp, true);
    set_text(k.xswkeydisp, running_sum_text(rs().amount_running_sum));
    set_text(k.xswtkeydisp, rs().amount_title);
    set_text(k.yswkeydisp, entries_text(rs().amount_entries));
    show_form(k.form);
}

void kasgot_Click(int index)
{
    if (index >= 0 && index <= last_line) {
        if (rs().cashup_section == start_count) {
            clear_line(table(), start_count, index);
        } else if (rs().cashup_section == end_count) {
            // On the end page the line's cash box share goes too, because it was taken from the
            // count that is being deleted.
            clear_line(table(), end_count, index);
            clear_line(table(), cash_box, index);
        }
    }
    cash_count_totals();
}

// The index of the delete key is also the line of the expense in its section. The redraw then
// hides or shows the delete keys according to what is left.
void kaswd_Click(int index)
{
    if (index >= 0 && index <= last_line)
        clear_line(table(), expenses, index);
    cash_count_totals();
}

// The label that leads here is shown on the start page only. The totals follow the copy, so the
// copied figures are summed, drawn and saved at once.
void ostatnierozliczenie_Click(int)
{
    copy_last_settlement(table());
    cash_count_totals();
}

// Switches between the tare typed by hand and the scale's own. The property scale_tare on the mark
// monetytarc is the state itself. With a manual tare of 20 and a scale tare of 35, the first press
// makes 35 the tare in use and the next press goes back to 20.
void monetytara_MouseDown(int, int, int, int, int)
{
    CashCountForm& w = cash_count_form();
    CoinWeighingForm& k = coin_weighing_form();
    const bool scale_tare = w.monetytarc && w.monetytarc->property("scale_tare").toBool();
    if (scale_tare) {
        rs().cashup_param = rs().manual_tare;
    } else {
        // The scale's tare is copied at the moment of the press. If it changes later, the copy
        // stays as it is until the tare is switched again.
        rs().cashup_param = kasa::services().scale.get().fields().tare;
    }
    // Both windows have a mark of their own, and they are set together so that they agree
    // whichever window was touched.
    for (QWidget* mark : {static_cast<QWidget*>(w.monetytarc), static_cast<QWidget*>(k.grtarc)}) {
        if (mark) {
            mark->setProperty("scale_tare", !scale_tare);
            mark->setVisible(!scale_tare);
        }
    }
    show_coin_weighing();
}

// Passes the press on to the till screen's handler, with -1 in place of this control's own index.
void rszuflada_MouseDown(int, int button, int shift, int x, int y)
{
    order::szuflada_MouseDown(-1, button, shift, x, y);
}

namespace {

// A name field blinks: four times shown for 55 ms and hidden for 55 ms.
void flash(QWidget* field)
{
    for (int n = 0; n < 4; ++n) {
        set_shown(field, true);
        io::wait_ms(55);
        set_shown(field, false);
        io::wait_ms(55);
    }
    // The last round ends with the field hidden, so it has to be shown once more. The whole
    // blinking takes about 440 ms.
    set_shown(field, true);
}

// Keys 6, 8 and 9 need the settling person and the cook; the missing one blinks.
bool names_filled()
{
    // The names are kept as text in the weight field of their settlement lines, and "0" there
    // means that no name has been entered. The person is tested first, so with both missing only
    // that field blinks.
    const CountTable& t = table();
    if (t(settlement, person_line, weight_field) == QLatin1String("0")) {
        flash(cash_count_form().rnazwisko);
        return false;
    }
    if (t(settlement, cook_line, weight_field) == QLatin1String("0")) {
        flash(cash_count_form().rnazwiskoB);
        return false;
    }
    return true;
}

// "PODGLĄD": the takings report in the page preview.
bool preview_takings_report()
{
    if (!names_filled())
        return false;
    // An incomplete settlement gives a message but does not stop the preview, and it is checked
    // for today's count only. The flag comes from bilon_Click, which works it out before it calls
    // this.
    if (!rs().settlement_complete && rs().cashup_day_offset == 0)
        message(QStringLiteral("Niepełne rozliczenie"));
    kasa::services().takings_report.get().preview();
    return true;
}

}  // namespace

void bilon_Click(int index)
{
    CountTable& t = table();
    // Worked out before the key is looked at, so it describes the table as it was when the key was
    // touched, without the amounts that key 5 writes below.
    rs().settlement_complete = settlement_complete(t);
    switch (index) {
    case 1:
        // The start total is copied into the settlement before the write, so that the file already
        // contains it. If the write fails, its message has been shown and the window stays open.
        set_number(t, settlement, line::start, amount_field, amount(t, start_count, total_line));
        if (!write_settlement_file())
            break;
        message(QStringLiteral("Zapis"));
        hide_form(cash_count_form().form);
        break;
    case 4: {
        // The messages come first, one after another, and the question last. An empty question
        // text means there is nothing to ask.
        const CheckResult r = check_count(t);
        for (const QString& m : r.messages)
            message(m);
        if (!r.question.isEmpty())
            kasa::services().confirmation.get().ask(r.question, 100);
        break;
    }
    case 5:
        // The total counted at the end and the part put into the cash box go to two separate
        // settlement lines. Both are set before the write; after a successful save the settlement
        // page opens.
        set_number(t, settlement, line::cash, amount_field, amount(t, end_count, total_line));
        set_number(t, settlement, line::to_box, amount_field, amount(t, cash_box, total_line));
        if (!write_settlement_file())
            break;
        message(QStringLiteral("Zapis"));
        selrozlicz_Click(settlement);
        break;
    case 6:
        // The settlement is sent only if the preview went through, which means both names are
        // filled in.
        if (preview_takings_report())
            reports::send_settlement();
        break;
    case 8:
        // This key only asks the question; nothing is printed in this handler.
        if (names_filled())
            kasa::services().confirmation.get().ask(
                QStringLiteral("Raporty tylko wysyłamy.    Drukujemy kiedy nie ma połaczenie z siecią. Naciśnij TAK "
                               "jeżeli chcesz wydrukować."),
                18);
        break;
    case 9:
        preview_takings_report();
        break;
    default:
        break;
    }
}

// ---- Weighing and the cash box ------------------------------------------------------

void monety_MouseDown(int index, int, int, int, int)
{
    if (index < 0 || index >= denomination_lines)
        return;
    kasa::Till& till = kasa::till();
    rs().cashup_counter = index;
    rs().coin_mass = 1;
    if (index >= 6) {
        // A note picture on the end page moves all its notes into the cash box.
        if (rs().cashup_section == end_count) {
            // The cash box line is overwritten, not added to, and the end count keeps its own
            // cells: with 3 notes counted and 1 in the box, the box holds 3 afterwards.
            for (int f = 0; f <= amount_field; ++f)
                table().at(cash_box, index, f) = table()(end_count, index, f);
            cash_count_totals();
        }
        return;
    }
    const Denomination& d = denomination(index);
    // Mass and value have to be set before the window is drawn, as show_coin_weighing turns the
    // weight into pieces and money with them.
    rs().coin_mass = d.coin_mass;
    rs().coin_unit_value = d.value;
    fiscal::Scale& scale = kasa::services().scale.get();
    CoinWeighingForm& k = coin_weighing_form();
    const QString picture = QStringLiteral("Ikonki\\") + QString::fromLatin1(d.picture);
    const int scale_mode = till.startup.scale_mode;
    // When the scale does not answer, polling is turned off, the weight is set to 0 and the window
    // opens in either scale mode, so the weight can be typed with fkeylog_Click.
    if (!scale.read_and_poll()) {
        scale.set_polling(false);
        if (scale_mode == 1)
            message(QString::fromUtf8("Waga odłączona"));
        // The fields are taken as a copy, so the changed weight has to be handed back with
        // set_fields to have an effect.
        fiscal::ScaleFields f = scale.fields();
        f.weight = 0;
        scale.set_fields(f);
        rs().coin_weight = 0;
        show_coin_weighing();
        if (k.grnominal)
            ui::load_control_picture(k.grnominal, picture);
        show_form(k.form);
        return;
    }
    // The reading is stored before the drawing, because the weighing window takes its weight from
    // rs() and not from the scale.
    rs().coin_weight = scale.fields().weight;
    show_coin_weighing();
    if (k.grnominal)
        ui::load_control_picture(k.grnominal, picture);
    if (scale_mode == 0)
        show_form(k.form);
    fiscal::ScaleFields f = scale.fields();
    const WeighingDecision decision = decide_weighing(f);
    switch (decision.outcome) {
    case Weighing::no_reading:
        if (scale_mode == 1)
            message(decision.message);
        // Tare, weight and the previous weight are all set to 0, so the next touch starts without
        // remains of this attempt. The line's count is not changed.
        f.tare = f.flag_b = f.weight = f.weight_previous = 0;
        scale.set_fields(f);
        rs().coin_weight = 0;
        return;
    // A net weighing redraws the window first and then is counted just like a gross one, which is
    // why it falls through.
    case Weighing::count_net:
        show_coin_weighing();
        [[fallthrough]];
    case Weighing::count_gross: {
        // The weighing replaces the line's count; a different count typed before is named.
        const int section = rs().cashup_section;
        // The old count has to be read before the next call overwrites it, since the notice below
        // compares the two.
        const qint64 before = number(table(), section, index, pieces_field);
        set_coin_count_from_weight(table(), section, index, decision.grams);
        cash_count_totals();
        const QString notice = replaced_count_notice(before, number(table(), section, index, pieces_field));
        if (!notice.isEmpty())
            message(notice);
        return;
    }
    default:
        // The other outcomes leave the line's count as it was and only show their message.
        message(decision.message);
        return;
    }
}

// Draws the weighing window and also the tare label on frm28. It changes no figures: weight, tare,
// coin mass and unit value come from rs(), so a handler has to store them there before calling it.
void show_coin_weighing()
{
    CoinWeighingForm& k = coin_weighing_form();
    const CashCountForm& w = cash_count_form();
    const bool scale_tare = w.monetytarc && w.monetytarc->property("scale_tare").toBool();
    const CoinWeighingView v = coin_weighing_view(
        rs().coin_weight, rs().cashup_param, rs().coin_mass, rs().coin_unit_value,
        amount(table(), rs().cashup_section, rs().cashup_counter), scale_tare);
    set_text(k.pwagatotal, v.total);
    set_text(k.pwagamasa, v.pieces);
    set_text(k.pwagacena, v.amount);
    set_text(k.pwagatalerz, v.line);
    set_shown(k.grtarc, v.scale_tare);
    set_text(k.grtarb, v.tare_caption);
    set_text(w.monetytarb, v.tare_label);
}

// The x position of the touch is passed on as well as the line, so it matters where on the field
// it is pressed.
void kasetka_MouseDown(int index, int, int, int x, int)
{
    move_to_cash_box(table(), index, x);
    cash_count_totals();
}

void dtytul_MouseDown(int, int button, int shift, int, int)
{
    if (shift != 2)
        return;
    // Button 1 goes a day further back and button 2 a day forward: from offset 0, button 1 gives
    // offset 1 and yesterday's file.
    if (button == 1)
        ++rs().cashup_day_offset;
    else if (button == 2)
        --rs().cashup_day_offset;
    // The new day has to be loaded right after the offset changes. A redraw before that would
    // write the figures of the old day into the file of the new one.
    find_last_settlement();
    selrozlicz_Click(settlement);
    cash_count_totals();
    show_cash_count();
}

// ---- Keypads ---------------------------------------------------------------------------

void fkeylog_Click(int index)
{
    fiscal::Scale& scale = kasa::services().scale.get();
    // Polling stops with the first key, since from here on the weight is typed by hand.
    scale.set_polling(false);
    CoinWeighingForm& k = coin_weighing_form();
    hide_touched_copy(k.fkeylog, index);
    const int key = key_of(index);
    // W is a reference, so what is done to it lasts until the next key. T is a copy of the tare in
    // use when the key was touched.
    int& W = rs().coin_weight;
    const int T = rs().cashup_param;
    // With 125 typed, C first sets the weight to 0 and leaves the window open; a second C closes
    // it. The reset key sets 0 itself and so closes the window at once.
    if (key == key::reset_coin_pad || key == key::clear) {
        if (key == key::reset_coin_pad)
            W = 0;
        if (W == 0)
            hide_form(k.form);
        W = 0;
    } else if (digit_of(key) >= 0) {
        W = weight_after_digit(W, digit_of(key));
    } else if (key == key::twelfth) {
        message(QStringLiteral("tarowanie"));
        // The typed weight becomes the tare in use and is also kept as the manual tare, so
        // monetytara_MouseDown can return to it after the scale's tare was used.
        rs().cashup_param = rs().manual_tare = W;
        W = 0;
    } else if ((key == key::save || key == key::add) && W >= 1) {
        hide_form(k.form);
        // The tare is taken off, but never below 0: 250 typed with a tare of 40 gives 210, and 30
        // with the same tare gives 0.
        const int net = std::max(W - T, 0);
        const int line = rs().cashup_counter;
        const int section = rs().cashup_section;
        double grams = net;
        // The line keeps its weight in hundredths of a gram, so the new net is multiplied by 100
        // before adding. With 15000 stored and a net of 210 g, (15000 + 21000) / 100 gives 360 g,
        // and the pieces are counted from that whole weight.
        if (key == key::add)
            grams = (double(number(table(), section, line, weight_field)) + net * 100.0) / 100.0;
        set_coin_count_from_weight(table(), section, line, grams);
        W = 0;
        cash_count_totals();
        clear_line(table(), start_count, scratch_line);
        clear_line(table(), end_count, scratch_line);
    }
    // The scale's reading follows the typed weight, as the weighing window shows it.
    fiscal::ScaleFields f = scale.fields();
    f.weight = W;
    scale.set_fields(f);
    show_coin_weighing();
}

// Handles the keys of the denomination keypad for the line that rozl_Click or a coin picture
// chose. The displays at the end are redrawn after each key, so they show the line as it is after
// storing.
void gkeylog_Click(int index)
{
    DenominationKeypadForm& k = denomination_keypad_form();
    hide_touched_copy(k.gkeylog, index);
    MoneyEntry e = denomination_entry();
    const int key = key_of(index);
    const int section = rs().cashup_section;
    const int line = rs().cashup_counter;
    if (key == key::reset_money_pad) {
        e.reset();
    } else if (key == key::add || key == key::save) {
        // With nothing typed nothing is stored, but the save key still closes the keypad. An
        // amount that store_denomination refuses gives a message and is dropped, so it has to be
        // typed again.
        if (e.amount != 0) {
            if (store_denomination(table(), section, line, e.amount, rs().cashcount_denomination,
                                   rs().coin_mass)) {
                cash_count_totals();
            } else {
                message(QString::fromUtf8("błędna kwota"));
            }
            e.reset();
        }
        if (key == key::save)
            hide_form(k.form);
    } else {
        type_money_key(e, key, k.form);
    }
    set_text(k.skeydisp, e.display());
    set_text(k.swkeydisp, denomination_text(rs().cashcount_denomination));
    // The table holds grosze, so 1250 is divided by 100 and shown as 12.50.
    set_text(k.podkeydisp, QStringLiteral("+ ")
                               + text::picture(double(amount(table(), section, line)) / 100.0, QStringLiteral("0.00")));
}

void xgkeylog_Click(int index)
{
    AmountKeypadForm& k = amount_keypad_form();
    hide_touched_copy(k.xgkeylog, index);
    MoneyEntry e = amount_entry();
    const int key = key_of(index);
    // The cell is worked out again from the target at each key. A negative section means that no
    // cell belongs to it, which the save key and kaskeydisp_Click test before they touch the
    // table.
    const TargetCell cell = target_cell(rs().amount_target, rs().expense_slot);
    const bool report = rs().amount_target == target::daily_report;
    if (key == key::reset_money_pad) {
        e.reset();
        // Only the display goes back to zero here; the running sum in rs() stays, and
        // kaskeydisp_Click sets it to 0 itself.
        set_text(k.xswkeydisp, QStringLiteral("+ 0,00"));
    } else if (key == key::add) {
        // The plus key adds without working out the totals and without writing the file, so
        // several amounts can be entered in a row. The save key does both.
        add_amount(table(), cell, e.amount, rs().amount_running_sum, rs().amount_entries, report);
        set_text(k.xswkeydisp, running_sum_text(rs().amount_running_sum));
        set_text(k.yswkeydisp, entries_text(rs().amount_entries));
        e.reset();
    } else if (key == key::save) {
        if (e.amount != 0 && cell.section >= 0) {
            // The sum is read again from the line before the last amount is added, so it builds on
            // what the table holds: with 1500 in the line and 250 typed, the adding starts from
            // 1500.
            rs().amount_running_sum = amount(table(), cell.section, cell.line);
            add_amount(table(), cell, e.amount, rs().amount_running_sum, rs().amount_entries, report);
            set_shown(k.kaskeydisp, true);
        }
        // This runs even when nothing is typed, because amounts added before with the plus key
        // still have to go into the totals and the file.
        cash_count_totals();
        e.reset();
        hide_form(k.form);
    } else {
        type_money_key(e, key, k.form);
    }
    set_text(k.xskeydisp, e.display());
}

void podkaskeydisp_Click(int)
{
    clear_line(table(), rs().cashup_section, rs().cashup_counter);
    // The total on the keypad is otherwise redrawn only by gkeylog_Click, so it is set here by
    // hand. The amount being typed is not touched and can still be stored.
    set_text(denomination_keypad_form().podkeydisp, QStringLiteral("0.00"));
    cash_count_totals();
}

void kaskeydisp_Click(int)
{
    AmountKeypadForm& k = amount_keypad_form();
    rs().amount_running_sum = 0;
    set_text(k.xswkeydisp, running_sum_text(0));
    // The reset key of the keypad's own handler empties the typed amount, so it cannot be added to
    // the line that is cleared next.
    xgkeylog_Click(key::reset_money_pad);
    rs().amount_entries = 0;
    const TargetCell cell = target_cell(rs().amount_target, rs().expense_slot);
    if (rs().amount_target == target::daily_report) {
        // Only the weight field is set to 0 here. It is the field podsuma_Click tests to empty the
        // line when the keypad is next opened.
        table().at(settlement, line::daily_report, weight_field) = QStringLiteral("0");
    } else if (rs().amount_target == target::expense && cell.section >= 0) {
        // For an expense only pieces and amount are set to 0, so whatever else the line holds is
        // kept; clear_line would clear the whole line.
        table().at(cell.section, cell.line, pieces_field) = QStringLiteral("0");
        table().at(cell.section, cell.line, amount_field) = QStringLiteral("0");
    } else if (cell.section >= 0) {
        clear_line(table(), cell.section, cell.line);
    }
    set_text(k.yswkeydisp, entries_text(rs().amount_entries));
    cash_count_totals();
}

// Closing the weighing window clears the scratch line in both counts, as saving a weight does. The
// counted lines themselves stay.
void pzamknijwage_Click(int)
{
    hide_form(coin_weighing_form().form);
    clear_line(table(), start_count, scratch_line);
    clear_line(table(), end_count, scratch_line);
}

// ---- The service ------------------------------------------------------------------------

namespace {


// Builds frm28 and connects its controls. The handlers get the index of the touched control, so
// one handler serves a whole list.
void make_cash_count_form()
{
    const CashCountForm& w = cashup::build_cash_count_form();
    w.form->installEventFilter(popup_events());
    ui::on_click(w.ezamknij, ezamknij_Click);
    for (ui::ClickLabel* c : w.selrozlicz)
        ui::on_click(c, selrozlicz_Click);
    ui::on_mouse_down(w.rszuflada, rszuflada_MouseDown);
    ui::on_mouse_down(w.dtytul, dtytul_MouseDown);
    ui::on_mouse_down(w.monetytara, monetytara_MouseDown);
    ui::on_mouse_down(w.monetytarc, monetytara_MouseDown);
    for (ui::ClickLabel* c : w.monety)
        ui::on_mouse_down(c, monety_MouseDown);
    for (ui::ClickLabel* c : w.kasetka)
        ui::on_mouse_down(c, kasetka_MouseDown);
    for (ui::ClickLabel* c : w.rozl)
        ui::on_click(c, rozl_Click);
    for (ui::ClickLabel* c : w.kasgot)
        ui::on_click(c, kasgot_Click);
    for (ui::ClickLabel* c : w.kaswd)
        ui::on_click(c, kaswd_Click);
    for (ui::ClickLabel* c : w.bilon)
        ui::on_click(c, bilon_Click);
    for (ui::ClickLabel* c : w.wydatki)
        ui::on_click(c, wydatki_Click);
    // Only fields 1 to 4 are connected, the ones podsuma_Click has a target for; the other lines
    // of podsuma cannot be typed into this way.
    for (int n = 1; n <= 4; ++n)
        ui::on_click(at(w.podsuma, n), podsuma_Click);
    ui::on_click(w.rnazwisko, rnazwisko_Click);
    ui::on_click(w.rnazwiskoB, rnazwiskoB_Click);
    ui::on_click(w.ostatnierozliczenie, ostatnierozliczenie_Click);
}

void make_coin_weighing_form()
{
    const CoinWeighingForm& k = cashup::build_coin_weighing_form();
    for (ui::ClickLabel* c : k.fkeylog)
        ui::on_click(c, fkeylog_Click);
    ui::on_click(k.pzamknijwage, pzamknijwage_Click);
    // These two use the same handler as the tare controls on frm28, so the tare can be switched
    // from either window.
    ui::on_mouse_down(k.grtara, monetytara_MouseDown);
    ui::on_mouse_down(k.grtarc, monetytara_MouseDown);
}

void make_denomination_keypad_form()
{
    const DenominationKeypadForm& k = cashup::build_denomination_keypad_form();
    for (ui::ClickLabel* c : k.gkeylog)
        ui::on_click(c, gkeylog_Click);
    ui::on_click(k.podkaskeydisp, podkaskeydisp_Click);
}

// This builds the AmountKeypadForm, the keypad that podsuma_Click opens for the settlement
// amounts.
void make_cash_box_keypad_form()
{
    const AmountKeypadForm& k = cashup::build_cash_box_keypad_form();
    for (ui::ClickLabel* c : k.xgkeylog)
        ui::on_click(c, xgkeylog_Click);
    ui::on_click(k.kaskeydisp, kaskeydisp_Click);
}

}  // namespace

// The cash-up's windows stay hidden until a cash-up: each is built once the login
// form is on screen, or first when it is needed (built_later.h). A new count
// starts at today's date at once.
void CashUpWindows::build_cash_count_form()
{
    kasa::till().reports.cashup_day_offset = 0;
    ui::build_later(QStringLiteral("frm28"), make_cash_count_form);
}

void CashUpWindows::build_coin_weighing_form()
{
    ui::build_later(QStringLiteral("frm29"), make_coin_weighing_form);
}

void CashUpWindows::build_denomination_keypad_form()
{
    ui::build_later(QStringLiteral("frm30"), make_denomination_keypad_form);
}

void CashUpWindows::build_cash_box_keypad_form()
{
    ui::build_later(QStringLiteral("frm31"), make_cash_box_keypad_form);
}

void CashUpWindows::find_last_settlement()
{
    // The namespace has to be written out: without it the method would call itself without end.
    cashup::find_last_settlement();
}

void CashUpWindows::open_section(int section)
{
    // The section is chosen before the window is shown, so it appears with the right page already
    // drawn.
    selrozlicz_Click(section);
    show_form(cash_count_form().form);
}

}  // namespace cashup
