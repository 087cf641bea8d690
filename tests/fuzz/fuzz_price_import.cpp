// The desktop price list produkty.txt as the back office imports it: its lines,
// and the import's two passes over the till's catalogue. The input up to its first
// NUL byte is the till's product file, the rest the price list; without a NUL both
// are the whole input.
#include "common/text/codec.h"
#include "kasa/backoffice/products/price_text.h"
#include "kasa/order/order_model.h"
#include "tests/fuzz/fuzz_support.h"

#include <QStringList>

namespace {

// Answers every question of the import with the same amount.
struct FixedAnswers final : backoffice::PriceQuestions {
    QString ask_number(const QString&) override { return QStringLiteral("12,5"); }
};

bool same_prices(const order::Product& a, const order::Product& b)
{
    return a.price == b.price && a.prices == b.prices && a.extra_price == b.extra_price && a.discount == b.discount
           && a.discount_second == b.discount_second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const qsizetype nul = in.indexOf('\0');
    const QByteArray products = nul < 0 ? in : in.left(nul);
    const QByteArray list = nul < 0 ? in : in.mid(nul + 1);

    // Every line read is written as the export writes it, and reads back the same.
    for (const QString& line : text::from_cp1250(list).split(QLatin1Char('\n'))) {
        const std::optional<backoffice::PriceLine> l = backoffice::read_price_line(line);
        if (!l)
            continue;
        fuzz::check(l->code >= -1 && l->code <= order::last_product);
        if (l->code < 0)
            continue;
        const std::optional<backoffice::PriceLine> back =
            backoffice::read_price_line(backoffice::price_line(l->code, l->name, l->value_text));
        fuzz::check(back && back->code == l->code && back->name == l->name && back->value_text == l->value_text
                    && back->value == l->value);
    }

    kasa::Till& t = fuzz::fresh_till();
    order::read_product_bytes(t, products);
    const order::Catalogue before = t.catalogue;
    FixedAnswers answers;
    const backoffice::PriceImport import = backoffice::import_price_bytes(t.catalogue, list, answers);
    // Only a product of the catalogue that a line names changes.
    for (int k = 0; k <= order::last_product; ++k) {
        if (import.changed.contains(k))
            fuzz::check(!before.product(k).name.isEmpty());
        else
            fuzz::check(same_prices(t.catalogue.product(k), before.product(k)));
    }
    fuzz::check(import.control_record == -1 || import.changed.contains(import.control_record));
    return 0;
}
