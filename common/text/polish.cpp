/*
 * Looks up Polish day and month names by 1-based number and folds Polish letters through two
 * parallel strings; the tables are constant, so calls share no changing state.
 */
#include "common/text/polish.h"

namespace text {

void weekday_name(int day, QString& name)
{
    static const char* const names[] = {"niedziela", "poniedziałek", "wtorek", "środa",
                                        "czwartek",  "piątek",       "sobota"};
    // Day 1 reads names[0]; 0 or 8 would read outside the table, so the caller's text stays.
    if (day >= 1 && day <= 7)
        name = QString::fromUtf8(names[day - 1]);
}

void month_name_genitive(int month, QString& name)
{
    static const char* const names[] = {"stycznia", "lutego",   "marca",     "kwietnia",
                                        "maja",     "czerwca",  "lipca",     "sierpnia",
                                        "września", "października", "listopada", "grudnia"};
    if (month >= 1 && month <= 12)
        name = QString::fromUtf8(names[month - 1]);
}

QString folded_polish_letters(const QString& s)
{
    // Paired by index with the string below: "ł" at 5 gives "l", so both must keep the same length
    // and order.
    static const QString from = QString::fromUtf8("ąęóśńłćżźĄĘÓŚŃŁĆŻŹ");
    static const QString to = QStringLiteral("aeosnlczzAEOSNLCZZ");
    QString out = s;
    for (QChar& c : out) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to[i];
    }
    return out;
}

}  // namespace text
