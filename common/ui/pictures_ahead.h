// Pictures decoded ahead. A start-up that is about to show many pictures names
// their files first: they are read and decoded on other threads while the
// windows are built, and loading one of them takes the decoded picture, waiting
// for it if need be. A file changed since it was decoded is read again.
#pragma once
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace ui {

// Starts decoding the pictures of these files (paths of this machine); a file
// already named, or one that is not there, is passed over.
void decode_ahead(const QStringList& paths);
// Every picture file of a folder of this machine.
void decode_folder_ahead(const QString& folder);
// Loads the picture of a file into pm, as QPixmap::load does; false when the
// file cannot be read as a picture.
bool load_pixmap(QPixmap& pm, const QString& path);

}  // namespace ui
