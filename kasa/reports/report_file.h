// raport.txt in the firm's server folder "Nowe": the day's daily reports of
// every till of the firm, one block per till. The settlement send downloads it,
// puts this till's block in (in place, or at the end) and uploads it whole.
//
//   "   "               a line of three blanks
//   "~dd.mm.yyyy~"      the day
//   "    "              a line of four blanks
//   "~<till>~"          per till: its name, then its report text, ended by a
//   <report text>       line of dashes (a reader stops at the first 30 dashes)
//   "-----...-----"
//
// Windows-1250, CR LF. A name is the text between its two "~" whole; what this
// till writes holds no "~" in its name and no run of 30 dashes in its text, so
// that nothing read back ends a block early or makes one up.
#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

namespace reports {

struct ReportBlock {
    QString till;
    QByteArray text;  // as read: from its first non-blank byte up to and with the 30 dashes
    bool operator==(const ReportBlock&) const = default;
};

// The most blocks read from one file; the rest of a longer file is dropped.
inline constexpr int report_file_block_limit = 1000;
// The longest till name (as init.inf gives it).
inline constexpr int report_name_limit = 30;

// A till's name as the file holds it: "~" made "-", line ends made blanks, blanks
// trimmed, at most report_name_limit characters.
QString report_name(const QString& till);

// The blocks of a file of the day `today` (dd.mm.yyyy); none when the file is of
// another day, empty or not of this shape.
std::vector<ReportBlock> read_report_file(const QByteArray& bytes, const QString& today);

// The file with the blocks of the other tills as read and this till's block (the
// report body, its lines ended by CR LF) in place of its old one, or at the end.
QByteArray write_report_file(const QString& today, const std::vector<ReportBlock>& blocks, const QString& till,
                             const QString& body);

// read, then write: the file after this till's send. old may be empty (no file).
QByteArray merge_report_file(const QByteArray& old, const QString& today, const QString& till, const QString& body);

// Whether a file read back from the server holds every block of the file written
// (this till's and those it kept), whatever else it holds.
bool report_file_holds(const QByteArray& read_back, const QByteArray& written, const QString& today);

}  // namespace reports
