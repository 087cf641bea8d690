#include "kasa/startup/settings_key_preview.h"

#include "common/ui/messages.h"
#include "kasa/startup/server_folders.h"
#include "kasa/startup/settings_locks.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace startup {

namespace {

// The till's code of a key (the codes of the keyboard messages); 0 for a key
// without one.
int key_code(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Space)
        return key;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

// Every keyboard message reaches the top-level window first, once: the preview
// looks at it there and lets it through.
class KeyPreviewFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched->isWindowType() && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
            const int code = key_code(static_cast<QKeyEvent*>(e)->key());
            if (code != 0)
                Screen_KeyPreview(e->type() == QEvent::KeyPress ? key_down_message : key_up_message, code);
        }
        return false;
    }
};

}  // namespace

void install_key_preview()
{
    // Once per application, however often the window is built.
    const QString name = QStringLiteral("Screen_KeyPreview");
    if (!qApp || qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new KeyPreviewFilter(qApp);
    filter->setObjectName(name);
    qApp->installEventFilter(filter);
}

void Screen_KeyPreview(int kind, int code)
{
    QString typed;
    switch (key_preview(kind, code, &typed)) {
    case KeyStep::output_window:
        ui::show_output_window();
        break;
    case KeyStep::access_test:
        server_access_test(typed);
        break;
    case KeyStep::none:
        break;
    }
}

}  // namespace startup
