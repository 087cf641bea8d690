// The price table part of the main window efrm1: the page tabs, the column
// headers, the list panel with its wheel areas and scroll bar, the row cells, the
// row editor, the view buttons, the filter and step controls, the up/down arrows
// and the printing view's panel; and their handlers.
#pragma once
#include "ceny/price_controls.h"

namespace ceny {

// Makes the price table's controls on efrm1 (the old ones of a former build go)
// and builds the rows of the selected till.
const PriceWindow& build_price_window(QWidget* efrm1);
const PriceWindow& price_window();
// The rows as built and the list's state.
PriceTable& price_table();
ListState& list_state();

// Builds every row anew (nothing without a till).
void build_price_table();
// The rows of the till just read, on the page shown, in the stored view.
void show_price_list();
void render_row(int row);
void close_row_editor();
void clear_row_editor();
void reset_row_controls();
void eedit_on();
void eedit_off();
void set_view_mode(int mode);
void show_promo_buttons(int mode);

// Handlers.
void emeni_Click(int index);
void end_druk_Click();
void end_druk2_Click();
void efrm1_Click();
void ww_Click();
void ww_MouseWheel(int index, int shift, int delta, QPoint at);
void efrm3_MouseWheel(int shift, int delta, QPoint at);
void efrm1_MouseWheel(int shift, int delta, QPoint at);
void ww_KeyPress(int key);
void przewin_Change(int value);
void promc_Click();
void promd_Click();
void etc_KeyPress(int key);
void etc_LostFocus();
void enazwa_MouseDown(int index, int button, int shift, int x, int y);
void erodzaj_MouseDown(int index, int button, int shift, int x, int y);
void ecenamax_MouseDown(int index, int button, int shift, int x, int y);
// The row editor's fields into the tables: product k on a product page, slot k on the set page.
void commit_row_editor(int k);
void upa_UpClick();
void upa_DownClick();
void move_product(int direction);
// The view, grouping, editing and menu filter buttons above the list.
void filtr1_Click();
void filtr2_MouseDown(int button, int shift, int x, int y);
void set_price_grouping(int mode);
void filtr3_Click(int button);
void kroklabel_c_Click();
void filtr4_Click(int button);
void filtr4_disp(int state);
// Enter in eta while it waits for a new group's name.
void eta_KeyPress(int key);

}  // namespace ceny
