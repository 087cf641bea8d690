#include "kasa/reports/cash_up_handlers.h"

#include "common/io/clock.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/fiscal/printer_reads.h"
#include "kasa/order/till_keys.h"
#include "kasa/reports/cash_count_form.h"
#include "kasa/reports/cash_entry.h"
#include "kasa/reports/cash_keypads.h"
#include "kasa/reports/settlement_files.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace cashup {

namespace {

kasa::ReportsState& rs()
{
    return kasa::till().reports;
}

CountTable& table()
{
    return kasa::till().reports.cash_count_line;
}

void message(const QString& text)
{
    io::notices().message(text);
}

void set_text(QWidget* w, const QString& text)
{
    if (w)
        ui::set_caption(w, text);
}

void set_shown(QWidget* w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

void show_all(const QList<ui::ClickLabel*>& controls, bool shown)
{
    for (ui::ClickLabel* c : controls)
        set_shown(c, shown);
}

void hide_form(QWidget* form)
{
    if (form)
        form->hide();
}

void show_form(QWidget* form)
{
    if (form) {
        form->show();
        form->raise();
    }
}

QString path_of(const QString& windows_path)
{
    return io::resolve_path(windows_path);
}

QString folder_path()
{
    return kasa::till().startup.settlements_folder_path;
}

// ---- Money entry of the two money keypads -------------------------------------

MoneyEntry denomination_entry()
{
    return MoneyEntry{rs().denomination_typed, rs().denomination_stage};
}

MoneyEntry amount_entry()
{
    return MoneyEntry{rs().amount_typed, rs().amount_stage};
}

// A touched copy of a stacked key (index 100 and up) is hidden, so that the next
// touch finds the copy under it.
void hide_touched_copy(const QList<ui::ClickLabel*>& keys, int index)
{
    if (index >= 100 && index < 1000)
        set_shown(ui::element(keys, index), false);
}

// ---- The pop-up lists ---------------------------------------------------------

constexpr int list_row = 26;
constexpr int list_width = 200;
constexpr int side_width = 60;

QListWidget* make_list(QWidget* parent, const char* name, const QStringList& rows, const QRect& rect, bool white)
{
    ui::remove_control(parent, QString::fromLatin1(name), -1);
    auto* l = ui::make_control<QListWidget>(parent, QString::fromLatin1(name), -1, rect);
    l->addItems(rows);
    ui::set_font(l, QStringLiteral("Comic sans ms"), 16);
    if (white)
        ui::set_back_colour(l, Qt::white);
    l->show();
    l->raise();
    return l;
}

// Heights from the row counts, "anuluj" under them.
void fit_lists(QListWidget* list, QListWidget* side, ui::ClickLabel* cancel)
{
    if (!list || !side)
        return;
    list->resize(list->width(), list->count() * list_row);
    side->resize(side->width(), std::max(side->count() * list_row - 2, 0));
    if (cancel)
        cancel->move(list->x(), list->y() + list->height() + 2);
}

ui::ClickLabel* make_cancel(QWidget* parent, const char* name)
{
    return static_cast<ui::ClickLabel*>(ui::make_look_control(
        parent, QString::fromLatin1(name), -1, QRect(0, 0, list_width, list_row), QStringLiteral("anuluj"),
        {.font = "Comic sans ms", .size = 16, .back = QColor(255, 255, 100), .fore = Qt::red}, {}, false));
}

QStringList rows_of(const QListWidget* list)
{
    QStringList rows;
    if (list) {
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
    }
    return rows;
}

void hide_expense_lists()
{
    CashCountForm& w = cash_count_form();
    set_shown(w.wydatkilist, false);
    set_shown(w.wydatkilista, false);
    set_shown(w.wpe, false);
}

void hide_person_lists()
{
    CashCountForm& w = cash_count_form();
    set_shown(w.nazwiskolist, false);
    set_shown(w.nazwiskolista, false);
    set_shown(w.rwpe, false);
}

// Focus leaving an entry box hides it; a touch on the window's background
// closes every pop-up.
class PopupEvents final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        CashCountForm& w = cash_count_form();
        if (e->type() == QEvent::MouseButtonPress && watched == w.form)
            frm28_Click();
        if (e->type() == QEvent::FocusOut && (watched == w.wpd || watched == w.rwpd))
            static_cast<QWidget*>(watched)->hide();
        return false;
    }
};

PopupEvents* popup_events()
{
    static PopupEvents* filter = new PopupEvents;
    return filter;
}

QLineEdit* make_entry(const char* name, QListWidget* over, void (*key_down)(int, int))
{
    CashCountForm& w = cash_count_form();
    ui::remove_control(w.form, QString::fromLatin1(name), -1);
    auto* e = ui::make_control<QLineEdit>(w.form, QString::fromLatin1(name), -1,
                                          over ? QRect(over->x(), over->y(), list_width, 40) : QRect(10, 10, 200, 40));
    ui::set_font(e, QStringLiteral("Comic sans ms"), 16);
    e->setMaxLength(60);
    QObject::connect(e, &QLineEdit::returnPressed, e, [key_down] { key_down(enter_key, 0); });
    e->installEventFilter(popup_events());
    e->show();
    e->raise();
    e->setFocus();
    return e;
}

void open_person_list()
{
    CashCountForm& w = cash_count_form();
    if (!w.form)
        return;
    const QStringList persons = read_list_file(io::read_file(path_of(kasa::till().startup.settling_cashier_path)));
    QStringList side;
    for (int i = 0; i < persons.size(); ++i)
        side << QString::fromUtf8("usuń");
    const QRect anchor = w.rnazwisko ? w.rnazwisko->geometry() : QRect(10, 575, 200, 40);
    const QRect rect(anchor.x() + 20, 150, list_width, 0);
    w.nazwiskolist = make_list(w.form, "nazwiskolist", QStringList(persons) << add_row(), rect, false);
    w.nazwiskolista = make_list(w.form, "nazwiskolista", side,
                                QRect(rect.x() + list_width + 2, rect.y(), side_width, 0), true);
    w.rwpe = make_cancel(w.form, "rwpe");
    w.rwpe->show();
    w.rwpe->raise();
    QObject::connect(w.nazwiskolist, &QListWidget::itemClicked, w.nazwiskolist,
                     [](QListWidgetItem* item) { nazwiskolist_Click(item->listWidget()->row(item)); });
    QObject::connect(w.nazwiskolista, &QListWidget::itemClicked, w.nazwiskolista,
                     [](QListWidgetItem* item) { nazwiskolista_Click(item->listWidget()->row(item)); });
    ui::on_click(w.rwpe, rwpe_Click);
    fit_lists(w.nazwiskolist, w.nazwiskolista, w.rwpe);
}

void save_persons()
{
    rwpd_KeyDown(0, save_shift);
}

void save_kinds()
{
    wpd_KeyDown(0, save_shift);
}

// A name into its cell (and its label), then the day file.
void place_name(int line, const QString& name)
{
    table().at(settlement, line, weight_field) = name;
    CashCountForm& w = cash_count_form();
    set_text(line == person_line ? w.rnazwisko : w.rnazwiskoB, name.left(24));
    write_settlement_file();
}

void choose_kind(int row)
{
    CashCountForm& w = cash_count_form();
    if (!w.wydatkilist || row < 0 || row >= w.wydatkilist->count())
        return;
    const int slot = rs().expense_slot;
    if (slot < 0 || slot >= expense_slots)
        return;
    table().at(expenses, slot, weight_field) = w.wydatkilist->item(row)->text();
    table().at(expenses, slot, pieces_field) = QStringLiteral("0");
    table().at(expenses, slot, amount_field) = QStringLiteral("0");
    cash_count_totals();
    hide_expense_lists();
}

void advance_route()
{
    hide_expense_lists();
    rs().name_target = 1;
    rnazwisko_Click();
}

// ---- Drawing --------------------------------------------------------------------

void apply_view(const CashCountView& v)
{
    CashCountForm& w = cash_count_form();
    if (!w.form)
        return;
    set_text(w.dtytul, rs().cashup_date_text);
    if (v.section == start_count || v.section == end_count) {
        for (int n = 0; n < denomination_lines; ++n) {
            const CountLineView& l = v.lines[size_t(n)];
            set_text(at(w.rozl, n), l.rozl);
            if (n != denomination_lines - 1)
                set_text(at(w.ilerazy, n), l.ilerazy);
            set_text(at(w.zl, n), l.zl);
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
        return;
    }
    for (int n = 0; n < expense_slots; ++n) {
        if (ui::ClickLabel* kind = at(w.wydatki, n)) {
            set_text(kind, v.expense_kind[size_t(n)]);
            const bool small = v.expense_kind_small[size_t(n)];
            ui::set_font(kind, QStringLiteral("Comic sans ms"), small ? 11 : 18, small);
            kind->setWordWrap(small);
        }
        set_text(at(w.wydatki, n + 8), v.expense_amount[size_t(n)]);
        set_shown(at(w.kaswd, n), v.expense_delete_shown[size_t(n)]);
    }
    set_text(at(w.wydatki, 15), v.expenses_total);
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

ReportFigures printer_figures()
{
    fiscal::read_cash_state();
    const kasa::FiscalState& f = kasa::till().fiscal;
    return {qint64(f.day_records_amount), qint64(f.day_records_found), qint64(f.cash_state_amount)};
}

// The section controls of frm28, hidden before a page shows its own.
void hide_sections(CashCountForm& w)
{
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
    set_text(w.rtytul, {});
}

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
    count_totals(table(), rs().cashup_section, printer_figures);
    // The redraw saves the day file.
    show_cash_count();
}

void show_cash_count()
{
    const CashCountView v = cashup::show_cash_count(table(), rs().cashup_section,
                                                    kasa::till().fiscal.day_records_found);
    apply_view(v);
    write_settlement_file();
}

void ezamknij_Click(int)
{
    hide_form(cash_count_form().form);
}

// ---- Day files ------------------------------------------------------------------

QString settlement_file_name(int mode)
{
    const QString till = kasa::till().startup.till_name;
    const QDate today = io::today();
    if (mode == 1) {
        const QString name = cashup::settlement_file_name(till, today.addDays(-rs().cashup_day_offset));
        rs().cashup_date_text = name;
        return folder_path() + name;
    }
    QString path;
    for (int k = 1; k <= last_settlement_days; ++k) {
        path = folder_path() + cashup::settlement_file_name(till, today.addDays(-k));
        if (QFileInfo::exists(path_of(path)))
            break;
    }
    return path;
}

void write_settlement_file()
{
    if (kasa::till().startup.office_mode == 1)
        return;
    const QString path = path_of(settlement_file_name(1));
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!io::write_file(path, settlement_file_bytes(table())))
        message(QStringLiteral("error write w write_settlement_file"));
}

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
    read_settlement_day(path_of(settlement_file_name(1)));
    const QString last_path = path_of(settlement_file_name(2));
    CashCountForm& w = cash_count_form();
    if (!QFileInfo::exists(last_path)) {
        message(QStringLiteral("Brak ostatniego rozliczenia"));
        set_text(w.ostatnierozliczenie, no_last_settlement_label());
        return;
    }
    const LastSettlement last = read_last_settlement(io::read_file(last_path));
    for (int n = 0; n <= last_line; ++n)
        for (int f = 0; f <= amount_field; ++f)
            table().at(last_settlement, n, f) = last.section(0, n, f);
    set_text(w.ostatnierozliczenie,
             last_settlement_label(QFileInfo(last_path).lastModified(), last.person,
                                   amount(table(), last_settlement, total_line)));
}

// ---- Pages ------------------------------------------------------------------------

void selrozlicz_Click(int index)
{
    rs().cashup_section = index;
    CashCountForm& w = cash_count_form();
    if (w.form) {
        for (ui::ClickLabel* tab : w.selrozlicz)
            ui::set_frame_code(tab, ui::index_of(tab) == index ? 5 : 10);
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
            show_all(w.podsuma, true);
            show_all(w.podsum, true);
            for (QWidget* c : {static_cast<QWidget*>(w.rnazwisko), static_cast<QWidget*>(w.tnazwisko),
                               static_cast<QWidget*>(w.rnazwiskoB), static_cast<QWidget*>(w.tnazwiskoB)})
                set_shown(c, true);
        }
    }
    cash_count_totals();
}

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
    gkeylog_Click(key::reset_money_pad);
    show_form(k.form);
}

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
    if (t.target == target::daily_report && number(table(), settlement, t.line, weight_field) == 0)
        clear_line(table(), settlement, t.line);
    AmountKeypadForm& k = amount_keypad_form();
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
            clear_line(table(), end_count, index);
            clear_line(table(), cash_box, index);
        }
    }
    cash_count_totals();
}

void kaswd_Click(int index)
{
    if (index >= 0 && index <= last_line)
        clear_line(table(), expenses, index);
    cash_count_totals();
}

void ostatnierozliczenie_Click(int)
{
    copy_last_settlement(table());
    cash_count_totals();
}

void monetytara_MouseDown(int, int, int, int, int)
{
    CashCountForm& w = cash_count_form();
    CoinWeighingForm& k = coin_weighing_form();
    const bool scale_tare = w.monetytarc && w.monetytarc->property("scale_tare").toBool();
    if (scale_tare) {
        rs().cashup_param = rs().manual_tare;
    } else {
        rs().cashup_param = kasa::services().scale.get().fields().tare;
    }
    for (QWidget* mark : {static_cast<QWidget*>(w.monetytarc), static_cast<QWidget*>(k.grtarc)}) {
        if (mark) {
            mark->setProperty("scale_tare", !scale_tare);
            mark->setVisible(!scale_tare);
        }
    }
    show_coin_weighing();
}

void rszuflada_MouseDown(int, int button, int shift, int x, int y)
{
    order::szuflada_MouseDown(-1, button, shift, x, y);
}

void bilon_Click(int index)
{
    CountTable& t = table();
    rs().settlement_complete = settlement_complete(t);
    switch (index) {
    case 1:
        set_number(t, settlement, line::start, amount_field, amount(t, start_count, total_line));
        write_settlement_file();
        message(QStringLiteral("Zapis"));
        hide_form(cash_count_form().form);
        break;
    case 4: {
        const CheckResult r = check_count(t);
        for (const QString& m : r.messages)
            message(m);
        if (!r.question.isEmpty())
            kasa::services().confirmation.get().ask(r.question, 100);
        break;
    }
    case 5:
        set_number(t, settlement, line::cash, amount_field, amount(t, end_count, total_line));
        set_number(t, settlement, line::to_box, amount_field, amount(t, cash_box, total_line));
        write_settlement_file();
        message(QStringLiteral("Zapis"));
        selrozlicz_Click(settlement);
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
            for (int f = 0; f <= amount_field; ++f)
                table().at(cash_box, index, f) = table()(end_count, index, f);
            cash_count_totals();
        }
        return;
    }
    const Denomination& d = denomination(index);
    rs().coin_mass = d.coin_mass;
    rs().coin_unit_value = d.value;
    fiscal::Scale& scale = kasa::services().scale.get();
    CoinWeighingForm& k = coin_weighing_form();
    const QString picture = QStringLiteral("Ikonki\\") + QString::fromLatin1(d.picture);
    const int scale_mode = till.startup.scale_mode;
    if (!scale.read_and_poll()) {
        scale.set_polling(false);
        if (scale_mode == 1)
            message(QString::fromUtf8("Waga odłączona"));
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
        f.tare = f.flag_b = f.weight = f.weight_previous = 0;
        scale.set_fields(f);
        rs().coin_weight = 0;
        return;
    case Weighing::count_net:
        show_coin_weighing();
        [[fallthrough]];
    case Weighing::count_gross:
        set_coin_count_from_weight(table(), rs().cashup_section, index, decision.grams);
        cash_count_totals();
        return;
    default:
        message(decision.message);
        return;
    }
}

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

void kasetka_MouseDown(int index, int, int, int x, int)
{
    move_to_cash_box(table(), index, x);
    cash_count_totals();
}

void dtytul_MouseDown(int, int button, int shift, int, int)
{
    if (shift != 2)
        return;
    if (button == 1)
        ++rs().cashup_day_offset;
    else if (button == 2)
        --rs().cashup_day_offset;
    find_last_settlement();
    selrozlicz_Click(settlement);
    cash_count_totals();
    show_cash_count();
}

// ---- Keypads ---------------------------------------------------------------------------

void fkeylog_Click(int index)
{
    fiscal::Scale& scale = kasa::services().scale.get();
    scale.set_polling(false);
    CoinWeighingForm& k = coin_weighing_form();
    hide_touched_copy(k.fkeylog, index);
    const int key = key_of(index);
    int& W = rs().coin_weight;
    const int T = rs().cashup_param;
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
        rs().cashup_param = rs().manual_tare = W;
        W = 0;
    } else if ((key == key::save || key == key::add) && W >= 1) {
        hide_form(k.form);
        const int net = std::max(W - T, 0);
        const int line = rs().cashup_counter;
        const int section = rs().cashup_section;
        double grams = net;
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
    } else if (digit_of(key) >= 0) {
        e.digit(digit_of(key));
    } else if (key == key::twelfth) {
        e.comma();
    } else if (key == key::clear) {
        if (e.amount == 0)
            hide_form(k.form);
        e.reset();
    } else if (key == key::add || key == key::save) {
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
    }
    set_text(k.skeydisp, e.display());
    set_text(k.swkeydisp, denomination_text(rs().cashcount_denomination));
    set_text(k.podkeydisp, QStringLiteral("+ ")
                               + text::picture(double(amount(table(), section, line)) / 100.0, QStringLiteral("0.00")));
}

void xgkeylog_Click(int index)
{
    AmountKeypadForm& k = amount_keypad_form();
    hide_touched_copy(k.xgkeylog, index);
    MoneyEntry e = amount_entry();
    const int key = key_of(index);
    const TargetCell cell = target_cell(rs().amount_target, rs().expense_slot);
    const bool report = rs().amount_target == target::daily_report;
    if (key == key::reset_money_pad) {
        e.reset();
        set_text(k.xswkeydisp, QStringLiteral("+ 0,00"));
    } else if (digit_of(key) >= 0) {
        e.digit(digit_of(key));
    } else if (key == key::twelfth) {
        e.comma();
    } else if (key == key::clear) {
        if (e.amount == 0)
            hide_form(k.form);
        e.reset();
    } else if (key == key::add) {
        add_amount(table(), cell, e.amount, rs().amount_running_sum, rs().amount_entries, report);
        set_text(k.xswkeydisp, running_sum_text(rs().amount_running_sum));
        set_text(k.yswkeydisp, entries_text(rs().amount_entries));
        e.reset();
    } else if (key == key::save) {
        if (e.amount != 0 && cell.section >= 0) {
            rs().amount_running_sum = amount(table(), cell.section, cell.line);
            add_amount(table(), cell, e.amount, rs().amount_running_sum, rs().amount_entries, report);
            set_shown(k.kaskeydisp, true);
        }
        cash_count_totals();
        e.reset();
        hide_form(k.form);
    }
    set_text(k.xskeydisp, e.display());
}

void podkaskeydisp_Click(int)
{
    clear_line(table(), rs().cashup_section, rs().cashup_counter);
    set_text(denomination_keypad_form().podkeydisp, QStringLiteral("0.00"));
    cash_count_totals();
}

void kaskeydisp_Click(int)
{
    AmountKeypadForm& k = amount_keypad_form();
    rs().amount_running_sum = 0;
    set_text(k.xswkeydisp, running_sum_text(0));
    xgkeylog_Click(key::reset_money_pad);
    rs().amount_entries = 0;
    const TargetCell cell = target_cell(rs().amount_target, rs().expense_slot);
    if (rs().amount_target == target::daily_report) {
        table().at(settlement, line::daily_report, weight_field) = QStringLiteral("0");
    } else if (rs().amount_target == target::expense && cell.section >= 0) {
        table().at(cell.section, cell.line, pieces_field) = QStringLiteral("0");
        table().at(cell.section, cell.line, amount_field) = QStringLiteral("0");
    } else if (cell.section >= 0) {
        clear_line(table(), cell.section, cell.line);
    }
    set_text(k.yswkeydisp, entries_text(rs().amount_entries));
    cash_count_totals();
}

void pzamknijwage_Click(int)
{
    hide_form(coin_weighing_form().form);
    clear_line(table(), start_count, scratch_line);
    clear_line(table(), end_count, scratch_line);
}

// ---- Expenses and persons ------------------------------------------------------------------

void wydatki_Click(int index)
{
    frm28_Click();
    rs().expense_slot = index;
    CashCountForm& w = cash_count_form();
    if (index >= 0 && index < expense_slots && w.form) {
        const QStringList own = read_list_file(io::read_file(path_of(kasa::till().startup.expenses_file_path)));
        QStringList side = {QString(), QStringLiteral(">>>"), QString(), QString()};
        for (int i = 0; i < own.size(); ++i)
            side << QString::fromUtf8("usuń");
        const QRect anchor = at(w.wydatki, index) ? at(w.wydatki, index)->geometry() : QRect(10, 120, 200, 50);
        const QRect rect(anchor.right() + 4, anchor.y(), list_width, 0);
        w.wydatkilist = make_list(w.form, "wydatkilist", fixed_expense_kinds() + own << add_row(), rect, false);
        w.wydatkilista = make_list(w.form, "wydatkilista", side,
                                   QRect(rect.x() + list_width + 2, rect.y(), side_width, 0), true);
        w.wpe = make_cancel(w.form, "wpe");
        w.wpe->show();
        w.wpe->raise();
        QObject::connect(w.wydatkilist, &QListWidget::itemClicked, w.wydatkilist,
                         [](QListWidgetItem* item) { wydatkilist_Click(item->listWidget()->row(item)); });
        QObject::connect(w.wydatkilista, &QListWidget::itemClicked, w.wydatkilista,
                         [](QListWidgetItem* item) { wydatkilista_Click(item->listWidget()->row(item)); });
        ui::on_click(w.wpe, wpe_Click);
        fit_lists(w.wydatkilist, w.wydatkilista, w.wpe);
        return;
    }
    // The amounts of the slots a total counts (buttons 8..14).
    const int n = index - 8;
    if (n < 0 || n >= expense_slots)
        return;
    const QString kind = table()(expenses, n, weight_field);
    if (kind == QLatin1String("0") || kind.isEmpty())
        return;
    rs().amount_title = kind.startsWith(QLatin1Char('~')) ? kind.mid(1) : kind;
    rs().amount_target = target::expense;
    rs().amount_running_sum = amount(table(), expenses, n);
    rs().amount_entries = qint32(number(table(), expenses, n, pieces_field));
    AmountKeypadForm& k = amount_keypad_form();
    set_text(k.xswtkeydisp, rs().amount_title);
    set_shown(k.xswkeydisp, true);
    set_text(k.xswkeydisp, running_sum_text(rs().amount_running_sum));
    set_text(k.yswkeydisp, entries_text(rs().amount_entries));
    show_form(k.form);
}

void wydatkilist_Click(int row)
{
    CashCountForm& w = cash_count_form();
    if (!w.wydatkilist || row < 0)
        return;
    const int n = w.wydatkilist->count();
    if (row == n - 1) {
        w.wpd = make_entry("wpd", w.wydatkilist, wpd_KeyDown);
    } else if (row == 1) {
        advance_route();
    } else {
        choose_kind(row);
    }
}

void wydatkilista_Click(int row)
{
    CashCountForm& w = cash_count_form();
    if (row < 0 || !w.wydatkilist || !w.wydatkilista)
        return;
    if (row > 3) {
        delete w.wydatkilist->takeItem(row);
        delete w.wydatkilista->takeItem(row);
    } else if (row == 1) {
        advance_route();
    } else {
        w.wydatkilist->setCurrentRow(row);
        choose_kind(row);
    }
    fit_lists(w.wydatkilist, w.wydatkilista, w.wpe);
    save_kinds();
}

void wpe_Click(int)
{
    hide_expense_lists();
}

void wpd_KeyDown(int key_code, int shift)
{
    CashCountForm& w = cash_count_form();
    if (shift == save_shift) {
        const QStringList rows = rows_of(w.wydatkilist);
        const QStringList own = rows.size() > 5 ? rows.mid(4, rows.size() - 5) : QStringList();
        if (w.wydatkilist)
            io::write_file(path_of(kasa::till().startup.expenses_file_path), list_file_bytes(own));
        cash_count_totals();
        return;
    }
    if (key_code != enter_key || !w.wpd || !w.wydatkilist)
        return;
    const QString kind = clean_entry(w.wpd->text());
    w.wpd->clear();
    w.wpd->hide();
    // An empty entry would end the list for every reader: nothing is added.
    if (kind.isEmpty())
        return;
    const int before = w.wydatkilist->count() - 1;
    w.wydatkilist->insertItem(before, kind);
    if (w.wydatkilista)
        w.wydatkilista->insertItem(before, QString::fromUtf8("usuń"));
    const int slot = rs().expense_slot;
    if (slot >= 0 && slot < expense_slots)
        table().at(expenses, slot, weight_field) = kind;
    hide_expense_lists();
    fit_lists(w.wydatkilist, w.wydatkilista, w.wpe);
    save_kinds();
}

void rnazwisko_Click(int)
{
    open_person_list();
}

void rnazwiskoB_Click(int)
{
    rs().name_target = 2;
    open_person_list();
}

void nazwiskolist_Click(int row)
{
    CashCountForm& w = cash_count_form();
    if (!w.nazwiskolist || row < 0)
        return;
    const int n = w.nazwiskolist->count();
    if (row == n - 1) {
        w.rwpd = make_entry("rwpd", w.nazwiskolist, rwpd_KeyDown);
        return;
    }
    const QString name = w.nazwiskolist->item(row)->text();
    switch (rs().name_target) {
    case 2:
        rs().name_target = 0;
        place_name(cook_line, name);
        break;
    case 1: {
        rs().name_target = 0;
        const int slot = rs().expense_slot;
        if (slot >= 0 && slot < expense_slots) {
            table().at(expenses, slot, weight_field) = QStringLiteral("~Zaliczka\r\n") + name;
            table().at(expenses, slot, pieces_field) = QStringLiteral("0");
            table().at(expenses, slot, amount_field) = QStringLiteral("0");
        }
        cash_count_totals();
        break;
    }
    default:
        place_name(person_line, name);
        break;
    }
    hide_person_lists();
}

void nazwiskolista_Click(int row)
{
    CashCountForm& w = cash_count_form();
    if (row < 0 || !w.nazwiskolist || !w.nazwiskolista || row >= w.nazwiskolist->count() - 1)
        return;
    delete w.nazwiskolist->takeItem(row);
    delete w.nazwiskolista->takeItem(row);
    fit_lists(w.nazwiskolist, w.nazwiskolista, w.rwpe);
    save_persons();
}

void rwpe_Click(int)
{
    hide_person_lists();
    rs().name_target = 0;
}

void rwpd_KeyDown(int key_code, int shift)
{
    CashCountForm& w = cash_count_form();
    if (shift == save_shift) {
        QStringList rows = rows_of(w.nazwiskolist);
        if (!rows.isEmpty())
            rows.removeLast();
        if (w.nazwiskolist)
            io::write_file(path_of(kasa::till().startup.settling_cashier_path), list_file_bytes(rows));
        cash_count_totals();
        return;
    }
    if (key_code != enter_key || !w.rwpd || !w.nazwiskolist)
        return;
    const QString name = clean_entry(w.rwpd->text());
    w.rwpd->clear();
    w.rwpd->hide();
    if (name.isEmpty())
        return;
    const int before = w.nazwiskolist->count() - 1;
    w.nazwiskolist->insertItem(before, name);
    if (w.nazwiskolista)
        w.nazwiskolista->insertItem(before, QString::fromUtf8("usuń"));
    if (rs().name_target == 0)
        place_name(person_line, name);
    fit_lists(w.nazwiskolist, w.nazwiskolista, w.rwpe);
    save_persons();
}

void frm28_Click()
{
    CashCountForm& w = cash_count_form();
    hide_expense_lists();
    // A person list closed without a choice leaves no target behind.
    if (w.nazwiskolist && !w.nazwiskolist->isHidden())
        rs().name_target = 0;
    hide_person_lists();
    set_shown(w.wpd, false);
    set_shown(w.rwpd, false);
}

// ---- The service ------------------------------------------------------------------------

void CashUpWindows::build_cash_count_form()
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
    for (int n = 1; n <= 4; ++n)
        ui::on_click(at(w.podsuma, n), podsuma_Click);
    ui::on_click(w.rnazwisko, rnazwisko_Click);
    ui::on_click(w.rnazwiskoB, rnazwiskoB_Click);
    ui::on_click(w.ostatnierozliczenie, ostatnierozliczenie_Click);
}

void CashUpWindows::build_coin_weighing_form()
{
    const CoinWeighingForm& k = cashup::build_coin_weighing_form();
    for (ui::ClickLabel* c : k.fkeylog)
        ui::on_click(c, fkeylog_Click);
    ui::on_click(k.pzamknijwage, pzamknijwage_Click);
    ui::on_mouse_down(k.grtara, monetytara_MouseDown);
    ui::on_mouse_down(k.grtarc, monetytara_MouseDown);
}

void CashUpWindows::build_denomination_keypad_form()
{
    const DenominationKeypadForm& k = cashup::build_denomination_keypad_form();
    for (ui::ClickLabel* c : k.gkeylog)
        ui::on_click(c, gkeylog_Click);
    ui::on_click(k.podkaskeydisp, podkaskeydisp_Click);
}

void CashUpWindows::build_cash_box_keypad_form()
{
    const AmountKeypadForm& k = cashup::build_cash_box_keypad_form();
    for (ui::ClickLabel* c : k.xgkeylog)
        ui::on_click(c, xgkeylog_Click);
    ui::on_click(k.kaskeydisp, kaskeydisp_Click);
}

void CashUpWindows::find_last_settlement()
{
    cashup::find_last_settlement();
}

void CashUpWindows::open_section(int section)
{
    selrozlicz_Click(section);
    show_form(cash_count_form().form);
}

}  // namespace cashup
