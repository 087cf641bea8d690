// Reader of field-mark records: "~" opens a record, "=" separates key and value,
// "#" closes it; formats add further one-character marks. A channel is a whole
// file read into memory with a read position, as the runtime's file channel.
#pragma once
#include <QByteArray>
#include <QString>

namespace text {

class FieldChannel {
public:
    FieldChannel() = default;
    explicit FieldChannel(QByteArray bytes) : data_(std::move(bytes)) {}

    // Reads the whole file; false (and an empty channel) when it cannot be read.
    bool open(const QString& path);

    bool at_end() const { return pos_ >= data_.size(); }
    qsizetype pos() const { return pos_; }
    void seek(qsizetype pos) { pos_ = qBound<qsizetype>(0, pos, data_.size()); }
    const QByteArray& bytes() const { return data_; }

    // Takes the field between open_mark and close_mark (at most max_len
    // characters) into field_text and field_number. After a non-empty field ended
    // by its close mark, the position is one byte before that mark, so that the
    // mark can open the next field. After an empty field the position is at the
    // close mark itself: with equal marks ("|...|") stepping back would find the
    // same empty field again and again.
    void field_reader(const QString& open_mark, int max_len, const QString& close_mark);

    // Reads until a byte equal to mark (consumed) or the end of the file.
    void skip_to_mark(const QString& mark);

    // One line without its CR LF (or LF); the runtime's line input.
    QString read_line();

    QString field_text;
    double field_number = 0;

private:
    QByteArray data_;
    qsizetype pos_ = 0;
};

// The number a text starts with after each "," became "." ("12,50" -> 12.5).
double text_to_number(const QString& s);

// Blanks off both ends, as the runtime's Trim takes them (tabs and line ends stay).
QString trimmed_blanks(QString s);

}  // namespace text
