// The terminal's settings: the key file <program>.key, which records the channel
// a terminal listens to for this computer, user, folder and program, and the
// commands typed into the prompt that change it.
#pragma once
#include <QString>
#include <QStringList>

namespace aktualizator {

// Who a key file belongs to: lines 2 to 5 of the file.
struct Identity {
    QString computer, user, folder, program;
};

QString computer_name();
QString user_name();
// This computer and user, with the program's folder and name.
Identity this_terminal(const QString& folder, const QString& program);

// The key file: the channel, then the identity, one line each, each ended by CR LF.
QString key_file_text(int channel, const Identity& id);
// The channel a key file records for this identity; 0 when any of its four
// identity lines is missing or differs, or the channel is none of 0..99.
int channel_from_key_file(const QString& text, const Identity& id);

// What a text typed into the prompt does.
struct PromptCommand {
    int channel = 0;
    // "instal" and "serwer" only set the channel for this run.
    bool stored = true;
};
PromptCommand prompt_command(const QString& typed, const QStringList& terminal_names);

// The message a start shows for a channel: "Tryb test" (1), "Tryb beta" (2),
// "Terminal " + the slot's name (11 and above); otherwise the one given.
QString start_message(int channel, const QStringList& terminal_names, const QString& otherwise);

// The slot of a terminal name, searched from slot 11 up to the first empty one; 0 for none.
int terminal_slot(const QString& name, const QStringList& terminal_names);

}  // namespace aktualizator
