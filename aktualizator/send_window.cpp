/*
 * Shows the progress of a send line by line in a window of its own. Opening it disables the main
 * window, and an event filter on the form enables that again when the form gets its close event.
 */
#include "aktualizator/send_window.h"

#include "aktualizator/release_window.h"
#include "common/text/codec.h"
#include "common/ui/window_tables.h"

#include <QEvent>

namespace aktualizator {

namespace {

class CloseEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            Win_5_Close();
        // The base filter returns false, so the close event still reaches the form.
        return QObject::eventFilter(watched, e);
    }
};

}  // namespace

void Win_5_Close()
{
    if (QWidget* main = release_window().form)
        main->setEnabled(true);
}

void WindowSendLog::open()
{
    SendWindow w;
    w.form = ui::make_form(QStringLiteral("win_5"), QStringLiteral("win_5"), QRect(0, 0, 300, 300));
    w.listx = ui::make_control<QListWidget>(w.form, QStringLiteral("listx"), -1, QRect(0, 0, 300, 300));
    // The form is the filter's parent and deletes it.
    w.form->installEventFilter(new CloseEvents(w.form));
    ui::keep_window(window_, w);
    if (QWidget* main = release_window().form)
        main->setEnabled(false);
    w.form->show();
}

void WindowSendLog::add(const QString& line)
{
    // Lines added before the first open() have no list to go to and are dropped.
    if (QListWidget* list = window_.listx) {
        list->addItem(line);
        list->scrollToBottom();
        // Paints at once, so the line shows even while the caller keeps the event loop waiting.
        list->repaint();
    }
}

void WindowSendLog::print(const QString& text)
{
    QStringList lines = text.split(QString::fromLatin1(text::crlf));
    // Text ending in CR LF splits into one empty piece too many: "a", "b", "" becomes two rows. An
    // empty text still adds one empty row.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines)
        add(line);
}

}  // namespace aktualizator
