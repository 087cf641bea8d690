// The program folder, the desktop folder and paths written the Windows way.
#pragma once
#include <QString>

namespace io {

// The folder the program was started in (the start folder of its shortcut).
QString program_folder();
void set_program_folder(const QString& folder);

// The user's desktop; KASA_DESKTOP overrides it. Made when missing.
QString desktop_folder();

// A path written the Windows way ("Firma\Kasa\produkty.baz", any letter case)
// as a path of this machine: "\" becomes "/", and each part that exists is found
// without regard to case. A relative path is taken from the program folder. Parts
// that do not exist keep the spelling given.
QString resolve_path(const QString& path);

}  // namespace io
