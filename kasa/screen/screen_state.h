#pragma once
#include <QtGlobal>

#include <QSet>

namespace kasa {

// The till screen: the part of the till's state that this subsystem owns.
struct ScreenState {
    // The design screen of the till windows, in pixels.
    qint32 till_screen_width = 1024;
    qint32 till_screen_height = 768;
    // The design screen of the pick-up display, in pixels.
    qint32 pickup_screen_width = 1366;
    qint32 pickup_screen_height = 750;

    // The extras panel: whether its frame tloi exists, and the indexes of the cells
    // (350 .. 399) made on it so far.
    bool extras_frame_made = false;
    QSet<int> extras_cells_made;
    // The virtual-restaurant page: the indexes of the cells made on it so far.
    QSet<int> virtual_cells_made;

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
