// The field reader of the field-mark files: every mark pair the formats use, in
// turn, with the limits they use, the skip to a mark and the line input.
#include "common/text/field_reader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const struct {
        const char* open;
        int limit;
        const char* close;
    } fields[] = {{"~", 30, "="}, {"=", 30, "#"}, {"*", 10, "="}, {"#", 100, "'"}, {"|", 50, "|"},
                  {"[", 200, "]"}, {"<", 20, ">"}, {"(", 10, ")"},  {"{", 10, "}"},  {"_", 100, "="},
                  {"~", 0, "="},   {"", 10, "#"},  {"~", 10, ""},   {"ł", 10, "#"}};
    text::FieldChannel ch(fuzz::bytes(data, size));
    // At most one field per byte and mark pair: the reader moves on by at least
    // the mark it opens with.
    for (size_t step = 0; !ch.at_end() && step < size + 1; ++step) {
        const auto& f = fields[step % std::size(fields)];
        const qsizetype before = ch.pos();
        ch.field_reader(QString::fromUtf8(f.open), f.limit, QString::fromUtf8(f.close));
        fuzz::check(ch.field_text.size() <= f.limit);
        fuzz::check(ch.pos() >= before || ch.field_text.isEmpty());
        if (step % 5 == 4)
            ch.skip_to_mark(QStringLiteral("#"));
    }
    text::FieldChannel lines(fuzz::bytes(data, size));
    while (!lines.at_end()) {
        const qsizetype before = lines.pos();
        lines.read_line();
        fuzz::check(lines.pos() > before);
    }
    return 0;
}
