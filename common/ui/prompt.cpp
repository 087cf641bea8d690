/*
 * Asks the program's small questions in real Qt windows and decides which object answers them.
 * Callers go through prompt(), which gives the object held in g_prompt or, while that is null, a
 * static window prompt. A typed line runs in a local event loop, so the call blocks until Enter,
 * the close key or the destruction of the form ends it. The popup opened by a click inside a
 * line's window also goes through prompt(), so a substituted prompt receives it too.
 */
#include "common/ui/prompt.h"

#include "common/ui/control_table.h"
#include "common/ui/kit.h"
#include "common/ui/letter_keyboard.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace ui {

namespace {

// Not owned; null means that the static window prompt answers.
Prompt* g_prompt = nullptr;

// Opens the request's popup on a click of the window.
class PopupOnClick : public QObject {
public:
    PopupOnClick(QObject* parent, QStringList entries) : QObject(parent), entries_(std::move(entries)) {}

protected:
    // Acts on the release and then passes the event on. With the window prompt this call returns
    // only when the menu has closed, and the choice is dropped.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && !entries_.isEmpty())
            prompt().popup(entries_);
        return QObject::eventFilter(watched, e);
    }

private:
    QStringList entries_;
};

// The letter keys under the lines and the entry, and the close key beside them:
// the window grows to hold them and stays on the screen.
void add_on_screen_keys(QWidget* form, QWidget* text, LetterKeyboard& keys, LetterKeyboard::TypingBox entry,
                        std::function<void()> close)
{
    constexpr int margin = 5;
    const QSize close_size = letter_key_size;
    const int width = letter_keys_size.width() + 2 * margin;
    // The tallest of the form as requested, the lines with their entry, and the close key with its
    // margins, so that none of them is cut off.
    const int top = std::max({form->height(), text->sizeHint().height(), close_size.height() + 2 * margin});
    text->setGeometry(0, 0, width - close_size.width() - 2 * margin, top);
    const QRect screen = design_screen();
    QRect place(form->pos(), QSize(width, top + letter_keys_size.height() + margin));
    // The left limit is applied last, so a window wider than the screen starts at its left edge.
    // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1023 a width
    // of 400 starts at 624 at most.
    place.moveLeft(std::max(screen.left(), std::min(place.left(), screen.right() + 1 - place.width())));
    place.moveTop(std::max(screen.top(), std::min(place.top(), screen.bottom() + 1 - place.height())));
    form->setGeometry(place);
    keys.build(form, prompt_key_name, QPoint(margin, top), std::move(entry), LetterCase::small);
    QWidget* close_key = make_look_control(form, QLatin1String(prompt_close_name), -1,
                                           QRect(QPoint(width - margin - close_size.width(), margin), close_size),
                                           QStringLiteral("X"), letter_key_look(), QString(), false);
    on_click(close_key, [close = std::move(close)](int) { close(); });
}

}  // namespace

std::optional<QString> WindowPrompt::read_line(const LineRequest& request)
{
    QWidget* form = make_form(request.form, QString(), request.geometry);
    form->setWindowFlag(Qt::FramelessWindowHint, true);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    set_colours(form, request.back, Qt::black);
    set_font(form, QString(), request.font_size);
    // The printed lines and the entry, one under the other; a touch there opens the popup.
    auto* text = new QWidget(form);
    auto* layout = new QVBoxLayout(text);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    for (const QString& line : request.lines)
        layout->addWidget(new QLabel(line, text));
    auto* entry = new QLineEdit(request.initial, text);
    entry->setObjectName(QStringLiteral("entry"));
    if (request.max_length > 0)
        entry->setMaxLength(request.max_length);
    layout->addWidget(entry);
    text->setGeometry(form->rect());
    if (!request.popup.isEmpty())
        text->installEventFilter(new PopupOnClick(text, request.popup));

    // The form can be destroyed while the loop runs, taking the entry with it; these pointers then
    // become null instead of dangling.
    QPointer<QWidget> alive(form);
    QPointer<QLineEdit> typed(entry);
    QEventLoop loop;
    bool closed = false;
    LetterKeyboard keys;
    if (request.on_screen_keys) {
        // The callbacks refer to locals of this call, so they must not run after it returns. The
        // close key sets closed before it quits, which is what tells it apart from Enter.
        add_on_screen_keys(form, text, keys, [&typed] { return typed.data(); }, [&] {
            closed = true;
            loop.quit();
        });
    }
    QObject::connect(entry, &QLineEdit::returnPressed, &loop, &QEventLoop::quit);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    form->activateWindow();
    entry->setFocus();
    loop.exec();

    // When the form went away by itself the entry is gone too, and the initial text is returned in
    // its place.
    const QString text_typed = typed ? typed->text() : request.initial;
    if (alive)
        destroy_form(request.form);
    if (closed)
        return std::nullopt;
    return text_typed;
}

int WindowPrompt::popup(const QStringList& entries)
{
    QMenu menu;
    // Each row a finger's height, 40 pixels: padded round its text.
    const int pad = std::max(0, (40 - menu.fontMetrics().height()) / 2 + 1);
    menu.setStyleSheet(QStringLiteral("QMenu::item { padding: %1px 24px %1px 24px; }").arg(pad));
    // Separators are kept in the list as well, so that the index found at the end matches the
    // position in entries.
    QList<QAction*> actions;
    for (const QString& entry : entries)
        actions.append(entry.isEmpty() ? menu.addSeparator() : menu.addAction(entry));
    // It opens where it was asked for, inside the window under that point: near
    // the window's right or bottom edge it opens to the left or upwards.
    QPoint at = QCursor::pos();
    if (const QWidget* over = QApplication::topLevelAt(at)) {
        const QRect edge = over->frameGeometry();
        const QSize size = menu.sizeHint();
        // A menu 200 wide asked for at x 950, in a window whose last pixel is 1023, opens at 824.
        at.setX(std::max(edge.left(), std::min(at.x(), edge.right() + 1 - size.width())));
        at.setY(std::max(edge.top(), std::min(at.y(), edge.bottom() + 1 - size.height())));
    }
    QAction* chosen = menu.exec(at);
    return chosen ? int(actions.indexOf(chosen)) : -1;
}

QString file_filter(const FileRequest& request)
{
    QStringList patterns = request.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns)
        p = p.trimmed();
    return request.filter_name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString WindowPrompt::choose_file(const FileRequest& request)
{
    return QFileDialog::getOpenFileName(nullptr, request.title, QDir::currentPath(), file_filter(request));
}

Prompt& prompt()
{
    static WindowPrompt windows;
    return g_prompt ? *g_prompt : windows;
}

int popup_menu(const QStringList& entries)
{
    return prompt().popup(entries);
}

QString menu_item(const QString& name)
{
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

QStringList separated(const QStringList& entries)
{
    QStringList out;
    for (const QString& entry : entries) {
        // A separator goes in front of each name but the first, so none leads or trails, and an
        // empty list stays empty.
        if (!out.isEmpty())
            out << QString();
        out << menu_item(entry);
    }
    return out;
}

void set_prompt(Prompt* p)
{
    g_prompt = p;
}

}  // namespace ui
