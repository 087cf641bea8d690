// Run by hand, not a test: reads and writes (edit form) ten tills of 999 products
// and 120 slots, and prints the time against a plain read and write of the same
// bytes.
#include "ceny/price_files.h"
#include "ceny/till_list.h"
#include "common/io/files.h"
#include "common/io/folders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace ceny;

namespace {

// Ten tills are written to a temporary folder first, outside the timing. The first timed loop then
// reads and rewrites each till through the price tables, and the second copies the same files onto
// themselves as raw bytes, which gives the cost of the disk work alone. fill_till gives every till
// the same load under its own till name. Both timed loops depend on the files and names left by
// the untimed one.
void fill_till(Ceny& c, int till)
{
    c.firm_list[1] = QStringLiteral("Firma");
    c.till_list[1] = QStringLiteral("Kasa%1").arg(till);
    select_till(c, 1);
    c.list_date = QDate(2026, 5, 12);
    for (int n = 1; n <= last_product; ++n) {
        Product& p = c.product(n);
        p.item_name = QStringLiteral("Produkt numer %1").arg(n);
        p.item_link = QStringLiteral("produkt%1.jpg").arg(n);
        p.item_price_text = QStringLiteral("12.50");
        p.item_price = 1250 + n;
        p.item_unit_kind = QStringLiteral("selrabat");
        p.item_vat = QStringLiteral("B");
        p.item_receipt_name = QStringLiteral("Prod %1").arg(n);
        // Groups run from 1 to 20, the ones filled below: product 19 gets group 20 and product 20
        // gets group 1.
        p.extended.group = n % 20 + 1;
        // Every fiftieth product is a set: entry 0 is the set mark, the rest are product numbers,
        // so product 50 holds 49 and 48.
        if (n % 50 == 0)
            p.item_price_list = {1, double(n - 1), double(n - 2)};
    }
    c.item_count = last_product;
    for (int g = 1; g <= 20; ++g)
        c.groups[g] = {.group_number = g, .group_name = QStringLiteral("Grupa %1").arg(g), .group_new_mini = 1,
                       .group_new_max = 1};
    // Six menus of four rows of five places make the 120 slots; each holds the product numbered
    // one above its key, at most 535.
    for (int m = 0; m <= 5; ++m)
        for (int r = 0; r <= 3; ++r)
            for (int k = 0; k <= 4; ++k)
                c.menu_slots[m * 100 + r * 10 + k] = {.slot_type = QStringLiteral("1"),
                                                      .slot_caption = QStringLiteral("Przycisk"),
                                                      .slot_price = 1250,
                                                      .slot_products = {m * 100 + r * 10 + k + 1}};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The folder has to be set before the first write, as the price files go there.
    io::set_program_folder(dir.path());
    qputenv("KASA_DESKTOP", dir.path().toLocal8Bit());
    QList<QString> products, menus;
    for (int t = 1; t <= 10; ++t) {
        Ceny& c = reset_ceny();
        fill_till(c, t);
        write_price_files(c, PriceForm::edit);
        // The names are kept here because the next reset_ceny clears the state they come from.
        products << c.products_file;
        menus << c.menu_file;
    }
    QElapsedTimer timer;
    timer.start();
    for (int t = 0; t < 10; ++t) {
        Ceny& c = reset_ceny();
        c.firm_list[1] = QStringLiteral("Firma");
        // This loop counts from 0, so t + 1 finds the files of Kasa1 to Kasa10; the tables
        // themselves come from the files.
        c.till_list[1] = QStringLiteral("Kasa%1").arg(t + 1);
        select_till(c, 1);
        read_price_files(c);
        write_price_files(c, PriceForm::edit);
    }
    const qint64 tables = timer.nsecsElapsed();
    timer.restart();
    for (int t = 0; t < 10; ++t) {
        for (const QString& name : {products[t], menus[t]}) {
            const QString path = dir.path() + QLatin1Char('/') + name;
            if (!io::write_file(path, io::read_file(path)))
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
    }
    const qint64 plain = timer.nsecsElapsed();
    std::printf("ten tills (9,990 products, 1,200 slots) read and written: %.1f ms\n", tables / 1e6);
    std::printf("the same bytes read and written plainly: %.1f ms (%.1f times)\n", plain / 1e6,
                plain > 0 ? double(tables) / double(plain) : 0.0);
    return 0;
}
