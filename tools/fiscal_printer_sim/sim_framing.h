// The printer's side of the two wire framings, written for the simulator alone:
// it builds its reply frames and checks the till's request frames with these, so
// that a framing fault of the till cannot pass unseen by being made the same way
// on both ends of the line.
//   ESC-P: ESC "P" body XX ESC "\", XX the upper-case hex digits of 255 XOR every
//          byte of the body.
//   STX:   STX body "#" xxxx ETX, xxxx the lower-case hex digits of the body's
//          CRC-16/XMODEM.
#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace sim {

inline constexpr char esc_byte = 27;
inline constexpr char stx_byte = 2;
inline constexpr char etx_byte = 3;

// 255 XOR every byte of the body.
quint8 xor_sum(const QByteArray& body);
// CRC-16/XMODEM: polynomial 0x1021, start 0, bits not reflected, no final XOR.
quint16 crc16_xmodem(const QByteArray& bytes);

QByteArray escp_frame(const QByteArray& body);
QByteArray stx_frame(const QByteArray& body);

// The body of a whole frame whose checksum holds, digits in their exact case;
// nothing for a frame that is malformed or whose checksum is wrong.
std::optional<QByteArray> escp_body(const QByteArray& frame);
std::optional<QByteArray> stx_body(const QByteArray& frame);

}  // namespace sim
