// The settings save and the firm and till folders on the FTP server.
//
// The server tree of one account: <firm>/cs.s (the firm marker with the firm's
// key), <firm>/Nowe, <firm>/<till>/ds.x (the till marker with its authorisation
// entries), <firm>/<till>/Raporty and <firm>/<till>/Zamowienia. Markers travel
// through the working file cs.x in the program folder.
#pragma once
#include "kasa/startup/startup_state.h"

#include <QString>
#include <QStringList>
#include <array>

namespace transfer {
class FtpSession;
}

namespace startup {

// What the settings window holds when "Zapisz" is touched, field by field.
struct SettingsFields {
    std::array<kasa::ReportRecipient, kasa::report_recipient_count> report_recipients;
    // internet, scrambling, kitchen, scale, mini printer, advances and promotions.
    std::array<qint32, 6> options{};
    kasa::ServerSettings server;
    std::array<QString, kasa::address_book_size> mail_address;
    qint32 system_monitor = 0;
};

// Takes the fields into the settings (texts cleaned as the settings block keeps
// them).
void take_settings_fields(const SettingsFields& fields);

// What a save did.
struct SaveOutcome {
    bool exchanged = false;  // the server was asked
    bool renamed = false;    // the firm or the till in use changed: the program must end
    bool saved = false;      // ustawienia.dat was written
};

// "Zapisz" after the fields were taken: when exchange is true (a lock mask over the
// server fields was lifted on the Sieć tab) the firm and till folders on the
// server are checked and made; then the settings are saved, and after a change of
// firm or till the folders are laid out anew for it. Names in use change only when
// the exchange ends with the firm or till connected and no FTP error; blank firm or
// till names are refused before connecting.
SaveOutcome save_settings_form(bool exchange);

// The restart question after a change of firm or till (action 19: either answer
// ends the program).
void ask_restart_after_rename();

// Folder checks of the save, each on the session's open connection, in the
// login folder (firma_test) or the firm folder (kasa_test): 0 no folder, 1 the
// folder without a readable marker of this key, 2 the folder with the key.
int firma_test(transfer::FtpSession& ftp, const QString& firm, const QString& key);
int kasa_test(transfer::FtpSession& ftp, const QString& till, const QString& key);
// Make the firm folder with cs.s and Nowe / the till folder with ds.x in the
// current folder; failures show in the FTP error count. Both return whether the
// folder's mkdir went through.
bool create_firm_folder(transfer::FtpSession& ftp, const QString& firm, const QString& key);
bool create_till_folder(transfer::FtpSession& ftp, const QString& till, const QString& authorisation);

// The entries of the " Autoryzacja" setting as ds.x lists them: split at commas,
// blanks around each entry removed, a comma met before any non-blank character
// kept as part of the next entry, blank entries dropped.
QStringList authorisation_entries(const QString& authorisation);

// The server account test: Wirmola/Ulotki must be there, and aaa.txt of the program
// folder is sent there as xxx.
void server_access_test(const QString& typed);

}  // namespace startup
