// The small window kit: forms and controls are made in code by name (and, for
// control arrays, by index), with pixel geometry of the design screen, built once
// and hidden; handlers are free functions that take the index.
#pragma once
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace ui {

using Handler = std::function<void(int index)>;
using MouseHandler = std::function<void(int index, int button, int shift, int x, int y)>;

// The shift state a handler takes from the keys held: Shift 1, Ctrl 2, Alt 4.
int shift_state(Qt::KeyboardModifiers modifiers);

// A label that can be touched: it reports clicks and mouse presses (x, y in twips,
// 15 to the pixel, as handlers of the till expect them). A touch belongs to the
// label that took the press: a release reports a click only on that label, so a
// label that appears under the finger between press and release (shown by the
// press) does not act on the release (touches from the window system keep this
// rule for every control, and more: one_touch.h). Its caption is drawn with
// caption_font.
class ClickLabel : public QLabel {
    Q_OBJECT
    // What the kit keeps on a control (its index, and its look: look.h), declared
    // here so that the many labels of a window find them without a search of
    // QLabel's own properties; other controls keep them as dynamic properties.
    // Each reads as an unset property reads (-1 for the index, else 0 or false).
    Q_PROPERTY(int index MEMBER index_)
    Q_PROPERTY(int frame_code MEMBER frame_code_)
    Q_PROPERTY(bool emphasis MEMBER emphasis_)
    Q_PROPERTY(bool transparent MEMBER transparent_)
    Q_PROPERTY(int placement MEMBER placement_)
public:
    using QLabel::QLabel;
signals:
    void clicked();
    void pressed(int button, int shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool took_press_ = false;
    int index_ = -1;
    int frame_code_ = 0;
    bool emphasis_ = false;
    bool transparent_ = false;
    int placement_ = 0;
};

// The font a label's caption is drawn with: the label's own, or, where the
// caption is wider than the label (or wraps to more lines than it holds), the
// same face condensed just enough to fit, down to 70 % of its width.
QFont caption_font(const QLabel* label);
// The rectangle a label lays its caption out in, as QLabel does: the contents
// less the margin and less the indent a framed label keeps on its aligned sides.
QRect caption_area(const QLabel* label);

inline constexpr int twips_per_pixel = 15;

// A top-level form (a window), hidden, at geometry (screen pixels). A form of the
// same name that exists is destroyed first: builders that run again make it anew.
QWidget* make_form(const QString& name, const QString& caption, const QRect& geometry,
                   QWidget* owner = nullptr);
// The form of this name; a window still waiting to be built (built_later.h) is
// built first.
QWidget* find_form(const QString& name);
// The form of this name when it is built; nullptr for a window still waiting to
// be built (which is hidden), as for one that does not exist.
QWidget* built_form(const QString& name);
void destroy_form(const QString& name);
// The program's main form: the owner of the windows that lie over it. Its builder
// sets it; it is nullptr before that and once the form is gone.
void set_main_form(QWidget* form);
QWidget* main_form();
// The screen the windows are laid out on: the 1024 x 768 design screen at the
// top left corner of the primary screen (all of a smaller one).
QRect design_screen();
// Centre of the design screen for a window of this size.
QRect centred(int width, int height);
// Fills a form with a scroll area `name` over the picture, scrolled to its top.
void fill_with_picture_view(QWidget* form, const QString& name, const QImage& picture);

// Controls. index < 0 makes a single control; otherwise an element of the array.
ClickLabel* make_label(QWidget* parent, const QString& name, int index, const QRect& geometry,
                       const QString& caption = {});
QPushButton* make_button(QWidget* parent, const QString& name, int index, const QRect& geometry,
                         const QString& caption = {});
template <typename T>
T* make_control(QWidget* parent, const QString& name, int index, const QRect& geometry)
{
    auto* w = new T(parent);
    w->setObjectName(name);
    w->setProperty("index", index);
    w->setGeometry(geometry);
    return w;
}

// Finds a control by name and index (index < 0: a single control) in every form.
QWidget* find(const QString& name, int index = -1);
template <typename T>
T* find_as(const QString& name, int index = -1)
{
    return qobject_cast<T*>(find(name, index));
}
int index_of(const QObject* control);

// Connects a control's click (or touch) to handler(index).
void on_click(QWidget* control, Handler handler);
void on_mouse_down(QWidget* control, MouseHandler handler);

// Looks.
// An empty family keeps the default face; a named face missing here is drawn with
// its twin of the same metrics (faces.h).
void set_font(QWidget* w, const QString& family, double points, bool bold = false);
void set_colours(QWidget* w, const QColor& background, const QColor& text);
void set_caption(QWidget* w, const QString& caption);
QString caption(const QWidget* w);
// An entry field's text, shown from its start: a text longer than the field shows
// its beginning, as a caption does, not the end that the cursor after it shows.
void set_field_text(QLineEdit* field, const QString& text);

// Loads a picture into a label or button; a missing or unreadable file leaves the
// control without a picture and says nothing. Returns whether it loaded.
bool load_picture(QWidget* control, const QString& path);

}  // namespace ui
