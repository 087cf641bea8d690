// What the supplier-order window's files share: its state, the firm and page in
// use and their positions, the boxes it makes and the steps on them that more
// than one of its parts take.
#pragma once
#include "kasa/backoffice/supplier_orders/supplier_order_state.h"
#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QRect>
#include <QString>

namespace backoffice::supplier_window {

SupplierOrderState& st();
// A touch with a modifier key held.
bool modifier(int shift);
// The firm in use, its list page and its position count, and its position p.
int firm();
int page();
int count();
SupplierPosition& position(int p);
void focus_at_end(QPlainTextEdit* box);
// The order text box at its full height.
inline constexpr QRect order_text_rect{190, 125, 706, 555};
// Points of the 1920 pixels wide screen on this screen.
double scaled(double points);
inline constexpr double text_box_points = 26;
QLineEdit* text_box(QWidget* parent, const char* name, int index, const QRect& rect, const QString& text = {},
                    double points = text_box_points);

// What the window's controls do beyond clicks and Enter (supplier_position_list.cpp).
QObject* make_order_window_events(OrderWindow& window, QObject* parent);

}  // namespace backoffice::supplier_window
