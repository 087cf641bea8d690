// The update helper's run: its message window frm13, the two attempts at the
// swap, and the progress count of the timer tim.
#pragma once
#include "common/io/service.h"
#include "common/ui/kit.h"

#include <QTimer>

namespace updatehelper {

struct HelperWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* komunikatb = nullptr;
};

// The helper's state: the file to replace and the progress count.
// The helper program's state: the file it swaps in, the progress its timer
// counts, and its one window.
struct Helper {
    QString target;
    int counter = 0;
    bool ticked = false;
    QTimer* tim = nullptr;
    HelperWindow window;
};
Helper& helper();
// A fresh state (tests).
void reset_helper();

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
io::ServiceSlot<Pause, ClockPause>& pause();

// frm13 made anew on every call (600 x 90 at the top left) with the text in
// komunikatb; "end" empties it and closes the window.
void show_status_message(const QString& text);
const HelperWindow& helper_window();

// The start of the run in folder: false when there is nothing to do or the swap
// failed twice (the run is over); true when the progress count runs.
bool start_helper(const QString& argument, const QString& own_file_name, const QString& folder);

// A tick of tim: "Aktualizacja systemu... " + the count + "%", 0 to 99; at 100
// the timer stops, "Uruchom ponownie program" shows for 2747 ms and the window closes.
void tim_Timer();

}  // namespace updatehelper
