/*
 * Builds and runs the promotion panel on the main form: an hour-by-day grid of discounts, the list
 * of promoted products, one price reduction and a start/stop switch. open() reads the stored text
 * into the promotion, then rebuilds the controls with a parallel list of parts that hold each
 * control's kind, grid place and value. Presses change those part values first; save_promotion()
 * copies them into the grid, renews the text and writes a copy to disk. The text must be renewed
 * before open() runs again, because open() starts from it. While the promotion runs, changes to
 * the grid, the layout and the product list are refused.
 */
#include "ceny/promotion_window.h"

#include "ceny/price_files.h"
#include "ceny/price_state.h"
#include "ceny/price_list.h"
#include "ceny/promotions.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "common/ui/look.h"
#include "common/ui/prompt.h"


namespace ceny {

namespace {

const QColor panel_colour(200, 250, 250);
const QColor active_colour(255, 180, 100);
// The pitch of the grid in both directions; its cells are 30 wide and high, which leaves a gap of
// 5.
constexpr int step = 35;
constexpr int grid_x = 120;
constexpr int grid_y = 75;

// Indexed by grid row, so row 0 is Monday. open() looks names up without a range check, so the
// layout's day_rows must not exceed 7.
const QStringList day_names = {QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"), QStringLiteral("Środa"),
                               QStringLiteral("Czwartek"),     QStringLiteral("Piątek"), QStringLiteral("Sobota"),
                               QStringLiteral("Niedziela")};

// Lowers red by one, so (200, 250, 250) becomes (199, 250, 250); a red of 0 stays 0.
QColor one_off(QColor c)
{
    return QColor(std::max(0, c.red() - 1), c.green(), c.blue());
}

ui::Look caption_look()
{
    return {.size = 10, .back = one_off(panel_colour), .fore = QColor(0, 0, 0), .align = Qt::AlignLeft};
}

ui::Look cell_look()
{
    return {.size = 10, .back = QColor(255, 255, 255), .fore = QColor(0, 0, 0), .align = Qt::AlignCenter,
            .placement = ui::placement::centre};
}

// Both ends are included. The entries go through ui::separated, so a chosen position counts the
// separators too and callers halve it to get the offset from the first hour.
QStringList hour_entries(int from, int to)
{
    QStringList out;
    for (int h = from; h <= to; ++h)
        out << (h == 0 ? QStringLiteral("Godz.0:00") : QStringLiteral("Godz. %1:00").arg(h));
    return ui::separated(out);
}

}  // namespace

PromotionView::PromotionView(PriceList& list) : list_(list) {}

// Appends to promx and parts together, so one index serves both lists. The press handler captures
// that index, so controls may not be inserted or removed singly later; open() replaces the whole
// set instead.
ui::ClickLabel* PromotionView::add(QWidget* parent, const QRect& rect, const QString& caption, const ui::Look& look,
                                 const PromotionWindow::Part& part)
{
    const int index = int(pw_.promx.size());
    auto* l = static_cast<ui::ClickLabel*>(
        ui::make_look_control(parent, QStringLiteral("promx"), index, rect, caption, look, QString(), false));
    ui::on_mouse_down(l, [this, index](int, int button, int, int, int) { promx_MouseDown(index, button); });
    pw_.promx << l;
    pw_.parts << part;
    return l;
}

// Gives the first control of that kind, or -1 if the panel holds none, as before the first open().
int PromotionView::index_of(PromotionControl kind) const
{
    for (int k = 0; k < pw_.parts.size(); ++k) {
        if (pw_.parts[k].kind == kind)
            return k;
    }
    return -1;
}

// Changes the part alone: the caption is the caller's task, and the promotion's grid gets the
// value at the next save_promotion().
void PromotionView::set_value(int index, int value)
{
    pw_.parts[index].value = value;
}

// True means the press was refused and the user told to stop the promotion first; callers then
// return at once.
bool PromotionView::refuse_while_running()
{
    if (running_ != 1)
        return false;
    io::notices().message(QStringLiteral("Naciśnij Stop"));
    return true;
}

void PromotionView::fill_list()
{
    const Ceny& c = ceny();
    pw_.promL->clear();
    // The product number must stay at the end of the text, behind the padding: promL_Click() reads
    // it back from the last three characters.
    for (int p : products_in_promotion(c))
        pw_.promL->addItem(c.products[p].item_name + QString(42, QLatin1Char(' ')) + QString::number(p));
}

// Asks for a category, then for a product in it. Closing either menu leaves the reduction as it
// was, while the first entry of either stores 0, meaning no product.
void PromotionView::choose_reduction_product(int index)
{
    Ceny& c = ceny();
    const PriceWindow& w = list_.controls();
    QStringList categories{QStringLiteral("[ brak ]")};
    for (int k = 1; k < w.emeni.size(); ++k)
        categories << ui::menu_item(ui::caption(w.emeni[k]));
    const int chosen = ui::popup_menu(categories);
    if (chosen < 0)
        return;
    if (chosen == 0) {
        set_value(index, 0);
    } else {
        const int category = chosen - 1;  // the tabs from the second: the first product page holds category 0
        QStringList entries{QStringLiteral("[ brak ]")};
        // Runs parallel to entries, so a menu position gives the product number; position 0 is the
        // entry for none.
        QList<int> numbers{0};
        for (int p = 1; p <= c.item_count && p < c.products.size(); ++p) {
            const Product& pr = c.products[p];
            // Skips products without a place on the price list and those of other categories.
            if (product_place(c, p) <= 0 || pr.extended.category != category)
                continue;
            // A new price goes before the current one when it is set. Prices are in hundredths:
            // 1250 is shown as 12.50.
            const qint64 price = pr.extended.new_price != 0 ? pr.extended.new_price : pr.item_price;
            entries << pr.item_name + QStringLiteral("  ") + QString::number(double(price) / 100.0, 'f', 2);
            numbers << p;
        }
        const int product = ui::popup_menu(entries);
        if (product < 0)
            return;
        set_value(index, numbers.value(product));
    }
    // Shown before saving, because without a product show_price_reduction() sets the discount and
    // duration to 0, and those zeros have to reach the grid.
    show_price_reduction();
    save_promotion();
}

// Carries the switch's part value into the promotion, running_, the colours and the file. It
// doesn't turn the switch over, so open() can use it to show a state just read; the press handler
// flips the value before calling.
void PromotionView::apply_switch(int index)
{
    Ceny& c = ceny();
    ui::ClickLabel* sw = pw_.promx[index];
    const bool on = pw_.parts[index].value == 1;
    c.promotion.promotion_active = on ? 1 : 0;
    running_ = on ? 1 : 0;
    ui::set_caption(sw, on ? QStringLiteral("Stop") : QStringLiteral("Start"));
    const QColor back = on ? active_colour : panel_colour;
    for (int k = 0; k < pw_.promx.size(); ++k) {
        // Captions take the shade one off the panel's new colour. The fixed caption and the active
        // note have kinds of their own and keep their colour.
        if (pw_.parts[k].kind == PromotionControl::caption)
            ui::set_back_colour(pw_.promx[k], one_off(back));
        if (pw_.parts[k].kind == PromotionControl::active_note)
            pw_.promx[k]->setVisible(on);
    }
    if (on)
        ui::set_colours(sw, QColor(255, 255, 255), QColor(0, 0, 0));
    else
        ui::set_colours(sw, QColor(255, 60, 60), QColor(255, 255, 255));
    // Control 0 is the panel, since open() adds it first.
    ui::set_back_colour(pw_.promx[0], back);
    // Has to follow the change of promotion_active above, which it reads to choose the button's
    // text and colours.
    show_promotion_button();
    save_promotion();
}

// Returns the first control of that kind, or null when there is none.
ui::ClickLabel* PromotionWindow::control(PromotionControl kind) const
{
    for (int k = 0; k < parts.size(); ++k) {
        if (parts[k].kind == kind)
            return promx.value(k);
    }
    return nullptr;
}

// Returns null for a day or hour outside the layout shown, as only opening hours get a cell.
ui::ClickLabel* PromotionWindow::cell(int day, int hour) const
{
    for (int k = 0; k < parts.size(); ++k) {
        if (parts[k].kind == PromotionControl::hour_cell && parts[k].day == day && parts[k].hour == hour)
            return promx.value(k);
    }
    return nullptr;
}

// Reads the promotion from its text and builds the panel anew, also after a change of days or
// hours. Applying the switch at the end saves as well, so opening the panel writes the file.
void PromotionView::open()
{
    Ceny& c = ceny();
    Promotion& p = c.promotion;
    // Emptied before reading, so no value of the earlier grid can outlast it.
    p.promotion_grid = {};
    read_promotion(c.promotion_text, p);
    QWidget* efrm1 = list_.main_form();
    // Only control 0 is removed by name: the other controls were made as children of that panel.
    if (!pw_.promx.isEmpty())
        ui::remove_control(efrm1, QStringLiteral("promx"), 0);
    pw_ = {};
    shown_ = layout_of(p);
    const int columns = std::max(0, shown_.close_hour - shown_.open_hour);
    const int rows = shown_.day_rows;
    // At least 560 wide. Opening from 8 to 20 gives 12 columns and 120 + 420 + 20 = 560; from 6 to
    // 22 gives 16 columns and 700.
    const int width = std::max(560, grid_x + step * columns + 20);
    // The list and the reduction start below the last grid row: with 7 rows at 75 + 245 + 10 =
    // 330, which makes the panel 530 high.
    const int list_y = grid_y + step * rows + 10;
    const int height = list_y + 200;
    ui::ClickLabel* panel = add(efrm1,
                                QRect(std::max(0, (efrm1->width() - width) / 2),
                                      std::max(0, (efrm1->height() - height) / 2), width, height),
                                QString(), {.back = panel_colour}, {.kind = PromotionControl::panel});
    // Must remain the second control added: promx_MouseDown() knows the close key by index 1, not
    // by its kind.
    add(panel, QRect(width - 35, 5, 30, 30), QStringLiteral(" X"),
        {.size = 16, .bold = true, .back = QColor(254, 60, 60), .fore = QColor(254, 255, 255),
         .placement = ui::placement::centre},
        {.kind = PromotionControl::close_key});
    const PromotionWindow::Part caption{.kind = PromotionControl::caption};
    add(panel, QRect(10, 10, 250, 25),
        columns < 4 ? QStringLiteral("Godz. promocji:") : QStringLiteral("Godziny promocji:"), caption_look(), caption);
    add(panel, QRect(10, grid_y - 30, 100, 25), QStringLiteral("Godz.:"), caption_look(), caption);
    // h is the real hour and k the column, so the first opening hour stands at the left edge of
    // the grid.
    for (int h = shown_.open_hour, k = 0; h < shown_.close_hour; ++h, ++k)
        add(panel, QRect(grid_x + step * k, grid_y - 30, 33, 25), QStringLiteral("%1-%2").arg(h).arg(h + 1),
            {.size = 7, .back = one_off(panel_colour), .align = Qt::AlignCenter}, caption);
    for (int day = 0; day < rows; ++day) {
        add(panel, QRect(10, grid_y + step * day, 105, 30), day_names[day], caption_look(), caption);
        for (int h = shown_.open_hour, k = 0; h < shown_.close_hour; ++h, ++k) {
            const int v = p.promotion_grid[day][h];
            add(panel, QRect(grid_x + step * k, grid_y + step * day, 30, 30), discount_caption(v), cell_look(),
                {.kind = PromotionControl::hour_cell, .day = day, .hour = h, .value = v});
        }
    }
    add(panel, QRect(10, list_y, 200, 22), QStringLiteral("Produkty w promocji:"), caption_look(), caption);
    pw_.promL = new QListWidget(panel);
    pw_.promL->setObjectName(QStringLiteral("promL"));
    pw_.promL->setGeometry(10, list_y + 25, 250, 160);
    QObject::connect(pw_.promL, &QListWidget::itemClicked, pw_.promL,
                     [this](QListWidgetItem* item) { promL_Click(pw_.promL->row(item)); });
    fill_list();
    add(panel, QRect(280, list_y, 150, 22), QStringLiteral("Obniżka ceny: "), caption_look(), caption);
    // The reduction is kept in a row of the same grid, with its product, discount and duration in
    // place of hours. Giving the three controls that day and hour lets save_promotion() store them
    // like ordinary cells.
    const auto& reduction = p.promotion_grid[reduction_day];
    add(panel, QRect(280, list_y + 25, 160, 30), QString(),
        {.font = QStringLiteral("comic sans ms"), .size = 9, .back = QColor(255, 255, 255)},
        {.kind = PromotionControl::reduction_product, .day = reduction_day, .hour = reduction_place::product,
         .value = reduction[reduction_place::product]});
    add(panel, QRect(445, list_y + 25, 40, 30), QString(), cell_look(),
        {.kind = PromotionControl::reduction_discount, .day = reduction_day, .hour = reduction_place::discount,
         .value = reduction[reduction_place::discount]});
    add(panel, QRect(280, list_y + 60, 100, 22), QStringLiteral("Tylko dzisiaj"), caption_look(),
        {.kind = PromotionControl::fixed_caption});
    add(panel, QRect(385, list_y + 60, 100, 22), QString(), cell_look(),
        {.kind = PromotionControl::reduction_duration, .day = reduction_day, .hour = reduction_place::duration,
         .value = reduction[reduction_place::duration]});
    add(panel, QRect(280, list_y + 100, 100, 40), QStringLiteral("Start"),
        {.size = 16, .bold = true, .back = QColor(255, 60, 60), .fore = QColor(255, 255, 255),
         .placement = ui::placement::centre},
        {.kind = PromotionControl::start_stop, .value = p.promotion_active});
    add(panel, QRect(390, list_y + 105, 150, 30), QStringLiteral("Promocja aktywna"), caption_look(),
        {.kind = PromotionControl::active_note});
    panel->show();
    panel->raise();
    // The switch shows the state the file gave, without being turned over.
    if (const int sw = index_of(PromotionControl::start_stop); sw >= 0)
        apply_switch(sw);
    // The reduction controls were made with empty captions; this fills them in, or hides the
    // discount and duration when no product is set.
    show_price_reduction();
}

// Button 2 opens the menu for days and opening hours; other buttons act on the control pressed.
// Presses on the panel itself, index 0, do nothing.
void PromotionView::promx_MouseDown(int index, int button)
{
    Ceny& c = ceny();
    Promotion& p = c.promotion;
    if (pw_.promx.isEmpty() || index == 0)
        return;
    if (index < 0 || index >= pw_.promx.size())
        return;
    const PromotionControl kind = pw_.parts[index].kind;
    const int value = pw_.parts[index].value;
    const bool is_switch = kind == PromotionControl::start_stop;
    if (button == 2) {
        if (refuse_while_running())
            return;
        if (is_switch) {
            ui::popup_menu({QStringLiteral("Promocja"), QString(), QStringLiteral("Obniżka ceny")});
            return;
        }
        const int entry = ui::popup_menu(
            ui::separated({QStringLiteral("Tydzień"), QStringLiteral("Otwarcie"), QStringLiteral("Zamknięcie")}));
        // Positions are 0, 2 and 4 because the separators between the entries count as well.
        if (entry == 0) {
            const int days = ui::popup_menu(ui::separated(
                {QStringLiteral("Czynne 5 dni"), QStringLiteral("Czynne 6 dni"), QStringLiteral("Czynne 7 dni")}));
            if (days < 0)
                return;
            // Positions 0, 2 and 4 become 0, 1 and 2, for five, six and seven days.
            p.promotion_days = days / 2;
        } else if (entry == 2) {
            const int h = ui::popup_menu(hour_entries(0, 23));
            if (h < 0)
                return;
            set_open_hour(p, h / 2);
        } else if (entry == 4) {
            // Starts one hour after opening, so an hour chosen here is later than the opening
            // hour; 24 stands for closing at midnight.
            const int h = ui::popup_menu(hour_entries(p.promotion_open_hour + 1, 24));
            if (h < 0)
                return;
            // With opening at 8 the menu starts at 9:00, so position 6 gives 3 + 8 + 1 = 12.
            set_close_hour(p, h / 2 + p.promotion_open_hour + 1);
        } else {
            return;
        }
        // Saving comes first because open() reads the promotion back from its text; the other way
        // round the new days or hours would be lost.
        save_promotion();
        open();
        return;
    }
    if (kind == PromotionControl::reduction_product) {
        choose_reduction_product(index);
    } else if (kind == PromotionControl::reduction_discount || kind == PromotionControl::reduction_duration) {
        if (refuse_while_running())
            return;
        // Each press moves the value one step on, and the new value is drawn and saved at once.
        set_value(index, kind == PromotionControl::reduction_discount ? next_discount(value) : next_duration(value));
        show_price_reduction();
        save_promotion();
    } else if (kind == PromotionControl::hour_cell) {
        if (refuse_while_running())
            return;
        set_value(index, next_discount(value));
        ui::set_caption(pw_.promx[index], discount_caption(pw_.parts[index].value));
        save_promotion();
    } else if (is_switch) {
        // A value of 1 becomes 0 and any other becomes 1. This is not refused while running, as it
        // is the way to stop.
        set_value(index, value == 1 ? 0 : 1);
        apply_switch(index);
    } else if (index == 1) {
        // The panel is only hidden: its controls and values stay until the next open(), and a
        // running promotion goes on.
        pw_.promx[0]->hide();
        save_promotion();
    }
}

// Takes the clicked product out of the promotion after a confirming menu, unless the promotion is
// running.
void PromotionView::promL_Click(int row)
{
    Ceny& c = ceny();
    if (running_ > 0) {
        io::notices().message(QStringLiteral("Naciśnij Stop"));
        return;
    }
    QListWidgetItem* item = pw_.promL->item(row);
    if (!item)
        return;
    // Reads the number fill_list() put at the end: for product 7 the last three characters are two
    // spaces and 7, trimmed to 7.
    const int p = item->text().right(3).trimmed().toInt();
    const Product* pr = c.find_product(p);
    if (!pr || pr->item_name.isEmpty())
        return;
    // Only the first entry removes the product; any other result leaves it in.
    if (ui::popup_menu({QStringLiteral("Usuń z promocji: ") + pr->item_name, QString(), QStringLiteral("Anuluj")}) != 0)
        return;
    io::notices().message(QStringLiteral("Usunięcie"));
    c.product(p).extended.promotion = 0;
    if (!pw_.promx.isEmpty())
        save_promotion();
    // Refilling clears the list, which deletes the clicked item, so item must not be used after
    // this.
    fill_list();
}

// Gathers the part values into the grid, then renews the promotion's text and the file. Grid cells
// without a control, such as hours outside the opening times, keep their value.
void PromotionView::save_promotion()
{
    Ceny& c = ceny();
    Promotion& p = c.promotion;
    // The grid as the window's controls hold it.
    for (const PromotionWindow::Part& part : std::as_const(pw_.parts)) {
        // Parts whose day or hour lies outside these bounds have no cell in the grid and are
        // passed over.
        if (part.day >= 0 && part.day <= 9 && part.hour >= 0 && part.hour <= 23)
            p.promotion_grid[part.day][part.hour] = part.value;
    }
    c.promotion_text = promotion_text(p, shown_);
    const QString copy = io::program_folder() + QStringLiteral("/atest.txt");
    // A failed write is reported, but the text in memory has already been renewed and stays so.
    if (!io::write_file(copy, promotion_file_bytes(c.promotion_text)))
        io::say_not_saved(copy);
}

// Draws the reduction from the part values. With no product, or a number that no longer finds one,
// it asks for a choice and resets and hides the discount and duration; the zeros are stored only
// when the caller saves.
void PromotionView::show_price_reduction()
{
    const Ceny& c = ceny();
    const int i90 = index_of(PromotionControl::reduction_product);
    const int i91 = index_of(PromotionControl::reduction_discount);
    const int i92 = index_of(PromotionControl::reduction_duration);
    if (i90 < 0 || i91 < 0 || i92 < 0)
        return;
    const int product = pw_.parts[i90].value;
    const Product* p = product > 0 ? c.find_product(product) : nullptr;
    pw_.promx[i90]->show();
    if (!p) {
        ui::set_caption(pw_.promx[i90], QStringLiteral("- Wybierz produkt -"));
        for (int i : {i91, i92}) {
            pw_.parts[i].value = 0;
            ui::set_caption(pw_.promx[i], QString());
            pw_.promx[i]->hide();
        }
        return;
    }
    pw_.promx[i91]->show();
    pw_.promx[i92]->show();
    ui::set_caption(pw_.promx[i91], reduction_caption(pw_.parts[i91].value));
    // The price shown already has the discount taken into account, so it is worked out again after
    // each change of either.
    const qint64 price = reduced_price(*p, pw_.parts[i91].value);
    // The cut to 12 characters applies to the price alone, not to the name before it.
    ui::set_caption(pw_.promx[i90], p->item_name + QStringLiteral("  ")
                                         + QString::number(double(price) / 100.0, 'f', 2).left(12));
    ui::set_caption(pw_.promx[i92], duration_caption(pw_.parts[i92].value));
}

// Brings the main window's button in line with promotion_active; without such a button it does
// nothing.
void PromotionView::show_promotion_button()
{
    ui::ClickLabel* b = list_.promotion_button();
    if (!b)
        return;
    if (ceny().promotion.promotion_active == 1) {
        ui::set_caption(b, QStringLiteral("Promocja\naktywna"));
        ui::set_colours(b, QColor(255, 200, 50), QColor(255, 0, 0));
    } else {
        ui::set_caption(b, QStringLiteral("Promocja"));
        ui::set_colours(b, QColor(200, 180, 140), QColor(255, 255, 250));
    }
}

}  // namespace ceny
