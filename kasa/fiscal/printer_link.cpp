#include "kasa/fiscal/printer_link.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/serial_line.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"
#include "common/io/notices.h"
#include "kasa/fiscal/fiscal.h"
#include "kasa/fiscal/printer_frames.h"
#include "kasa/till.h"

using kasa::FiscalState;
using kasa::till;

namespace fiscal {

namespace {

int g_read_timeout_ms = 1000;
// Bytes dropped while looking for the start of a reply before giving up: a
// device that sends only noise must not keep the till reading for ever.
constexpr int max_bytes_before_frame = 600;

}  // namespace

bool no_fiscal_device(qint32 printer_mode)
{
    return printer_mode == PrinterMode::price_editor || printer_mode == PrinterMode::simulated
        || printer_mode == PrinterMode::no_printer_found;
}

bool no_fiscal_device()
{
    return no_fiscal_device(till().fiscal.printer_mode);
}

io::SerialLine& printer_line()
{
    // Lives for the whole run; the port is closed only to be opened again.
    static io::SerialLine* line = new io::SerialLine;
    return *line;
}

void close_printer_port()
{
    printer_line().close();
}

void set_printer_read_timeout(int ms)
{
    g_read_timeout_ms = ms;
}

void open_printer_port()
{
    FiscalState& f = till().fiscal;
    io::SerialLine& line = printer_line();
    line.close();
    for (int n = 1; n <= 7; ++n) {
        if (line.open(QStringLiteral("COM") + QString::number(n), QStringLiteral("9600,n,8,1"))) {
            if (n > 1)
                io::notices().message(QStringLiteral("Port COM ") + QString::number(n));
            return;
        }
    }
    if (f.printer_mode == PrinterMode::fiscal_printer) {
        io::notices().message(QStringLiteral("Drukarka fiskalna nie podłączona"));
        io::notices().message(QStringLiteral("Tryb niefiskalny"));
        f.printer_mode = PrinterMode::no_printer_found;
    }
}

bool printer_write_byte(quint8 byte)
{
    // The status byte that answers this one must not be mistaken for a late one.
    printer_line().discard_input();
    return printer_line().write(QByteArray(1, char(byte)));
}

bool printer_read_byte(quint8& byte)
{
    return printer_line().read_byte(byte, g_read_timeout_ms);
}

namespace {

// The bytes of one frame piece go to the port; a failed write asks for the port
// to be opened again.
bool write_frame_bytes(const QByteArray& out)
{
    if (printer_line().write(out, 10, 10))
        return true;
    till().fiscal.printer_reconnect_request = true;
    io::debug_log_error(QStringLiteral("write"), QStringLiteral("send_frame"), __LINE__);
    return false;
}

bool open_frame(FiscalState& f, bool stx)
{
    QByteArray out;
    if (stx) {
        out = QByteArray(1, frames::stx);
        f.printer_frame_text.clear();
    } else {
        out = QByteArray() + frames::esc + 'P';
        f.printer_frame_checksum = 255;
    }
    // A reply that came too late for an earlier request must not be taken
    // for the answer to this one.
    printer_line().discard_input();
    return write_frame_bytes(out);
}

bool close_frame(FiscalState& f, bool stx)
{
    QByteArray out;
    if (stx) {
        int d1 = 0, d2 = 0, d3 = 0, d4 = 0;
        frame_crc16(d1, d2, d3, d4, f.printer_frame_text);
        out = QByteArray("#") + char(d4) + char(d3) + char(d2) + char(d1);
        io::debug_log(QStringLiteral("  -->") + text::from_cp1250(f.printer_frame_text) + QChar(d4) + QChar(d3)
                      + QLatin1Char(' ') + QChar(d2) + QChar(d1));
        out += frames::etx;
    } else {
        out = frames::hex_upper(quint8(f.printer_frame_checksum)) + frames::esc + '\\';
    }
    return write_frame_bytes(out);
}

bool send_text(FiscalState& f, bool stx, const QString& text)
{
    const QByteArray out = text::to_cp1250(text);
    for (char c : out)
        f.printer_frame_checksum ^= quint8(c);
    if (stx)
        f.printer_frame_text += out;
    return write_frame_bytes(out);
}

bool send_piece(FiscalState& f, bool stx, const FramePiece& piece)
{
    if (!piece.separator)
        return send_text(f, stx, piece.text);
    switch (*piece.separator) {
    case Separator::carriage_return:
        f.printer_frame_checksum ^= 13;
        return write_frame_bytes(QByteArray(1, '\r'));
    case Separator::tab:
        // The ESC-P framing has no field separator: there a tab goes as its
        // name (only the test monitor's frames are sent so to an ESC-P printer).
        if (!stx)
            return send_text(f, stx, QStringLiteral("tab"));
        f.printer_frame_text += '\t';
        return write_frame_bytes(QByteArray(1, '\t'));
    }
    return false;
}

// The dry run's command log: the header for the start, the separators by their
// names, the text as it is, and "end".
void log_frame(const FrameBody& body)
{
    monitor_log_header();
    for (const FramePiece& piece : body) {
        if (!piece.separator)
            monitor_log(piece.text);
        else
            monitor_log(*piece.separator == Separator::tab ? QStringLiteral("tab") : QStringLiteral("CR"));
    }
    monitor_log(QStringLiteral("end"));
}

}  // namespace

bool send_frame(const FrameBody& body)
{
    FiscalState& f = till().fiscal;
    if (f.printer_protocol == PrinterProtocol::dry_run) {
        log_frame(body);
        return true;
    }
    if (no_fiscal_device())
        return true;
    const bool stx = f.printer_protocol == PrinterProtocol::stx;
    if (!open_frame(f, stx))
        return false;
    for (const FramePiece& piece : body)
        if (!send_piece(f, stx, piece))
            return false;
    return close_frame(f, stx);
}

namespace {

void clear_reply(PrinterReply& r)
{
    r.bytes.clear();
    r.count = 0;
}

// Reads bytes until `first` arrives (or `first` then `second`); false when the
// line went quiet or only noise came.
bool wait_for_frame_start(quint8 first, int second)
{
    int dropped = 0;
    quint8 b = 0;
    bool after_first = false;
    while (dropped < max_bytes_before_frame) {
        if (!printer_read_byte(b))
            return false;
        if (after_first && b == second)
            return true;
        after_first = b == first;
        if (after_first && second < 0)
            return true;
        ++dropped;
    }
    return false;
}

// Reads one reply frame into r.bytes: waits for its start (`first`, or `first`
// then `second`), then takes bytes up to the one after which ends(bytes) holds.
// Returns the frame's length; no start, or a reply cut off or longer than
// PrinterReply::max_bytes, is no reply: 0, the reply cleared.
int read_reply_frame(PrinterReply& r, quint8 first, int second, bool (*ends)(const QByteArray& frame))
{
    clear_reply(r);
    if (!wait_for_frame_start(first, second))
        return 0;
    r.bytes += char(first);
    if (second >= 0)
        r.bytes += char(second);
    quint8 b = 0;
    for (;;) {
        if (r.bytes.size() == PrinterReply::max_bytes || !printer_read_byte(b)) {
            clear_reply(r);
            return 0;
        }
        r.bytes += char(b);
        if (ends(r.bytes))
            return int(r.bytes.size());
    }
}

}  // namespace

bool receive_stx_reply()
{
    PrinterReply& r = till().fiscal.printer_reply;
    if (no_fiscal_device()) {
        r.count = 1;
        return true;
    }
    const int i = read_reply_frame(r, quint8(frames::stx), -1,
                                   [](const QByteArray& frame) { return frame.endsWith(frames::etx); });
    if (i == 0)
        return false;
    // STX body "#" c c c c ETX: the CRC is taken over the body.
    const QByteArray& frame = r.bytes;
    const int hash = int(frame.lastIndexOf('#'));
    const bool ok = hash >= 1 && frame.size() - hash == 6
        && frames::crc_digits(frames::crc16(frame.mid(1, hash - 1))) == frame.mid(hash + 1, 4).toLower();
    if (!ok) {
        io::debug_log(QStringLiteral("CRC16 error"));
        clear_reply(r);
        return false;
    }
    r.count = i;
    return true;
}

bool receive_escp_reply()
{
    PrinterReply& r = till().fiscal.printer_reply;
    if (no_fiscal_device()) {
        r.count = 1;
        return true;
    }
    const int i = read_reply_frame(r, quint8(frames::esc), 'P', [](const QByteArray& frame) {
        return frame.endsWith(QByteArray() + frames::esc + '\\');
    });
    if (i == 0)
        return false;
    // Positions 3 .. i-4 are the body, i-3 and i-2 its checksum digits.
    bool ok = i >= 6;
    if (ok) {
        quint8 sum = 255;
        for (int k = 3; k <= i - 4; ++k)
            sum ^= r.at(k);
        const int hi = frames::hex_value(char(r.at(i - 3)));
        const int lo = frames::hex_value(char(r.at(i - 2)));
        ok = hi >= 0 && lo >= 0 && quint8(hi * 16 + lo) == sum;
    }
    if (!ok) {
        io::debug_log(QStringLiteral("checksum error"));
        clear_reply(r);
        return false;
    }
    r.count = i;
    return true;
}

void parse_stx_reply(QString& result, const QString& name)
{
    if (no_fiscal_device())
        return;
    PrinterReply& r = till().fiscal.printer_reply;
    if (r.at(1) != frames::stx) {
        r.count = 0;
        result = QStringLiteral("err");
        return;
    }
    QByteArray body;
    QString trace = QStringLiteral("[Start]");
    const int last = qMin(r.count, PrinterReply::max_bytes);
    for (int k = 2; k <= last; ++k) {
        const char c = char(r.at(k));
        const char before = char(r.at(k - 1));
        if (c == '#' && before == '\t') {
            trace += QStringLiteral("CRC16");
            body += c;
            k += 4;
            continue;
        }
        body += c;
        if (c == frames::stx)
            trace += QStringLiteral("[Start] ");
        else if (c == frames::etx)
            trace += QStringLiteral(" [Stop]");
        else if (c == '\t')
            trace += QStringLiteral(" [Tab] ");
        else if (c == '?' && before == '\t')
            trace += QStringLiteral(" Error = ");
        else if (quint8(c) < 32)
            trace += QLatin1Char('[') + QString::number(quint8(c)) + QLatin1Char(']');
        else
            trace += text::from_cp1250(c);
    }
    io::debug_log(trace);
    const QString text = text::from_cp1250(body);
    const int err = int(text.indexOf(QStringLiteral("\t?")));
    if (err >= 0) {
        const int close = int(text.indexOf(QLatin1Char('\t'), err + 2));
        if (close >= 0) {
            result = printer_error_text(text.mid(err + 2, close - err - 2));
            return;
        }
    }
    // A field is the text between TABs; the name must open the field.
    QString body_fields = text;
    if (body_fields.endsWith(QChar(frames::etx)))
        body_fields.chop(1);
    const int hash = int(body_fields.lastIndexOf(QStringLiteral("\t#")));
    if (hash >= 0)
        body_fields.truncate(hash + 1);
    for (const QString& field : body_fields.split(QLatin1Char('\t'))) {
        if (field.startsWith(name)) {
            result = field.mid(name.size());
            return;
        }
    }
    result.clear();
}

void frame_crc16(int& d1, int& d2, int& d3, int& d4, const QByteArray& text)
{
    const QByteArray digits = frames::crc_digits(frames::crc16(text));
    d4 = digits[0];
    d3 = digits[1];
    d2 = digits[2];
    d1 = digits[3];
}

QString printer_error_text(const QString& code)
{
    const double wanted = text::leading_number(code.trimmed());
    const QByteArray file = io::read_file(io::resolve_path(QStringLiteral("bledy.txt")));
    for (const QByteArray& raw : file.split('\n')) {
        QString line = text::from_cp1250(raw);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString first = line.trimmed().section(QLatin1Char(' '), 0, 0);
        if (!first.isEmpty() && text::leading_number(first) == wanted) {
            io::debug_log(line);
            return line;
        }
    }
    const QString none = QStringLiteral("Nieokreślony błąd");
    io::debug_log(none);
    return none;
}

void monitor_log(const QString& text)
{
    io::append_record(io::resolve_path(QStringLiteral("monitor.txt")), text::to_cp1250(text) + text::crlf);
}

void monitor_log_header()
{
    monitor_log(QStringLiteral("----- ") + io::now().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"))
                + QStringLiteral(" -----"));
}

}  // namespace fiscal
