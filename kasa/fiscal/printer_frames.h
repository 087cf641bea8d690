// The two wire framings of the fiscal printer, as pure byte functions: the ESC-P
// frame with its XOR checksum and the STX frame with its CRC-16. The till's link
// sends frames piece by piece with these sums. The printer simulator has framing
// code of its own and does not use these.
#pragma once
#include <QByteArray>
#include <QtGlobal>

namespace fiscal::frames {

inline constexpr char esc = 27;
inline constexpr char stx = 2;
inline constexpr char etx = 3;

// 255 XOR every byte of the body.
quint8 escp_checksum(const QByteArray& body);
// Two upper-case hexadecimal digits, high nibble first ("AF").
QByteArray hex_upper(quint8 value);
// ESC "P" body checksum ESC "\".
QByteArray escp_frame(const QByteArray& body);

// CRC-16/XMODEM (polynomial 0x1021, start 0, not reflected, no final XOR).
quint16 crc16(const QByteArray& bytes);
// Four lower-case hexadecimal digits, most significant first ("31c3").
QByteArray crc_digits(quint16 crc);
// STX body "#" crc ETX, the CRC taken over the body.
QByteArray stx_frame(const QByteArray& body);

// Value of a hexadecimal digit (either case), -1 for any other byte.
int hex_value(char c);

}  // namespace fiscal::frames
