// The kept items' files: their folder, their numbers, their writes, the files
// put aside (damaged, or kept by another till) and the leftovers of writes that
// never ended.
#include "kasa/backoffice/account_server/kept_files.h"

#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "kasa/backoffice/account_server/account_transfer.h"
#include "kasa/order/record_cursor.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace backoffice {

namespace {

// The word of a kind in its files' names.
QString kind_word(KeptKind kind)
{
    // The word is the prefix kept_files searches for as well as a word of the cashier's question,
    // so changing it would hide the files already on the disk.
    return kind == KeptKind::invoice ? QStringLiteral("faktura") : QStringLiteral("operacja");
}

// The number of a kept file's name ("operacja-000012.tmp" gives 12); 0 for none.
qint64 number_of_name(const QString& name)
{
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    // The first dot ends the number, so a file put aside still has it:
    // "operacja-000012.tmp.uszkodzony" has its dash at 8 and its first dot at 15, and the six
    // characters between them give 12. Text that is no number gives 0.
    return dash < 0 || dot < dash ? 0 : name.mid(dash + 1, dot - dash - 1).toLongLong();
}

QStringList kept_names(const QString& folder, const QString& pattern)
{
    QStringList names = QDir(folder).entryList({pattern}, QDir::Files);
    // Sorted by the number and not by the text, which would put 1000000 before 999999; "oldest
    // first" and the next free number both rest on this order.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return number_of_name(a) < number_of_name(b); });
    return names;
}

}  // namespace

std::optional<QByteArray> KeptLines::line()
{
    const qsizetype nl = b_.indexOf('\n', pos_);
    // A last line without its line end counts as no line, so a file cut short is noticed; the
    // position stays where it was.
    if (nl < 0)
        return std::nullopt;
    const QByteArray l = b_.mid(pos_, nl - pos_);
    pos_ = nl + 1;
    return l;
}

std::optional<QList<qint64>> KeptLines::numbers(qsizetype count)
{
    const std::optional<QByteArray> l = line();
    if (!l)
        return std::nullopt;
    const QList<QByteArray> parts = l->split(' ');
    // Two blanks in a row, or one at the end, give an empty part: it makes the count wrong or
    // fails as a number below. The line is used up even when nullopt comes back.
    if (parts.size() != count)
        return std::nullopt;
    QList<qint64> out;
    for (const QByteArray& p : parts) {
        bool ok = false;
        const qint64 v = p.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        out.append(v);
    }
    return out;
}

std::optional<QByteArray> KeptLines::bytes(qint64 n)
{
    // Compared with what is left and not as pos_ + n, which could overflow for a huge length read
    // from a damaged file.
    if (n < 0 || n > b_.size() - pos_)
        return std::nullopt;
    const QByteArray out = b_.mid(pos_, n);
    pos_ += n;
    return out;
}

std::optional<QString> KeptLines::text()
{
    const std::optional<QList<qint64>> length = numbers(1);
    if (!length)
        return std::nullopt;
    // Taken by the length and not up to a line end, so the text may hold line ends itself. The one
    // byte after it must be the closing line end; otherwise the length and the text do not agree
    // and the item counts as unreadable.
    const std::optional<QByteArray> b = bytes((*length)[0]);
    if (!b || bytes(1) != "\n")
        return std::nullopt;
    return text::from_cp1250(*b);
}

QByteArray kept_text_bytes(const QString& text)
{
    // Converted before it is measured, because text() takes the length as a number of Windows-1250
    // bytes, not of characters.
    const QByteArray b = text::to_cp1250(text);
    return order::number_line({b.size()}) + b + '\n';
}

QString kept_folder(const kasa::Till& t)
{
    return io::resolve_path(accounts_folder(t) + QStringLiteral("zachowane"));
}

QStringList kept_files(const kasa::Till& t, KeptKind kind)
{
    const QString folder = kept_folder(t);
    QStringList paths;
    // The pattern ends at ".tmp", which leaves out the files put aside and the leftovers of
    // writes, as their names go on after it.
    for (const QString& name : kept_names(folder, kind_word(kind) + QStringLiteral("-*.tmp")))
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

QString kept_file(const kasa::Till& t, KeptKind kind, qint64 number)
{
    // Six digits are the least width, not a limit: 12 gives "000012", and a number of seven digits
    // is written whole.
    return kept_folder(t) + QLatin1Char('/') + kind_word(kind) + QLatin1Char('-')
           + QString::number(number).rightJustified(6, QLatin1Char('0')) + QStringLiteral(".tmp");
}

QVector<std::pair<QString, std::optional<QByteArray>>> kept_file_bytes(const kasa::Till& t, KeptKind kind)
{
    QVector<std::pair<QString, std::optional<QByteArray>>> out;
    for (const QString& path : kept_files(t, kind)) {
        bool ok = false;
        const QByteArray bytes = io::read_file(path, &ok);
        // A file that cannot be read stays in the list without bytes, so that the caller can put
        // it aside; an empty file that was read gives empty bytes instead.
        out.append({path, ok ? std::optional<QByteArray>(bytes) : std::nullopt});
    }
    return out;
}

QString new_kept_file(const kasa::Till& t, KeptKind kind)
{
    // After the files put aside too: a number names one kept item, and the
    // file of a damaged one tells which sale it held.
    const QString folder = kept_folder(t);
    const QStringList all = kept_names(folder, QStringLiteral("*.tmp*"));
    // Operations and invoices share one row of numbers, as the pattern takes both: with
    // "operacja-000012.tmp" and "faktura-000015.tmp.uszkodzony" in the folder the next item gets
    // 16. Nothing holds the number until the file is written, so a second call before that gives
    // the same path.
    const qint64 next = all.isEmpty() ? 1 : number_of_name(all.back()) + 1;
    return kept_file(t, kind, next);
}

qint64 kept_number(const QString& path)
{
    return number_of_name(QFileInfo(path).fileName());
}

bool write_kept_file(const QString& path, const QByteArray& bytes)
{
    // The folder is made at the first write; if that fails, the write below fails too and the
    // caller gets false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (io::write_file(path, bytes))
        return true;
    io::debug_log_error(QStringLiteral("write"), QStringLiteral("write_kept_file"), __LINE__, {path});
    return false;
}

// The two put-asides say their notice themselves, the only texts the server side
// of the accounts says: the readers of the kept items put a file aside at their
// first read, wherever that falls (the start's tidying, a statement's credit, the
// till screen's keys), and the notice goes with the rename on the disk, which no
// key's step returns.
void put_kept_file_aside(const QString& path, const QString& what, bool check)
{
    const QString aside = io::aside_name(path, QStringLiteral(".uszkodzony"));
    QFile::rename(path, aside);
    io::debug_log_error(QStringLiteral("read"), QStringLiteral("put_kept_file_aside"), __LINE__, {path, aside});
    io::notices().message(QString::fromUtf8("Uszkodzony zapis niedokończonej ") + what
                          + QStringLiteral(" zachowany jako ") + QFileInfo(aside).fileName()
                          + (check ? QString::fromUtf8(". Biuro musi go sprawdzić.") : QString()));
}

bool kept_file_damaged(const kasa::Till& t, KeptKind kind, qint64 number)
{
    const QString name = QFileInfo(kept_file(t, kind, number)).fileName() + QStringLiteral(".uszkodzony*");
    // Number 0 stands for no kept item and is never damaged. The star also takes names that go on
    // after the suffix.
    return number > 0 && !QDir(kept_folder(t)).entryList({name}, QDir::Files).isEmpty();
}

QString earlier_kept_file(const kasa::Till& t, KeptKind kind)
{
    return io::resolve_path(accounts_folder(t) + kind_word(kind) + QStringLiteral(".tmp"));
}

void put_earlier_kept_file_aside(const kasa::Till& t, KeptKind kind, const QString& what)
{
    // Looked for first, since putting a file aside says a notice, and without an earlier file
    // there is nothing to say.
    const QString earlier = earlier_kept_file(t, kind);
    if (QFileInfo::exists(earlier))
        put_kept_file_aside(earlier, what);
}

void remove_kept_leftovers(const kasa::Till& t)
{
    // The kept files' own (the names put aside end otherwise).
    static const QRegularExpression kept_name(QStringLiteral("^[a-z]+-[0-9]+\\.tmp$"));
    for (const QString& path : io::remove_write_leftovers_in(kept_folder(t), kept_name))
        io::debug_log(QStringLiteral("remove_kept_leftovers: ") + path);
}

KeptTill this_till(const kasa::Till& t)
{
    return {t.startup.company_name.trimmed(), t.startup.till_name.trimmed()};
}

bool kept_by_this_till(const kasa::Till& t, const KeptTill& till)
{
    // An item that names no till passes here, and this_tills_items then leaves it waiting for the
    // cashier's answer. The names must match exactly: after a change of the firm or the till's
    // name in the settings, items kept under the old one count as another till's.
    return till == KeptTill{} || till == this_till(t);
}

QByteArray kept_till_bytes(const KeptTill& till)
{
    return kept_text_bytes(till.firm) + kept_text_bytes(till.name);
}

std::optional<KeptTill> read_kept_till(KeptLines& in)
{
    const std::optional<QString> firm = in.text();
    // The name is read only once the firm was, because the two texts follow one another and a
    // failed read leaves the position at no certain place.
    const std::optional<QString> name = firm ? in.text() : std::nullopt;
    if (!name)
        return std::nullopt;
    return KeptTill{*firm, *name};
}

void put_other_till_file_aside(const QString& path, const QString& what, const KeptTill& till)
{
    const QString aside = io::aside_name(path, QStringLiteral(".inna-kasa"));
    QFile::rename(path, aside);
    io::debug_log(QStringLiteral("put_other_till_file_aside: ") + path + QStringLiteral(" ") + till.firm
                  + QLatin1Char('/') + till.name);
    io::notices().message(QString::fromUtf8("Zapis niedokończonej ") + what
                          + (till.name.isEmpty() ? QString() : QStringLiteral(" kasy ") + till.name)
                          + QString::fromUtf8(" odłożony jako ") + QFileInfo(aside).fileName());
}

QString earlier_question_text(const kasa::Till& t, const QString& what, KeptKind kind)
{
    return QString::fromUtf8("Zapis poprzedniej wersji programu bez nazwy kasy: ") + what
           + QStringLiteral(". Czy to ") + kind_word(kind) + QStringLiteral(" tej kasy (") + this_till(t).name
           + QStringLiteral(")?");
}

}  // namespace backoffice
