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

// Whether a name from outside (a file named in a marker, an announcement or a
// program's arguments, a firm or till folder) is one plain name that stays in
// the folder it is given for, on this machine and on Windows: not empty, not
// dots and blanks alone ("." and "..", also "..." or ". ." that Windows trims to
// them), no "/" or "\", no control character, and none of the characters Windows
// refuses in a name (: < > " | ? *).
bool plain_file_name(const QString& name);

}  // namespace io
