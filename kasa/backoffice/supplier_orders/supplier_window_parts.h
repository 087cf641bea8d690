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
#include <functional>

namespace backoffice::supplier_window {

SupplierOrderState& st();
// A touch that changes the order on purpose: a modifier key held (Shift 1, Ctrl 2,
// Alt 4, as the press reports them) or the finger held on the control.
bool modifier(int shift);

// A stray touch on the till changes no template and no position: the controls that
// do so take a touch with a modifier key held, as a keyboard's user gives it, or
// a touch held about a second, as a finger alone gives it. held_finger is the
// shift state of a held touch.
inline constexpr int held_finger = 8;
inline constexpr qint64 held_touch_ms = 1000;
// A touch that ends on the control that took it: touch(index, shift), the
// press's modifier keys with held_finger added when the touch lasted
// held_touch_ms or more by its own time stamps (so that tests hold no real time).
void on_guarded_touch(ui::ClickLabel* control, std::function<void(int index, int shift)> touch);
// The firm in use, its list page and its position count, and its position p.
int firm();
int page();
int count();
SupplierPosition& position(int p);
void focus_at_end(QPlainTextEdit* box);
// The position list: a row every row_pitch pixels (the entry line on a row's
// place is row_pitch + 8 high), ten a page, the page keys at page_keys_top.
inline constexpr int row_pitch = 50;
inline constexpr int entry_line_height = 58;
inline constexpr int rows_a_page = 10;
inline constexpr int page_keys_top = 510;
inline constexpr int page_keys_height = 40;
// The order text box at its full height.
inline constexpr QRect order_text_rect{190, 135, 706, 545};
// Points of the 1920 pixels wide screen on this screen.
double scaled(double points);
inline constexpr double text_box_points = 26;
QLineEdit* text_box(QWidget* parent, const char* name, int index, const QRect& rect, const QString& text = {},
                    double points = text_box_points);

// What the window's controls do beyond clicks and Enter (supplier_position_list.cpp).
QObject* make_order_window_events(OrderWindow& window, QObject* parent);

}  // namespace backoffice::supplier_window
