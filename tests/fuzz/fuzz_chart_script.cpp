// The chart script kasa.pkp: its reader and the interpreter running it whole on
// the recording surface, the sales-speed chart then the growth chart, with the
// running values carried from the one to the other as the till carries them.
#include "kasa/reports/chart/chart_interpreter.h"
#include "kasa/reports/chart/chart_script.h"
#include "kasa/reports/chart/recording_surface.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    chart::ChartState state;
    chart::layout_chart_window(state.geometry);
    for (const int analysis : {chart::sales_speed_analysis, chart::growth_analysis}) {
        chart::RecordingSurface surface;
        state.chart_analysis = analysis;
        chart::set_chart_script(state.script, in);
        chart::run_chart_script(state, surface, QDate(2024, 3, 15), {QStringLiteral("PKP.jpg"), QStringLiteral("Rozwoj.bmp")});
        fuzz::check(state.script.chart_script_position <= state.script.chart_script_byte.size());
        fuzz::check(!state.interpreter.started || state.interpreter.label_date().isValid());
    }
    // The reader alone, line by line to the end.
    chart::ChartScript script;
    chart::set_chart_script(script, in);
    qsizetype before = -1;
    while (chart::more_chart_lines(script)) {
        fuzz::check(script.chart_script_position > before);
        before = script.chart_script_position;
        chart::split_chart_line(script);
    }
    return 0;
}
