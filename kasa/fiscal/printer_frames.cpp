/*
 * Builds the two request framings from a body. Each frame function takes its sum over the body
 * alone, writes it as hexadecimal digits and adds the control bytes. The functions share no state
 * but a constant CRC table built at compile time.
 */
#include "kasa/fiscal/printer_frames.h"

#include <array>

namespace fiscal::frames {

namespace {

constexpr std::array<quint16, 256> make_crc_table()
{
    std::array<quint16, 256> t{};
    for (int i = 0; i < 256; ++i) {
        quint16 c = quint16(i << 8);
        // Entry 1 starts as 0x0100 and reaches 0x8000 after seven shifts; the eighth drops that
        // bit and leaves 0x1021.
        for (int b = 0; b < 8; ++b)
            c = (c & 0x8000) ? quint16((c << 1) ^ 0x1021) : quint16(c << 1);
        t[size_t(i)] = c;
    }
    return t;
}

constexpr std::array<quint16, 256> crc_table = make_crc_table();
static_assert(crc_table[1] == 0x1021 && crc_table[255] == 0x1EF0);

}  // namespace

quint8 escp_checksum(const QByteArray& body)
{
    // An empty body keeps 255, so its digits are "FF".
    quint8 sum = 255;
    for (char c : body)
        sum ^= quint8(c);
    return sum;
}

QByteArray hex_upper(quint8 value)
{
    static const char digits[] = "0123456789ABCDEF";
    return QByteArray() + digits[value >> 4] + digits[value & 15];
}

QByteArray escp_frame(const QByteArray& body)
{
    return QByteArray() + esc + 'P' + body + hex_upper(escp_checksum(body)) + esc + '\\';
}

quint16 crc16(const QByteArray& bytes)
{
    quint16 crc = 0;
    // The outgoing high byte, XORed with the input byte, picks the entry: crc 0 and byte 1 give
    // 0x1021.
    for (char c : bytes)
        crc = quint16(((crc << 8) & 0xFFFF) ^ crc_table[((crc >> 8) ^ quint8(c)) & 0xFF]);
    return crc;
}

QByteArray crc_digits(quint16 crc)
{
    static const char digits[] = "0123456789abcdef";
    return QByteArray() + digits[(crc >> 12) & 15] + digits[(crc >> 8) & 15] + digits[(crc >> 4) & 15]
        + digits[crc & 15];
}

QByteArray stx_frame(const QByteArray& body)
{
    return QByteArray() + stx + body + '#' + crc_digits(crc16(body)) + etx;
}

int hex_value(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

}  // namespace fiscal::frames
