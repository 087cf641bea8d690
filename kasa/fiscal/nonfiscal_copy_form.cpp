// The non-fiscal receipt copy in the till's text window 1.
#include "kasa/fiscal/nonfiscal_copy_form.h"

#include "common/ui/messages.h"

#include <QPlainTextEdit>

namespace fiscal {

void CopyWindow::show(const QStringList& lines)
{
    const ui::OutputWindow& window = ui::show_output_window();
    window.form->setGeometry(220, 50, 250, 400);
    window.output->setGeometry(0, 0, 250, 400);
    window.output->setPlainText(lines.join(QLatin1Char('\n')));
}

}  // namespace fiscal
