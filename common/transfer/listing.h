// The listing file FTPLOG.LOG (the server's UNIX long listing, one entry a line)
// and what is read from it: the listing table and the answer of an existence test.
#pragma once
#include "common/text/field_reader.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace transfer {

// What a listed name is; the numbers are the listing table's kind column.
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

// The entries of the listing file; lines without a name (the "total" line) and
// the "." and ".." entries are left out.
Listing read_listing();

// Reads the listing file into server_file_list; lines without a name (the "total"
// line) and the "." and ".." entries are skipped.
void load_listing_table();

// Looks name (turned to lower case in place) up in the listing file without
// regard to case: kind 1 (or less) a file, 2 a folder. Sets listing_found_kind,
// listing_found_date and listing_found_size.
void find_in_listing(QString& name, qint32 kind);

// The folder above a server folder, as the move up asks for it: "/f/t" -> "/f/",
// "/f" -> "/", "/" -> "/".
QString parent_folder(const QString& folder);

}  // namespace transfer
