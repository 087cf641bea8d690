// A counter scale on a pseudo-terminal, for tests and the demo. It opens a pty
// pair, keeps the slave side as the device the till opens, and answers every
// request byte 05h on the master side, in a thread of its own, with the reply
// frame for the weight and the tare it has been told. Its frames are made by
// code of its own, not the till's, so that a decoding fault shows instead of
// agreeing with itself. It can be told to misbehave.
#pragma once
#include "tools/sim_pty/pty_pair.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sim {

enum class ScaleFault {
    none,
    silent,     // answers nothing
    garbage,    // answers noise of a frame's length, ended by LF
    cut_frame,  // answers the first half of the frame, without its LF
};

struct ScaleState {
    int weight = 0;    // grams on the pan as the scale shows them (negative below zero)
    int tare = 0;      // grams of tare set on the scale; 0: none
    int requests = 0;  // request bytes 05h received
    int answers = 0;   // replies sent (faulty ones included)
};

// The reply frame for a weight and a tare in grams: status bytes (a tare set,
// a negative weight), the weight in kilograms "ddd.ddd", the tare "4dd.ddd", the
// unit price "U000.00" and the total "T0000.00", each ended by CR, then LF. The
// tare flag follows the tare unless tare_flag is 0 or 1; without tare_field the
// tare's part of the frame is left out.
QByteArray scale_reply(int weight, int tare, int tare_flag = -1, bool tare_field = true);

class ScaleSim {
public:
    ScaleSim();
    ~ScaleSim();
    ScaleSim(const ScaleSim&) = delete;
    ScaleSim& operator=(const ScaleSim&) = delete;

    // Opens the pty pair and starts answering (no weight, no tare, no faults);
    // false when no pty could be made.
    bool start();
    void stop();
    // The device the till opens: a link of its own to the /dev/pts device.
    QString device_path() const;

    void set_weight(int grams);
    void set_tare(int grams);
    void set_fault(ScaleFault fault);
    // The tare flag as sent: -1 follows the tare (a real scale), 0 or 1 forced.
    void set_tare_flag(int flag);
    // Whether frames carry their tare field.
    void set_tare_field(bool sent);
    // A file the weight and the tare are read from before every answer, when it
    // exists: "250" (grams) or "250 100" (grams, and grams of tare).
    void set_control_file(const QString& path);

    ScaleState state() const;
    // Waits until the predicate holds for the state (true) or the time is up (long:
    // a wait that holds ends at once; a loaded machine can delay either side).
    static constexpr int wait_ms = 30000;
    bool wait_for(const std::function<bool(const ScaleState&)>& predicate, int timeout_ms = wait_ms) const;

private:
    void run();
    void answer();
    void read_control_file();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    ScaleState state_;
    ScaleFault fault_ = ScaleFault::none;
    int tare_flag_ = -1;
    bool tare_field_ = true;
    QString control_file_;
    PtyPair pty_;
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace sim
