#pragma once
#include <QString>
#include <QVariant>

#include <array>

namespace kasa {

// The till screen: the part of the till's state that this subsystem owns.
struct ScreenState {
    // The design screen of the till windows and the pick-up display.
    QVariant screen_width_a = 1024;
    QVariant screen_height_a = 768;
    QVariant screen_width_b = 1366;
    QVariant screen_height_b = 750;

    // Tables.

    // Main window and menu pages.
    // Extras panel: element 349 is set once its frame exists, 350..399 once that button exists.
    std::array<bool, 1000> extras_button_state{};
    // Virtual-restaurant page: element i is set once its button i exists.
    std::array<bool, 1000> virtual_menu_button_state{};

    // The start-up defaults that depend on the machine, the clock or other tables.
    void apply_defaults();
};

}  // namespace kasa
