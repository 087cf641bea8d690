#include "common/ui/letter_keyboard.h"

#include "common/ui/window_tables.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {

Look letter_key_look()
{
    return {.size = 16, .bold = true, .back = QColor(255, 255, 255), .frame = frame::key,
            .placement = placement::centre};
}

void label_letter_keys(const QList<ClickLabel*>& controls, int first_index, const QStringList& captions)
{
    for (int k = 0; k < captions.size(); ++k)
        if (ClickLabel* c = element(controls, first_index + k))
            set_caption(c, captions[k]);
}

void LetterKeyboard::build(QWidget* form, const char* name, QPoint origin, TypingBox box, LetterCase first)
{
    keys_.clear();
    box_ = std::move(box);
    first_ = first;
    auto rows = letter_key_table(name, 0, origin, &LetterKeyboard::keys_);
    for (Control<LetterKeyboard>& row : rows)
        row.click = &LetterKeyboard::key_Click;
    make_controls<LetterKeyboard>(form, rows, *this);
    reset();
}

void LetterKeyboard::reset()
{
    small_ = first_ == LetterCase::small;
    polish_ = false;
    show_layout();
}

// Capitals or small letters, or the Polish letters and marks in the same case.
QStringList LetterKeyboard::captions() const
{
    const LetterLayout layout = polish_ ? LetterLayout::polish : small_ ? LetterLayout::small_letters : LetterLayout::capitals;
    QStringList keys = letter_key_captions(layout);
    if (polish_ && small_) {
        for (QString& key : keys) {
            if (key.size() == 1)
                key = key.toLower();
        }
    }
    keys[home_row_left] = case_caption;
    keys[home_row_right] = enter_caption;
    return keys;
}

namespace {

// The key pressed and let go on the box as a keyboard's key: what the box does on
// the press may close it, and the keys with it.
void press_key(QWidget* box, int key, const QString& text)
{
    QPointer<QWidget> typed_into(box);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(box, &press);
    if (typed_into) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(typed_into, &release);
    }
}

}  // namespace

void LetterKeyboard::key_Click(int index)
{
    QWidget* box = box_ ? box_() : nullptr;
    const QString key = captions().value(index);
    if (!box || key.isEmpty())
        return;
    auto* line = qobject_cast<QLineEdit*>(box);
    if (key == enter_caption) {
        press_key(box, Qt::Key_Return, QStringLiteral("\r"));
        return;
    }
    if (key == backspace_caption) {
        if (line)
            line->backspace();
        else
            press_key(box, Qt::Key_Backspace, QStringLiteral("\b"));
    } else if (key == case_caption) {
        small_ = !small_;
    } else if (key == layout_caption) {
        polish_ = !polish_;
    } else {
        const QString typed = key == space_caption ? QStringLiteral(" ") : key;
        if (line)
            line->insert(typed);
        else
            press_key(box, key == space_caption ? Qt::Key_Space : Qt::Key_unknown, typed);
    }
    show_layout();
}

// The captions of the layout up, and its key lit while the Polish layer is up:
// the layer stays until that key is touched again.
void LetterKeyboard::show_layout()
{
    const QStringList keys = captions();
    label_letter_keys(keys_, 0, keys);
    for (int k = 0; k < keys_.size(); ++k) {
        if (ClickLabel* key = element(keys_, k))
            set_back_colour(key, polish_ && keys.value(k) == layout_caption ? layer_up_colour
                                                                            : letter_key_look().back);
    }
}

}  // namespace ui
