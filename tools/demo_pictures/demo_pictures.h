// The pictures of the demo program folder: the till's icons in Ikonki (the file
// names the till windows load) and a photo for every picture that the menu and
// product files name, in the till's Potrawy folder. Each picture is a coloured
// tile with a short Polish word, drawn here; nothing is taken from elsewhere.
#pragma once
#include <QString>
#include <QStringList>

namespace demo {

// The icon files of Ikonki, as the till windows load them.
QStringList icon_names();

// Writes the icons into folder/Ikonki and the dish photos into the till folder
// named by folder/init.inf (its Potrawy folder), reading the menu and product
// files of the till folder, or of the program folder when the till has none yet.
// Existing files are kept. Returns the files written; an error text when a file
// cannot be written.
struct Written {
    QStringList files;
    QString error;
};
Written write_demo_pictures(const QString& folder);

}  // namespace demo
