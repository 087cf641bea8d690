/*
 * Keeps the list of known tills in step with einit.inf and derives the chosen till's file names
 * from it. Reading fills two parallel arrays from index 1, leaving index 0 empty as the mark for
 * no till. A new till goes the other way: its names are put at a free index, that index is
 * selected, and the entry is appended to the file.
 */
#include "ceny/till_list.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"

namespace ceny {

namespace {
const QString kTillListFile = QStringLiteral("einit.inf");
}

QString products_name(const QString& firm, const QString& till, const QString& extension)
{
    return QStringLiteral("produkty ") + firm + QLatin1Char('_') + till + extension;
}

QString menu_name(const QString& firm, const QString& till, const QString& extension)
{
    return QStringLiteral("menu ") + firm + QLatin1Char('_') + till + extension;
}

int read_till_list(Ceny& c)
{
    return read_till_list(c, io::read_file(io::resolve_path(kTillListFile)));
}

int read_till_list(Ceny& c, const QByteArray& bytes)
{
    c.firm_list.fill(QString());
    c.till_list.fill(QString());
    c.till_menu.clear();
    text::FieldChannel ch(bytes);
    for (int i = 1; i < till_places && !ch.at_end(); ++i) {
        ch.field_reader(QStringLiteral("~"), 30, QStringLiteral("="));
        const QString firm = ch.field_text;
        ch.field_reader(QStringLiteral("="), 30, QStringLiteral("#"));
        const QString till = ch.field_text;
        // The first entry without both names ends the list; later lines are not read and their
        // places stay empty.
        if (firm.isEmpty() && till.isEmpty())
            break;
        c.firm_list[i] = firm;
        c.till_list[i] = till;
        // The menu has no entry for index 0, so till i stands at menu position i - 1.
        c.till_menu << firm + QLatin1Char('/') + till;
    }
    int found = 0;
    // Counting down leaves the lowest match: with matches at 5 and 2, found becomes 5 and then 2.
    // Without the last condition an empty command line would match the empty places.
    for (int i = till_places - 1; i >= 0; --i)
        if (c.firm_list[i] == c.command_firm && c.till_list[i] == c.command_till
            && !(c.command_firm.isEmpty() && c.command_till.isEmpty()))
            found = i;
    return found;
}

bool append_till(Ceny& c)
{
    const int n = c.selected_till;
    if (n < 1 || n >= till_places)
        return false;
    // Skips the entry's own index, where it would always find itself.
    for (int i = 1; i < till_places; ++i) {
        if (i != n && c.firm_list[i] == c.firm_list[n] && c.till_list[i] == c.till_list[n]) {
            io::notices().message(QStringLiteral("Taka kasa juz jest"));
            return false;
        }
    }
    io::notices().message(QStringLiteral("zapis"));
    if (io::append_record(io::resolve_path(kTillListFile), till_list_line(c.firm_list[n], c.till_list[n])))
        return true;
    io::notices().message(QStringLiteral("Zapis nieudany"));
    return false;
}

QByteArray till_list_line(const QString& firm, const QString& till)
{
    return text::to_cp1250(QLatin1Char('~') + firm + QLatin1Char('=') + till + QStringLiteral("#\r\n"));
}

void select_till(Ceny& c, int n)
{
    c.selected_till = n;
    // An index outside the table gives empty names, as index 0 does, and so file names such as
    // "produkty _.baz".
    const QString firm = n >= 0 && n < till_places ? c.firm_list[n] : QString();
    const QString till = n >= 0 && n < till_places ? c.till_list[n] : QString();
    c.products_file = products_name(firm, till, QStringLiteral(".baz"));
    c.menu_file = menu_name(firm, till, QStringLiteral(".baz"));
    c.products_fix_file = products_name(firm, till, QStringLiteral(".fix"));
    c.menu_fix_file = menu_name(firm, till, QStringLiteral(".fix"));
}

int free_till_place(const Ceny& c)
{
    for (int i = 1; i < till_places; ++i)
        if (c.firm_list[i].isEmpty() && c.till_list[i].isEmpty())
            return i;
    return 0;
}

}  // namespace ceny
