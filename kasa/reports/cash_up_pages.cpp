/*
 * Moves frm28 between its start count, end count and settlement pages and answers the keys on
 * them. A tab touch stores its section in the shared reports state, hides the page controls and
 * shows those of the new page; kasgot later reads that section to know which part of the count
 * table to clear. Keys that take a figure open a keypad window for the line touched. The clearing
 * and copying keys end in cash_count_totals, while the save keys put totals into the settlement
 * lines before the file is written.
 */
#include "kasa/reports/cash_up_windows.h"

#include "common/io/clock.h"
#include "common/ui/look.h"
#include "kasa/reports/cash_entry.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/reports/cashup/day_files.h"
#include "kasa/reports/report_windows.h"
#include "kasa/services.h"
#include "kasa/till.h"

namespace cashup {

using namespace parts;

// The pages of frm28 and their keys: the tabs, the lines that open a keypad, the
// clearing keys, the tare, the last settlement and the command keys.

// The section controls of frm28, hidden before a page shows its own.
void CashCountForm::hide_sections()
{
    CashCountForm& w = *this;
    for (QWidget* c : {static_cast<QWidget*>(w.monetytara), static_cast<QWidget*>(w.monetytarb),
                       static_cast<QWidget*>(w.monetytarc), static_cast<QWidget*>(w.ptytul),
                       static_cast<QWidget*>(w.dtytul), static_cast<QWidget*>(w.kasetkb),
                       static_cast<QWidget*>(w.kasetkc), static_cast<QWidget*>(w.kasetkd),
                       static_cast<QWidget*>(w.kasetke), static_cast<QWidget*>(w.rnazwisko),
                       static_cast<QWidget*>(w.tnazwisko), static_cast<QWidget*>(w.rnazwiskoB),
                       static_cast<QWidget*>(w.tnazwiskoB), static_cast<QWidget*>(w.ostatnierozliczenie)})
        set_shown(c, false);
    // The command keys in bilon are hidden with the rest, so a page has to show its own again by
    // number.
    for (const QList<ui::ClickLabel*>* a : {&w.monety, &w.razy, &w.ilerazy, &w.rowna, &w.rozl, &w.zl, &w.kasgot,
                                             &w.kasetka, &w.wczoraj, &w.bilon, &w.wydatki, &w.kaswd, &w.podsuma,
                                             &w.podsum, &w.podsumpar})
        show_all(*a, false);
    set_text(w.rtytul, {});
}

// The part the start and end pages share. It hides nothing except the tare mark, so hide_sections
// has to run first or the previous page's controls stay on the window.
void CashCountForm::show_count_page(bool start)
{
    CashCountForm& w = *this;
    for (const QList<ui::ClickLabel*>* a : {&w.monety, &w.razy, &w.rowna, &w.rozl, &w.zl, &w.kasgot})
        show_all(*a, true);
    // The last denomination line is left out: its ilerazy stays hidden.
    for (int n = 0; n < denomination_lines - 1; ++n)
        set_shown(at(w.ilerazy, n), true);
    if (start)
        show_all(w.wczoraj, true);
    set_shown(w.ptytul, true);
    set_shown(w.monetytara, true);
    set_shown(w.monetytarb, true);
    // The mark of the scale's tare shows only while that tare is in use.
    set_shown(w.monetytarc, scale_tare);
    for (int b : {1, 2, 3, 4})
        set_shown(at(w.bilon, b), true);
}

void CashCountForm::ezamknij_Click(int)
{
    hide_form(form);
}

// In office mode 1 it returns before either read, leaving the count and the label as they were.
void CashCountForm::find_last_settlement()
{
    // The office side chooses its day file from its own list (read_settlement_day).
    if (kasa::till().startup.office_mode == 1)
        return;
    read_shown_day();
    set_text(ostatnierozliczenie, read_last_settlement_days());
}

void CashCountForm::selrozlicz_Click(int index)
{
    // Stored before the form is checked, so the section changes and the totals run even when frm28
    // is not built.
    rs().cashup_section = index;
    CashCountForm& w = *this;
    if (w.form) {
        for (ui::ClickLabel* tab : w.selrozlicz)
            ui::set_frame_code(tab, ui::index_of(tab) == index ? 5 : 10);
        hide_sections();
        if (index == start_count || index == end_count) {
            ui::set_colours(w.form, Qt::white, Qt::black);
            const bool start = index == start_count;
            show_count_page(start);
            if (start) {
                ui::set_colours(w.rtytul, QColor(180, 255, 180), Qt::black);
                // The leading blanks push the title to the right. It is set after hide_sections,
                // which empties rtytul.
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
            // An index other than the two counts lands here; there is no range check.
            ui::set_colours(w.form, QColor(255, 240, 240), Qt::black);
            ui::set_colours(w.rtytul, QColor(255, 220, 140), Qt::black);
            set_text(w.rtytul, QString(29, QLatin1Char(' ')) + QStringLiteral("Wydatki i rozliczenie kasy"));
            set_shown(w.dtytul, true);
            // Buttons 8 to 14 are the amounts of the expense slots: wydatki_Click takes 8 off, so
            // button 10 opens the keypad for slot 2. Button 15 stays hidden.
            for (int n = 0; n <= 14; ++n)
                set_shown(at(w.wydatki, n), true);
            for (int n : {16, 17})
                set_shown(at(w.wydatki, n), true);
            for (int b : {6, 8, 9})
                set_shown(at(w.bilon, b), true);
            show_all(w.podsuma, true);
            show_all(w.podsum, true);
            for (QWidget* c : {static_cast<QWidget*>(w.rnazwisko), static_cast<QWidget*>(w.tnazwisko),
                               static_cast<QWidget*>(w.rnazwiskoB), static_cast<QWidget*>(w.tnazwiskoB)})
                set_shown(c, true);
        }
    }
    cash_count_totals();
}

void CashCountForm::rozl_Click(int index)
{
    // The index goes straight into the denomination look-ups below, so one outside the lines stops
    // here.
    if (index < 0 || index >= denomination_lines)
        return;
    // The line, its value and its coin mass go into the shared state rather than into a call of
    // the keypad, and are set before its entry starts.
    rs().cashup_counter = index;
    rs().cashcount_denomination = keypad_value(index);
    rs().coin_mass = denomination(index).coin_mass;
    DenominationKeypadForm& k = windows->denominations();
    set_shown(k.swkeydisp, true);
    set_text(k.swtkeydisp, QString::fromUtf8("Nominał : "));
    k.start_entry();
    show_form(k.form);
}

void CashCountForm::podsuma_Click(int index)
{
    struct Target {
        const char* title;
        int target;
        int line;
    };
    // Row index - 1 belongs to the key: key 2 gives "Raport dobowy:". The target tells the amount
    // keypad what is being entered, the line says where in the settlement its present figure
    // stands; the two are separate numberings.
    static const Target targets[] = {
        {"Drobne do kasy", target::paid_in, line::paid_in},
        {"Raport dobowy:", target::daily_report, line::daily_report},
        {"Terminal:", target::terminal, line::terminal},
        {"Paragony szefa:", target::owner_receipts, line::owner_receipts},
    };
    if (index < 1 || index > 4)
        return;
    const Target& t = targets[index - 1];
    // A daily report with zero weight is cleared before the line is read below, so the keypad
    // opens on the cleared figures and not on the old ones.
    if (t.target == target::daily_report && table().line(settlement, t.line).weight() == 0)
        clear_line(table(), settlement, t.line);
    const CountLine& filled = table().line(settlement, t.line);
    windows->amounts().open(t.target, QString::fromUtf8(t.title), filled.amount, qint32(filled.pieces));
}

void CashCountForm::kasgot_Click(int index)
{
    if (index >= 0 && index <= last_line) {
        if (rs().cashup_section == start_count) {
            clear_line(table(), start_count, index);
        } else if (rs().cashup_section == end_count) {
            // A row of the end page has a counted part and a cash box part. Both must go, since
            // the save key takes a total from each: clearing one alone would leave the other in
            // its total.
            clear_line(table(), end_count, index);
            clear_line(table(), cash_box, index);
        }
    }
    cash_count_totals();
}

void CashCountForm::kaswd_Click(int index)
{
    if (index >= 0 && index <= last_line)
        clear_line(table(), expenses, index);
    cash_count_totals();
}

void CashCountForm::ostatnierozliczenie_Click(int)
{
    // The totals must follow the copy, or the sums would still belong to the count before it.
    copy_last_settlement(table());
    cash_count_totals();
}

void CashCountForm::monetytara_MouseDown(int, int, int, int, int)
{
    CoinWeighingForm& k = windows->coins();
    // The flag still holds the old choice here, so the branches set the tare being switched to.
    // With a manual tare of 120 and 135 from the scale, a touch while the flag is false gives 135
    // and shows both marks; the next touch brings back 120, which is kept apart in manual_tare.
    if (scale_tare) {
        rs().coin_tare = rs().manual_tare;
    } else {
        rs().coin_tare = kasa::services().scale.get().fields().tare;
    }
    scale_tare = !scale_tare;
    set_shown(monetytarc, scale_tare);
    set_shown(k.grtarc, scale_tare);
    k.show_coin_weighing();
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
    // The loop ends with the field hidden; without this line the name would vanish from the page.
    // The blinking takes about 440 ms in all.
    set_shown(field, true);
}

}  // namespace

// Keys 6, 8 and 9 need the settling person and the cook; the missing one blinks
// and the till says why.
bool CashCountForm::names_filled()
{
    const CountTable& t = table();
    QWidget* missing = nullptr;
    // A cell holding "0" counts as no name. The settling person is checked first, so with both
    // missing only that field blinks, and the cook's turn comes at the next try.
    if (t.line(settlement, person_line).first == QLatin1String("0"))
        missing = rnazwisko;
    else if (t.line(settlement, cook_line).first == QLatin1String("0"))
        missing = rnazwiskoB;
    if (!missing)
        return true;
    flash(missing);
    message(QStringLiteral("Brak nazwisk rozliczających"));
    return false;
}

// "PODGLĄD": the takings report in the page preview.
bool CashCountForm::preview_takings_report()
{
    if (!names_filled())
        return false;
    // An incomplete settlement is only announced, and only for day offset 0; the preview opens all
    // the same. The flag is the one bilon_Click has just worked out.
    if (!rs().settlement_complete && rs().cashup_day_offset == 0)
        message(QStringLiteral("Niepełne rozliczenie"));
    kasa::services().takings_report.get().preview();
    return true;
}

// The command keys bilon of frm28 (the others are totals and captions).
namespace command_key {
inline constexpr int save_start = 1;     // "ZAPISZ" of the start page
inline constexpr int check = 4;          // "SPRAWDŹ": the start count against the last settlement
inline constexpr int save_end = 5;       // "ZAPISZ" of the end page, then the settlement page
inline constexpr int send = 6;           // the takings report, then the settlement sent
inline constexpr int print = 8;          // the takings report on the printer, after a question
inline constexpr int preview = 9;        // "PODGLĄD": the takings report in the preview
}  // namespace command_key

// Works out afresh whether the settlement is complete before acting on the key, because the
// preview reads that flag. It is taken from the table as it stood before the save keys store their
// totals. Keys without a case do nothing more.
void CashCountForm::bilon_Click(int index)
{
    CountTable& t = table();
    rs().settlement_complete = settlement_complete(t);
    switch (index) {
    case command_key::save_start:
        // The start total must be in its settlement line before the file is written. If the write
        // fails, the line keeps the new amount, but "Zapis" is not shown and the window stays open
        // for another try.
        t.store(settlement, line::start).amount = amount(t, start_count, total_line);
        if (!write_settlement_file())
            break;
        message(QStringLiteral("Zapis"));
        hide_form(form);
        break;
    case command_key::check: {
        const CheckResult r = check_count(t);
        for (const QString& m : r.messages)
            message(m);
        // The question comes after all the messages. Its answer is not handled here: it is tied to
        // the action count_differs.
        if (!r.question.isEmpty())
            kasa::services().confirmation.get().ask(r.question, reports::action::count_differs);
        break;
    }
    case command_key::save_end:
        // Two totals are carried over: the cash counted and the part put in the cash box.
        t.store(settlement, line::cash).amount = amount(t, end_count, total_line);
        t.store(settlement, line::to_box).amount = amount(t, cash_box, total_line);
        if (!write_settlement_file())
            break;
        message(QStringLiteral("Zapis"));
        // Going through the tab's handler changes the section, the tab frames and the totals along
        // with the page. After a failed write the end page stays.
        selrozlicz_Click(settlement);
        break;
    case command_key::send:
        // A missing name stops the sending too, as the preview then returns false.
        if (preview_takings_report())
            reports::send_settlement();
        break;
    case command_key::print:
        // Nothing is printed from here; the printing is tied to the action passed with the
        // question.
        if (names_filled())
            kasa::services().confirmation.get().ask(
                QStringLiteral("Raporty tylko wysyłamy.    Drukujemy kiedy nie ma połaczenie z siecią. Naciśnij TAK "
                               "jeżeli chcesz wydrukować."),
                reports::action::print_takings_report);
        break;
    case command_key::preview:
        preview_takings_report();
        break;
    default:
        break;
    }
}

}  // namespace cashup
