// Reader of the chart script kasa.pkp. A command starts at a "~" that does not
// follow "/"; its keyword runs to "=" or CR; after "=" the fields run to CR,
// separated by every ","; each field is kept as text and as a whole number.
#pragma once
#include "kasa/reports/chart/chart_state.h"

namespace chart {

// Reads the whole file into the script memory; false, and the previous script
// kept, when it cannot be read.
bool load_chart_script(ChartScript& script, const QString& path);
// Puts bytes into the script memory and starts it from the beginning.
void set_chart_script(ChartScript& script, const QByteArray& bytes);

// Splits the next line from chart_script_position into the keyword, the fields
// and the argument text. False when no command is left (the keyword is then
// empty).
bool split_chart_line(ChartScript& script);

// Whether more bytes are left to split.
inline bool more_chart_lines(const ChartScript& script)
{
    return script.chart_script_position < script.chart_script_byte.size();
}

// A field as a whole number: its leading number rounded half away from zero,
// kept within 32 bits; 0 without a number.
qint32 field_number(const QString& field);

}  // namespace chart
