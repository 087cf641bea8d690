// The serving-counter analysis window frm34 ("Wydawka") and the dish-group editor frm35.
#pragma once
#include <QString>

// "widoczny" shows the window, "niewidoczny" only draws wydawka.Bmp.
void open_serving_analysis(const QString& mode);
void wydawka_okno(const QString& mode);
// Fills the analysis records from the sales day file at reports_path.
void read_sales_day_file();
void draw_serving_chart();
void count_group_sales(int group);
void refresh_group_editor();

void wydkey_MouseDown(int index, int button = 1, int shift = 0, int x = 0, int y = 0);
void listkasa_Click(int index = -1);
// x and y in pixels of window 10.
void Win_10_MouseDown(int button, int shift, int x, int y);
void kwar_MouseDown(int index, int button = 1, int shift = 0, int x = 0, int y = 0);
void kwarteksta_Click(int index);
void kwartekstb_Click(int index);

// A product button touched while a slot of the group editor waits for a product:
// the product goes into that slot.
void pick_product_for_analysis(int product);
