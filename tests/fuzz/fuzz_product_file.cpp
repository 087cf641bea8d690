// The product file produkty.baz: the format's reader, and the till's catalogue
// filled from it as the order screen loads it.
#include "common/catalog/catalog_format.h"
#include "kasa/order/order_model.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    catalog::read_product_file_for_till(in);
    kasa::Till& t = fuzz::fresh_till();
    order::read_product_bytes(t, in);
    fuzz::check(t.catalogue.stored_products() <= order::last_product + 1);
    return 0;
}
