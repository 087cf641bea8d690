// The scale on the second serial port and its weighing window frm27, as the
// start-up sequence, the order screen and the cash-up's coin weighing use them.
#pragma once
#include <QtGlobal>

class QWidget;

namespace fiscal {

// What a reading of the scale leaves (or a mass typed in the weighing window),
// in grams.
struct ScaleFields {
    bool reading = false;     // a reading came: the frame's status part was valid (scale_flag_a)
    int weight = 0;           // scale_weight: the gross mass, the scale's weight plus its tare
    int weight_previous = 0;  // scale_weight_previous: the net mass of the scale window
    int tare = 0;             // scale_tare
    int tare_set = 0;         // a tare is set on the scale
    int negative = 0;         // the weight is negative
};

class Scale {
public:
    virtual ~Scale() = default;
    // The port (channel #54) and one reading of it.
    virtual void open_port() = 0;
    virtual void read(qint32 channel) = 0;
    virtual void close_port() = 0;
    // The weighing window frm27 over its owner, built once at start-up.
    virtual void build_window(QWidget* owner) = 0;
    // Reads the scale for a weighed dish and starts the polling; a scale that
    // does not answer is reported and the window opens for a typed mass.
    virtual ScaleFields start_weighing() = 0;
    // The fields as the last reading (or the keypad) left them.
    virtual ScaleFields fields() = 0;
    // Shows frm27 with the given fields.
    virtual void open_window(const ScaleFields& fields) = 0;
    // One reading on a port opened for it, frm27 refreshed and the polling
    // started; false when the port or the line failed (the polling is then
    // stopped). The coin weighing reads the scale this way.
    virtual bool read_and_poll() = 0;
    // The polling timer wagatimer on or off.
    virtual void set_polling(bool on) = 0;
    // Fields set from elsewhere (a mass typed on the coin keypad).
    virtual void set_fields(const ScaleFields& fields) = 0;
};

// No scale: nothing opens and nothing is ever read.
class NoScale final : public Scale {
public:
    void open_port() override {}
    void read(qint32) override {}
    void close_port() override {}
    void build_window(QWidget*) override {}
    ScaleFields start_weighing() override { return {}; }
    ScaleFields fields() override { return {}; }
    void open_window(const ScaleFields&) override {}
    bool read_and_poll() override { return false; }
    void set_polling(bool) override {}
    void set_fields(const ScaleFields&) override {}
};

}  // namespace fiscal
