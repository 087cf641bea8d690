// The selected till's folder on the FTP server: the check of its firm and till
// markers, the exchange that fetches the till's live files, and the server
// menu's commands (save, fetch, export with the announcement, confirm, status).
// The commands return what the window shows; the window shows it.
#pragma once
#include "ceny/price_state.h"

#include <QString>

namespace transfer {
class FtpSession;
}

namespace ceny {

// Steps of the checks (5: logged in, or the exchange's files sent).
namespace step {
inline constexpr int nothing = 0;
inline constexpr int connected = 1;
inline constexpr int firm_folder = 2;
inline constexpr int firm_marker = 3;
inline constexpr int till_folder = 4;  // the exchange: the till marker matched
inline constexpr int logged_in = 5;
// Passed in: keep the connection open for the caller's transfers.
inline constexpr int keep_open = -1;
}  // namespace step

// Checks the selected till's folders and markers over the session, which it
// opens with its error count cleared; returns the step reached. An empty firm or
// till name returns the step given. With keep_open the connection stays open for
// the caller's transfers, who closes it.
int check_till_login(Ceny& c, transfer::FtpSession& ftp, int step_in);
// Fetches the till's produkty.baz and menu.baz as aprodukty.baz and amenu.baz
// and, with a matching till marker, sends produkty.new and menu.new when both
// are there. Returns the step reached; always closes the connection.
int exchange_till_files(Ceny& c);

// What a command leaves for the window: a message window text (shown first), the
// note's result text, whether the note goes after the pause, and whether the
// main loop reopens the till.
struct CommandResult {
    QString message;
    QString note;
    bool end_note = true;
    bool reopen = false;
};

CommandResult save_on_server(Ceny& c);   // "Zapisz na serwerze"
CommandResult fetch_from_server(Ceny& c);  // "Pobierz z serwera"
CommandResult export_prices(Ceny& c);    // "Zapisz i eksportuj ceny do kasy"
CommandResult confirm_prices(Ceny& c);   // "Zatwierdź nowe ceny"

// The first line of a product file with both header dates set to the second.
// A file that does not begin with "/ł/|" comes back unchanged.
QByteArray confirmed_header(const QByteArray& bytes);

// "Status operacji": the panel's text, and whether its confirm and return
// buttons show. Sets transfer_status.
struct TransferStatusView {
    QString text;
    bool confirm_buttons = false;
};
TransferStatusView show_transfer_status(Ceny& c);
// The panel's text while the announcement is read.
QString transfer_status_waiting_text();

// The server panel's "+ Dodaj": the till's live files become its working pair
// (save_price_pair, crash points "add_till." + its steps), then the till is added
// to the list. True when it was added.
bool add_till(Ceny& c, const QString& firm, const QString& till);

}  // namespace ceny
