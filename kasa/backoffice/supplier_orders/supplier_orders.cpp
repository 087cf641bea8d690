/*
 * Keeps supplier orders in two kinds of text file in the till's own folder: one template per firm
 * key, with its recipients, subject and order text, and one file with the positions of the firms.
 * Both are read into and written from SupplierOrderState, whose order_template_number picks the
 * firm the list editor works on. A file's modification day decides whether its order text or
 * quantities still count, so saves go through one stamping writer. The editor's functions change
 * only the state; transfer_list_to_text joins the two halves, turning quantities into lines of
 * order text and saving both files.
 */
#include "kasa/backoffice/supplier_orders/supplier_orders.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "kasa/backoffice/supplier_orders/supplier_order_fields.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace backoffice {

using supplier_fields::controls_as;
using supplier_fields::crlf;
using supplier_fields::field;

namespace {

QString plain_number(double v)
{
    return text::number_text(v).trimmed();
}

// Compares with io::today, from the same till clock that write_stamped stamps by. A file that
// doesn't exist has no modification date and so doesn't count as written today.
bool written_today(const QString& path)
{
    return QFileInfo(path).lastModified().date() == io::today();
}

// Writes a file of the day and stamps it with the till's clock, which tells
// whether its text and quantities still belong to today. False when it could
// not be written: the file before it stays, with its own day.
bool write_stamped(const QString& path, const QByteArray& bytes)
{
    if (!io::write_file(path, bytes))
        return false;
    QFile f(path);
    // ReadWrite opens the file without truncating it, so the bytes just written stay while the
    // time is set.
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(io::now(), QFileDevice::FileModificationTime);
    return true;
}

// The same, and a file that could not be written is said.
bool save_stamped(const QString& path, const QByteArray& bytes)
{
    if (write_stamped(path, bytes))
        return true;
    io::say_not_saved(path);
    return false;
}

QString drop_chars(QString s, const char* marks)
{
    for (const char* m = marks; *m; ++m)
        s.remove(QLatin1Char(*m));
    return s;
}

// The chosen firm's position p, with both indexes clamped to the table, so an out-of-range p lands
// on the first or last entry instead of outside the array. Real positions are numbered from 1;
// parse_positions leaves entry 0 empty.
SupplierPosition& at(SupplierOrderState& s, int p)
{
    return s.positions[size_t(qBound(0, s.order_template_number, supplier_firm_bound))]
                      [size_t(qBound(0, p, supplier_position_bound))];
}

// The step for a position that has none of its own, chosen by the quantity before the change: 19
// goes up to 20 and then to 30, 200 goes up to 300. Going down, 20 drops to 10 and 10 to 9.
double graded_step(double quantity)
{
    return quantity >= 200 ? 100 : quantity >= 20 ? 10 : 1;
}

}  // namespace

// ---- templates ----

QString supplier_folder()
{
    // Company and till name together form the folder, so tills with different names keep separate
    // templates and positions.
    const kasa::StartupState& t = kasa::till().startup;
    return io::resolve_path(t.company_name + QLatin1Char('/') + t.till_name);
}

QString template_path(int slot)
{
    return supplier_folder() + QStringLiteral("/Szablon") + QString::number(slot) + QStringLiteral(".txt");
}

// Writes the fields in exactly the order parse_template reads them: name, recipients, subject,
// order text, view modes. The fields carry no labels, so a change here needs the same change there
// and in the empty template of read_order_template.
QByteArray template_bytes(const SupplierOrderState& s)
{
    QByteArray b = field(s.order_template_name) + crlf;
    for (const QString& r : s.order_recipient) {
        b += field(r) + crlf;
        if (r.isEmpty())
            break;
    }
    // An empty field ends the recipients. The loop has written it if it met a free entry; with
    // every entry taken it is added here, else the reader would take the subject for another
    // address.
    if (!s.order_recipient.back().isEmpty())
        b += field(QString()) + crlf;
    b += field(s.order_mail_subject) + crlf;
    b += field(s.order_text) + crlf;
    for (qint32 m : s.order_view_mode)
        b += field(QString::number(m)) + crlf;
    return b;
}

void parse_template(const QByteArray& bytes, bool today, SupplierOrderState& s)
{
    text::FieldChannel ch(bytes);
    auto next = [&](int max_len) {
        ch.field_reader(QStringLiteral("~"), max_len, QStringLiteral("#"));
        return ch.field_text;
    };
    s.order_template_name = next(100);
    clear_recipients(s);
    QStringList read;
    for (QString r = next(100); !r.isEmpty(); r = next(100))
        read << r;
    // Invalid addresses are dropped before the entries are filled, so the valid ones close up
    // without gaps. The other functions depend on that, as they stop at the first empty entry.
    // Addresses beyond the last entry are ignored.
    const QStringList valid = valid_mail_addresses(read, QStringLiteral("read_order_template"));
    for (size_t i = 0; i < s.order_recipient.size() && i < size_t(valid.size()); ++i)
        s.order_recipient[i] = valid[qsizetype(i)];
    s.order_mail_subject = next(100);
    s.order_text = next(10000);
    for (qint32& m : s.order_view_mode) {
        next(3);
        m = text::whole_int(ch.field_number);
    }
    // Only the order text belongs to a day; name, recipients, subject and view modes stay from one
    // day to the next.
    if (!today)
        s.order_text.clear();
}

void read_order_template(SupplierOrderState& s, int slot)
{
    const QString path = template_path(slot);
    if (!QFileInfo::exists(path)) {
        // A missing template is first copied from the one of the same number in the program
        // folder; only when there is none, or the copy fails, is an empty one made.
        const QString seed = io::program_folder() + QStringLiteral("/Szablon") + QString::number(slot) + QStringLiteral(".txt");
        QDir().mkpath(supplier_folder());
        if (!QFileInfo::exists(seed) || !QFile::copy(seed, path)) {
            // The four empty fields are the name, the end of the recipients, the subject and the
            // order text; the lines after them are read as view modes.
            QByteArray empty = "~#~#~#~#" + crlf;
            for (int i = 0; i < 10; ++i)
                empty += "~#" + crlf;
            // The empty template is the window's all the same; one that cannot be
            // written is made again at the next read, and a save says its failure.
            write_stamped(path, empty);
            s.order_template_name.clear();
            clear_recipients(s);
            s.order_mail_subject.clear();
            s.order_text.clear();
            s.order_view_mode.fill(0);
            return;
        }
    }
    parse_template(io::read_file(path), written_today(path), s);
}

bool save_order_template(const SupplierOrderState& s, int slot)
{
    QDir().mkpath(supplier_folder());
    return save_stamped(template_path(slot), template_bytes(s));
}

// The addresses joined by commas, up to the first empty entry. mail_address_valid refuses commas,
// so an accepted address can't split into two here.
QString recipients_text(const SupplierOrderState& s)
{
    QStringList l;
    for (const QString& r : s.order_recipient) {
        if (r.isEmpty())
            break;
        l << r;
    }
    return l.join(QLatin1Char(','));
}

void clear_recipients(SupplierOrderState& s)
{
    for (QString& r : s.order_recipient)
        r.clear();
}

// Takes the first free entry, which keeps the list without gaps. False means either an invalid
// address, which is said on the screen, or a full list, which is not.
bool add_recipient(SupplierOrderState& s, const QString& address)
{
    if (!mail_address_valid(address)) {
        io::notices().message(QStringLiteral("Nieprawidłowy adres email"));
        return false;
    }
    for (QString& r : s.order_recipient)
        if (r.isEmpty()) {
            r = clean_template_text(address);
            return true;
        }
    return false;
}

// ---- the window's scale ----

QSizeF order_window_scale(QSize screen, QSize design_screen)
{
    // The factors are relative to 1920 by 1200, and a screen larger than the design screen doesn't
    // enlarge the window further. With both at least 1280 by 1024 and the design exactly that, the
    // result is about 0.67 by 0.85.
    return {std::min(screen.width(), design_screen.width()) / 1920.0,
            std::min(screen.height(), design_screen.height()) / 1200.0};
}

// ---- mail addresses ----

bool mail_address_valid(const QString& address)
{
    // Besides characters that separate or quote addresses, this holds ~ and #, the field marks of
    // the template file.
    static const QString forbidden = QStringLiteral("<>()[],;:\"\\~#");
    qsizetype at = -1;
    for (qsizetype i = 0; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || forbidden.contains(c))
            return false;
        if (c == QLatin1Char('@')) {
            if (at >= 0)
                return false;
            at = i;
        }
    }
    // Exactly one @ with something on both sides: "a@b" passes, while "@b", "a@" and an empty text
    // fail. No dot is required in the domain.
    return at > 0 && at < address.size() - 1;
}

QStringList valid_mail_addresses(const QStringList& addresses, const QString& procedure)
{
    QStringList valid;
    for (const QString& a : addresses) {
        if (mail_address_valid(a))
            valid << a;
        else
            io::debug_log(procedure + QStringLiteral(": pominięty nieprawidłowy adres email \"")
                          + controls_as(a, QLatin1Char('?')) + QStringLiteral("\""));
    }
    return valid;
}

// ---- typed texts ----

QString clean_template_text(const QString& typed)
{
    return drop_chars(typed, "~#");
}

// Drops the marks that delimit fields in the positions file. A plus sign is kept, since at the
// start of a name it asks order_list_text for a blank line.
QString clean_position_text(const QString& typed)
{
    return drop_chars(typed, "~*=?#");
}

// Makes a subject usable as a file name: "Order 1/2" becomes "Order 1_2", and an empty subject
// gives a fixed name.
QString order_file_name(const QString& subject)
{
    QString n = subject;
    for (QChar& c : n)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 || c.unicode() == 127)
            c = QLatin1Char('_');
    return n.isEmpty() ? QStringLiteral("zamowienie") : n;
}

// ---- positions ----

QString positions_path()
{
    return supplier_folder() + QStringLiteral("/zamowienia.szb");
}

// One line per named position, in the form ~firm*=name*+quantity*+first*!unit=?step#, for example
// ~2*=Mleko*+12*+10*!szt=?5#. Position numbers aren't stored: the order of the lines gives them,
// and entries without a name vanish at the next read.
QByteArray positions_bytes(const SupplierOrderState& s)
{
    QByteArray b;
    for (int k = 0; k <= supplier_firm_bound; ++k)
        for (int j = 0; j <= supplier_position_bound; ++j) {
            const SupplierPosition& p = s.positions[size_t(k)][size_t(j)];
            if (p.name.isEmpty())
                continue;
            b += "~" + QByteArray::number(k) + "*=" + text::to_cp1250(p.name) + "*+" + text::to_cp1250(plain_number(p.quantity))
                 + "*+" + text::to_cp1250(plain_number(p.first)) + "*!" + text::to_cp1250(p.unit) + "=?"
                 + text::to_cp1250(plain_number(p.step)) + "#" + crlf;
        }
    return b;
}

void parse_positions(const QByteArray& bytes, bool today, SupplierOrderState& s)
{
    for (auto& firm : s.positions)
        for (SupplierPosition& p : firm)
            p = SupplierPosition{};
    s.supplier_position_count.fill(0);
    for (const QByteArray& raw : bytes.split('\n')) {
        const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (!line.startsWith('~'))
            continue;
        text::FieldChannel ch(line);
        auto next = [&](const char* open, int max_len, const char* close) {
            ch.field_reader(QLatin1String(open), max_len, QLatin1String(close));
        };
        next("~", 3, "*");
        const double k = ch.field_number;
        // Written as a negated range so that a value that is not a number is refused too.
        if (!(k >= 0 && k <= supplier_firm_bound))
            continue;
        const int firm = int(k);
        if (s.supplier_position_count[size_t(firm)] >= supplier_position_bound)
            continue;
        SupplierPosition p;
        next("=", 100, "*");
        p.name = ch.field_text;
        next("+", 5, "*");
        // On a new day only the quantity is dropped; first, unit and step belong to the position
        // and stay.
        p.quantity = today ? ch.field_number : 0;
        next("+", 5, "*");
        p.first = ch.field_number;
        next("!", 15, "=");
        p.unit = ch.field_text;
        next("?", 15, "#");
        p.step = ch.field_number;
        // Counting up before storing makes the first position number 1 and closes gaps left by
        // skipped entries. The check above keeps the index within supplier_position_bound.
        const int index = ++s.supplier_position_count[size_t(firm)];
        s.positions[size_t(firm)][size_t(index)] = p;
    }
}

void load_supplier_positions(SupplierOrderState& s)
{
    const QString path = positions_path();
    if (QFileInfo::exists(path)) {
        parse_positions(io::read_file(path), written_today(path), s);
    } else {
        parse_positions(QByteArray(), true, s);
        QDir().mkpath(supplier_folder());
        // Without the file no position is ever saved: its failure is said.
        save_stamped(path, QByteArray());
    }
    // Writes back what was read, so quantities cleared for a new day are cleared in the file as
    // well, and the file carries today's stamp.
    save_supplier_positions(s);
}

// Never creates the file; load_supplier_positions does that. A missing file gives false without a
// message, a failed write gives false after save_stamped has said so.
bool save_supplier_positions(SupplierOrderState& s)
{
    const QString path = positions_path();
    if (!QFileInfo::exists(path))
        return false;
    return save_stamped(path, positions_bytes(s));
}

QString order_list_text(const SupplierOrderState& s)
{
    QString t;
    const int firm = qBound(0, s.order_template_number, supplier_firm_bound);
    for (const SupplierPosition& p : s.positions[size_t(firm)]) {
        if (p.name.isEmpty() || p.quantity == 0)
            continue;
        QString name = p.name;
        // A leading plus starts a new group: "+Sery" with 3 kg gives an empty line and then "Sery
        // 3  kg".
        if (name.startsWith(QLatin1Char('+'))) {
            t += QStringLiteral("\r\n");
            name.remove(0, 1);
        }
        t += name + QStringLiteral("  ") + plain_number(p.quantity) + QStringLiteral("  ") + p.unit + QStringLiteral("\r\n");
    }
    return t;
}

// ---- the list editor ----

void position_plus(SupplierOrderState& s, int p)
{
    SupplierPosition& x = at(s, p);
    // From zero the first touch jumps to the quantity last ordered, which transfer_list_to_text
    // keeps in first; later touches add the step. With first 12 and no step, the quantity goes 0,
    // 12, 13.
    if (x.first != 0 && x.quantity == 0)
        x.quantity = x.first;
    else
        x.quantity += x.step != 0 ? x.step : graded_step(x.quantity);
}

// Counts down by the same step rule but ignores first, and stops at zero: 3 with a step of 5 gives
// 0.
void position_minus(SupplierOrderState& s, int p)
{
    SupplierPosition& x = at(s, p);
    x.quantity -= x.step != 0 ? x.step : graded_step(x.quantity);
    if (x.quantity < 0)
        x.quantity = 0;
}

bool add_position(SupplierOrderState& s, const QString& name, double quantity, const QString& unit)
{
    const int firm = qBound(0, s.order_template_number, supplier_firm_bound);
    qint32& count = s.supplier_position_count[size_t(firm)];
    if (count >= supplier_position_bound) {
        io::notices().message(QStringLiteral("Brak miejsca"));
        return false;
    }
    ++count;
    SupplierPosition& x = at(s, count);
    // The zeros are first and step, so the new position starts with graded steps. It exists only
    // in the state until the positions are saved.
    x = SupplierPosition{clean_position_text(name), quantity, 0, 0, clean_position_text(unit)};
    show_page_of(s, count);
    return true;
}

void show_page_of(SupplierOrderState& s, int p)
{
    const int firm = qBound(0, s.order_template_number, supplier_firm_bound);
    // Ten positions a page, both counted from 1: position 10 is on page 1, position 11 on page 2,
    // and 0 is treated as 1.
    s.supplier_list_page[size_t(firm)] = (qMax(1, p) - 1) / 10 + 1;
}

// Swaps position c with the one d places away and returns its new number, so the caller can follow
// it. A target before the first or past the last position changes nothing and returns c.
int move_position(SupplierOrderState& s, int c, int d)
{
    const int firm = qBound(0, s.order_template_number, supplier_firm_bound);
    const int t = c + d;
    if (t <= 0 || t > s.supplier_position_count[size_t(firm)])
        return c;
    std::swap(at(s, c), at(s, t));
    show_page_of(s, t);
    return t;
}

// Accepts a decimal comma or dot, so "2,5" gives 2.5. Empty, unreadable, zero and negative input
// all give 0.
double typed_quantity(const QString& typed)
{
    bool ok = false;
    const double v = typed.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && v > 0 ? v : 0;
}

// Switches line numbers on or off and flips numbered to match. A line already starting with "1."
// counts as numbered whatever the flag says, so numbers aren't put on twice.
QString number_order_text(const QString& text, qint32& numbered)
{
    if (text.startsWith(QLatin1String("1.")) || text.contains(QLatin1String("\r\n1.")) || text.contains(QLatin1String("\n1.")))
        numbered = 1;
    // Lines: a CR (or a lone LF) ends one; other control characters are dropped.
    QStringList lines;
    QString cur;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << cur;
            cur.clear();
            // A CR with its LF is one line end; without the skip every CRLF would add an empty
            // line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c.unicode() >= 32) {
            cur += c;
        }
    }
    lines << cur;
    QString out;
    if (numbered == 0) {
        numbered = 1;
        int k = 1;
        for (const QString& l : lines) {
            // Blank lines stay but take no number, so the count runs on across groups.
            if (!l.trimmed().isEmpty())
                out += QString::number(k++) + QStringLiteral(". ") + l;
            out += QStringLiteral("\r\n");
        }
    } else {
        numbered = 0;
        for (QString l : lines) {
            if (!l.trimmed().isEmpty()) {
                // A number is looked for only when the dot is among the first five characters,
                // after at most four others. For "12. Mleko" the dot is at 2, and four characters
                // go: the digits, the dot and the space that numbering put in.
                const int dot = l.left(5).indexOf(QLatin1Char('.'));
                if (dot >= 1 && dot <= 4) {
                    bool ok = false;
                    const int n = l.left(dot).trimmed().toInt(&ok);
                    if (ok && n != 0)
                        l.remove(0, dot + 2);
                }
                out += l;
            }
            out += QStringLiteral("\r\n");
        }
    }
    // Each line got a CRLF, the last one too; removing that one leaves the text with as many lines
    // as it had.
    out.chop(2);
    return out;
}

void transfer_list_to_text(SupplierOrderState& s)
{
    // Saving and reading back first gives the list as the file holds it. The save stamps the file
    // with today, so the read keeps the quantities.
    save_supplier_positions(s);
    load_supplier_positions(s);
    // The lines move only when both files take them: the text with them, then
    // the positions without their quantities. Otherwise the order stays as stored.
    const QString typed = s.order_text;
    // The new lines go above the text already there.
    s.order_text = order_list_text(s) + typed;
    if (!save_order_template(s, s.order_template_number)) {
        s.order_text = typed;
        return;
    }
    const int firm = qBound(0, s.order_template_number, supplier_firm_bound);
    for (SupplierPosition& p : s.positions[size_t(firm)]) {
        if (p.name.isEmpty())
            continue;
        // The ordered quantity becomes the one position_plus offers next time; a position not
        // ordered keeps its earlier one.
        if (p.quantity != 0)
            p.first = p.quantity;
        p.quantity = 0;
    }
    const bool zeroed = save_supplier_positions(s);
    // If the zeroed list could not be saved, this read brings the stored quantities back into the
    // state. The text must then lose the new lines again, or the same goods would stand in both
    // the list and the text.
    load_supplier_positions(s);
    if (!zeroed) {
        s.order_text = typed;
        save_order_template(s, s.order_template_number);
        return;
    }
    // Set last, so a transfer that failed leaves the view as it was.
    s.order_view_mode[opening_view] = order_view::text;
}


}  // namespace backoffice
