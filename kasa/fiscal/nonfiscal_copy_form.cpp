// The window of the non-fiscal receipt copy (the till's text window 1).
#include "kasa/fiscal/nonfiscal_copy.h"

#include "common/ui/kit.h"
#include "kasa/till.h"

#include <QPlainTextEdit>

void show_nonfiscal_copy()
{
    const QString form_name = QStringLiteral("nonfiscal_copy");
    QWidget* form = ui::find_form(form_name);
    if (!form)
        form = ui::make_form(form_name, QString(), QRect(220, 50, 250, 400));
    auto* box = ui::find_as<QPlainTextEdit>(QStringLiteral("nonfiscal_copy_text"));
    if (!box) {
        box = ui::make_control<QPlainTextEdit>(form, QStringLiteral("nonfiscal_copy_text"), -1, QRect(0, 0, 250, 400));
        box->setReadOnly(true);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 8));
    }
    box->setPlainText(till().fiscal.nonfiscal_copy_lines.join(QLatin1Char('\n')));
    form->show();
}
