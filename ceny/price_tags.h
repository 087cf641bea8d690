// Price tags: the layout commands a product or set row gives, the interpreter that
// lays them out as centred paragraphs of sized, bold or underlined text, and the
// rich-text file of a laid-out tag.
#pragma once
#include "ceny/price_state.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ceny {

// The tag's commands: start clears the tag, the layout commands (odstep to
// pojemnosc) append their lines, plik saves the tag's file and wydruk prints it.
enum class TagVerb {
    start,
    odstep,
    zestaw,
    zestaw2,
    tytul,
    tytul0,
    tytul1,
    tytul2,
    pozycje,
    pozycje1,
    pozycje2,
    cena,
    talerz,
    pojemnosc,
    plik,
    wydruk,
};

struct TagCommand {
    TagVerb verb = TagVerb::start;
    QString a, b;
    bool operator==(const TagCommand&) const = default;
};

// One piece of text in one format.
struct TagRun {
    QString text;
    int size = 0;  // points
    bool bold = false;
    bool underline = false;
    bool operator==(const TagRun&) const = default;
};
// A centred paragraph; the last one may be open (no line break after it).
struct TagParagraph {
    QList<TagRun> runs;
    bool ended = false;
};

// The laid-out tag: start clears it, every layout command appends to it.
struct TagDocument {
    QList<TagParagraph> paragraphs;
    // Applies a layout command; plik and wydruk are the caller's and change nothing.
    void apply(const TagCommand& command);
    // The texts of the paragraphs, one a line.
    QStringList lines() const;
};

// The price text of a tag: "9.99 zł.".
QString tag_price_text(qint64 grosze);

// The commands of a product's tag; the last is plik with the file's path.
QList<TagCommand> product_tag_commands(const Ceny& c, int product, const QString& file);
// The commands of the tag of the set in menu slot slot.
QList<TagCommand> set_tag_commands(const Ceny& c, int slot, const QString& file);

// The tag's rich-text file: Windows-1250, Arial, centred paragraphs, CR LF.
QByteArray tag_rtf(const TagDocument& document);

// The tag file's path: cenowka.rtf on the desktop.
QString price_tag_file();

}  // namespace ceny
