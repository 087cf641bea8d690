// Helpers for windows made from control tables: the stacked copies of a keypad's
// keys (and other repeated groups of rows), the element of a control array by its
// index, and the struct a window's builder keeps, which forgets its controls when
// the form goes.
#pragma once
#include "common/io/program_end.h"
#include "common/ui/control_table.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QWidget>
#include <span>
#include <vector>

namespace ui {

// The rows repeated copy by copy (the whole group, then the group again): copy k
// has its indexes raised by k * index_step and its places moved by k * step.
template <typename Window>
std::vector<Control<Window>> repeat_table(std::span<const Control<Window>> rows, int copies, int index_step,
                                          QPoint step = {})
{
    std::vector<Control<Window>> out;
    out.reserve(rows.size() * size_t(copies));
    for (int k = 0; k < copies; ++k) {
        for (Control<Window> row : rows) {
            row.index += k * index_step;
            row.rect.translate(step * k);
            out.push_back(row);
        }
    }
    return out;
}

// Each row repeated before the next one (a key's stacked copies one after another,
// then the next key): copy k has its index raised by k * index_step, in place.
template <typename Window>
std::vector<Control<Window>> repeat_rows(std::span<const Control<Window>> rows, int copies, int index_step)
{
    std::vector<Control<Window>> out;
    out.reserve(rows.size() * size_t(copies));
    for (const Control<Window>& row : rows) {
        for (int k = 0; k < copies; ++k) {
            Control<Window> copy = row;
            copy.index += k * index_step;
            out.push_back(copy);
        }
    }
    return out;
}

template <typename Window, std::size_t N>
std::vector<Control<Window>> repeat_table(const Control<Window> (&rows)[N], int copies, int index_step,
                                          QPoint step = {})
{
    return repeat_table(std::span<const Control<Window>>(rows), copies, index_step, step);
}

template <typename Window, std::size_t N>
std::vector<Control<Window>> repeat_rows(const Control<Window> (&rows)[N], int copies, int index_step)
{
    return repeat_rows(std::span<const Control<Window>>(rows), copies, index_step);
}

// Tables one after the other, in their order.
template <typename Window>
std::vector<Control<Window>> joined(std::initializer_list<std::span<const Control<Window>>> parts)
{
    std::vector<Control<Window>> out;
    for (std::span<const Control<Window>> part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

template <typename Window>
void make_controls(QWidget* parent, const std::vector<Control<Window>>& table, Window& window)
{
    make_controls(parent, std::span<const Control<Window>>(table), window);
}

// The element of a control array with this index (nullptr when there is none).
template <typename T>
T* element(const QList<T*>& controls, int index)
{
    for (T* c : controls) {
        if (c && index_of(c) == index)
            return c;
    }
    return nullptr;
}

// Empties a window's object when its form is destroyed (by a builder that makes
// it anew, or with the window that owns it), so that users see null controls
// rather than dangling ones. The object needs a member `form`.
template <typename Window>
void forget_with_form(Window& window)
{
    if (QWidget* form = window.form) {
        QObject::connect(form, &QObject::destroyed, [&window, form] {
            if (window.form == form)
                window = Window{};
        });
    }
}

// Keeps a window's struct of controls as its builder made it; when its form is
// destroyed (by a builder that makes it anew, or with the window that owns it) the
// struct is emptied, so that users see null controls rather than dangling ones.
// The struct needs a member `form`.
template <typename Window>
Window& keep_window(Window& kept, const Window& built)
{
    kept = built;
    forget_with_form(kept);
    return kept;
}

// The form of a window whose holder goes (a service, a test's window object):
// the form goes with it, so that nothing is left to empty a struct that is gone.
// At the program's end the forms are left to go with the process.
template <typename Window>
void destroy_held_form(Window& window)
{
    if (window.form && QCoreApplication::instance() && !io::program_ending())
        delete window.form;
}

}  // namespace ui
