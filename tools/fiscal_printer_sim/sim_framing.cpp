/*
 * Wraps request and reply bodies in the ESC-P and STX framings and unwraps them again. The two
 * builders append a checksum of the body alone; the two readers check the frame's fixed bytes,
 * recompute that checksum and give nullopt on any mismatch. Digits are compared as text, so ESC-P
 * needs upper case and STX lower case.
 */
#include "tools/fiscal_printer_sim/sim_framing.h"

namespace sim {

namespace {

// `count` hex digits of value, most significant first.
QByteArray hex_digits(unsigned value, int count, const char* alphabet)
{
    // The width is fixed: short values get leading zeros, higher digits are cut off.
    QByteArray out(count, '0');
    for (int i = count - 1; i >= 0; --i) {
        out[i] = alphabet[value & 0xF];
        value >>= 4;
    }
    return out;
}

QByteArray upper_hex(unsigned value, int count)
{
    return hex_digits(value, count, "0123456789ABCDEF");
}

QByteArray lower_hex(unsigned value, int count)
{
    return hex_digits(value, count, "0123456789abcdef");
}

}  // namespace

quint8 xor_sum(const QByteArray& body)
{
    // Starting from 0xFF, an empty body sums to FF and "A" (0x41) to BE.
    quint8 sum = 0xFF;
    for (char c : body)
        sum ^= quint8(c);
    return sum;
}

quint16 crc16_xmodem(const QByteArray& bytes)
{
    quint16 crc = 0;
    for (char c : bytes) {
        crc ^= quint16(quint8(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QByteArray escp_frame(const QByteArray& body)
{
    // The empty QByteArray makes the chain append bytes instead of adding characters as numbers.
    return QByteArray() + esc_byte + 'P' + body + upper_hex(xor_sum(body), 2) + esc_byte + '\\';
}

QByteArray stx_frame(const QByteArray& body)
{
    return QByteArray() + stx_byte + body + '#' + lower_hex(crc16_xmodem(body), 4) + etx_byte;
}

std::optional<QByteArray> escp_body(const QByteArray& frame)
{
    // ESC "P", the body, two digits, ESC "\".
    if (frame.size() < 6 || frame[0] != esc_byte || frame[1] != 'P' || frame[frame.size() - 2] != esc_byte
        || frame[frame.size() - 1] != '\\')
        return std::nullopt;
    const QByteArray body = frame.mid(2, frame.size() - 6);
    if (frame.mid(frame.size() - 4, 2) != upper_hex(xor_sum(body), 2))
        return std::nullopt;
    return body;
}

std::optional<QByteArray> stx_body(const QByteArray& frame)
{
    // STX, the body, "#", four digits, ETX; the body may hold "#" itself.
    if (frame.size() < 7 || frame[0] != stx_byte || frame[frame.size() - 1] != etx_byte
        || frame[frame.size() - 6] != '#')
        return std::nullopt;
    // Seven bytes are framing, so a seven-byte frame has an empty body.
    const QByteArray body = frame.mid(1, frame.size() - 7);
    if (frame.mid(frame.size() - 5, 4) != lower_hex(crc16_xmodem(body), 4))
        return std::nullopt;
    return body;
}

}  // namespace sim
