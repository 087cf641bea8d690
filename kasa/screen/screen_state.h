#pragma once
#include <QtGlobal>

#include <array>

namespace kasa {

// The till screen: the part of the till's state that this subsystem owns.
struct ScreenState {
    // The design screen of the till windows, in pixels.
    qint32 till_screen_width = 1024;
    qint32 till_screen_height = 768;
    // The design screen of the pick-up display, in pixels.
    qint32 pickup_screen_width = 1366;
    qint32 pickup_screen_height = 750;

    // Main window and menu pages.
    // Extras panel: element 349 is set once its frame exists, 350..399 once that button exists.
    std::array<bool, 1000> extras_button_state{};
    // Virtual-restaurant page: element i is set once its button i exists.
    std::array<bool, 1000> virtual_menu_button_state{};

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
