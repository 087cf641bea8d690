// The update helper's window and run: its message window frm13, the two attempts
// at the swap, and the progress count of the timer tim.
#pragma once
#include "common/io/service.h"
#include "common/ui/kit.h"

#include <QTimer>

namespace updatehelper {

// The controls of frm13.
struct HelperControls {
    QWidget* form = nullptr;
    ui::ClickLabel* komunikatb = nullptr;
};

// The fixed waits of the run (1099, 2747 and 3297 ms); a test puts its own in.
class Pause {
public:
    virtual ~Pause() = default;
    virtual void wait(int ms) = 0;
};
class ClockPause final : public Pause {
public:
    void wait(int ms) override;
};
// The program's waits, a service as the clock is.
io::ServiceSlot<Pause, ClockPause>& pause();

// The helper's window with its run's state: the file it swaps in, and the
// progress its timer counts. Whoever runs the helper holds it.
class HelperWindow {
public:
    HelperWindow() = default;
    HelperWindow(const HelperWindow&) = delete;
    HelperWindow& operator=(const HelperWindow&) = delete;
    // The timer stops and frm13, when still shown, goes with the window.
    ~HelperWindow();

    // The start of the run in folder: false when there is nothing to do or the swap
    // failed twice (the run is over); true when the progress count runs.
    bool start(const QString& argument, const QString& own_file_name, const QString& folder);

    // frm13 made anew on every call (600 x 90 at the top left) with the text in
    // komunikatb.
    void show_status_message(const QString& text);
    // Closes frm13: made anew with "end", emptied and closed.
    void close_status_message();

    // A tick of tim: "Aktualizacja systemu... " + the count + "%", 0 to 99; at 100
    // the timer stops, "Uruchom ponownie program" shows for 2747 ms and the window closes.
    void tim_Timer();

    const HelperControls& controls() const { return controls_; }
    QTimer* timer() const { return tim_; }

private:
    HelperControls make_message_window(const QString& text);

    QString target_;
    int counter_ = 0;
    bool ticked_ = false;
    QTimer* tim_ = nullptr;
    HelperControls controls_;
};

}  // namespace updatehelper
