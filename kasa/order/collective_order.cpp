#include "kasa/order/collective_order.h"

#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "common/ui/messages.h"
#include "common/ui/built_later.h"
#include "common/ui/window_tables.h"
#include "kasa/order/held_transaction.h"
#include "kasa/order/order_handlers.h"
#include "kasa/order/payment_keypad.h"
#include "kasa/order/payment_screen.h"
#include "kasa/order/till_screen_keys.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/startup/keypad_layout.h"
#include "kasa/till.h"

#include <QFontMetrics>
#include <QListWidget>
#include <algorithm>

using kasa::OrderState;
using kasa::till;

namespace order {

namespace {

using W = CollectiveOrderWindow;

// Up to the list; the never shown list of rows is made after these, the delete
// keys after it.
constexpr size_t rows_before_list = 3;
const ui::Control<W> controls[] = {
    {.name = "listao",
     .rect = {0, 0, 260, 100},
     .caption = "Zamówienie zbiorcze:",
     .look = {.font = "arial black", .size = 22, .back = QColor(200, 240, 255), .fore = Qt::black,
              .multi_line = true, .placement = ui::placement::centre},
     .one = &W::listao,
     .click = &W::listao_Click},
    // A mark on the title, not a key of its own: a touch on it is a touch on the
    // title (build() lets touches through it).
    {.name = "listaa",
     .rect = {225, 75, 20, 20},
     .caption = "+",
     .look = {.font = "arial black", .size = 12, .back = QColor(255, 255, 0), .fore = Qt::black,
              .placement = ui::placement::centre},
     .one = &W::listaa},
    {.name = "listb",
     .rect = {0, 100, 260, 326},
     .look = {.font = "arial", .size = 24, .back = QColor(240, 240, 240), .fore = Qt::black, .align = Qt::AlignLeft,
              .multi_line = true},
     .one = &W::listb},
    {.name = "kasownikgrupy",
     .index = 0,
     .rect = {210, 105, 50, 40},
     .caption = "  X",
     .look = {.font = "inkpen2 chords", .size = 26, .back = QColor(240, 240, 240), .fore = QColor(255, 0, 0),
              .visible = false, .placement = ui::placement::centre},
     .count = 31,
     .step = {0, 40},
     .many = &W::kasownikgrupy,
     .click = &W::kasownikgrupy_Click},
};

// The delete keys, one per group up to the last, which gives up the whole order.
constexpr int last_delete_key = 30;

// The window checkout shows beside the payment keypad, for as long as the till runs.
CollectiveOrderWindow& held_window()
{
    static CollectiveOrderWindow window;
    return window;
}

// The group rows' face: the smallest from 24 points up whose lines lie a
// finger's height (40 pixels) apart, so that each row's delete key is as high.
constexpr int finger = 40;
void set_group_rows_font(QLabel* list)
{
    for (int points = 24;; ++points) {
        ui::set_font(list, QStringLiteral("arial"), points);
        if (QFontMetrics(ui::caption_font(list)).lineSpacing() >= finger || points >= 40)
            return;
    }
}

// Each delete key beside its row of the list, as high as the row.
void place_delete_keys(const CollectiveOrderWindow& w)
{
    if (!w.listb)
        return;
    const int spacing = QFontMetrics(ui::caption_font(w.listb)).lineSpacing();
    const int top = w.listb->y() + ui::caption_area(w.listb).top();
    for (int i = 0; i < w.kasownikgrupy.size(); ++i) {
        ui::ClickLabel* key = w.kasownikgrupy[i];
        key->setGeometry(key->x(), top + i * spacing + (spacing - finger) / 2, key->width(), finger);
    }
}

QString padded(const QString& s, int width)
{
    return s.left(width).leftJustified(width, QLatin1Char(' '));
}

bool any_group_left()
{
    for (const StoredOrder& g : till().order.groups)
        if (!g.positions.isEmpty() || g.amount != 0)
            return true;
    return false;
}

}  // namespace

void CollectiveOrderWindow::build(QWidget* owner, QPoint keypad)
{
    *this = CollectiveOrderWindow{};
    const QPoint at = startup::keypads::collective_order_place(keypad);
    form = ui::make_form(QStringLiteral("frm12"), QStringLiteral("klawiaturcx"), QRect(at, QSize(270, 435)), owner);
    ui::set_colours(form, QColor(0, 240, 255), Qt::black);
    const std::span<const ui::Control<W>> table(controls);
    ui::make_controls(form, table.first(rows_before_list), *this);
    if (listaa)
        listaa->setAttribute(Qt::WA_TransparentForMouseEvents);
    zblist = ui::make_control<QListWidget>(form, QStringLiteral("zblist"), -1, QRect(0, 0, 0, 0));
    ui::set_font(zblist, QStringLiteral("arial"), 24);
    ui::set_colours(zblist, QColor(240, 240, 240), Qt::black);
    zblist->hide();
    ui::make_controls(form, table.subspan(rows_before_list), *this);
    ui::forget_with_form(*this);
}

void CollectiveOrderWindow::show_delete_key(int i, bool on) const
{
    if (i >= 0 && i < kasownikgrupy.size())
        kasownikgrupy[i]->setVisible(on);
}

const CollectiveOrderWindow& build_collective_order_window(QWidget* owner)
{
    const QWidget* keypad = order_keypad().form;
    held_window().build(owner, keypad ? keypad->pos() : QPoint());
    return held_window();
}

CollectiveOrderWindow& collective_order_window()
{
    // A build still waiting (built_later.h) is done first.
    ui::build_waiting();
    return held_window();
}

void show_collective_order()
{
    held_window().show_order();
}

void CollectiveOrderWindow::show_order() const
{
    kasa::Till& t = till();
    OrderState& o = t.order;
    const CollectiveOrderWindow& w = *this;
    const int groups = int(o.groups.size());
    for (ui::ClickLabel* k : w.kasownikgrupy)
        k->hide();
    const bool several = groups > 1 || o.order_quantity > 1;
    if (w.form) {
        if (several) {
            w.form->show();
            w.form->raise();
        } else {
            w.form->hide();
        }
    }
    if ((groups == 1 && o.order_quantity > 1) || o.checkout_kind == checkout::deferred)
        o.collective_list_view = true;

    if (w.zblist)
        w.zblist->clear();
    if (w.listb) {
        set_group_rows_font(w.listb);
        place_delete_keys(w);
    }
    ui::set_caption(w.listao, QString::fromUtf8("Zamówienie zbiorcze:"));
    QString text;
    qint64 total = 0, discount = 0;
    for (int k = 1; k <= groups; ++k) {
        const qint64 g = o.groups[k - 1].amount;
        const qint64 d = o.groups[k - 1].line_discounts;
        const QString row = QStringLiteral("  ") + QString::number(k) + QStringLiteral(":  ") + text::grosze_text(g - d)
            + QString::fromUtf8(" zł.");
        if (w.zblist)
            w.zblist->addItem(row);
        text += row + QStringLiteral("\r\n");
        total += g;
        discount += d;
        show_delete_key(k - 1, true);
    }
    const QString dashes(19, QLatin1Char('-'));
    const QString sum = QStringLiteral(" Suma: ") + text::grosze_text(total - discount);
    text += dashes + QStringLiteral("\r\n") + sum;
    if (w.zblist) {
        w.zblist->addItem(dashes);
        w.zblist->addItem(sum);
    }
    show_delete_key(groups, false);
    show_delete_key(groups + 1, true);

    if (o.collective_list_view) {
        for (ui::ClickLabel* k : w.kasownikgrupy)
            k->hide();
        if (w.form) {
            w.form->show();
            w.form->raise();
        }
        ui::set_caption(w.listao, QString::fromUtf8("Lista produktów:"));
        if (w.listb)
            ui::set_font(w.listb, QStringLiteral("courier"), 12);
        text.clear();
        // The dashes close the rows as wide as the widest of them and the sum:
        // inside the list, never past its edge.
        const QString sum_row =
            (QStringLiteral(" Suma:  ") + text::grosze_text(total - discount)).rightJustified(26, QLatin1Char(' '));
        qsizetype widest = sum_row.size();
        for (const StoredOrder& g : o.groups) {
            for (const ReceiptPosition& p : g.positions) {
                const double net = p.price - p.discount;
                const QString row = text::number_text(p.quantity).trimmed() + QStringLiteral(" x ") + padded(p.name, 15)
                                    + QLatin1Char(' ') + text::picture(net, QStringLiteral("0.00"));
                widest = std::max(widest, row.size());
                text += row + QStringLiteral("\r\n");
            }
        }
        text += QString(widest, QLatin1Char('-')) + QStringLiteral("\r\n") + sum_row;
    }
    ui::set_caption(w.listb, text);

    o.receipt_discount = discount;
    o.receipt_total = total;

    const OrderKeypad& pad = order_keypad();
    ui::set_caption(pad.ckeydisp, text::grosze_text(total - discount));
    ui::set_caption(pad.cwkeydisp, QStringLiteral("0,00"));
    ui::set_caption(pad.cwtkeydisp, QString::fromUtf8("Wpłata : "));
    payment_screen().show();
    screen::hide_menu_pages();
    till_screen_keys().menu_pages.close_virtual_restaurant();
    screen_pause();
}

void CollectiveOrderWindow::listao_Click(int)
{
    OrderState& o = till().order;
    // The amount typed so far stays on the keypad, as after a deleted group: the
    // display keeps showing what the next digit adds to.
    QWidget* paid = order_keypad().cwkeydisp;
    const QString kept = paid ? ui::caption(paid) : QString();
    ui::show_message(QString::number(int(o.collective_list_view)));
    o.collective_list_view = !o.collective_list_view;
    show_order();
    if (paid)
        ui::set_caption(paid, kept);
    ui::show_message(QString::number(int(o.collective_list_view)));
}

void CollectiveOrderWindow::kasownikgrupy_Click(int index)
{
    OrderState& o = till().order;
    if (index < 0 || index > last_delete_key)
        return;
    QWidget* paid = order_keypad().cwkeydisp;
    const QString kept = paid ? ui::caption(paid) : QString();
    // The group empties in its place: the groups after it keep their numbers.
    if (index < o.groups.size()) {
        StoredOrder& g = o.groups[index];
        g.amount = 0;
        g.line_discounts = 0;
        g.positions.clear();
    }
    show_order();
    if (paid)
        ui::set_caption(paid, kept);
    QWidget* due = order_keypad().ckeydisp;
    const bool nothing_due = due && text::text_to_number(ui::caption(due)) == 0;
    // The key beside the sum (index groups + 1) gives up the whole collective
    // order; so does deleting the last group left.
    const bool whole_order = index >= o.groups.size() + 1;
    if (nothing_due || whole_order || !any_group_left()) {
        o.groups.clear();
        held_transaction_ended(till());
        o.checkout_group_added = false;
        // An amount typed for the order given up does not carry over to the next
        // checkout, whose keypad shows "0,00".
        o.paid_amount = 0;
        o.keypad_entry_stage = 0;
        payment_screen().hide(false);
        payment_screen().clear_entered_order();
        refresh_main_keys();
        o.order_open = false;
        refresh_main_keys();
        show_basket();
        set_discount_keys(screen::Shown::off);
        screen_pause();
    }
}

}  // namespace order
