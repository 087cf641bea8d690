// The non-fiscal receipt copy in the till's text window 1.
#include "kasa/fiscal/nonfiscal_copy.h"

#include "common/ui/kit.h"
#include "common/ui/messages.h"
#include "kasa/till.h"

#include <QPlainTextEdit>

void show_nonfiscal_copy()
{
    QWidget* window = ui::show_output_window();
    window->setGeometry(220, 50, 250, 400);
    if (auto* text = ui::find_as<QPlainTextEdit>(QStringLiteral("output"))) {
        text->setGeometry(0, 0, 250, 400);
        text->setPlainText(till().fiscal.nonfiscal_copy_lines.join(QLatin1Char('\n')));
    }
}
