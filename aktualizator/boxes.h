// The tool's two prompt windows (window 8): the input box of the start's
// commands and the coloured question box of the release commands. Both ask
// through ui::prompt().
#pragma once
#include <QString>

namespace aktualizator {

// Shows the prompt text, "Info" and "...naciśnij ENTER" in window 8 (220 x 65,
// red 255, green 150, blue 100, grown to hold the on-screen letter keys and the
// close key under and beside them) and replaces text with the line typed (at most
// 20 characters). A click on the lines offers the two command hints; the choice
// does nothing. False, the text unchanged, when the close key closed the box.
bool input_box(QString& text);

// Shows the caption and the installation settings in window 8 (320 x 115, its
// colour by the run: the first four runs only) and replaces value with the line
// typed (at most 30 characters, starting with the value's last 30). The name
// box's blinking stops for the time of the box.
void question_box(const QString& caption, QString& value);

}  // namespace aktualizator
