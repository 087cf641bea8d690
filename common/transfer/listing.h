// A server folder's listing as the server sends it (the UNIX long listing, one
// entry a line; FTPLOG.LOG holds the last one) and what is read from it: the
// typed entries and the answer of an existence test.
#pragma once
#include "common/text/field_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace transfer {

// What a listed name is; the numbers are the kinds an existence test asks for.
enum class EntryKind { none = 0, file = 1, folder = 2 };

// One entry of a server folder's listing.
struct ListingEntry {
    QString name;
    EntryKind kind = EntryKind::none;
    // Invalid where the server listed no date this machine can read.
    QDateTime time;
    qint64 size = 0;
};
using Listing = QList<ListingEntry>;

// What a look-up found: the kind none when there is no such entry.
struct FoundEntry {
    EntryKind kind = EntryKind::none;
    QDateTime time;
    qint64 size = 0;

    bool is_file() const { return kind == EntryKind::file; }
    bool is_folder() const { return kind == EntryKind::folder; }
};

// Reads the next line of an open listing file and splits it into its nine fields.
// date_time becomes "dd.mm.yyyy hh:mm:ss": an entry listed with a time is dated in
// the current year, or in the year before when that would lie more than a day ahead.
// False at the end of the file.
bool parse_listing_line(text::FieldChannel& file, QString& permissions, qint32& link_count, QString& owner,
                        qint32& group, qint64& size, qint32& month, qint32& day, QString& date_time,
                        QString& name);

// 1 file, 2 folder, 0 no entry: the first permission letter decides ("-" or "d"),
// the link count only when it is another letter (1 file, more a folder).
int listing_kind(const QString& permissions, qint32 link_count);

// The entries of a listing as the server sent it; lines without a name (the
// "total" line) and the "." and ".." entries are left out.
Listing parse_listing(const QByteArray& received);

// The first entry named name, without regard to case, of the kind asked for: a
// file (kind none counts as file) or a folder; any other kind finds nothing.
FoundEntry find_entry(const Listing& listing, const QString& name, EntryKind kind);

// The folder above a server folder, as the move up asks for it: "/f/t" -> "/f/",
// "/f" -> "/", "/" -> "/".
QString parent_folder(const QString& folder);

}  // namespace transfer
