// The expense kinds and the settling persons of the cash count: their pop-up
// lists on frm28, the entry boxes that add to them, and their list files.
#include "common/io/files.h"
#include "common/ui/letter_keyboard.h"
#include "common/ui/look.h"
#include "common/ui/window_tables.h"
#include "kasa/reports/cash_entry.h"
#include "kasa/reports/cash_up_windows.h"
#include "kasa/reports/cashup/day_files.h"
#include "kasa/reports/cash_up_parts.h"
#include "kasa/reports/settlement_files.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace cashup {

using namespace parts;

namespace {

// A row of a pop-up list, a finger's height.
constexpr int list_row = 44;

void add_row_item(QListWidget* list, int before, const QString& text)
{
    auto* item = new QListWidgetItem(text);
    item->setSizeHint(QSize(list->width(), list_row));
    if (before < 0)
        list->addItem(item);
    else
        list->insertItem(before, item);
}

constexpr int list_width = 200;
// Wide enough for ">>>" and "usuń" in the lists' face.
constexpr int side_width = 70;
// The keys beside the rows ("usuń" deletes a row) stand a finger's width apart
// from them: a touch that misses a name does not delete it.
constexpr int side_gap = 40;

// A list of rows a finger high in 16-point letters, as tall as its rows: no
// frame and no scroll bars to take room from them. The pop-ups (lists, "anuluj",
// entry boxes) are marked "popup": they lie over the window on purpose.
QListWidget* make_list(QWidget* parent, const char* name, const QStringList& rows, const QRect& rect, bool white)
{
    ui::remove_control(parent, QString::fromLatin1(name), -1);
    auto* l = ui::make_control<QListWidget>(parent, QString::fromLatin1(name), -1, rect);
    ui::set_font(l, QStringLiteral("Comic sans ms"), 16);
    l->setFrameShape(QFrame::NoFrame);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->setUniformItemSizes(true);
    l->setProperty("popup", true);
    for (const QString& row : rows)
        add_row_item(l, -1, row);
    if (white) {
        ui::set_back_colour(l, Qt::white);
        // The keys beside the rows: their list begins at the rows' edge, its
        // rows a finger's width right of it, and a touch between them does nothing.
        l->setStyleSheet(QStringLiteral("QListWidget { padding-left: %1px; }").arg(side_gap - 2));
    }
    l->show();
    l->raise();
    return l;
}

// Heights from the row counts, "anuluj" right under them: what the window shows
// under the pop-ups does not peek out between them. Lists open at the top of the
// slot they fill (their "at"), or over the field they fill (their "above": the
// field's top), ending with "anuluj" above it. The lists and "anuluj" stay within
// the window: moved up where they would reach past its foot, and where more rows
// are listed than the window holds, the lists scroll together.
void fit_lists(QListWidget* list, QListWidget* side, ui::ClickLabel* cancel)
{
    if (!list || !side)
        return;
    const int room = list->parentWidget() ? list->parentWidget()->height() - list_row : 1 << 20;
    const int rows = std::min(list->count(), std::max(room / list_row, 1));
    list->setVerticalScrollBarPolicy(rows < list->count() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, side->verticalScrollBar(),
                     &QScrollBar::setValue, Qt::UniqueConnection);
    list->resize(list->width(), rows * list_row);
    side->resize(side->width(), std::max(std::min(side->count(), rows) * list_row - 2, 0));
    int top = list->property("at").toInt();
    if (const QVariant v = list->property("above"); v.isValid())
        top = v.toInt() - 4 - list_row - list->height();
    top = std::max(0, std::min(top, room - list->height()));
    list->move(list->x(), top);
    side->move(side->x(), top);
    if (cancel)
        cancel->move(list->x(), list->y() + list->height());
}

// "anuluj" under a list, `width` wide: the window's field and the handler a touch
// calls.
ui::ClickLabel* make_cancel(CashCountForm& w, const char* name, int width, ui::ClickLabel* CashCountForm::*field,
                            void (CashCountForm::*click)(int))
{
    const ui::Control<CashCountForm> cancel[] = {
        {.name = name, .rect = {0, 0, width, list_row}, .caption = "anuluj",
         .look = {.font = "Comic sans ms", .size = 16, .back = QColor(255, 255, 100), .fore = Qt::red}, .one = field,
         .click = click},
    };
    ui::make_controls(w.form, cancel, w);
    ui::ClickLabel* made = w.*field;
    made->setProperty("popup", true);
    made->show();
    made->raise();
    return made;
}

// A touch on a row of a list runs the window's handler with the row.
void on_row(QListWidget* list, CashCountForm& w, void (CashCountForm::*row_Click)(int))
{
    QObject::connect(list, &QListWidget::itemClicked, list,
                     [&w, row_Click](QListWidgetItem* item) { (w.*row_Click)(item->listWidget()->row(item)); });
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

// Focus leaving an entry box hides it; a touch on the window's background closes
// every pop-up.
class PopupEvents final : public QObject {
public:
    PopupEvents(CashCountForm& window, QObject* parent) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && watched == window_.form)
            window_.frm28_Click();
        if (e->type() == QEvent::FocusOut && (watched == window_.wpd || watched == window_.rwpd))
            window_.hide_entry(static_cast<QLineEdit*>(watched));
        return false;
    }

private:
    CashCountForm& window_;
};

}  // namespace

void CashCountForm::hide_expense_lists()
{
    set_shown(wydatkilist, false);
    set_shown(wydatkilista, false);
    set_shown(wpe, false);
}

void CashCountForm::hide_person_lists()
{
    set_shown(nazwiskolist, false);
    set_shown(nazwiskolista, false);
    set_shown(rwpe, false);
}

// The entry box shown (wpd or rwpd), or none.
QLineEdit* CashCountForm::typing_box() const
{
    for (QLineEdit* box : {wpd, rwpd}) {
        if (box && !box->isHidden())
            return box;
    }
    return nullptr;
}

// Hides an entry box; the letter keys go with the last box shown.
void CashCountForm::hide_entry(QLineEdit* box)
{
    set_shown(box, false);
    if (rklawiatura && !typing_box())
        rklawiatura->hide();
}

// The keyboard's height on frm28: the keys and a margin round them.
constexpr int keyboard_height = ui::letter_keys_size.height() + 10;

void CashCountForm::watch_popups(QObject* watched)
{
    if (!popup_watch)
        popup_watch = new PopupEvents(*this, form);
    watched->installEventFilter(popup_watch);
}

// The letter keys, a form laid on frm28's foot over the window's own controls
// (made once for the window, hidden).
void CashCountForm::build_letter_keys()
{
    QWidget* keyboard = ui::make_form(QStringLiteral("rklawiatura"), QString(), QRect());
    keyboard->setParent(form, Qt::Widget);
    keyboard->setGeometry(0, form->height() - keyboard_height, form->width(), keyboard_height);
    keyboard->hide();
    keyboard->setProperty("popup", true);
    // A touch between the keys stays on the keyboard: nothing under it acts, and
    // it closes no pop-up as a touch on the window's background does.
    keyboard->setAttribute(Qt::WA_NoMousePropagation);
    ui::set_colours(keyboard, QColor(255, 210, 210), Qt::black);
    rklawiatura = keyboard;
    const QPoint origin((form->width() - ui::letter_keys_size.width()) / 2, 5);
    letter_keys.build(keyboard, "rklawisz", origin, [this] { return typing_box(); });
}

// An entry box over a list (its top left corner), and the letter keys under it
// in capitals; a box that would lie under the keys stands just above them.
QLineEdit* CashCountForm::make_entry(const char* name, QListWidget* over, void (CashCountForm::*key_down)(int, int))
{
    ui::remove_control(form, QString::fromLatin1(name), -1);
    if (!rklawiatura)
        build_letter_keys();
    QRect place = over ? QRect(over->x(), over->y(), list_width, 40) : QRect(10, 10, 200, 40);
    place.moveBottom(std::min(place.bottom(), rklawiatura->y() - 5));
    auto* e = ui::make_control<QLineEdit>(form, QString::fromLatin1(name), -1, place);
    ui::set_font(e, QStringLiteral("Comic sans ms"), 16);
    e->setMaxLength(60);
    e->setProperty("popup", true);
    QObject::connect(e, &QLineEdit::returnPressed, e, [this, key_down] { (this->*key_down)(enter_key, 0); });
    watch_popups(e);
    e->show();
    e->raise();
    e->setFocus();
    letter_keys.reset();
    rklawiatura->show();
    rklawiatura->raise();
    return e;
}

void CashCountForm::open_person_list()
{
    if (!form)
        return;
    // Shown as the day file will hold them, whatever the list file holds.
    QStringList persons;
    for (const QString& p : read_list_file(io::read_file(path_of(kasa::till().startup.settling_cashier_path))))
        persons << clean_name(p);
    QStringList side;
    for (int i = 0; i < persons.size(); ++i)
        side << QString::fromUtf8("usuń");
    // Over the field it fills and its title: the cook's when the cook is named,
    // else the settling person's.
    const bool cook = rs().name_target == kasa::ReportsState::name_cook;
    const ui::ClickLabel* field = cook ? rnazwiskoB : rnazwisko;
    const ui::ClickLabel* title = cook ? tnazwiskoB : tnazwisko;
    QRect anchor = field ? field->geometry() : QRect(10, 575, 200, 40);
    if (title)
        anchor.setTop(std::min(anchor.top(), title->y()));
    // The names and their "usuń" keys end where the field's list of names and
    // keys side by side would: the gap between them is taken on the left.
    const QRect rect(std::max(0, anchor.x() - side_gap), anchor.y(), list_width, 0);
    nazwiskolist = make_list(form, "nazwiskolist", QStringList(persons) << add_row(), rect, false);
    nazwiskolista = make_list(form, "nazwiskolista", side, QRect(rect.x() + list_width + 2, rect.y(), side_gap - 2 + side_width, 0),
                              true);
    // Under both lists of names: the page's sum under it lies wholly under it.
    make_cancel(*this, "rwpe", list_width + side_gap + side_width, &CashCountForm::rwpe, &CashCountForm::rwpe_Click);
    on_row(nazwiskolist, *this, &CashCountForm::nazwiskolist_Click);
    on_row(nazwiskolista, *this, &CashCountForm::nazwiskolista_Click);
    nazwiskolist->setProperty("above", anchor.y());
    fit_lists(nazwiskolist, nazwiskolista, rwpe);
}

// A name into its cell (and its label), then the day file.
void CashCountForm::place_name(int line, const QString& chosen)
{
    const QString name = clean_name(chosen);
    table().line(settlement, line).first = name;
    set_text(line == person_line ? rnazwisko : rnazwiskoB, name.left(24));
    write_settlement_file();
}

void CashCountForm::choose_kind(int row)
{
    if (!wydatkilist || row < 0 || row >= wydatkilist->count())
        return;
    const int slot = rs().expense_slot;
    if (slot < 0 || slot >= expense_slots)
        return;
    table().line(expenses, slot) = CountLine{clean_name(wydatkilist->item(row)->text())};
    cash_count_totals();
    hide_expense_lists();
}

void CashCountForm::advance_route()
{
    hide_expense_lists();
    rs().name_target = kasa::ReportsState::name_advance;
    open_person_list();
}

void CashCountForm::wydatki_Click(int index)
{
    frm28_Click();
    rs().expense_slot = index;
    if (index >= 0 && index < expense_slots && form)
        open_expense_list(index);
    else
        open_amount_keypad(index - 8);
}

// The expense kinds beside the slot touched, with "usuń" beside the own ones.
void CashCountForm::open_expense_list(int slot)
{
    const QStringList own = read_list_file(io::read_file(path_of(kasa::till().startup.expenses_file_path)));
    QStringList side = {QString(), QStringLiteral(">>>"), QString(), QString()};
    for (int i = 0; i < own.size(); ++i)
        side << QString::fromUtf8("usuń");
    const QRect anchor = at(wydatki, slot) ? at(wydatki, slot)->geometry() : QRect(10, 120, 200, 50);
    const QRect rect(anchor.right() + 4, anchor.y(), list_width, 0);
    wydatkilist = make_list(form, "wydatkilist", fixed_expense_kinds() + own << add_row(), rect, false);
    wydatkilista = make_list(form, "wydatkilista", side, QRect(rect.x() + list_width + 2, rect.y(), side_gap - 2 + side_width, 0),
                             true);
    make_cancel(*this, "wpe", list_width, &CashCountForm::wpe, &CashCountForm::wpe_Click);
    on_row(wydatkilist, *this, &CashCountForm::wydatkilist_Click);
    on_row(wydatkilista, *this, &CashCountForm::wydatkilista_Click);
    wydatkilist->setProperty("at", anchor.y());
    fit_lists(wydatkilist, wydatkilista, wpe);
}

// The amount keypad on the amount of a slot a total counts (buttons 8..14).
void CashCountForm::open_amount_keypad(int slot)
{
    if (slot < 0 || slot >= expense_slots)
        return;
    const QString kind = table().line(expenses, slot).first;
    if (kind == QLatin1String("0") || kind.isEmpty())
        return;
    const CountLine& filled = table().line(expenses, slot);
    windows->amounts().open(target::expense, kind.startsWith(QLatin1Char('~')) ? kind.mid(1) : kind, filled.amount,
                            qint32(filled.pieces));
}

void CashCountForm::wydatkilist_Click(int row)
{
    CashCountForm& w = *this;
    if (!w.wydatkilist || row < 0)
        return;
    const int n = w.wydatkilist->count();
    if (row == n - 1) {
        w.wpd = make_entry("wpd", w.wydatkilist, &CashCountForm::wpd_KeyDown);
    } else if (row == 1) {
        advance_route();
    } else {
        choose_kind(row);
    }
}

void CashCountForm::wydatkilista_Click(int row)
{
    CashCountForm& w = *this;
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
    save_expense_kinds();
}

void CashCountForm::wpe_Click(int)
{
    hide_expense_lists();
}

void CashCountForm::save_expense_kinds()
{
    const QStringList rows = rows_of(wydatkilist);
    const QStringList own = rows.size() > 5 ? rows.mid(4, rows.size() - 5) : QStringList();
    if (wydatkilist && !io::write_file(path_of(kasa::till().startup.expenses_file_path), list_file_bytes(own)))
        message(QStringLiteral("error write w wpd_KeyDown"));
    cash_count_totals();
}

void CashCountForm::wpd_KeyDown(int key_code, int shift)
{
    CashCountForm& w = *this;
    if (shift == save_shift) {
        save_expense_kinds();
        return;
    }
    if (key_code != enter_key || !w.wpd || !w.wydatkilist)
        return;
    const QString kind = clean_entry(w.wpd->text());
    w.wpd->clear();
    hide_entry(w.wpd);
    // An empty entry would end the list for every reader: nothing is added.
    if (kind.isEmpty())
        return;
    const int before = w.wydatkilist->count() - 1;
    add_row_item(w.wydatkilist, before, kind);
    if (w.wydatkilista)
        add_row_item(w.wydatkilista, before, QString::fromUtf8("usuń"));
    const int slot = rs().expense_slot;
    if (slot >= 0 && slot < expense_slots)
        table().line(expenses, slot).first = kind;
    hide_expense_lists();
    fit_lists(w.wydatkilist, w.wydatkilista, w.wpe);
    save_expense_kinds();
}

void CashCountForm::rnazwisko_Click(int)
{
    open_person_list();
}

void CashCountForm::rnazwiskoB_Click(int)
{
    rs().name_target = kasa::ReportsState::name_cook;
    open_person_list();
}

void CashCountForm::nazwiskolist_Click(int row)
{
    CashCountForm& w = *this;
    if (!w.nazwiskolist || row < 0)
        return;
    const int n = w.nazwiskolist->count();
    if (row == n - 1) {
        w.rwpd = make_entry("rwpd", w.nazwiskolist, &CashCountForm::rwpd_KeyDown);
        return;
    }
    const QString name = w.nazwiskolist->item(row)->text();
    switch (rs().name_target) {
    case kasa::ReportsState::name_cook:
        rs().name_target = kasa::ReportsState::name_settling_person;
        place_name(cook_line, name);
        break;
    case kasa::ReportsState::name_advance: {
        rs().name_target = kasa::ReportsState::name_settling_person;
        const int slot = rs().expense_slot;
        if (slot >= 0 && slot < expense_slots) {
            // The field reads back at most 30 characters: the name takes what the mark leaves.
            const QString mark = QStringLiteral("~Zaliczka\r\n");
            table().line(expenses, slot) =
                CountLine{mark + clean_name(name).left(list_entry_length - mark.size()).trimmed()};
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

void CashCountForm::nazwiskolista_Click(int row)
{
    CashCountForm& w = *this;
    if (row < 0 || !w.nazwiskolist || !w.nazwiskolista || row >= w.nazwiskolist->count() - 1)
        return;
    delete w.nazwiskolist->takeItem(row);
    delete w.nazwiskolista->takeItem(row);
    fit_lists(w.nazwiskolist, w.nazwiskolista, w.rwpe);
    save_person_names();
}

void CashCountForm::rwpe_Click(int)
{
    hide_person_lists();
    rs().name_target = kasa::ReportsState::name_settling_person;
}

void CashCountForm::save_person_names()
{
    QStringList rows = rows_of(nazwiskolist);
    if (!rows.isEmpty())
        rows.removeLast();
    if (nazwiskolist && !io::write_file(path_of(kasa::till().startup.settling_cashier_path), list_file_bytes(rows)))
        message(QStringLiteral("error write w rwpd_KeyDown"));
    cash_count_totals();
}

void CashCountForm::rwpd_KeyDown(int key_code, int shift)
{
    CashCountForm& w = *this;
    if (shift == save_shift) {
        save_person_names();
        return;
    }
    if (key_code != enter_key || !w.rwpd || !w.nazwiskolist)
        return;
    const QString name = clean_entry(w.rwpd->text());
    w.rwpd->clear();
    hide_entry(w.rwpd);
    if (name.isEmpty())
        return;
    const int before = w.nazwiskolist->count() - 1;
    add_row_item(w.nazwiskolist, before, name);
    if (w.nazwiskolista)
        add_row_item(w.nazwiskolista, before, QString::fromUtf8("usuń"));
    if (rs().name_target == kasa::ReportsState::name_settling_person)
        place_name(person_line, name);
    fit_lists(w.nazwiskolist, w.nazwiskolista, w.rwpe);
    save_person_names();
}

void CashCountForm::frm28_Click()
{
    CashCountForm& w = *this;
    hide_expense_lists();
    // A person list closed without a choice leaves no target behind.
    if (w.nazwiskolist && !w.nazwiskolist->isHidden())
        rs().name_target = kasa::ReportsState::name_settling_person;
    hide_person_lists();
    hide_entry(w.wpd);
    hide_entry(w.rwpd);
}

}  // namespace cashup
