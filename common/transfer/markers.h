// The marker files that tell a firm folder and a till folder of this system on
// the FTP server: cs.s in the firm folder holds the firm's key, ds.x in the till
// folder the till's authorisation entries. The till writes them when it sets a
// folder up; the price-list program compares their first number with the
// values of this installation before it sends or fetches anything.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace transfer {

// The values of this installation: a five-digit firm key and a two-digit till
// entry. The demo's settings hold them as the till's key and authorisation.
inline constexpr int firm_marker_value = 48213;
inline constexpr int till_marker_value = 37;

// cs.s: " ", "~" + key without surrounding blanks + "#", " ".
QByteArray firm_marker_text(const QString& key);
// ds.x: " ", one "~" + entry + "#" per entry, " ".
QByteArray till_marker_text(const QStringList& entries);

// The first field "~" ... "#" (at most 100 characters) whose number is above 0;
// 0 when there is none.
double marker_number(const QByteArray& bytes);

}  // namespace transfer
