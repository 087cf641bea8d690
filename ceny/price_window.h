// The price table part of the main window efrm1: the page tabs, the column
// headers, the list panel with its wheel areas and scroll bar, the row cells, the
// row editor, the view buttons, the filter and step controls, the up/down arrows
// and the printing view's panel; and their handlers.
#pragma once
#include "ceny/price_controls.h"
#include "ceny/price_list.h"
#include "ceny/price_services.h"

#include <QColor>
#include <QPoint>

namespace ceny {

struct Ceny;
struct MainWindow;

// What set_price_grouping does with the grouping button.
enum class Grouping {
    individual,  // off, saying "Ceny indywidualne"
    grouped,     // on: a group takes the new price of one of its products
    off_quietly, // off without a word (the row cell commands)
};

// The price window: it owns its controls (the struct it is), its rows and the
// list's state, is the price list the windows over it see, and switches grouping
// off for the row cell commands.
class PriceView final : public PriceWindow, public PriceList, public PriceGrouping {
public:
    // main: the main window the price table lies on.
    explicit PriceView(const MainWindow& main);
    PriceView(const PriceView&) = delete;
    PriceView& operator=(const PriceView&) = delete;

    // Makes the price table's controls on efrm1 (the old ones of a former build go)
    // and builds the rows of the selected till.
    const PriceWindow& build(QWidget* efrm1);
    QWidget* main_form() const override;
    ui::ClickLabel* promotion_button() const override;
    const PriceWindow& controls() const override { return *this; }
    // The rows as built and the list's state.
    PriceTable& table() override { return table_; }
    ListState& list() override { return list_; }
    // What the window asks of the parts over it; the wiring gives them.
    PriceWindowServices& services() { return services_; }

    void grouping_off() override { set_price_grouping(Grouping::off_quietly); }

    // Builds every row anew (nothing without a till).
    void build_price_table() override;
    // The rows of the till just read, on the page shown, in the stored view.
    void show_price_list();
    // Draws row r; -1 keeps the row editor's fields through the draws that follow,
    // -2 ends that.
    void render_row(int r) override;
    void close_row_editor() override;
    void clear_row_editor();
    void reset_row_controls();
    void eedit_on();
    void eedit_off();
    void set_view_mode(int mode);
    void show_promo_buttons(int mode);
    // The row editor's fields into the tables: product k on a product page, slot k on the set page.
    void commit_row_editor(int k) override;
    void move_product(int direction);
    void set_price_grouping(Grouping mode);
    void filtr4_disp(int state) override;

    // What a page tab (emeni, its index the page) runs: the page's rows shown at
    // the top, its headers and tab, the row editor closed and the working files
    // written and read again.
    void open_page(int page) override;

    // Handlers.
    void end_druk_Click(int index);
    void end_druk2_Click(int index);
    void efrm1_Click();
    void ww_Click();
    void ww_MouseWheel(int index, int shift, int delta, QPoint at);
    void efrm3_MouseWheel(int shift, int delta, QPoint at);
    void efrm1_MouseWheel(int shift, int delta, QPoint at);
    void ww_KeyPress(int key);
    void przewin_Change(int value);
    void promc_Click(int index);
    void promd_Click(int index);
    void etc_KeyPress(int key);
    void etc_LostFocus();
    void enazwa_MouseDown(int index, int button, int shift, int x, int y);
    void select_set_row(int control) override;
    void erodzaj_MouseDown(int index, int button, int shift, int x, int y);
    void ecenamax_MouseDown(int index, int button, int shift, int x, int y);
    void upa_UpClick(int index);
    void upa_DownClick(int index);
    // The view, grouping, editing and menu filter buttons above the list.
    void filtr1_Click(int index);
    void filtr2_MouseDown(int index, int button, int shift, int x, int y);
    void filtr3_Click(int index, int button, int shift, int x, int y);
    void kroklabel_c_Click(int index);
    void filtr4_Click(int index, int button, int shift, int x, int y);
    // Enter in eta while it waits for a new group's name.
    void eta_KeyPress(int key);
    // The row editor's fields and its value label, passed on to the row editor.
    void eedit_MouseDown(int index, int button, int shift, int x, int y);
    void etb_MouseDown(int index, int button, int shift, int x, int y);

private:
    // The rows' cells.
    void hide_row_cells(const PriceRow& row);
    void make_row_cells(const PriceRow& row, int r, int y, const Ceny& c);
    void connect_row_cells(int control);
    // A press on a row cell passed on to the row as a press at that column offset.
    void forward(int index, int button, int shift, int x, int y, int offset);
    // Steps 3 to 6 of a page change: the page's wheel area at the top, its headers, its tab.
    void show_page(int index);
    int selected_item() const;
    // Refreshes the list and shows the page last chosen again.
    void refresh_list();
    // The steps of a press on a row; on a set's row the press lands on its name or
    // on one of the columns that change the set.
    enum class SetColumn { name, discount, square, mode };
    void set_row_down(PriceRow* row, int r, int index, SetColumn column);
    void product_row_down(PriceRow* row, int r, int index, int shift, bool ctrl_alone, int x);
    void row_menu(PriceRow* row, bool sets);
    // The list panel, its wheel areas, scroll bar and boxes made on efrm1.
    void make_list_panel(QWidget* efrm1);

    // The framed style of a switched-on button.
    static constexpr int framed_style = 15;

    static bool till_chosen();
    static void write_edit();
    static void set_button_state(ui::ClickLabel* b, bool framed, QColor back);

    const MainWindow& main_;
    PriceTable table_;
    ListState list_;
    PriceWindowServices services_;
    // The product or slot that etc's amount belongs to.
    int etc_product_ = 0;
    // The price step wheel's running value (-1: not started).
    qint64 step_value_ = -1;
    // The row editor's fields stay while rows are drawn again.
    bool keep_editor_ = false;
};

}  // namespace ceny
