// The pictures the till screen shows for the catalogue: the photo of each dish
// (the file its product names) and the picture of each menu place (a file in the
// till's photo folder). A picture is loaded when first shown and kept while its
// file is unchanged; a missing or unreadable file gives no picture.
#pragma once
#include <QPixmap>

namespace screen {

QPixmap product_picture(int product);
QPixmap menu_entry_picture(int entry);
// A dish as the till shows it: its own photo, else the picture of the first menu
// place that sells it as its dish; none when neither has one.
QPixmap dish_picture(int product);
// Starts decoding the pictures of the menu's places (ui::decode_ahead).
void decode_menu_pictures_ahead();

}  // namespace screen
