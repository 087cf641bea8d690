// init.inf and the settings block ustawienia.dat.
//
// ustawienia.dat is exactly 5001 bytes, one per element 0..5000 of its block:
// the head "SSDA" 0 0, from element 6 the settings packed without gaps (each text
// as its Windows-1250 codes followed by 126 "~", each flag as one element), random
// filler up to 4998, the scramble flag in 4999 and the check byte in 5000 (255 XOR
// elements 6..4998 of the unscrambled block). With the flag 1, elements 6..4997
// are scrambled.
#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

namespace startup {

inline constexpr int settings_file_size = 5001;
// First and last element of the packed settings and filler.
inline constexpr int settings_body_first = 6;
inline constexpr int settings_body_last = 4998;
// The longest text one setting may hold; the settings window limits its boxes to it.
inline constexpr int settings_text_limit = 200;
// init.inf is read to at most this many characters per name: a longer firm or till
// name would not be found again at the next start, so the settings window limits
// the two names to it.
inline constexpr int init_name_limit = 30;

// The elements 0..5000 of ustawienia.dat, a byte each.
using SettingsBlock = std::array<quint8, settings_file_size>;

// Reads init.inf and ustawienia.dat at start-up: sets company_name, till_name,
// company_folder_state, every setting, ftp_host/ftp_user/ftp_password and the two
// name copies, and calls set_data_paths. A first start ("Pierwsze uruchomienie":
// no init.inf, a missing firm folder, or a name that is not a plain folder name,
// io::plain_file_name) or an unusable settings file ("Zapis ustawień początkowych")
// writes the default settings. Leaves the file's time stamps alone.
void load_settings();

// Packs the current settings and writes ustawienia.dat through a temporary file
// (after set_data_paths). A content that does not fit the block, or a text longer
// than settings_text_limit, is refused with a message and the old file stays;
// returns whether the file was written.
bool save_settings();

// Scrambles (or unscrambles: the same operation) elements 6..4997 of a block in
// place, showing "Szyfrowanie danych".
void scramble_settings(SettingsBlock& block);

// The text as it can be stored: without "~" (which ends a text in the block) and at
// most settings_text_limit characters. The settings window applies it to what is
// typed.
QString clean_setting_text(const QString& s);

// The bytes of an ustawienia.dat as load_settings reads them: shaped when the
// file is long enough, with the head "SSD" and a scramble flag of 0 or 1; the
// block then unscrambled; usable when its check byte and the layout of its
// settings hold as well.
struct SettingsRead {
    bool shaped = false;
    bool scrambled = false;
    bool usable = false;
    SettingsBlock block{};
};
SettingsRead read_settings_bytes(const QByteArray& bytes);
// Every setting of a usable block into the till's state, with the server account.
void unpack_settings(const SettingsBlock& block);

// Pure block routines, for the procedures above and for tests.
void scramble_block(SettingsBlock& block);
int settings_check_byte(const SettingsBlock& block);
QByteArray settings_block_bytes(const SettingsBlock& block);
// Fixes the filler's random source (tests); 0 returns to an unpredictable one.
void seed_settings_filler(quint32 seed);

}  // namespace startup
