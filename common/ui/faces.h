// The faces the windows name and the faces they are drawn with. The windows were
// laid out for Windows faces ("arial", "arial black", "Times New Roman", "Courier
// New" and a few decorative ones); where this machine lacks a named face, the
// control is drawn with the installed face of the same metrics (Liberation Sans,
// Serif and Mono, with Arial, Times New Roman and Courier New metrics), so that
// captions fit the rectangles they were laid out in. A decorative face without
// such a twin is drawn with DejaVu Sans.
//
// Each named face is resolved once, on its first use, and kept: building the
// windows asks the font database nothing further.
#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

namespace ui {

// The Arial-metric face, also the face of every control that names none.
inline constexpr const char* sans_face = "Liberation Sans";
inline constexpr const char* serif_face = "Liberation Serif";
inline constexpr const char* mono_face = "Liberation Mono";
// What a decorative face ("inkpen2 chords", "Arno pro", "Comic sans ms") and any
// other unknown face is drawn with.
inline constexpr const char* fallback_face = "DejaVu Sans";

// How a named face is drawn: the families in the order they are tried (the named
// face first, as the windows name it) and the style of the face drawn ("Bold"
// for "arial black", whose twin is the heaviest Liberation Sans; empty: the
// style follows the control's weight).
struct Face {
    QStringList families;
    QString style;
};

// The face drawn for a named face (any letter case); resolved once per name.
const Face& resolve_face(const QString& named);

// The font with the named face put on it (size and weight kept).
QFont with_face(QFont font, const QString& named);

// Starts reading this machine's font configuration (the fonts installed, their
// caches and the rules for substitutes: a few milliseconds) on another thread, so
// that it is read while the program starts. Called first thing in main, before the
// application object is made; the first look at the faces (use_default_face)
// waits for it. Where the faces are not found that way it does nothing.
void read_font_configuration_ahead();

// Makes the Arial-metric face the application's default face, the face of the
// controls that name none. Called once by each program (and the tests) after
// the application object is made.
void use_default_face();
// The same for a program that reads its font configuration ahead: the face is
// made the default when the first form is made (make_form), so that the work
// before it goes on while the configuration is read.
void use_default_face_from_first_form();

namespace detail {
// For make_form: the default face asked for from the first form on.
void default_face_before_form();
}  // namespace detail

}  // namespace ui
