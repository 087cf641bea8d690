// The scale's link on the serial port "com2" (channel #54 of the till): the
// request byte 05h, the reply frame read byte by byte up to its LF, the decoding
// into weight, tare and status flags, the count of failed reads and the polling
// timer wagatimer, which the fifth failure in a row stops.
#pragma once
#include "kasa/fiscal/scale.h"

#include <QByteArray>
#include <QtGlobal>

namespace io {
class ClockTimer;
}

namespace io {
class SerialLine;
}

namespace kasa {
struct Till;
}

namespace fiscal {

inline constexpr qint32 scale_channel = 54;
// The reply buffer: a scale that sends this many bytes without an LF has failed.
inline constexpr int scale_reply_capacity = 1000;
inline constexpr int scale_poll_interval_ms = 1000;
// Failed reads in a row after which the polling stops.
inline constexpr int scale_failures_to_stop = 5;

// One reply frame as decoded (positions from 0): status bytes at 0 and 1 and a CR
// at 2; the weight "ddd.ddd" at 3..9 ended by CR; the tare field "4dd.ddd" at
// 11..17 ended by CR; unit and total price after them, not used. A character that
// is not a digit counts as 0.
struct ScaleFrame {
    bool status_valid = false;  // (byte 0 AND 5Ch) = 40h, (byte 1 AND 58h) = 40h, CR at 2
    int tare_set = 0;           // bit 1 of status byte 1: a tare is set
    int negative = 0;           // bit 2 of status byte 2: the weight is negative
    int weight = -1;            // grams; -1 when the weight field is malformed
    int tare = 0;               // grams; 0 when the tare field is missing or malformed
};
ScaleFrame decode_scale_frame(const QByteArray& reply);

// The fields a reading leaves: the sign applied, the gross (weight plus tare)
// and the net; without a valid status everything but the net is 0. The net of
// the previous reading is not used: a frame always gives one.
ScaleFields reading_of(const ScaleFrame& frame);
// The simulated scale (scale_mode 2): 60 g on a 350 g tare.
ScaleFields simulated_reading();

// The port of the scale; the device of "com2" (KASA_COM2).
io::SerialLine& scale_line();
// Time a read waits for one byte (1000 ms in the till; tests shorten it).
void set_scale_read_timeout(int ms);

// Opens "com2" at 9600,n,8,1 with XON/XOFF when scale_mode is 1 (any mode but
// 0, no scale, and 2, simulated); true when it opened or there was nothing to open.
bool open_scale_port(const kasa::Till& t);
void close_scale_port();

enum class ScaleRead {
    frame,      // a reply up to its LF came (whatever it holds)
    failed,     // the request could not be written, or the reply stopped
    no_device,  // scale_mode 0 or 2: no port was used
};

// One request and reply (read_scale), decoded into t.fiscal.scale. A reply up to
// its LF clears the failure count and sets the polling interval to 1000 ms; a
// failed one is no reading (the net of the last one kept) and counts, and the
// fifth in a row stops the polling (the count starts again). The port is closed
// afterwards in every case.
ScaleRead read_scale(kasa::Till& t, qint32 channel = scale_channel);

// The polling timer (the till window's wagatimer); none until it is set.
void set_scale_poll_timer(io::ClockTimer* timer);
void set_scale_polling(bool on);
bool scale_polling();

// A tick of the polling (wagatimer_Timer without the window's refresh): the
// interval becomes 1000 ms, the port is opened and the scale read. A port that
// does not open counts as a failed read.
ScaleRead poll_scale(kasa::Till& t);

}  // namespace fiscal
