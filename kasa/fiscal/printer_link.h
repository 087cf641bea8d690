// The till's link to the fiscal printer: the port, request frames sent piece by
// piece in the ESC-P framing (XOR checksum) or the STX framing (CRC-16), the two
// receivers filling printer_reply, and the STX reply parser with the error
// texts of bledy.txt. Without a fiscal device (any printer mode but fiscal_printer)
// nothing goes to the port and both receivers fake a successful one-byte reply.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

namespace io {
class SerialLine;
}

namespace fiscal {

// The printer modes price_editor, simulated and no_printer_found: the till works
// without a fiscal device. The second form reads the till's own mode.
bool no_fiscal_device(qint32 printer_mode);
bool no_fiscal_device();

// The printer port (channel #50 of the till).
io::SerialLine& printer_line();
void close_printer_port();
// Time a read waits for one byte (1000 ms in the till; tests shorten it).
void set_printer_read_timeout(int ms);

// A separator with a byte of its own in a request frame's body: CR, or TAB
// between the fields of the STX framing.
enum class Separator { carriage_return, tab };

// One piece of a request frame's body: text, always sent as its Windows-1250
// bytes whatever it reads (a product named "CR" is printed as "CR"), or a
// separator.
struct FramePiece {
    FramePiece(QString text) : text(std::move(text)) {}
    FramePiece(Separator separator) : separator(separator) {}

    std::optional<Separator> separator;
    QString text;
};
using FrameBody = QList<FramePiece>;

// Sends one request frame, in the printer's framing: its start, the body piece
// by piece with its checksum (or CRC) counted, and its end. False when a write
// failed: printer_reconnect_request is then set and the rest of the frame is not
// sent. In the dry run each piece goes to the command log (monitor_log) instead.
bool send_frame(const FrameBody& body);

// Fill printer_reply from one frame; its count is the frame's length, 0 when no
// complete frame with a right checksum (or CRC) arrived. True when a reply is
// there (also the faked one without a fiscal device).
bool receive_stx_reply();
bool receive_escp_reply();

// From the STX reply in printer_reply: result = the value of the field
// called name (matched at the start of a field), an error text for an error
// reply, "err" without a reply, "" when the field is missing.
void parse_stx_reply(QString& result, const QString& name);

// The four hexadecimal digits of the frame's CRC-16 as character codes:
// d4 d3 the high byte, d2 d1 the low byte.
void frame_crc16(int& d1, int& d2, int& d3, int& d4, const QByteArray& text);

// The line of bledy.txt (program folder) whose first word has the code's value,
// else "Nieokreślony błąd".
QString printer_error_text(const QString& code);

// Appends a line to the printer command log monitor.txt (program folder).
void monitor_log(const QString& text);
// Appends the dated header line with which each frame opens in the log.
void monitor_log_header();

// A single control byte to the printer and one status byte back (DLE, ENQ, CAN).
bool printer_write_byte(quint8 byte);
bool printer_read_byte(quint8& byte);

}  // namespace fiscal
