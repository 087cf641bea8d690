// The non-fiscal receipt copy in the till's text window 1.
#include "kasa/fiscal/nonfiscal_copy_form.h"

#include "common/ui/kit.h"
#include "common/ui/messages.h"

#include <QPlainTextEdit>

namespace fiscal {

void CopyWindow::show(const QStringList& lines)
{
    QWidget* window = ui::show_output_window();
    window->setGeometry(220, 50, 250, 400);
    if (auto* text = ui::find_as<QPlainTextEdit>(QStringLiteral("output"))) {
        text->setGeometry(0, 0, 250, 400);
        text->setPlainText(lines.join(QLatin1Char('\n')));
    }
}

}  // namespace fiscal
