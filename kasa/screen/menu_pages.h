// The menu tab pages laid over the till window (MENU frm2, ZESTAWY frm4, NAPOJE
// frm5, WIECZÓR frm25), the extras panel drawn on frm1, and the virtual-restaurant
// page frm37a. The item-grid control arrays (mimg, mzest, mmenu, mtxt, mbrak,
// mzamowienie) are shared: each page uses its own block of 100 element numbers.
#pragma once

// Each builds (or builds anew) its page from the product and menu tables as they
// stand and ends with the pages hidden.
void build_menu_page_a();
void build_menu_page_b();
void build_menu_page_c();
void build_menu_page_d();

// Shows the extras of product p on frm1, one button per extra; -1 hides every
// extras button ever made.
void show_extras_panel(int p);

// -1 makes the page frm37a; a brand code (4 Tembo, 5 Smakol) fills its grid from
// menu entries 100 * n + 10 * row + column, shows the brand and the page.
void build_virtual_restaurant_form(int n);
void show_brand_banner(int brand);

// Event procedures of the virtual-restaurant page.
void exkasa_Click(int index);
void tembo1_Click(int index);
