/*
 * Gives the on-screen letter keys their look and writes a layout's captions on them.
 */
#include "kasa/screen/letter_keyboard.h"

#include "common/ui/window_tables.h"

namespace screen {

ui::Look letter_key_look()
{
    return {.size = 16, .bold = true, .back = QColor(255, 255, 255), .frame = ui::frame::key,
            .placement = ui::placement::centre};
}

void label_letter_keys(const QList<ui::ClickLabel*>& controls, int first_index, const QStringList& captions)
{
    // With first_index 10, caption 2 goes to element 12; an element not found is skipped.
    for (int k = 0; k < captions.size(); ++k)
        if (ui::ClickLabel* c = ui::element(controls, first_index + k))
            ui::set_caption(c, captions[k]);
}

}  // namespace screen
