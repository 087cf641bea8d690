// The update helper's one job: the downloaded executable akt.akt takes the place
// of the file it is given, in one rename that replaces the old file whole (a
// running program keeps the old one open), and the folder is synced. The target
// always holds a whole executable: the old one or the new one.
#pragma once
#include <QString>

namespace updatehelper {

inline constexpr const char* new_file = "akt.akt";

// Whether the argument names a file to replace: not when it is empty or is the
// helper's own file name in double quotes (both trimmed).
bool has_target(const QString& argument, const QString& own_file_name);

// One attempt in folder: false when akt.akt is not there or the rename fails
// (the target is then left as it was).
bool swap_in(const QString& folder, const QString& target);

}  // namespace updatehelper
