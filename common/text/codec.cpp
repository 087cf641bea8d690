#include "common/text/codec.h"

#include <array>

namespace text {

namespace {

// The upper half of Windows-1250, 0x80 to 0xFF. The five bytes the code page
// leaves free (0x81, 0x83, 0x88, 0x90, 0x98) read as the control characters of
// the same number and write back to themselves, as the system's converter does.
constexpr char16_t upper_half[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// A character the code page has no byte for is written as SUB (0x1A).
constexpr char no_byte = 0x1A;

// Characters the system's converter drops, when the code page has no byte for
// them, instead of writing SUB: the default-ignorable ones (joiners, direction
// marks, variation selectors, the byte order mark, tags and the like).
constexpr struct {
    char32_t first, last;
} dropped[] = {
    {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
    {0xFFF0, 0xFFF8},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

bool is_dropped(char32_t c)
{
    for (const auto& range : dropped) {
        if (c >= range.first && c <= range.last)
            return true;
    }
    return false;
}

// Characters from U+0080 to U+2122 that have a byte, by character.
struct Writer {
    static constexpr char32_t span = 0x2123 - 0x80;
    std::array<unsigned char, span> bytes{};  // 0: none

    constexpr Writer()
    {
        for (int b = 0; b < 128; ++b)
            bytes[upper_half[b] - 0x80] = static_cast<unsigned char>(0x80 + b);
    }
};

constexpr Writer writer;

// What one character (a whole code point) is written as.
constexpr int without_byte = -1;
constexpr int written_as_nothing = -2;
int byte_of(char32_t c)
{
    if (c < 0x80)
        return int(c);
    const char32_t k = c - 0x80;
    if (k < Writer::span && writer.bytes[k] != 0)
        return writer.bytes[k];
    return is_dropped(c) ? written_as_nothing : without_byte;
}

// Walks the text as the converter does, giving each character, whole code point
// or half a pair, with what it is written as.
template <typename Each>
void each_char(const QString& s, Each each)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode())) {
            const char32_t c = QChar::surrogateToUcs4(u, s[i + 1].unicode());
            each(QStringView(s).mid(i, 2), byte_of(c));
            ++i;
        } else if (QChar::isSurrogate(u)) {
            // Half of a pair; the converter keeps a first half at the end
            // waiting for its second, so it writes nothing for it.
            each(QStringView(s).mid(i, 1), QChar::isHighSurrogate(u) && i + 1 == n ? written_as_nothing : without_byte);
        } else {
            each(QStringView(s).mid(i, 1), byte_of(u));
        }
    }
}

}  // namespace

QByteArray to_cp1250(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    each_char(s, [&out](QStringView, int byte) {
        if (byte >= 0)
            out += static_cast<char>(byte);
        else if (byte == without_byte)
            out += no_byte;
    });
    return out;
}

QString as_cp1250_holds(const QString& s)
{
    QString out;
    out.reserve(s.size());
    each_char(s, [&out](QStringView c, int byte) {
        if (byte >= 0)
            out += c;
        else if (byte == without_byte)
            out += QLatin1Char('?');
    });
    return out;
}

QString from_cp1250(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        *d++ = QChar(c < 0x80 ? char16_t(c) : upper_half[c - 0x80]);
    }
    return out;
}

QString from_cp1250(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    return QString(QChar(c < 0x80 ? char16_t(c) : upper_half[c - 0x80]));
}

}  // namespace text
