// The settings of the demo program folder as the demo runs: the till's own
// ustawienia.dat, changed through the till's own reader and writer.
#pragma once
#include <QString>

namespace demo {

// When the demo script asks: at every start, or once more when it has just laid
// the folder out.
enum class SettingsStep { start, lay_out };

// In the demo program folder `folder`, whose init.inf names the firm and till and
// whose till folder holds settings the till can read: puts the server account of
// serwer.log (the server, its user and password) into the server rows of the
// settings' "Sieć" tab, so that the tab shows the server the till talks to; when
// the folder has just been laid out, gives the first report recipient the address
// book's first address with its "Raporty" and "Statystyki" boxes, so that the end
// of the day puts the day's report into raport.txt. A serwer.log that names no
// server leaves the server rows as they are. Returns an error text, empty when
// the settings were written; a folder without readable settings is left alone.
QString write_demo_settings(const QString& folder, SettingsStep step);

}  // namespace demo
