// The serving-counter analysis window frm34 ("Wydawka") and the dish-group editor frm35.
#pragma once
#include "common/ui/kit.h"

#include <QList>
#include <QString>

class QListWidget;

namespace order {

// Whether the analysis opens its window, or only draws its picture wydawka.Bmp.
enum class AnalysisShown { window, picture_only };

// The controls of frm34: the chart (window 10), the close key, the list of the
// firm's tills and the day keys wydkey 0 "+", 1 "-" and 2 the till's name, made on
// the chart when it is first drawn.
struct ServingAnalysisWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* chart = nullptr;  // Win_10
    ui::ClickLabel* wydzamknij = nullptr;
    QListWidget* listkasa = nullptr;
    QList<ui::ClickLabel*> wydkey;

    // Makes frm34, shown for AnalysisShown::window.
    void build(AnalysisShown shown);
    // The day keys on the chart, made once.
    void make_day_keys();
    // The chart as last drawn.
    void show_chart() const;

    // A touch on the chart, x and y in twips (Win_10_MouseDown in pixels).
    void Win_10_MouseDown(int index, int button, int shift, int x, int y);
    // "+" and "-" move the shown day; the till's name opens the list of the firm's tills.
    void wydkey_MouseDown(int index, int button, int shift, int x, int y);
    // A till of the list: its analysis is drawn.
    void listkasa_Click();
    // "X": the analysis closes, and its group editor with it.
    void wydzamknij_Click(int index);
};

// The controls of frm35: ten product slots, each a picture, its name and the keys
// "Dodaj +" and "X".
struct GroupEditor {
    QWidget* form = nullptr;
    QList<ui::ClickLabel*> kwar;
    QList<ui::ClickLabel*> kwartekst;
    QList<QPushButton*> kwarteksta;
    QList<QPushButton*> kwartekstb;

    // Makes frm35 for a dish group (its name the title) and shows it.
    void build(const QString& group_name);
    // The slots of the selected group: a product's picture, name and "X", or "Dodaj +".
    void refresh() const;

    void kwar_MouseDown(int index, int button, int shift, int x, int y);
    // "Dodaj +": the slot waits for a product picked on the first menu page.
    void kwarteksta_Click(int index);
    // "X": the slot is emptied.
    void kwartekstb_Click(int index);
};

// One entry of the serving list, as the chart's row draws it and the daily
// report names it: the group's name (the list's start name until the view
// first names its groups) and its sales share as text ("" until the view first
// counts it).
struct ServingEntry {
    QString name;
    QString sales;
};
ServingEntry serving_entry(int entry);

// Builds frm34 and draws the analysis: in the window shown, or only into wydawka.Bmp.
void open_serving_analysis(AnalysisShown shown);
// The frm34 and frm35 built last (their controls all null while there is none).
ServingAnalysisWindow& serving_analysis_window();
GroupEditor& group_editor();
// Fills the analysis records from the sales day file at reports_path.
void read_sales_day_file();
void draw_serving_chart();
void count_group_sales(int group);
void refresh_group_editor();

// A product button touched while a slot of the group editor waits for a product:
// the product goes into that slot.
void pick_product_for_analysis(int product);

}  // namespace order
