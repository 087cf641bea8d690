// A built window as text, one line per control, for comparing with a golden file.
#pragma once
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace probe {

// The controls lying directly on form, in the order they lie (a later one on top
// of an earlier one), one line each: name, index, rectangle, whether it is hidden,
// caption, face, size, weight, colours, alignment, transparency, word wrap,
// frame, placement and stretch. The application's default face is written as
// "default".
QString dump_controls(const QWidget* form);

// Compares a dump with the golden file at path, line by line; with
// UPDATE_GOLDENS=1 in the environment it writes the dump there instead.
::testing::AssertionResult matches_golden(const QString& dump, const QString& path);

}  // namespace probe
