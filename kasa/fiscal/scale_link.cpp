/*
 * Fetches a weight from the scale over a serial line and leaves it in the till's scale fields.
 * poll_scale opens the port and calls read_scale, which sends a request, collects bytes up to LF,
 * closes the port and has the frame decoded by decode_scale_frame and reading_of. The line, the
 * timeout and the poll timer are shared by all callers, and repeated failures switch the polling
 * off.
 */
#include "kasa/fiscal/scale_link.h"

#include "common/io/clock_timer.h"
#include "common/io/serial_line.h"
#include "kasa/till.h"

#include <QPointer>

namespace fiscal {

namespace {

constexpr quint8 request_byte = 0x05;
constexpr char cr = 0x0D;
constexpr quint8 lf = 0x0A;

int g_read_timeout_ms = 1000;
// Does not own the timer; it turns null when the timer is destroyed, hence the null checks before
// each use.
QPointer<io::ClockTimer> g_poll_timer;

// The byte at a position of the reply buffer: 0 beyond what came.
char at(const QByteArray& reply, int i)
{
    // The 0 matches neither '.' nor CR, so a short reply fails the layout tests below and its
    // masses stay 0.
    return i < reply.size() ? reply[i] : char(0);
}

int digit(const QByteArray& reply, int i)
{
    const char c = at(reply, i);
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The digits at these positions read as one number.
int digits(const QByteArray& reply, std::initializer_list<int> positions)
{
    int v = 0;
    for (int i : positions)
        v = v * 10 + digit(reply, i);
    return v;
}

}  // namespace

ScaleFrame decode_scale_frame(const QByteArray& reply)
{
    ScaleFrame f;
    const quint8 s1 = quint8(at(reply, 0));
    const quint8 s2 = quint8(at(reply, 1));
    // The masks pick the bits that must match and ignore the rest: 0x42 passes as the first byte
    // and also says that a tare is set.
    f.status_valid = (s1 & 0x5C) == 0x40 && (s2 & 0x58) == 0x40 && at(reply, 2) == cr;
    f.tare_set = (s1 & 0x02) ? 1 : 0;
    f.negative = (s2 & 0x04) ? 1 : 0;
    // The point is skipped, so "001.250" becomes 1250 grams.
    if (at(reply, 6) == '.' && at(reply, 10) == cr)
        f.weight = digits(reply, {3, 4, 5, 7, 8, 9});
    // A scale that sends no tare field has no tare: 0, not a tare of -1 g.
    if (at(reply, 11) == '4' && at(reply, 14) == '.' && at(reply, 18) == cr)
        f.tare = digits(reply, {12, 13, 15, 16, 17});
    return f;
}

ScaleFields reading_of(const ScaleFrame& frame)
{
    ScaleFields r;
    r.reading = frame.status_valid;
    r.tare_set = frame.tare_set;
    r.negative = frame.negative;
    r.tare = frame.tare;
    const int weight = frame.negative ? -frame.weight : frame.weight;
    // The frame's weight is the net mass: 60 g with a tare of 350 g gives a gross mass of 410 g.
    r.weight = weight + r.tare;
    r.weight_previous = weight;
    if (!r.reading) {
        r.tare_set = r.negative = 0;
        r.weight = r.tare = 0;
    }
    return r;
}

ScaleFields simulated_reading()
{
    ScaleFrame f;
    f.status_valid = true;
    f.tare_set = 1;
    f.negative = 0;
    f.tare = 350;
    f.weight = 60;
    return reading_of(f);
}

io::SerialLine& scale_line()
{
    // Lives for the whole run; every reading opens and closes it.
    static io::SerialLine* line = new io::SerialLine;
    return *line;
}

void set_scale_read_timeout(int ms)
{
    g_read_timeout_ms = ms;
}

bool open_scale_port(const kasa::Till& t)
{
    const qint32 mode = t.startup.scale_mode;
    // These modes use no port, so there is nothing to open and nothing that can fail.
    if (mode == 0 || mode == 2)
        return true;
    return scale_line().open(QStringLiteral("com2"), QStringLiteral("9600,n,8,1"));
}

void close_scale_port()
{
    scale_line().close();
}

ScaleRead read_scale(kasa::Till& t, qint32)
{
    ScaleFields& fields = t.fiscal.scale;
    const qint32 mode = t.startup.scale_mode;
    if (mode == 0) {
        // The net mass outlives the reset of the other fields, here and after a failed read.
        const int net = fields.weight_previous;
        fields = ScaleFields{};
        fields.weight_previous = net;
        return ScaleRead::no_device;
    }
    if (mode == 2) {
        fields = simulated_reading();
        return ScaleRead::no_device;
    }

    io::SerialLine& line = scale_line();
    QByteArray reply;
    bool complete = false;
    if (line.write(QByteArray(1, char(request_byte)))) {
        quint8 b = 0;
        // The timeout applies to each byte, not to the whole reply. Only an LF makes the reply
        // complete; a full buffer or a silent line does not.
        while (reply.size() < scale_reply_capacity && line.read_byte(b, g_read_timeout_ms)) {
            reply.append(char(b));
            if (b == lf) {
                complete = true;
                break;
            }
        }
    }
    // Closed after success and failure alike, so every read needs the port opened again first.
    close_scale_port();

    qint32& failures = t.fiscal.scale_failure_count;
    if (complete) {
        // Only failures in a row count; one complete reply starts the count afresh.
        failures = 0;
        if (g_poll_timer)
            g_poll_timer->setInterval(scale_poll_interval_ms);
    } else if (++failures >= scale_failures_to_stop) {
        // Reset so that polling switched on again gets the full number of tries.
        failures = 0;
        set_scale_polling(false);
    }
    if (complete) {
        // A complete reply is returned as a frame even when its status bytes are invalid;
        // fields.reading tells the two apart.
        fields = reading_of(decode_scale_frame(reply));
        return ScaleRead::frame;
    }
    // What came before the line failed is no reading, whatever it holds.
    const int net = fields.weight_previous;
    fields = ScaleFields{};
    fields.weight_previous = net;
    return ScaleRead::failed;
}

void set_scale_poll_timer(io::ClockTimer* timer)
{
    g_poll_timer = timer;
}

void set_scale_polling(bool on)
{
    if (!g_poll_timer)
        return;
    if (on)
        g_poll_timer->start();
    else
        g_poll_timer->stop();
}

bool scale_polling()
{
    return g_poll_timer && g_poll_timer->isActive();
}

ScaleRead poll_scale(kasa::Till& t)
{
    if (g_poll_timer)
        g_poll_timer->setInterval(scale_poll_interval_ms);
    // A port that does not open leaves the request unwritten: a failed read.
    open_scale_port(t);
    return read_scale(t);
}

}  // namespace fiscal
