// The release window's on-screen letter keys: the window pyt_keys under pyt,
// shown while the name box or the entry field can be typed into.
#include "aktualizator/release_window.h"

#include <QEvent>
#include <initializer_list>

namespace aktualizator {

namespace {

// The letter keys follow the boxes they type into and the window they lie under.
class KeysFollow : public QObject {
public:
    KeysFollow(QObject* parent, ReleaseWindow& window) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
        case QEvent::Move:
        case QEvent::Resize:
            window_.place_letter_keys();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    ReleaseWindow& window_;
};

// The margin round the letter keys in their window, and its gap under pyt.
constexpr int keys_margin = 5;
constexpr int keys_gap = 5;

}  // namespace

QLineEdit* ReleaseWindow::typing_box() const
{
    if (wprb && wprb->isVisible() && wprb->isEnabled())
        return wprb;
    if (listt && listt->isEnabled())
        return listt;
    return nullptr;
}

void ReleaseWindow::place_letter_keys()
{
    if (!keys_form)
        return;
    if (asking || !form || !form->isVisible() || !typing_box()) {
        keys_form->hide();
        return;
    }
    // Under the window, within the screen.
    const QRect screen = ui::design_screen();
    QRect place(QPoint(form->frameGeometry().left(), form->frameGeometry().bottom() + 1 + keys_gap),
                keys_form->size());
    place.moveLeft(qMax(screen.left(), qMin(place.left(), screen.right() + 1 - place.width())));
    place.moveTop(qMax(screen.top(), qMin(place.top(), screen.bottom() + 1 - place.height())));
    keys_form->setGeometry(place);
    if (!keys_form->isVisible()) {
        letter_keys.reset();
        keys_form->show();
    }
}

void ReleaseWindow::build_letter_keys()
{
    // A window that never takes the focus from the box it types into.
    keys_form = ui::make_form(QStringLiteral("pyt_keys"), QString(),
                              QRect(QPoint(), ui::letter_keys_size + QSize(2 * keys_margin, 2 * keys_margin)), form);
    keys_form->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    keys_form->setAttribute(Qt::WA_ShowWithoutActivating);
    ui::set_colours(keys_form, QColor(128, 128, 128), Qt::black);
    // Names and commands are written in small letters.
    letter_keys.build(keys_form, "pyt_key", QPoint(keys_margin, keys_margin), [this] { return typing_box(); },
                      ui::LetterCase::small);
    keys_form->hide();
    for (QWidget* followed : std::initializer_list<QWidget*>{form, listt, wprb})
        followed->installEventFilter(new KeysFollow(followed, *this));
}

}  // namespace aktualizator
