// The price-list program's readers: the selected till's product and menu files
// (the input up to its first NUL byte is the product file, the rest the menu
// file; without a NUL both are the whole input), the till list einit.inf and the
// header of a confirmed product file. The tables read are written in the working
// form and read back, which writes the same bytes again, but for the slots the
// input did not name: written with no type, they are read as type 0. The till
// list reads back the same as well.
// Nothing is written to the disk: the reader keeps the faults it finds for its
// caller to log.
#include "ceny/price_files.h"
#include "ceny/server_commands.h"
#include "ceny/till_list.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Links are looked for in the run's own program folder.
    fuzz::program_folder();
    const QByteArray in = fuzz::bytes(data, size);
    const qsizetype nul = in.indexOf('\0');
    const QByteArray products = nul < 0 ? in : in.left(nul);
    const QByteArray menu = nul < 0 ? in : in.mid(nul + 1);

    ceny::Ceny& c = ceny::reset_ceny();
    ceny::read_price_bytes(c, products, menu);
    fuzz::check(c.item_count >= 0 && c.item_count <= ceny::last_product);
    fuzz::check(c.menu_name.size() == 10);
    const QByteArray written_products = ceny::product_file_bytes(c, ceny::PriceForm::edit);
    const QByteArray written_menu = ceny::menu_file_bytes(c, ceny::PriceForm::edit);
    ceny::product_file_bytes(c, ceny::PriceForm::fix);
    for (int p = 0; p <= c.item_count; ++p)
        ceny::product_place(c, p);

    // The round trip holds for texts without the files' marks and line ends: the
    // program's editor never writes them, and the field reader takes a value
    // that ends in the next field's opening mark for two fields. Menu names come
    // only from the files; one holding "<" or ">" would open the promotion block.
    const auto plain = [](const QString& s) {
        for (const QChar mark : {u'~', u'*', u'=', u'#', u'(', u')', u'_', u'{', u'\'', u'@', u'[', u']', u'\r', u'\n'})
            if (s.contains(mark))
                return false;
        return true;
    };
    bool plain_texts = true;
    for (int p = 0; p < c.products.size(); ++p) {
        const ceny::Product& r = c.products[p];
        for (const QString* t : {&r.item_name, &r.item_link, &r.item_price_text, &r.item_unit_kind, &r.item_vat,
                                 &r.item_receipt_name, &r.extended.tag_name, &r.extended.weight, &r.extended.set_prefix})
            plain_texts = plain_texts && plain(*t);
    }
    for (const QString& name : std::as_const(c.menu_name))
        plain_texts = plain_texts && plain(name) && !name.contains(u'<') && !name.contains(u'>');
    for (const auto& g : std::as_const(c.groups))
        plain_texts = plain_texts && plain(g.group_name) && plain(g.group_weight);
    for (const ceny::Slot& s : std::as_const(c.menu_slots))
        for (const QString* t : {&s.slot_type, &s.slot_caption, &s.slot_picture, &s.slot_text})
            plain_texts = plain_texts && plain(*t);
    ceny::Ceny& back = ceny::reset_ceny();
    ceny::read_price_bytes(back, written_products, written_menu);
    if (plain_texts) {
        fuzz::check(ceny::product_file_bytes(back, ceny::PriceForm::edit) == written_products);
        fuzz::check(ceny::menu_file_bytes(back, ceny::PriceForm::edit) == QByteArray(written_menu).replace("={{", "=0{{"));
    }

    ceny::Ceny& t = ceny::reset_ceny();
    t.command_firm = QStringLiteral("Firma");
    t.command_till = QStringLiteral("Kasa 1");
    const int chosen = ceny::read_till_list(t, in);
    fuzz::check(chosen >= 0 && chosen <= 9);
    fuzz::check(t.firm_list[0].isEmpty() && t.till_list[0].isEmpty());
    ceny::free_till_place(t);
    // The entries read, each written as a line of its own, read back the same
    // when no name holds a mark of the line.
    QByteArray list;
    bool plain_names = true;
    for (int i = 1; i < ceny::till_places && !(t.firm_list[i].isEmpty() && t.till_list[i].isEmpty()); ++i) {
        list += ceny::till_list_line(t.firm_list[i], t.till_list[i]);
        for (const QString* name : {&t.firm_list[i], &t.till_list[i]})
            for (const QChar mark : {u'~', u'=', u'#'})
                plain_names = plain_names && !name->contains(mark);
    }
    const auto firms = t.firm_list, tills = t.till_list;
    const QStringList till_menu = t.till_menu;
    ceny::read_till_list(t, list);
    if (plain_names)
        fuzz::check(t.firm_list == firms && t.till_list == tills && t.till_menu == till_menu);

    // A confirmed header takes both dates from the second, once and for all; the
    // rest of the file stays as it is.
    const QByteArray confirmed = ceny::confirmed_header(in);
    fuzz::check(ceny::confirmed_header(confirmed) == confirmed);
    if (confirmed != in) {
        const qsizetype slash = in.indexOf('/');
        fuzz::check(confirmed.startsWith(in.left(slash) + "/\xB3/|"));
        const qsizetype rest = in.indexOf('\n', slash);
        if (rest >= 0)
            fuzz::check(confirmed.endsWith(in.mid(rest)));
    }
    return 0;
}
