// The sales day file (.rap) as the serving-counter analysis reads it, and the
// group counts and chart columns made from its records.
#include "kasa/order/sales_day.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const order::AnalysisWindow w;
    const QVector<order::SaleRecord> records = order::read_sales_day(fuzz::bytes(data, size), w);
    QVector<order::DishGroup> groups;
    const int last = order::set_default_groups(groups);
    order::count_group_sales(groups, last, records, w);
    for (order::DishGroup& g : groups) {
        order::compute_group_sales_share(g, w, true);
        fuzz::check(g.columns.size() == order::chart_columns);
    }
    return 0;
}
