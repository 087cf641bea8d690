/*
 * Carries product prices out to a text file and back in. Export writes one line for each named
 * product; import parses such lines, matches them to the catalogue by number and receipt name, and
 * changes the catalogue in memory while collecting which fields changed. Only after the whole file
 * is worked through are those changes turned into record edits and saved. Prices exist twice in a
 * product, as text and as a value in grosze, and whether the two agree decides how an imported
 * price is applied.
 */
#include "kasa/backoffice/products/price_text.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/products/product_editing.h"
#include "kasa/order/order_model.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QFileInfo>
#include <QMap>
#include <cmath>

namespace backoffice {

using kasa::Till;
using order::Product;

namespace {

// What a set's price-list value lies below its price.
constexpr qint64 set_price_margin = 440;

QString money(qint64 grosze) { return text::picture(double(grosze) / 100.0, QStringLiteral("0.00")); }
QString plain(double v) { return text::number_text(v).trimmed(); }

void trace(const QStringList& values) { io::notices().output_line(values.join(QLatin1Char('\t'))); }

// Drops tabs and other characters below 32, which would otherwise keep an imported name from
// matching the catalogue.
QString without_controls(QString s)
{
    s.removeIf([](QChar c) { return c.unicode() < 32; });
    return s;
}

// The largest amount taken, in grosze: up to it a double holds every grosz, and
// the set margin taken off it stays far inside qint64.
constexpr double max_amount = 9007199254740992.0;  // 2 to the 53rd

// An amount in grosze; none when the text is no number or the amount lies beyond max_amount.
std::optional<qint64> amount_of(const QString& text)
{
    double v = 0;
    if (!typed_number(text, v))
        return std::nullopt;
    // Rounding is needed because a decimal price is seldom exact in binary: 19.99 times 100 comes
    // out just under 1999, and a plain cast would lose a grosz.
    const double grosze = std::round(v * 100.0);
    if (std::fabs(grosze) > max_amount)
        return std::nullopt;
    return qint64(grosze);
}

// A typed amount in grosze; none when the answer is no amount.
std::optional<qint64> asked_amount(PriceQuestions& q, const QString& question)
{
    return amount_of(q.ask_number(question));
}

}  // namespace

// Only puts the question; the action number passed with it says what is being confirmed.
void xpceny_Click(int)
{
    kasa::services().confirmation.get().ask(QStringLiteral("Czy wyeksportować ceny do pliku Produkty.txt na pulpicie"),
                                            price_question::export_prices);
}

void ipceny_Click(int)
{
    kasa::services().confirmation.get().ask(QStringLiteral("Importować ceny z pliku Produkty.txt na pulpicie"),
                                            price_question::import_prices);
}

// A path set in the till's state wins over the desktop default. Export and import both ask here,
// so they use the same file.
QString price_list_path(const Till& t)
{
    const QString path = t.backoffice.product_list_text_path.isEmpty()
        ? io::desktop_folder() + QStringLiteral("/produkty.txt")
        : t.backoffice.product_list_text_path;
    return io::resolve_path(path);
}

QString control_record_path() { return io::resolve_path(io::desktop_folder() + QStringLiteral("/kontrol.txt")); }

void export_prices_text(Till& t)
{
    io::notices().message(QStringLiteral("export"));
    QString out;
    // The bound includes product_count itself, and last_product caps it so that the index stays in
    // the catalogue's range. Nameless entries are left out, but the others keep their own number
    // k, which import relies on.
    for (int k = 0; k <= t.catalogue.product_count && k <= order::last_product; ++k) {
        const Product& p = t.catalogue.product(k);
        if (p.name.isEmpty())
            continue;
        out += price_line(k, p.receipt_name, p.price) + QStringLiteral("\r\n");
    }
    if (!io::write_file(price_list_path(t), text::to_cp1250(out))) {
        io::notices().message(QStringLiteral("Nie można zapisać pliku Produkty.txt"));
        return;
    }
    io::notices().message(QStringLiteral("Ceny zostały wyeksportowane do pliku Produkty.txt"));
}

// Product 12 with receipt name Kawa and price text 9.50 gives ~12-Kawa=9.50. The reader below
// depends on these three separators, so the two must change together.
QString price_line(int k, const QString& receipt_name, const QString& price)
{
    return QLatin1Char('~') + QString::number(k) + QLatin1Char('-') + receipt_name + QLatin1Char('=') + price;
}

// Returns nothing only when a separator is missing. A bad number or price still gives a line, with
// code -1 or an empty value, so that the caller can report what it skipped.
std::optional<PriceLine> read_price_line(const QString& line)
{
    const qsizetype tilde = line.indexOf(QLatin1Char('~'));
    if (tilde < 0)
        return std::nullopt;
    PriceLine l;
    // The first dash after the tilde ends the number and the first equals sign after that ends the
    // name. So ~12-Sok-1l=7.50 gives 12, Sok-1l and 750 grosze: a name may hold dashes but not an
    // equals sign.
    const qsizetype dash = line.indexOf(QLatin1Char('-'), tilde + 1);
    const qsizetype eq = dash < 0 ? -1 : line.indexOf(QLatin1Char('='), dash + 1);
    if (dash < 0 || eq < 0)
        return std::nullopt;
    l.code_text = line.mid(tilde + 1, dash - tilde - 1).trimmed();
    bool ok = false;
    const int code = l.code_text.toInt(&ok);
    l.code = ok && code >= 0 && code <= order::last_product ? code : -1;
    l.name = without_controls(line.mid(dash + 1, eq - dash - 1)).trimmed();
    QString value = line.mid(eq + 1);
    // The file is split at line feeds alone, so the carriage return that export writes is still at
    // the end of the value.
    value.remove(QLatin1Char('\r'));
    l.value_text = value.trimmed();
    l.value = amount_of(l.value_text);
    return l;
}

// The grosze fields are divided by 100 for the file, while the price is already text and the extra
// price is already in whole units, so these are written without scaling.
void write_control_record(const Till& t, int k)
{
    const Product& p = t.catalogue.product(k);
    const QStringList lines{QString(),
                            QLatin1Char('~') + text::picture(k, QStringLiteral("000")) + QLatin1Char('=') + p.name
                                + QLatin1Char('#'),
                            QStringLiteral("*link=") + catalog::link_file_name(p.link) + QLatin1Char('#'),
                            QStringLiteral("*cena=") + p.price + QLatin1Char('#'),
                            QStringLiteral("*ceny=") + plain(double(p.prices) / 100.0) + QLatin1Char('#'),
                            QStringLiteral("*rabat=") + plain(double(p.discount) / 100.0) + QLatin1Char('#'),
                            QLatin1Char('*') + p.discount_kind + QLatin1Char('=') + plain(p.extra_price) + QLatin1Char('#'),
                            QStringLiteral("*vat=") + p.vat + QLatin1Char('#'),
                            QStringLiteral("*druk=") + p.receipt_name + QLatin1Char('#'),
                            QStringLiteral("_-----------------------"),
                            QString()};
    const QByteArray bytes = text::to_cp1250(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    if (!io::write_file(control_record_path(), bytes))
        io::say_not_saved(control_record_path());
}

// Goes through the lines twice. The first pass takes products whose text price and grosze value
// agree, the second those where they differ, which are treated as sets. The catalogue is changed
// directly; the result tells the caller which fields of which products to save and which set was
// priced last.
PriceImport import_price_bytes(order::Catalogue& c, const QByteArray& bytes, PriceQuestions& questions)
{
    PriceImport result;
    QMap<int, unsigned>& changed = result.changed;
    const QStringList lines = text::from_cp1250(bytes).split(QLatin1Char('\n'));
    // A line that names a product of this number with this receipt name and a price.
    auto usable = [&](const std::optional<PriceLine>& l, bool report) {
        if (!l)
            return false;
        if (l->code < 0 || !l->value) {
            if (report)
                trace({QStringLiteral("pominięta linia"), l->code_text, l->name, l->value_text});
            return false;
        }
        // Number and receipt name must both match, so a line whose number now belongs to a
        // differently named product changes nothing.
        if (c.product(l->code).name.isEmpty() || c.product(l->code).receipt_name != l->name) {
            if (report)
                trace({QStringLiteral("nazwy produktu nie ma w bazie danych"), l->name});
            return false;
        }
        return true;
    };

    trace({QStringLiteral("-------------- sprawdzainie pojedynczych pozycji ------------")});
    for (const QString& line : lines) {
        // Skipped lines are reported in this pass only, so the second pass does not trace them
        // again.
        const std::optional<PriceLine> l = read_price_line(line);
        if (!usable(l, true))
            continue;
        const int k = l->code;
        const qint64 v = *l->value;
        Product& p = c.product_at(k);
        const qint64 old_price = catalog::grosze_of_text(p.price);
        // Sets are left to the second pass, and an unchanged price asks no questions. A product
        // listed twice is compared with the price its earlier line left.
        if (p.prices != old_price || v == old_price)
            continue;
        trace({QStringLiteral("roznica"), money(v), money(p.prices)});
        p.prices = v;
        p.price = money(v);
        changed[k] |= field_price | field_prices;
        trace({QString::number(k), p.receipt_name, p.price});
        if (p.discount_kind == QLatin1String("max")) {
            trace({p.discount_kind, money(v), plain(p.extra_price)});
            // Compared in whole grosze, since the extra price is a double. When it already equals
            // the new price nobody is asked; otherwise an answer that is no amount leaves the old
            // one in place.
            if (std::llround(p.extra_price * 100.0) == v) {
                p.extra_price = double(v) / 100.0;
            } else if (const auto extra = asked_amount(questions, QStringLiteral("jaka ma być cena ") + p.receipt_name
                                                                      + QLatin1Char(' ') + p.discount_kind)) {
                p.extra_price = double(*extra) / 100.0;
                changed[k] |= field_kind;
            }
        }
        if (p.discount != 0) {
            // One answer sets both discount fields. Without a valid amount neither changes and the
            // discount is not marked for saving.
            if (const auto d = asked_amount(questions, QStringLiteral(" ile ma wynieść rabat kwotowy ") + p.receipt_name)) {
                p.discount = *d;
                p.discount_second = *d;
                changed[k] |= field_discount;
            }
        }
    }

    trace({QStringLiteral("---------- sprawdzanie zestawów -------------")});
    for (const QString& line : lines) {
        const std::optional<PriceLine> l = read_price_line(line);
        if (!usable(l, false))
            continue;
        const int k = l->code;
        const qint64 v = *l->value;
        Product& p = c.product_at(k);
        const qint64 price = catalog::grosze_of_text(p.price);
        // Products repriced in the first pass had both their prices set from the same amount, so
        // they are passed over here.
        if (p.prices == price)
            continue;
        // The value is set again from the margin even when the price itself is unchanged: a price
        // of 5000 grosze gives 4560. Such a set is therefore marked as changed on each import.
        if (price == v) {
            trace({p.receipt_name, money(price), money(v)});
            p.prices = v - set_price_margin;
            trace({money(v - set_price_margin), money(set_price_margin)});
        } else {
            p.price = money(v);
            p.prices = v - set_price_margin;
        }
        changed[k] |= field_price | field_prices;
        // Each set overwrites this, so the last one in file order remains.
        result.control_record = k;
    }
    return result;
}

bool import_prices_text(Till& t, PriceQuestions& questions)
{
    const QString path = price_list_path(t);
    const bool found = QFileInfo::exists(path);
    PriceImport import;
    if (!found)
        io::notices().message(QStringLiteral("Brak pliku Produkty.txt na pulpicie"));
    else
        import = import_price_bytes(t.catalogue, io::read_file(path), questions);
    // kontrol.txt holds the record of the set priced last.
    if (import.control_record >= 0)
        write_control_record(t, import.control_record);
    // Built from the catalogue after the import, so each edit is made from the new values; the map
    // gives them in rising product number.
    QList<catalog::RecordEdit> edits;
    for (auto it = import.changed.cbegin(); it != import.changed.cend(); ++it)
        edits << record_edit(t.catalogue.product(it.key()), it.key(), it.value());
    // Also reached when the file is missing, then with an empty list. The return value says only
    // whether the file was there, not whether a price changed.
    save_product_edits(t, edits);
    return found;
}

}  // namespace backoffice
