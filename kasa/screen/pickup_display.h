// The pick-up display frm21 for a second screen: three coloured columns, each
// with eight picture and eight text cells (elements 10 * column + row).
#pragma once
#include "common/ui/kit.h"

#include <QList>

namespace screen {

struct PickUpDisplay {
    QWidget* form = nullptr;  // frm21
    QList<ui::ClickLabel*> obiad;   // the columns 0..2
    QList<ui::ClickLabel*> wydimg;  // column by column: element 10 c + r at 8 c + r
    QList<ui::ClickLabel*> wydtxt;  // as wydimg
};

// The display as last built; empty before and once its form is gone.
const PickUpDisplay& pickup_display();

// Hides the display when it is built; one still waiting to be built stays so.
void hide_pickup_display();

// Builds frm21 at the second screen's size and shows it there when the machine has
// a second screen.
const PickUpDisplay& build_serving_form();

}  // namespace screen
