// The settings window's controls: the table of its labels, made in one loop with
// their handlers, and its editable fields (line boxes, advert boxes, check boxes),
// made after the labels they lie on.
#pragma once
#include "common/ui/control_table.h"
#include "kasa/startup/settings_form.h"

#include <QColor>
#include <vector>

namespace kasa {
struct StartupState;
}

namespace startup {

// The colours the tabs give their controls.
inline const QColor settings_button_face(240, 240, 240);
inline const QColor settings_tab_back(150, 255, 150);
inline const QColor settings_chosen_tab_back(255, 100, 100);
inline const QColor settings_address_back(255, 255, 100);
inline const QColor settings_preview_back(255, 100, 100);

// The labels of the window, in the order they are made (the recipient rows from
// the last up); the rows of the option, server and monitor tabs as the state's
// last indexes give them.
std::vector<ui::Control<SettingsWindow>> settings_label_table(const kasa::StartupState& s);

// Makes the editable fields on form, hidden, into w's lists.
void make_settings_entries(QWidget* form, const kasa::StartupState& s, SettingsWindow& w);

}  // namespace startup
