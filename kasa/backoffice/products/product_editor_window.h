// The product editor frm36: the product and set lists, the editor and information
// lists, the file commands "Dodaj", "Import" and "Export", the field editors shown
// over the editor list, and the product's photo, which takes a dropped file.
#pragma once
#include "common/ui/kit.h"
#include "kasa/backoffice/backoffice_services.h"
#include "kasa/backoffice/products/price_text.h"
#include "kasa/backoffice/products/table_picker.h"

#include <QLineEdit>
#include <QListWidget>

namespace backoffice {

struct ProductEditorWindow {
    QWidget* form = nullptr;
    QList<ui::ClickLabel*> clisttext;  // by index 0 .. 3
    QList<QListWidget*> clist;         // by index: 1 products, 2 editor, 3 information, 4 sets (0 unused)
    QList<ui::ClickLabel*> ceksport;   // 0 "Dodaj", 1 "Import", 2 "Export"
    QLineEdit *clisttab = nullptr, *clisttac = nullptr;
    QLineEdit *cenaextra = nullptr, *cenamini = nullptr, *crabat = nullptr, *clink = nullptr;
    QListWidget *typceny = nullptr, *cvat = nullptr;
    ui::ClickLabel *cobrazek = nullptr, *cobrazektekst = nullptr;
    // The table picker that the editor list's line of tables opens.
    TablePicker tables;

    // Builds frm36 anew, marks the product in the lists and shows the first line's product.
    void build(int product);
    // The window's events.
    void clist_Click(int index);
    void typceny_Click();
    void cvat_Click();
    void number_field_KeyPress(QLineEdit* box);  // cenaextra, cenamini, crabat on Enter
    void clink_KeyPress();
    void clisttab_KeyPress();
    void ceksport_Click(int index);
    void cobrazek_MouseDown(int index, int button, int shift, int x, int y);
    // Files dropped on the window (full paths).
    void frm36_drop(const QStringList& files);

    void show_product_detail(int product);
    void fill_product_lists(int product);
    // The product marked in the product list becomes the edited one and its
    // details show, as a touch on its line does.
    void edit_marked_product();

private:
    // The product of the line marked in list (the product or the set list).
    void edit_product_marked_in(const QListWidget* list);
    void hide_edit_controls();
    // Lists, detail and menu buttons after an edit.
    void redraw();
};

// The menu buttons' captions: the name's first 15 characters, a blank, the price.
void refresh_menu_buttons();

// The editor as the till's service: it holds the window.
class TillProductEditor final : public ProductEditor {
public:
    void open(int product) override;
    ProductEditorWindow& window() { return window_; }

private:
    ProductEditorWindow window_;
};

// The desktop price list's actions 8 and 9 of the question window: the import's
// questions are typed into the prompt, its trace goes to the output lines, and
// the menu pages are built again.
void export_prices_text();
void import_prices_text();

}  // namespace backoffice
