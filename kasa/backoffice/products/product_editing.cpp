/*
 * Lists products and sets as text lines for the back office and writes their edits to the
 * catalogue in memory and to produkty.baz. Lines carry a hidden two-digit code at the end, which
 * line_code reads back to tell which field a chosen line stands for. An edit first changes the
 * Product in the Till's catalogue; record_edit then copies the chosen fields out of it and
 * save_product_edits writes them into the file, so the change in memory has to come first. Whole
 * product and menu files can also be exchanged with a server folder over FTP, after which an
 * import reloads the tables.
 */
#include "kasa/backoffice/products/product_editing.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/transfer_state.h"
#include "kasa/order/order_model.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace backoffice {

using kasa::Till;
using order::Catalogue;
using order::Product;

namespace {

// Separates the visible text from the code, and line_code recognises a coded line by exactly this
// run of spaces. Both sides use the constant, so its length can change only for both at once.
const QString kPad(74, QLatin1Char(' '));

// Code 7 ends the line as "07". line_code takes exactly two characters, so a code has to fit in
// two digits, and 0 is left to mean a line without a code.
QString coded(const QString& line, int code) { return line + kPad + text::picture(code, QStringLiteral("00")); }

QString money(qint64 grosze) { return text::picture(double(grosze) / 100.0, QStringLiteral("0.00")); }

QString plain(double v) { return text::number_text(v).trimmed(); }

QString plain_grosze(qint64 grosze) { return plain(double(grosze) / 100.0); }

// Rounds instead of truncating because many decimal prices have no exact double: 4.35 * 100 comes
// out just below 435, and a plain cast would give 434 grosze.
qint64 to_grosze(double v) { return qint64(std::llround(v * 100.0)); }

bool is_set(const Product& p) { return p.kind() == 1 || p.kind() == 2; }

// The set's component numbers: places 1 to 20 of its price list up to the first 0.
QList<int> components(const Product& p)
{
    // Place 0 is left out since it holds no component: choose_price_kind writes 1 there for a set
    // and 0 for the other kinds. The numbers are stored as doubles, hence the rounding, and an
    // entry after a gap is not reached.
    QList<int> out;
    for (int i = 1; i <= 20; ++i) {
        const int n = int(std::lround(p.price_list_place(i)));
        if (n == 0)
            break;
        out << n;
    }
    return out;
}

void add_component_lines(const Catalogue& c, const Product& set, QStringList& lines, const QString& gross_caption)
{
    qint64 gross = 0, net = 0;
    for (int n : components(set)) {
        const Product& part = c.product(n);
        // A component that is out of range or has no name still gets a line, with its number, so
        // that the owner sees which place of the set is broken. It adds nothing to either total.
        if (n < 0 || n > order::last_product || part.name.isEmpty()) {
            lines << QString::number(n) + QStringLiteral(" ------> Brak pozycji <-----");
            continue;
        }
        // The price after the discount comes first and the full price follows in parentheses only
        // when there is a discount. With prices 2400 and discount 200 the line ends "22.00
        // (24.00)", and gross grows by 2400 while net grows by 2200. These lines carry no code, so
        // line_code gives 0 for them.
        QString line = QString::number(n) + QLatin1Char(' ') + part.receipt_name + QLatin1Char(' ')
            + money(part.prices - part.discount);
        if (part.discount != 0)
            line += QStringLiteral("   (") + money(part.prices) + QLatin1Char(')');
        lines << line;
        gross += part.prices;
        net += part.prices - part.discount;
    }
    lines << gross_caption + money(gross);
    lines << QStringLiteral(" Cena końcowa:") + money(net);
}

QString products_path(const Till& t) { return order::products_file_path(t); }

}  // namespace

int count_product_uses(const Catalogue& c, int k)
{
    // A product of kind 1 is counted by its own price list, without looking at the menu. For the
    // others the number tells how many products share the menu entry they lead: 0 when they lead
    // none, 1 when they stand alone.
    const Product& p = c.product(k);
    if (p.kind() == 1)
        return int(components(p).size());
    int n = 0;
    // Entry numbers are built from page, row and column, so page 200, row 10, column 3 is entry
    // 213. That makes 4 pages of 4 rows with 5 columns.
    for (int page = 0; page <= 300; page += 100) {
        for (int row = 0; row <= 30; row += 10) {
            for (int col = 0; col <= 4; ++col) {
                const order::MenuEntry& e = c.entry(page + row + col);
                if (e.product(0) != k)
                    continue;
                // Counting starts again at each matching entry, so a product leading several
                // entries gets the count of the last one and not a sum. Places 1 to 7 are all
                // looked at, also behind an empty one.
                n = 1;
                for (int j = 1; j <= 7; ++j) {
                    if (e.product(j) != 0)
                        ++n;
                }
            }
        }
    }
    return n;
}

ProductLists fill_product_lists(const Catalogue& c, int marked)
{
    ProductLists l;
    for (int k = 0; k <= c.product_count && k <= order::last_product; ++k) {
        const Product& p = c.product(k);
        // Taken before the skip of unnamed products, so a marked product that is unnamed or ends
        // up among the sets still leaves a position: the row of the next plain product.
        if (k == marked)
            l.marked_row = int(l.products.size());
        if (p.name.isEmpty())
            continue;
        // The count picks the list: 1 goes to products, more goes to sets, and a product with 0
        // appears in neither.
        const int n = count_product_uses(c, k);
        const QString head = text::number_text(k) + QStringLiteral(". ") + p.name + QLatin1Char(' ') + p.price;
        if (n == 1)
            l.products << head + QStringLiteral(" ->") + QString::number(n);
        else if (n > 1)
            l.sets << head + QStringLiteral(" --->") + QString::number(n);
    }
    // The marked row can point one past the end when no plain product follows it, so it falls back
    // to the last row. With an empty list it becomes -1, meaning no row.
    if (l.marked_row >= l.products.size())
        l.marked_row = int(l.products.size()) - 1;
    // Keeps up to ten rows visible above the marked one: row 15 gives top row 5, and row 4 gives
    // 0.
    l.top_row = std::max(0, l.marked_row - 10);
    return l;
}

int product_of_list_line(const QString& line)
{
    // Reverses the head built in fill_product_lists: "12. Schabowy 24.00 ->1" gives 12. The first
    // dot is the one behind the number, so dots in the name or price do no harm. A line without a
    // dot or a whole number before it gives -1.
    const qsizetype dot = line.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return -1;
    bool ok = false;
    const int k = line.left(dot).trimmed().toInt(&ok);
    return ok ? k : -1;
}

PriceKind price_kind_of(const Product& p)
{
    // The word has to be tested before extra_price. A "tara" product is stored with extra_price 1
    // and would otherwise pass for half portions, and with "max" the same field holds a price.
    // PriceKind::set is not returned from here; sets are told apart by kind().
    if (p.discount_kind == QLatin1String("max"))
        return PriceKind::extra;
    if (p.discount_kind == QLatin1String("tara"))
        return PriceKind::weight;
    return p.extra_price == 0 ? PriceKind::pieces : PriceKind::half_portions;
}

QStringList product_detail_lines(const Catalogue& c, int k)
{
    const Product& p = c.product(k);
    QStringList l;
    const QString number = text::number_text(k);
    const int kind = p.kind();
    // Kind 3 matches neither branch and gives an empty list.
    if (kind == 0 || (kind > 3)) {
        l << coded(QStringLiteral("     --------------- Pozycja nr.") + number + QStringLiteral("  ---------------"),
                   detail_line::heading);
        l << coded(QStringLiteral("Na monitor = ") + p.name + QLatin1Char(' ') + p.price, detail_line::name_and_price);
        l << coded(QStringLiteral("Na paragon = ") + p.receipt_name, detail_line::receipt_name);
        l << coded(QStringLiteral("Vat = ") + p.vat, detail_line::vat);
        l << coded(QStringLiteral("Rabat = ") + money(p.discount), detail_line::discount);
        const PriceKind price_kind = price_kind_of(p);
        l << coded(QStringLiteral("Rodzaj ceny = ") + price_kinds[int(price_kind)], detail_line::price_kind);
        if (price_kind == PriceKind::extra) {
            l << coded(QStringLiteral("Cena mini = ") + money(p.mini_price), detail_line::mini_price);
            l << coded(QStringLiteral("Cena extra = ") + text::picture(p.extra_price, QStringLiteral("0.00")),
                       detail_line::extra_price);
        }
        l << coded(QStringLiteral("Skład produktu "), detail_line::tables);
    } else if (kind == 1 || kind == 2) {
        // Tells the two sorts of set apart by comparing the price text with the stored amount:
        // "24.00" with prices 2400 takes this branch, while any difference between them takes the
        // other. Only the other branch shows the receipt name and the photo link.
        if (catalog::grosze_of_text(p.price) == p.prices) {
            l << coded(QStringLiteral(" ----------- Pozycja nr.") + number + QStringLiteral(" (NZestaw)  ----------"),
                       detail_line::set_heading);
            l << coded(QStringLiteral("Vat = ") + p.vat, detail_line::vat);
            l << coded(QStringLiteral("Rabat = ") + money(p.discount), detail_line::discount);
            l << QStringLiteral("-------------- Na drukarkę: ----------------");
            add_component_lines(c, p, l, QStringLiteral(" Cena bez rabatów: "));
            l << coded(QStringLiteral("Na monitor zest.= ") + p.name + QLatin1Char(' ') + p.price,
                       detail_line::name_and_price);
        } else {
            l << coded(QStringLiteral(" ----------- Pozycja nr.") + number + QStringLiteral(" (Zestaw)  ----------"),
                       detail_line::set_heading);
            l << coded(QStringLiteral("Na monitor = ") + p.name + QLatin1Char(' ') + p.price,
                       detail_line::name_and_price);
            l << coded(QStringLiteral("Na paragon = ") + p.receipt_name, detail_line::receipt_name);
            l << coded(QStringLiteral("Link = ") + catalog::link_file_name(p.link), detail_line::photo_link);
            l << coded(QStringLiteral("Rabat = ") + money(p.discount), detail_line::discount);
            add_component_lines(c, p, l, QStringLiteral(" Cena bez rabatu: "));
        }
    }
    return l;
}

int line_code(const QString& line)
{
    // The length has to be tested first, because chopped(2) is undefined on a string shorter than
    // two characters. Requiring the full padding keeps a plain line that happens to end in digits,
    // such as a price, from being read as a code.
    if (line.size() < 2 + kPad.size() || !line.chopped(2).endsWith(kPad))
        return 0;
    bool ok = false;
    const int code = line.right(2).toInt(&ok);
    return ok ? code : 0;
}

QStringList help_lines(int code)
{
    switch (code) {
    case detail_line::name_and_price:
        return {QStringLiteral("W pozycji 'Na monitor' wpisujemy nazwę i cenę produktu,"),
                QStringLiteral("która będzie widoczna tylko i wyłacznie na monitorze."),
                QStringLiteral("Nazwę i cenę produktu przesyłaną na drukarkę fiskalną "),
                QStringLiteral("wpisujemy w pozycji 'Na paragon'")};
    case detail_line::receipt_name:
        return {QStringLiteral("W pozycji 'Na drukarkę' wpisujemy nazwę i cenę produktu,"),
                QStringLiteral("która ma być wydrukowana na paragonie ale nie będzie"),
                QStringLiteral("Nwidoczna na ekranie przez kasjera")};
    case detail_line::price_kind:
        return {QStringLiteral("Opcje do wyboru:"),
                QStringLiteral(" 'Sztuk'  - sprzedaż tylko na sztuki np. kotlet."),
                QStringLiteral(" '0.5/1.5' - zezwolenie na pół/półtora porcji np. surówki."),
                QStringLiteral(" 'Extra' - opcja ceny normal i max np. kawa 4zł/max 5zł."),
                QStringLiteral(" 'Waga' - sprzedaż na wagę produktu."),
                QStringLiteral(" 'Zestaw' - kilka produktów przez jedno clikniecie"),
                QStringLiteral(" 'Zestaw promo' - zestaw z góry ustaloną ceną. Cena pierwszej"),
                QStringLiteral("   pozycji będzie automatycznie dostosowana np.cena kotleta.")};
    case detail_line::discount:
        return {QStringLiteral("Rabat na wybraną pozycję."), QStringLiteral(" Kwota rabatu będzie widoczna na paragonie")};
    case detail_line::extra_price:
        return {QStringLiteral("Wpisz cenę extra produktu, która pojawi się po naciśnieciu "),
                QStringLiteral(" klawisza 'Extra'  np. kawa 4zł/ kawa max 5zł")};
    case detail_line::mini_price:
        return {QStringLiteral("Wpisz cenę mini produktu, która pojawi się po naciśnieciu "),
                QStringLiteral(" klawisza 'Pół'  np. kawa 4zł/ kawa mini 3zł")};
    case detail_line::vat:
        return {QStringLiteral("Wybór Vat:"), QStringLiteral(" 'A'  - sprzedaż 23%"), QStringLiteral(" 'B'  - sprzedaż 8%"),
                QStringLiteral(" 'C'  - sprzedaż 5%"), QStringLiteral(" 'D'  - sprzedaż 0%")};
    default:
        return {};
    }
}

catalog::RecordEdit record_edit(const Product& p, int k, unsigned fields)
{
    // Only the fields whose bits are set are filled in, and the rest of the edit stays at its
    // defaults. The values come from the Product as it is now, so it must already hold the new
    // ones.
    catalog::RecordEdit e{.number = k};
    if (fields & field_name)
        e.name = p.name;
    if (fields & field_receipt_name)
        e.receipt_name = p.receipt_name;
    if (fields & field_price)
        e.price = p.price;
    if (fields & field_prices)
        e.prices = plain_grosze(p.prices);
    // Place 0 is written even when it is 0, because it is a mark and not a component. From place 1
    // on the first 0 ends the list, the same rule components reads by.
    if (fields & field_price_list) {
        QList<double> list;
        for (int i = 0; i < p.price_list.size(); ++i) {
            if (i > 0 && p.price_list[i] == 0)
                break;
            list << p.price_list[i];
        }
        e.price_list = list;
    }
    if (fields & field_discount)
        e.discount = plain_grosze(p.discount);
    if (fields & field_vat)
        e.vat = p.vat;
    if (fields & field_link)
        e.link = catalog::link_file_name(p.link);
    if (fields & field_kind) {
        // The kind word and its first value; the mini price behind "_" in
        // parentheses, which the till reads back; a weighed product has neither.
        e.kind = p.discount_kind;
        // For "max" with extra_price 5 and mini_price 300 the value is 5, the mark is set and the
        // second value is 3. A piece product without a mini price gets 0, no mark and "0"; a
        // weighed one gets its value and no second part at all.
        e.kind_value = plain(p.extra_price);
        const bool tara = p.discount_kind == QLatin1String("tara");
        const bool mini = !tara && (p.mini_price != 0 || p.discount_kind == QLatin1String("max"));
        e.kind_value_mark = mini;
        e.kind_second = tara ? std::optional<QString>() : std::optional<QString>(mini ? plain_grosze(p.mini_price) : QStringLiteral("0"));
    }
    return e;
}

bool save_product_edits(const Till& t, const QList<catalog::RecordEdit>& edits)
{
    // The whole file is read, edited in memory and written back in one go, so several edits belong
    // in one call. A failed write is told to the user here, and callers need no message of their
    // own.
    const QString path = products_path(t);
    const QByteArray before = io::read_file(path);
    if (io::write_file(path, catalog::edit_product_file(before, edits)))
        return true;
    io::notices().message(QStringLiteral("Brak pliku produkty.baz"));
    return false;
}

namespace {

// Builds the record from the catalogue, so callers change the Product first and pass the bits of
// what they changed.
void save(Till& t, int k, unsigned fields)
{
    save_product_edits(t, {record_edit(t.catalogue.product(k), k, fields)});
}

bool valid(int k) { return k >= 0 && k <= order::last_product; }

}  // namespace

bool typed_number(const QString& typed, double& value)
{
    QString s = typed.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    value = s.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString choose_price_kind(Till& t, int k, PriceKind kind)
{
    if (!valid(k))
        return {};
    Product& p = t.catalogue.product_at(k);
    double list0 = 0;
    switch (kind) {
    case PriceKind::pieces:
        p.discount_kind = QStringLiteral("selrabat");
        p.extra_price = 0;
        break;
    case PriceKind::half_portions:
        p.discount_kind = QStringLiteral("selrabat");
        p.extra_price = 1;
        break;
    case PriceKind::weight:
        p.discount_kind = QStringLiteral("tara");
        p.extra_price = 1;
        break;
    case PriceKind::extra:
        // extra_price is left alone here, unlike in the other cases, because for this kind it is
        // the price itself, typed separately through edit_number.
        p.discount_kind = QStringLiteral("max");
        break;
    case PriceKind::set:
        p.discount_kind = QStringLiteral("selrabat");
        p.extra_price = 0;
        list0 = 1;
        break;
    }
    // Written for every kind, so that a product changed from a set to another kind loses the mark
    // in place 0. The components behind it stay in the list, which is why the price list is saved
    // along with the kind.
    p.set_price_list_place(0, list0);
    save(t, k, field_kind | field_price_list);
    return kind == PriceKind::pieces ? QStringLiteral("sztuk") : price_kinds[int(kind)];
}

void choose_vat(Till& t, int k, const QString& letter)
{
    if (!valid(k) || !vat_letters.contains(letter))
        return;
    t.catalogue.product_at(k).vat = letter;
    save(t, k, field_vat);
}

bool edit_number(Till& t, int k, NumberField field, const QString& typed)
{
    // The text is checked before the product number, so a mistyped number is reported whichever
    // product is chosen. Nothing is changed on either failure.
    double v = 0;
    if (!typed_number(typed, v)) {
        io::notices().message(QStringLiteral("Podaj prawidłową liczbę"));
        return false;
    }
    if (!valid(k))
        return false;
    Product& p = t.catalogue.product_at(k);
    switch (field) {
    case NumberField::extra:
        // extra_price is a double in złoty, while mini_price and discount are whole grosze: 5
        // typed here stays 5, but 3 typed as the mini price becomes 300. Both go into the file
        // with the kind field, since record_edit writes them as its two values.
        p.extra_price = v;
        save(t, k, field_kind);
        break;
    case NumberField::mini:
        p.mini_price = to_grosze(v);
        save(t, k, field_kind);
        break;
    case NumberField::discount:
        p.discount = to_grosze(v);
        // The two discount fields are kept equal; changing one alone would break that.
        p.discount_second = p.discount;
        save(t, k, field_discount);
        break;
    }
    return true;
}

void edit_link(Till& t, int k, const QString& typed)
{
    if (!valid(k))
        return;
    Product& p = t.catalogue.product_at(k);
    const QString name = catalog::link_file_name(typed.trimmed());
    const QString local = order::photo_folder(t) + name;
    // A name found in the photo folder becomes a full local path, and anything else is kept as
    // typed. The test for an empty name matters: without it the path would be the folder itself,
    // which exists, and clearing the link would store the folder.
    p.link = !name.isEmpty() && QFileInfo::exists(local) ? local : typed.trimmed();
    save(t, k, field_link);
}

bool edit_name_and_price(Till& t, int k, int code, const QString& name, const QString& price)
{
    if (!valid(k) || (code != detail_line::name_and_price && code != detail_line::receipt_name))
        return false;
    Product& p = t.catalogue.product_at(k);
    // The receipt name is a text of its own, so the price argument is ignored and not even checked
    // in this case.
    if (code == detail_line::receipt_name) {
        p.receipt_name = name;
        save(t, k, field_receipt_name);
        return true;
    }
    double v = 0;
    if (!typed_number(price, v)) {
        io::notices().message(QStringLiteral("Podaj prawidłową liczbę"));
        return false;
    }
    p.name = name;
    p.price = text::picture(v, QStringLiteral("0.00"));
    p.prices = to_grosze(v);
    // Taken before the set below is worked out, so when k is itself the first position, its prices
    // value in this record has to be replaced afterwards.
    QList<catalog::RecordEdit> edits{record_edit(p, k, field_name | field_price | field_prices)};
    // A fixed-price set on the menu: its first position takes up the difference.
    if (!is_set(p) && p.menu_entry >= 0) {
        const order::MenuEntry& e = t.catalogue.entry(p.menu_entry);
        const int m = e.product(0);
        if (m > 0 && m <= order::last_product && !t.catalogue.product(m).name.isEmpty()) {
            qint64 sum = 0;
            // Example: the first position has the price text "24.00" and the others cost 500 and
            // 300. Then sum is 800 and the first position's prices becomes 2400 - 800 = 1600, so
            // all positions together come to 24.00 again. With no other positions the sum is 0 and
            // prices simply equals the price text.
            for (int j = 1; j <= 7 && e.product(j) != 0; ++j)
                sum += t.catalogue.product(e.product(j)).prices;
            Product& first = t.catalogue.product_at(m);
            first.prices = catalog::grosze_of_text(first.price) - sum;
            // Product k already has a record in the list, so it is corrected there instead of
            // adding a second one with the same number.
            if (m == k)
                edits.first().prices = plain_grosze(first.prices);
            else
                edits << record_edit(first, m, field_prices);
        }
    }
    save_product_edits(t, edits);
    return true;
}

DropResult drop_photo(Till& t, int k, const QStringList& files)
{
    if (files.size() > 1)
        return {QStringLiteral("Tylko pojedynczy plik!"), false};
    if (files.isEmpty() || !valid(k))
        return {};
    const QString dropped = files.first();
    const QString name = catalog::link_file_name(dropped);
    const QString folder = order::photo_folder(t);
    const QString target = folder + name;
    DropResult r;
    // Canonical paths resolve links and relative parts, so a photo dropped from the photo folder
    // itself is recognised. It needs no copy, only the link.
    if (QFileInfo(dropped).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        r.changed = true;
    } else if (QFileInfo::exists(target)) {
        // A photo already there under this name is not overwritten. The product is still linked to
        // that existing file, and the text tells the user so.
        r.text = QStringLiteral("Istnieje taki plik!!!");
        r.changed = true;
    } else {
        QDir().mkpath(folder);
        // A failed copy leaves before the link is touched, so the product keeps the photo it had.
        if (!QFile::copy(dropped, target))
            return {};
        r.text = QStringLiteral("Zdjęcie zapisane");
        r.changed = true;
    }
    t.catalogue.product_at(k).link = target;
    save(t, k, field_link);
    return r;
}

int first_free_product(const Catalogue& c)
{
    // Numbers below 3 are never offered. An unnamed product counts as free, and when there is no
    // gap the answer is the number after the last product.
    for (int k = 3; k <= c.product_count; ++k) {
        if (c.product(k).name.isEmpty())
            return k;
    }
    return c.product_count + 1;
}

namespace {

// Used for the messages only; enter_till_folder goes through the same two folders one step at a
// time.
QString server_folder(const Till& t) { return t.startup.company_name + QLatin1Char('/') + t.startup.till_name; }

// Opens the connection and enters the till's folder; false at the first failure.
bool enter_till_folder(const Till& t, transfer::FtpSession& ftp)
{
    // Success is judged by the error count being 0, so errors left from before have to be cleared
    // first. Each step runs only if the ones before it raised no error.
    ftp.clear_errors();
    ftp.open();
    if (ftp.error_count() == 0)
        ftp.enter(t.startup.company_name);
    if (ftp.error_count() == 0)
        ftp.enter(t.startup.till_name);
    return ftp.error_count() == 0;
}

void export_files(Till& t)
{
    io::notices().message(QStringLiteral("Export do ") + server_folder(t));
    transfer::FtpSession ftp(t.startup.transfer);
    if (enter_till_folder(t, ftp)) {
        ftp.upload_from(products_path(t), QStringLiteral("produkty.baz"));
        if (ftp.error_count() == 0)
            ftp.upload_from(order::menu_file_path(t), QStringLiteral("menu.baz"));
        io::notices().status(QStringLiteral("wysyłanie na serwer..."));
    }
    // Read before close(), so that an error while closing does not turn a finished transfer into a
    // failed one. The count kept in the startup data is read afterwards and includes it.
    const bool sent = ftp.error_count() == 0;
    ftp.close();
    t.startup.ftp_error_count = ftp.error_count();
    io::notices().message(sent ? QStringLiteral("Ceny zostały wysłane") : QStringLiteral("Brak dostępu do serwera"));
}

void import_files(Till& t)
{
    io::notices().message(QStringLiteral("Import z ") + server_folder(t));
    const QString products = products_path(t), menu = order::menu_file_path(t);
    // Downloads go to .imp files beside the real ones, so a broken transfer leaves the tables in
    // use untouched. Leftovers are removed first, so that an older download cannot be taken for
    // this one.
    const QString products_new = products + QStringLiteral(".imp"), menu_new = menu + QStringLiteral(".imp");
    QFile::remove(products_new);
    QFile::remove(menu_new);
    transfer::FtpSession ftp(t.startup.transfer);
    if (enter_till_folder(t, ftp))
        ftp.download_replacing(QStringLiteral("produkty.baz"), products_new);
    // Also covers a failed login or folder change, since those raise the same error count.
    if (ftp.error_count() == 0)
        ftp.download_replacing(QStringLiteral("menu.baz"), menu_new);
    bool arrived = ftp.error_count() == 0;
    ftp.close();
    t.startup.ftp_error_count = ftp.error_count();
    // Both files are replaced only when both arrived.
    if (arrived) {
        bool ok = false;
        const QByteArray p = io::read_file(products_new, &ok);
        bool ok_menu = false;
        const QByteArray m = io::read_file(menu_new, &ok_menu);
        arrived = ok && ok_menu && io::write_file(products, p) && io::write_file(menu, m);
    }
    QFile::remove(products_new);
    QFile::remove(menu_new);
    io::notices().message(arrived ? QStringLiteral("Ceny zostały zaimportowane") : QStringLiteral("Brak na serwerze pliku"));
    // Runs after a failed import too, so the tables in memory are read again from the files
    // whatever the outcome.
    order::load_tables(t);
}

}  // namespace

void product_file_command(Till& t, int index)
{
    switch (index) {
    case file_command::add: {
        const int k = first_free_product(t.catalogue);
        io::notices().message(QString::number(k));
        io::notices().message(t.catalogue.product(k).name);
        break;
    }
    case file_command::import_files:
        import_files(t);
        break;
    case file_command::export_files:
        export_files(t);
        break;
    default:
        break;
    }
}

}  // namespace backoffice
