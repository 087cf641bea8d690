// The scale on the second serial port and its weighing window frm27, as the
// start-up sequence and the order screen use them.
#pragma once
#include <QtGlobal>

namespace fiscal {

// What a reading of the scale leaves for the order screen.
struct ScaleFields {
    bool reading = false;     // a reading came (scale_flag_a)
    int weight = 0;           // scale_weight
    int weight_previous = 0;  // scale_weight_previous (net mass of the scale window)
    int tare = 0;             // scale_tare
    int flag_b = 0;           // a tare is set
    int flag_c = 0;           // the scale asks for zeroing
};

class Scale {
public:
    virtual ~Scale() = default;
    // The port (channel #54) and one reading of it.
    virtual void open_port() = 0;
    virtual void read(qint32 channel) = 0;
    virtual void close_port() = 0;
    // The weighing window frm27, built once at start-up.
    virtual void build_window() = 0;
    // Reads the scale for a weighed dish.
    virtual ScaleFields start_weighing() = 0;
    // The fields as the last reading left them.
    virtual ScaleFields fields() = 0;
    // Shows frm27 with the given fields.
    virtual void open_window(const ScaleFields& fields) = 0;
};

// No scale: nothing opens and nothing is ever read.
class NoScale final : public Scale {
public:
    void open_port() override {}
    void read(qint32) override {}
    void close_port() override {}
    void build_window() override {}
    ScaleFields start_weighing() override { return {}; }
    ScaleFields fields() override { return {}; }
    void open_window(const ScaleFields&) override {}
};

}  // namespace fiscal
