// The table picker frmt: side-by-side list columns in the inner window frmtbl whose
// rows move together; it holds the row numbers 1 to 10 and passes nothing back.
#pragma once
#include "common/ui/kit.h"

#include <QListWidget>
#include <QScrollArea>

namespace backoffice {

struct TablePicker {
    QWidget* form = nullptr;  // frmt
    ui::ClickLabel *tlko = nullptr, *tlku = nullptr, *zamkt = nullptr;
    QList<ui::ClickLabel*> listkg, listkd;  // header labels "dd" and "cc" per column
    QScrollArea* frmtbl = nullptr;
    QList<QListWidget*> listkb;  // one per column

    // Empty text: builds the window; otherwise empties the columns and fills them again.
    void build(const QString& text);
    // The row under y (twips) selected in every column.
    void listkb_MouseDown(int index, int button, int shift, int x, int y);
    // A drag with the left button held does the same; any other move nothing.
    void listkb_MouseMove(int index, int button, int shift, int x, int y);
    void zamkt_Click(int index);
};

// The highest column index (two columns, 0 and 1).
inline constexpr int table_column_count = 1;
// Widths of the columns 0 to 14.
int table_column_width(int column);

}  // namespace backoffice
