// Whether the texts of the shown windows can be read whole: every caption of a
// label, key, tick box or list row fits its control as Qt lays it out in the
// faces the program draws with, no shown caption lies under another or under an
// entry field, no two boxes of captions on one colour of ground lie partly over
// each other, a caption without a background of its own is not drawn across the
// edge of a picture, key or panel under it, no caption peeks out from under a
// pop-up or runs into the caption beside it, no entry field peeks out from under
// the controls over it or, holding more text than it shows, shows the text's end
// in place of its start, no caption's window peeks out from under another window
// of the same owner, every window stays inside the 1024 x 768 screen, a popup
// menu inside the window it opens over, and on-screen keys off every control of
// their own window that a touch acts on. Used by the walks of the till's, the
// price list's and the release tool's windows, which also draw what they checked
// into pictures.
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace fit {

// What of a control's text cannot be read (cut by its control, covered by a
// shown control, pop-up or window laid over it, drawn over another control's
// edge, run into the caption beside it), for an entry field how it peeks out from
// under the controls over it, or, for a window, how it leaves the screen; empty
// when nothing.
QString overflow(const QWidget* w);

// The form a control lies on: the nearest window of the kit, else its window.
QString form_of(const QWidget* w);

// A shown key (a button, a touchable label, a tick box) or a shown row of a list
// smaller than a finger, 40 x 40 pixels: what of it is small; empty when nothing.
QString under_a_finger(const QWidget* w);

// Looks at every control of the application at each step of a walk and keeps what
// does not fit, or is too small for a finger, once per control and caption, with
// the step where it was first seen.
class Walk {
public:
    using Filter = std::function<bool(const QWidget*)>;
    // Controls whose documented rectangle cannot show their caption whole; the
    // controls held to a finger's size (all, unless told).
    explicit Walk(Filter excepted = {}, Filter touched = {});
    void look(const QString& step);
    // "form name(index) "caption"" -> what does not fit, and at which step.
    const QMap<QString, QString>& clipped() const { return clipped_; }
    // A test failure for each.
    void report() const;

private:
    Filter excepted_;
    Filter touched_;
    QMap<QString, QString> clipped_;
};

// The windows drawn as they lie on a screen of that size (a dark background
// elsewhere) into folder/name.png; false when a window is not shown or the file
// cannot be written.
bool save_screen(const QString& folder, const QString& name, const QList<QWidget*>& windows,
                 QSize screen = {1024, 768});

}  // namespace fit
