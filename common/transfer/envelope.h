// Whole text files, the scrambled envelope a text file may be stored in, and the
// server-profile file serwer.log.
#pragma once
#include "common/transfer/transfer_state.h"

#include <QByteArray>
#include <QString>

namespace transfer {

// The whole file as text, one character a byte (empty when it cannot be read).
QString read_text_file(const QString& path);
// Writes text as the whole file, one byte a character, no line end added. False
// when the file could not be written whole: the old file then stays.
bool write_text_file(const QString& path, const QString& text);
// A text beginning with "SSD" unpacked to its payload, or "" when the envelope is
// damaged (one trace line, where the program's policy puts it: the till's unless
// given); other texts as they are.
QString unpack_envelope(const QString& text, const TransferPolicy& policy = TransferPolicy::till());

// The envelope's scrambling of the bytes after the "SSD" marker; the same
// operation unscrambles.
QByteArray scramble(const QByteArray& body);

// Host, login and password of the first profile of serwer.log in the program
// folder; all three empty when the file is missing or malformed.
void load_server_settings(QString& host, QString& login, QString& password);
// The same from the file's text.
void server_settings_of(const QString& content, QString& host, QString& login, QString& password);

// How a profile's server address says to reach the server: "ftpes://host[:port]"
// is FTP with TLS required on the control and every data connection (AUTH TLS
// before anything else is sent), "ftps://host[:port]" is TLS from the first byte
// (port 990 unless given), a bare "host[:port]" is plain FTP.
enum class LinkSecurity { plain, explicit_tls, implicit_tls };
struct ServerAddress {
    LinkSecurity security = LinkSecurity::plain;
    // "host" or "host:port", without the scheme.
    QString host;
};
ServerAddress server_address(const QString& address);
// serwer.pem beside serwer.log: the certificates (the server's own or the
// authority's that signed it) trusted in place of the system's store; "" when
// there is no such file.
QString trusted_certificates_file();

}  // namespace transfer
