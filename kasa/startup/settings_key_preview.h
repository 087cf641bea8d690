// The application-wide key preview the settings window installs: every keyboard
// message of any till window, once, by the till's key codes.
#pragma once

namespace startup {

// Installs the preview once per application, however often it is called.
void install_key_preview();

// kind: 256 key down, 257 key up; code: the key's code (A-Z 65-90, Enter 13,
// Down 40, Esc 27).
void Screen_KeyPreview(int kind, int code);

}  // namespace startup
