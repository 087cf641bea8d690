#include "common/ui/prompt.h"

#include "common/ui/kit.h"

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

namespace ui {

namespace {

Prompt* g_prompt = nullptr;

// Opens the request's popup on a click of the window.
class PopupOnClick : public QObject {
public:
    PopupOnClick(QObject* parent, QString entries) : QObject(parent), entries_(std::move(entries)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && !entries_.isEmpty())
            prompt().popup(entries_);
        return QObject::eventFilter(watched, e);
    }

private:
    QString entries_;
};

}  // namespace

QString WindowPrompt::read_line(const LineRequest& request)
{
    QWidget* form = make_form(request.form, QString(), request.geometry);
    form->setWindowFlag(Qt::FramelessWindowHint, true);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    set_colours(form, request.back, Qt::black);
    set_font(form, QString(), request.font_size);
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    for (const QString& line : request.lines)
        layout->addWidget(new QLabel(line, form));
    auto* entry = new QLineEdit(request.initial, form);
    entry->setObjectName(QStringLiteral("entry"));
    if (request.max_length > 0)
        entry->setMaxLength(request.max_length);
    layout->addWidget(entry);
    if (!request.popup.isEmpty())
        form->installEventFilter(new PopupOnClick(form, request.popup));

    QPointer<QWidget> alive(form);
    QPointer<QLineEdit> typed(entry);
    QEventLoop loop;
    QObject::connect(entry, &QLineEdit::returnPressed, &loop, &QEventLoop::quit);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    form->activateWindow();
    entry->setFocus();
    loop.exec();

    const QString text = typed ? typed->text() : request.initial;
    if (alive)
        destroy_form(request.form);
    return text;
}

int WindowPrompt::popup(const QString& entries)
{
    QMenu menu;
    QList<QAction*> actions;
    for (const QString& entry : entries.split(QLatin1Char('|')))
        actions.append(entry == QLatin1String("-") ? menu.addSeparator() : menu.addAction(entry));
    // It opens where it was asked for, inside the window under that point: near
    // the window's right or bottom edge it opens to the left or upwards.
    QPoint at = QCursor::pos();
    if (const QWidget* over = QApplication::topLevelAt(at)) {
        const QRect edge = over->frameGeometry();
        const QSize size = menu.sizeHint();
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

int popup_menu(const QString& entries)
{
    return prompt().popup(entries);
}

void set_prompt(Prompt* p)
{
    g_prompt = p;
}

}  // namespace ui
