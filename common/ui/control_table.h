// A window's controls as a constant table: one row per control, or per control
// array (count elements, element k at rect moved by k * step, index first + k),
// with caption, look and picture, the field of the window's object that the row
// fills, and what a click or a press on it calls: the window's own member, or the
// member of an action object (an interface of the part that does the work) that
// the row names itself (`.act = ui::act<&Keys::key_Click>`, or for an operation
// that takes nothing from the touch `ui::click_runs<&Keys::cancel_order>`). The
// builder makes the whole table and connects it in one loop; handlers then use the
// object's fields and never look a control up by name.
//
//   struct PinPad {
//       ui::ClickLabel* display = nullptr;
//       QList<ui::ClickLabel*> keys;
//       void key_Click(int index);
//   };
//   const ui::Control<PinPad> pin_pad[] = {
//       {.name = "keylogdisp", .rect = {10, 10, 290, 70}, .one = &PinPad::display},
//       {.name = "keylog", .index = 0, .rect = {10, 100, 90, 90}, .caption = "1", .many = &PinPad::keys,
//        .click = &PinPad::key_Click},
//   };
//   ui::make_controls(form, pin_pad, pad);
#pragma once
#include "common/io/folders.h"
#include "common/ui/kit.h"
#include "common/ui/look.h"

#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QStringList>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <span>
#include <utility>

namespace ui {

// A member of an action object that a control (or a timer) calls. The object is
// the one its interface's `current()` gives when the touch comes, so that a row
// names the action that does the work and the window holds no member that only
// passes the touch on. One of the three is set, as the member's parameters are.
struct RowAction {
    void (*click)(int index) = nullptr;
    void (*press)(int index, int button, int shift, int x, int y) = nullptr;
    void (*tick)() = nullptr;
};

template <auto member>
struct ActionCall;

template <typename Actions, void (Actions::*member)(int)>
struct ActionCall<member> {
    static void call(int index) { (Actions::current().*member)(index); }
    static constexpr RowAction action{.click = &call};
};

template <typename Actions, void (Actions::*member)(int, int, int, int, int)>
struct ActionCall<member> {
    static void call(int index, int button, int shift, int x, int y)
    {
        (Actions::current().*member)(index, button, shift, x, y);
    }
    static constexpr RowAction action{.press = &call};
};

template <typename Actions, void (Actions::*member)()>
struct ActionCall<member> {
    static void call() { (Actions::current().*member)(); }
    static constexpr RowAction action{.tick = &call};
};

// The action of a member of an interface with a static `current()`:
// `ui::act<&OrderKeyActions::rdodaj_Click>`.
template <auto member>
inline constexpr RowAction act = ActionCall<member>::action;

template <auto operation>
struct OperationCall {
    static void call() { operation(); }
};

template <typename Actions, void (Actions::*member)()>
struct OperationCall<member> {
    static void call() { (Actions::current().*member)(); }
};

// An operation that takes nothing from the touch, called by a touch landing on the
// control or by a click on it: a function (closes the overlays, say) or the member
// of an interface with a static `current()` that other code calls too
// (`ui::click_runs<&OrderKeyActions::cancel_order>`).
template <auto operation>
inline constexpr RowAction press_runs{.press = [](int, int, int, int, int) { OperationCall<operation>::call(); }};
template <auto operation>
inline constexpr RowAction click_runs{.click = [](int) { OperationCall<operation>::call(); }};
// A function that takes the control's index, called by a click on it.
template <void (*function)(int)>
inline constexpr RowAction click_calls{.click = function};

template <typename Window>
struct Control {
    const char* name = "";
    int index = -1;  // -1: a single control; else the index of the first element
    QRect rect{};
    const char* caption = "";  // UTF-8
    Look look{};
    const char* picture = "";  // a file loaded in a protected step; "" none
    int count = 1;
    QPoint step{};
    bool button = false;  // a push button instead of a touchable label
    // The struct's field for a single control or for the elements of an array.
    ClickLabel* Window::*one = nullptr;
    QList<ClickLabel*> Window::*many = nullptr;
    QPushButton* Window::*one_button = nullptr;
    QList<QPushButton*> Window::*many_buttons = nullptr;
    // The window's member a click on the control calls, with the control's index
    // (-1 for a single control), and the one a touch landing on it calls (mouse
    // button, shift state, x, y, as a MouseDown procedure has them).
    void (Window::*click)(int index) = nullptr;
    void (Window::*press)(int index, int button, int shift, int x, int y) = nullptr;
    // Or the action object's member that a click or a touch calls (ui::act).
    RowAction act{};
};

// Makes one control with its caption, look and picture; a control of the same
// name and index already on parent is destroyed first, so that a window built
// again is made anew.
QWidget* make_look_control(QWidget* parent, const QString& name, int index, const QRect& rect,
                           const QString& caption, const Look& look, const QString& picture, bool button);

// Destroys the control of this name and index that lies directly on parent: it is
// hidden and can no longer be found at once, and deleted when the event that made
// it anew is over.
void remove_control(QWidget* parent, const QString& name, int index);

// The controls that lie directly on a parent, by name, taken once for a table
// made in one loop: each row's control replaces the one of its name and index
// there, as make_look_control does, without searching the parent for every row.
class ControlsOnParent {
public:
    // names: the names the table's rows give (no other control can be replaced).
    ControlsOnParent(QWidget* parent, QSet<QString> names);
    QWidget* make(const QString& name, int index, const QRect& rect, const QString& caption, const Look& look,
                  const QString& picture, bool button);

private:
    void take_children();

    using Key = std::pair<QString, int>;  // name, index as the control's property reads
    QWidget* parent_;
    QSet<QString> names_;
    QMultiHash<Key, QWidget*> by_name_;
};

template <typename Window>
void make_controls(QWidget* parent, std::span<const Control<Window>> table, Window& window)
{
    QSet<QString> names;
    for (const Control<Window>& c : table)
        names.insert(QString::fromUtf8(c.name));
    ControlsOnParent controls(parent, std::move(names));
    for (const Control<Window>& c : table) {
        for (int k = 0; k < c.count; ++k) {
            QWidget* w = controls.make(QString::fromUtf8(c.name), c.index < 0 ? -1 : c.index + k,
                                       c.rect.translated(c.step * k), QString::fromUtf8(c.caption), c.look,
                                       QString::fromUtf8(c.picture), c.button);
            if (c.one)
                window.*c.one = static_cast<ClickLabel*>(w);
            if (c.many)
                (window.*c.many).append(static_cast<ClickLabel*>(w));
            if (c.one_button)
                window.*c.one_button = static_cast<QPushButton*>(w);
            if (c.many_buttons)
                (window.*c.many_buttons).append(static_cast<QPushButton*>(w));
            if (c.click)
                on_click(w, [&window, f = c.click](int index) { (window.*f)(index); });
            if (c.press) {
                on_mouse_down(w, [&window, f = c.press](int index, int button, int shift, int x, int y) {
                    (window.*f)(index, button, shift, x, y);
                });
            }
            if (c.act.click)
                on_click(w, c.act.click);
            if (c.act.press)
                on_mouse_down(w, c.act.press);
        }
    }
}

template <typename Window, std::size_t N>
void make_controls(QWidget* parent, const Control<Window> (&table)[N], Window& window)
{
    make_controls(parent, std::span<const Control<Window>>(table), window);
}

// The picture files a table's controls load, as they look them up: a start-up
// about to show the window can have them decoded ahead (ui::decode_ahead).
template <typename Window>
QStringList table_pictures(std::span<const Control<Window>> table)
{
    QStringList paths;
    for (const Control<Window>& c : table) {
        if (*c.picture)
            paths << io::resolve_path(QString::fromUtf8(c.picture));
    }
    return paths;
}

}  // namespace ui
