// The TLS sessions of the link (ftp_client.h), where libcurl runs over OpenSSL 3.
//
// A server that requires a data connection to take up its control connection's
// TLS session (vsftpd's require_ssl_reuse) is served over TLS 1.3 too: every data
// connection resumes a fresh copy of the session its server gave on a full
// handshake, so that neither a ticket received on a data connection nor a data
// connection that ended badly (which spoils the session it used) decides the next
// one. The session is kept for the program's whole run, per server address and
// trusted certificates, so that a later connection of the program to the same
// server resumes it instead of making a full handshake (where the server allows).
//
// The close_notify alerts the connections receive are counted, so that a
// download whose data connection ended without one (cut short, whatever the
// server then says) is a failure.
//
// Where libcurl runs over another TLS library, or OpenSSL 3 cannot be reached,
// the link keeps libcurl's own session cache of the one handle, at TLS 1.2.
#pragma once
#include <QByteArray>
#include <QString>

typedef void CURL;

namespace transfer::tls {

// Takes over the TLS sessions of a handle about to connect to server (a URL's
// scheme and server) trusting trusted (serwer.pem; "" the system's store); false
// when it cannot (see above).
bool take_sessions(CURL* handle, const QByteArray& server, const QString& trusted);

// The close_notify alerts received so far on the connections of handles taken
// over, on the calling thread.
quint64 close_notices();

}  // namespace transfer::tls
