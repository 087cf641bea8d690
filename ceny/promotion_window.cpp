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

// The price list the window lies over, given by the wiring.
PriceList* g_price_list = nullptr;

const QColor panel_colour(200, 250, 250);
const QColor active_colour(255, 180, 100);
constexpr int step = 35;
constexpr int grid_x = 120;
constexpr int grid_y = 75;

const QStringList day_names = {QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"), QStringLiteral("Środa"),
                               QStringLiteral("Czwartek"),     QStringLiteral("Piątek"), QStringLiteral("Sobota"),
                               QStringLiteral("Niedziela")};

PromotionWindow g_pw;
// Per control: its tag and value.
QList<QString> g_tags;
QList<int> g_values;
int g_running = 0;
PromotionLayout g_shown;

QColor one_off(QColor c)
{
    return QColor(std::max(0, c.red() - 1), c.green(), c.blue());
}

ui::ClickLabel* add(QWidget* parent, const QRect& rect, const QString& caption, const ui::Look& look,
                    const QString& tag = {}, int value = 0)
{
    const int index = int(g_pw.promx.size());
    auto* l = static_cast<ui::ClickLabel*>(
        ui::make_look_control(parent, QStringLiteral("promx"), index, rect, caption, look, QString(), false));
    ui::on_mouse_down(l, [index](int, int button, int, int, int) { promx_MouseDown(index, button); });
    g_pw.promx << l;
    g_tags << tag;
    g_values << value;
    return l;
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

int index_of_tag(const QString& tag)
{
    return int(g_tags.indexOf(tag));
}

void set_value(int index, int value)
{
    g_values[index] = value;
}

bool refuse_while_running()
{
    if (g_running != 1)
        return false;
    io::notices().message(QStringLiteral("Naciśnij Stop"));
    return true;
}

void fill_list()
{
    const Ceny& c = ceny();
    g_pw.promL->clear();
    for (int p : products_in_promotion(c))
        g_pw.promL->addItem(c.products[p].item_name + QString(42, QLatin1Char(' ')) + QString::number(p));
}

QString hour_entries(int from, int to)
{
    QStringList out;
    for (int h = from; h <= to; ++h)
        out << (h == 0 ? QStringLiteral("Godz.0:00") : QStringLiteral("Godz. %1:00").arg(h));
    return out.join(QStringLiteral("|-|"));
}

void choose_reduction_product(int index)
{
    Ceny& c = ceny();
    const PriceWindow& w = g_price_list->controls();
    QStringList categories{QStringLiteral("[ brak ]")};
    for (int k = 1; k < w.emeni.size(); ++k)
        categories << ui::caption(w.emeni[k]);
    const int chosen = ui::popup_menu(categories.join(QLatin1Char('|')));
    if (chosen < 0)
        return;
    if (chosen == 0) {
        set_value(index, 0);
    } else {
        const int category = chosen - 1;  // the tabs from the second: the first product page holds category 0
        QStringList entries{QStringLiteral("[ brak ]")};
        QList<int> numbers{0};
        for (int p = 1; p <= c.item_count && p < c.products.size(); ++p) {
            const Product& pr = c.products[p];
            if (product_place(c, p) <= 0 || pr.item_category != category)
                continue;
            const qint64 price = pr.item_new_price != 0 ? pr.item_new_price : pr.item_price;
            entries << pr.item_name + QStringLiteral("  ") + QString::number(double(price) / 100.0, 'f', 2);
            numbers << p;
        }
        const int product = ui::popup_menu(entries.join(QLatin1Char('|')));
        if (product < 0)
            return;
        set_value(index, numbers.value(product));
    }
    show_price_reduction();
    save_promotion();
}

void apply_switch(int index)
{
    Ceny& c = ceny();
    ui::ClickLabel* sw = g_pw.promx[index];
    const bool on = g_values[index] == 1;
    c.promotion.promotion_active = on ? 1 : 0;
    g_running = on ? 1 : 0;
    ui::set_caption(sw, on ? QStringLiteral("Stop") : QStringLiteral("Start"));
    const QColor back = on ? active_colour : panel_colour;
    for (int k = 0; k < g_pw.promx.size(); ++k) {
        if (g_tags[k] == QLatin1String("transparent"))
            ui::set_back_colour(g_pw.promx[k], one_off(back));
        if (g_tags[k] == QLatin1String("on"))
            g_pw.promx[k]->setVisible(on);
    }
    if (on)
        ui::set_colours(sw, QColor(255, 255, 255), QColor(0, 0, 0));
    else
        ui::set_colours(sw, QColor(255, 60, 60), QColor(255, 255, 255));
    ui::set_back_colour(g_pw.promx[0], back);
    show_promotion_button();
    save_promotion();
}

}  // namespace

ui::ClickLabel* PromotionWindow::control(const QString& tag) const
{
    const int i = index_of_tag(tag);
    return i >= 0 ? promx.value(i) : nullptr;
}

int PromotionWindow::value(const ui::ClickLabel* c) const
{
    const int i = int(promx.indexOf(const_cast<ui::ClickLabel*>(c)));
    return i >= 0 ? g_values.value(i) : 0;
}

const PromotionWindow& promotion_window()
{
    return g_pw;
}

void open_promotion_window()
{
    Ceny& c = ceny();
    Promotion& p = c.promotion;
    p.promotion_grid = {};
    read_promotion(c.promotion_text, p);
    QWidget* efrm1 = g_price_list->main_form();
    if (!g_pw.promx.isEmpty())
        ui::remove_control(efrm1, QStringLiteral("promx"), 0);
    g_pw = {};
    g_tags.clear();
    g_values.clear();
    g_shown = layout_of(p);
    const int columns = std::max(0, g_shown.close_hour - g_shown.open_hour);
    const int rows = g_shown.day_rows;
    const int width = std::max(560, grid_x + step * columns + 20);
    const int list_y = grid_y + step * rows + 10;
    const int height = list_y + 200;
    ui::ClickLabel* panel = add(efrm1,
                                QRect(std::max(0, (efrm1->width() - width) / 2),
                                      std::max(0, (efrm1->height() - height) / 2), width, height),
                                QString(), {.back = panel_colour});
    add(panel, QRect(width - 35, 5, 30, 30), QStringLiteral(" X"),
        {.size = 16, .bold = true, .back = QColor(254, 60, 60), .fore = QColor(254, 255, 255),
         .placement = ui::placement::centre});
    add(panel, QRect(10, 10, 250, 25),
        columns < 4 ? QStringLiteral("Godz. promocji:") : QStringLiteral("Godziny promocji:"), caption_look(),
        QStringLiteral("transparent"));
    add(panel, QRect(10, grid_y - 30, 100, 25), QStringLiteral("Godz.:"), caption_look(), QStringLiteral("transparent"));
    for (int h = g_shown.open_hour, k = 0; h < g_shown.close_hour; ++h, ++k)
        add(panel, QRect(grid_x + step * k, grid_y - 30, 33, 25), QStringLiteral("%1-%2").arg(h).arg(h + 1),
            {.size = 7, .back = one_off(panel_colour), .align = Qt::AlignCenter}, QStringLiteral("transparent"));
    for (int day = 0; day < rows; ++day) {
        add(panel, QRect(10, grid_y + step * day, 105, 30), day_names[day], caption_look(),
            QStringLiteral("transparent"));
        for (int h = g_shown.open_hour, k = 0; h < g_shown.close_hour; ++h, ++k) {
            const int v = p.promotion_grid[day][h];
            add(panel, QRect(grid_x + step * k, grid_y + step * day, 30, 30), discount_caption(v), cell_look(),
                QStringLiteral("promo%1%2").arg(day).arg(h), v);
        }
    }
    add(panel, QRect(10, list_y, 200, 22), QStringLiteral("Produkty w promocji:"), caption_look(),
        QStringLiteral("transparent"));
    g_pw.promL = new QListWidget(panel);
    g_pw.promL->setObjectName(QStringLiteral("promL"));
    g_pw.promL->setGeometry(10, list_y + 25, 250, 160);
    QObject::connect(g_pw.promL, &QListWidget::itemClicked, g_pw.promL,
                     [](QListWidgetItem* item) { promL_Click(g_pw.promL->row(item)); });
    fill_list();
    add(panel, QRect(280, list_y, 150, 22), QStringLiteral("Obniżka ceny: "), caption_look(),
        QStringLiteral("transparent"));
    const auto& reduction = p.promotion_grid[reduction_day];
    add(panel, QRect(280, list_y + 25, 160, 30), QString(),
        {.font = QStringLiteral("comic sans ms"), .size = 9, .back = QColor(255, 255, 255)}, QStringLiteral("promo90"),
        reduction[0]);
    add(panel, QRect(445, list_y + 25, 40, 30), QString(), cell_look(), QStringLiteral("promo91"), reduction[1]);
    add(panel, QRect(280, list_y + 60, 100, 22), QStringLiteral("Tylko dzisiaj"), caption_look());
    add(panel, QRect(385, list_y + 60, 100, 22), QString(), cell_look(), QStringLiteral("promo92"), reduction[2]);
    add(panel, QRect(280, list_y + 100, 100, 40), QStringLiteral("Start"),
        {.size = 16, .bold = true, .back = QColor(255, 60, 60), .fore = QColor(255, 255, 255),
         .placement = ui::placement::centre},
        QStringLiteral("aktywacja"), p.promotion_active);
    add(panel, QRect(390, list_y + 105, 150, 30), QStringLiteral("Promocja aktywna"), caption_look(),
        QStringLiteral("on"));
    panel->show();
    panel->raise();
    promx_MouseDown(997, 1);
    show_price_reduction();
}

void promx_MouseDown(int index, int button)
{
    Ceny& c = ceny();
    Promotion& p = c.promotion;
    if (g_pw.promx.isEmpty())
        return;
    if (index == 999) {
        save_promotion();
        return;
    }
    if (index == 0)
        return;
    if (index == 997) {
        const int sw = index_of_tag(QStringLiteral("aktywacja"));
        if (sw >= 0)
            apply_switch(sw);
        return;
    }
    if (index < 0 || index >= g_pw.promx.size())
        return;
    const QString tag = g_tags[index];
    const bool is_switch = tag == QLatin1String("aktywacja");
    if (button == 2) {
        if (refuse_while_running())
            return;
        if (is_switch) {
            ui::popup_menu(QStringLiteral("Promocja|-|Obniżka ceny"));
            return;
        }
        const int entry = ui::popup_menu(QStringLiteral("Tydzień|-|Otwarcie|-|Zamknięcie"));
        if (entry == 0) {
            const int days = ui::popup_menu(QStringLiteral("Czynne 5 dni|-|Czynne 6 dni|-|Czynne 7 dni"));
            if (days < 0)
                return;
            p.promotion_days = days / 2;
        } else if (entry == 2) {
            const int h = ui::popup_menu(hour_entries(0, 23));
            if (h < 0)
                return;
            set_open_hour(p, h / 2);
        } else if (entry == 4) {
            const int h = ui::popup_menu(hour_entries(p.promotion_open_hour + 1, 24));
            if (h < 0)
                return;
            set_close_hour(p, h / 2 + p.promotion_open_hour + 1);
        } else {
            return;
        }
        save_promotion();
        open_promotion_window();
        return;
    }
    if (tag == QLatin1String("promo90")) {
        choose_reduction_product(index);
    } else if (tag == QLatin1String("promo91") || tag == QLatin1String("promo92")) {
        if (refuse_while_running())
            return;
        set_value(index, tag == QLatin1String("promo91") ? next_discount(g_values[index]) : next_duration(g_values[index]));
        show_price_reduction();
        save_promotion();
    } else if (tag.startsWith(QLatin1String("promo"))) {
        if (refuse_while_running())
            return;
        set_value(index, next_discount(g_values[index]));
        ui::set_caption(g_pw.promx[index], discount_caption(g_values[index]));
        save_promotion();
    } else if (is_switch) {
        set_value(index, g_values[index] == 1 ? 0 : 1);
        apply_switch(index);
    } else if (index == 1) {
        g_pw.promx[0]->hide();
        save_promotion();
    }
}

void promL_Click(int row)
{
    Ceny& c = ceny();
    if (g_running > 0) {
        io::notices().message(QStringLiteral("Naciśnij Stop"));
        return;
    }
    QListWidgetItem* item = g_pw.promL->item(row);
    if (!item)
        return;
    const int p = item->text().right(3).trimmed().toInt();
    const Product* pr = c.find_product(p);
    if (!pr || pr->item_name.isEmpty())
        return;
    if (ui::popup_menu(QStringLiteral("Usuń z promocji: ") + pr->item_name + QStringLiteral("|-|Anuluj")) != 0)
        return;
    io::notices().message(QStringLiteral("Usunięcie"));
    c.product(p).product_in_promotion = 0;
    promx_MouseDown(999, 1);
    fill_list();
}

void save_promotion()
{
    Ceny& c = ceny();
    Promotion& p = c.promotion;
    // The grid as the window's controls hold it.
    for (int k = 0; k < g_tags.size(); ++k) {
        const QString& tag = g_tags[k];
        if (!tag.startsWith(QLatin1String("promo")) || tag.size() < 7)
            continue;
        const int day = tag.mid(5, 1).toInt();
        const int hour = tag.mid(6).toInt();
        if (day >= 0 && day <= 9 && hour >= 0 && hour <= 23)
            p.promotion_grid[day][hour] = g_values[k];
    }
    c.promotion_text = promotion_text(p, g_shown);
    const QString copy = io::program_folder() + QStringLiteral("/atest.txt");
    if (!io::write_file(copy, promotion_file_bytes(c.promotion_text)))
        io::say_not_saved(copy);
}

void show_price_reduction()
{
    const Ceny& c = ceny();
    const int i90 = index_of_tag(QStringLiteral("promo90"));
    const int i91 = index_of_tag(QStringLiteral("promo91"));
    const int i92 = index_of_tag(QStringLiteral("promo92"));
    if (i90 < 0 || i91 < 0 || i92 < 0)
        return;
    const int product = g_values[i90];
    const Product* p = product > 0 ? c.find_product(product) : nullptr;
    g_pw.promx[i90]->show();
    if (!p) {
        ui::set_caption(g_pw.promx[i90], QStringLiteral("- Wybierz produkt -"));
        for (int i : {i91, i92}) {
            g_values[i] = 0;
            ui::set_caption(g_pw.promx[i], QString());
            g_pw.promx[i]->hide();
        }
        return;
    }
    g_pw.promx[i91]->show();
    g_pw.promx[i92]->show();
    ui::set_caption(g_pw.promx[i91], reduction_caption(g_values[i91]));
    const qint64 price = reduced_price(*p, g_values[i91]);
    ui::set_caption(g_pw.promx[i90], p->item_name + QStringLiteral("  ")
                                         + QString::number(double(price) / 100.0, 'f', 2).left(12));
    ui::set_caption(g_pw.promx[i92], duration_caption(g_values[i92]));
}

void show_promotion_button()
{
    ui::ClickLabel* b = g_price_list->promotion_button();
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

void provide_promotion_window(PriceList& list)
{
    g_price_list = &list;
}

}  // namespace ceny
