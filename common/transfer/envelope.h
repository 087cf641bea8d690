// Whole text files, the scrambled envelope a text file may be stored in, and the
// server-profile file serwer.log.
#pragma once
#include "common/transfer/transfer_state.h"

#include <QByteArray>
#include <QString>

namespace transfer {

// command "rd": text := the whole file (empty when it cannot be read);
// "wr": writes text as the whole file, one byte a character, no line end added;
// "sdd+": nothing (texts are stored plain);
// "sdd-": a text beginning with "SSD" is unpacked to its payload, or to "" when the
// envelope is damaged (one trace line, where the program's policy puts it: the
// till's unless given); other texts stay as they are.
// Any other command changes nothing.
// False only for a "wr" whose file could not be written whole: the old file stays.
bool scrambled_text_file(const QString& command, const QString& path, QString& text,
                         const TransferPolicy& policy = TransferPolicy::till());

// The envelope's scrambling of the bytes after the "SSD" marker; the same
// operation unscrambles.
QByteArray scramble(const QByteArray& body);

// Host, login and password of the first profile of serwer.log in the program
// folder; all three empty when the file is missing or malformed.
void load_server_settings(QString& host, QString& login, QString& password);
// The same from the file's text.
void server_settings_of(const QString& content, QString& host, QString& login, QString& password);

}  // namespace transfer
