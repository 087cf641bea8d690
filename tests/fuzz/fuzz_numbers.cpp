// The number and date readers of the files: the leading number of a field, the
// whole numbers a file's digits become, money, dates and times, and the
// Windows-1250 codec they read through.
#include "common/catalog/catalog_format.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/order/sales_day.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString s = text::from_cp1250(fuzz::bytes(data, size));
    const double n = text::leading_number(s);
    const double comma = text::text_to_number(s);
    const qint32 whole = text::whole_int(n);
    const qint64 wide = text::whole_int64(comma);
    fuzz::check(!std::isnan(double(whole)) && !std::isnan(double(wide)));
    text::number_text(n);
    text::picture(n, QStringLiteral("###0.00"));
    text::picture(comma, QStringLiteral("000"));
    text::grosze_text(wide);
    catalog::whole_number(s);
    catalog::grosze_of_text(s);
    catalog::date_of_text(s);
    order::time_text_seconds(s);
    text::to_cp1250(s);
    return 0;
}
