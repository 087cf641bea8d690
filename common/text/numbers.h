// The runtime's number texts: the plain conversion (one blank before a number that
// is not negative) and the fixed pictures used in files and on screen.
#pragma once
#include <QString>
#include <QtGlobal>

namespace text {

// " 6", "-2", " 12.5", " 0.35": shortest decimal form with ".".
QString number_text(double value);

// Applies a picture such as "###0.00", "0.00", "000", "00" or "0000": the zeros
// before the point give the least number of integer digits, the characters after it
// the decimals; "#" adds no digit of its own. Rounds half away from zero.
QString picture(double value, const QString& pic);

// Money in grosze shown in the picture "###0.00" (1234 -> "12.34").
QString grosze_text(qint64 grosze);

// The number a text starts with (decimal point "."), 0 when there is none; leading
// blanks are skipped.
double leading_number(const QString& s);

// A number read from a file as a whole number of the given width: the fraction is
// dropped, a value beyond the type's range stops at its end, and NaN gives 0, so that
// a damaged file cannot make the conversion itself go wrong.
qint32 whole_int(double value);
qint64 whole_int64(double value);

}  // namespace text
