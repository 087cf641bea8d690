/*
 * Asks the user for one line of text by filling a request and handing it to the shared prompt,
 * which answers with the line, or with nothing when the box was closed. The caller's string
 * changes only when a line came back. The second box also keeps a run count in the tool, which
 * picks its colour and ends its use after four runs.
 */
#include "aktualizator/boxes.h"

#include "aktualizator/release_window.h"
#include "aktualizator/tool.h"
#include "common/ui/prompt.h"

#include <QTimer>

namespace aktualizator {

bool input_box(QString& text)
{
    const ui::LineRequest request{
        .form = QStringLiteral("Win_8"),
        .geometry = {0, 0, 220, 65},
        .back = QColor(255, 150, 100),
        .font_size = 12,
        .lines = {text, QStringLiteral("Info"), QString::fromUtf8("...naciśnij ENTER")},
        .max_length = 20,
        .popup = {QStringLiteral("serwer - wpisywanie danych serwera"),
                  QStringLiteral("instal - Aktualizowanie aktualizatora")},
        .on_screen_keys = true,
    };
    const std::optional<QString> typed = ui::prompt().read_line(request);
    if (!typed)
        return false;
    text = *typed;
    return true;
}

void question_box(const QString& caption, QString& value)
{
    Tool& t = tool();
    // From the fifth run on nothing is shown and value stays as passed. The limit also keeps the
    // colour index, runs - 1, at 3 or below.
    if (t.question_box_runs >= 4)
        return;
    QTimer* blink = release_window().tmr;
    const bool blinking = blink && blink->isActive();
    if (blinking)
        blink->stop();
    ++t.question_box_runs;
    const QColor colours[] = {QColor(150, 150, 255), QColor(150, 255, 150), QColor(240, 150, 240),
                              QColor(250, 250, 250)};
    QStringList lines{caption, t.installation_settings[0]};
    if (!t.installation_settings[1].isEmpty())
        lines << QStringLiteral("Wersja nr. ") + t.installation_settings[1];
    lines << t.installation_settings[2] << QString::fromUtf8("...naciśnij ENTER");
    const ui::LineRequest request{
        .form = QStringLiteral("Win_8"),
        .geometry = {0, 0, 320, 115},
        .back = colours[t.question_box_runs - 1],
        .font_size = 12,
        .lines = lines,
        .initial = value.right(30),
        .max_length = 30,
    };
    value = ui::prompt().read_line(request).value_or(value);
    // The timer is looked up again, as the window may have lost it while the box was open.
    if (blinking && release_window().tmr)
        release_window().tmr->start();
}

}  // namespace aktualizator
