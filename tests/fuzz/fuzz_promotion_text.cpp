// The promotion text of a till's product file, read as the promotion window reads it.
#include "ceny/promotions.h"
#include "common/text/codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::program_folder();  // the entries written go to the run's own debug log
    const QByteArray in = fuzz::bytes(data, size);
    ceny::Promotion p;
    ceny::read_promotion(text::from_cp1250(in), p);
    fuzz::check(p.promotion_close_hour <= 24);
    const ceny::PromotionLayout shown = ceny::layout_of(p);
    fuzz::check(shown.day_rows >= 5 && shown.day_rows <= 7);
    const QString text = ceny::promotion_text(p, shown);
    fuzz::check(text.startsWith(QLatin1Char('<')) && text.endsWith(QLatin1Char('>')));
    return 0;
}
