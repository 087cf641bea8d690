// What the link tells of the server's TLS beyond "it holds": the end of the
// server's certificate, said ahead once a day, and a server reached as ftpes://
// that speaks TLS from the first byte (it wants ftps://).
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

typedef void CURL;

namespace transfer {

// The earliest end among the certificates the server showed in the last TLS
// handshake of handle (libcurl's certificate info, asked for before it); invalid
// when there was none.
QDateTime certificate_end(CURL* handle);
// A certificate's "Expire date" as libcurl gives it: "Dec  6 18:05:21 2026 GMT"
// (OpenSSL) or "2026-12-06 18:05:21 GMT" (the other TLS libraries); UTC, invalid
// for any other text.
QDateTime certificate_time(const QString& text);

// From 30 days before the certificate ends (end in UTC): "Certyfikat serwera
// wygasa dd.mm.yyyy." in the message window and in debug.txt, once a day. The day
// it was last said is kept in the program folder (certyfikat.txt), so that a
// program started again that day stays quiet, and so do the other programs of
// the folder.
void announce_certificate_end(const QDateTime& end);
// The file that keeps the day the end was last said.
QString certificate_said_file();

// The watch of a login at an ftpes:// address (host: "host[:port]"): once the
// server has sent no greeting for a few seconds (the programs' waits), it asks
// whether TLS answers at once on that port; if so, tls_from_first_byte becomes
// true and the login ends there. An FTP server greets first; one that waits for
// the client's handshake is an ftps:// server.
std::function<bool()> greeting_watch(CURL* handle, const QString& host, bool& tls_from_first_byte);
// "Serwer oczekuje TLS od początku połączenia: użyj ftps://" in the message window,
// and in debug.txt with the login's result.
void say_tls_from_first_byte(int result);

}  // namespace transfer
