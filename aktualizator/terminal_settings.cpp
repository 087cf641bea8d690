/*
 * Ties a channel number to one terminal, known by computer, user, folder and program.
 * key_file_text writes the number and these four, and channel_from_key_file gives the number back
 * only where all four match. The rest turns a text typed at the start prompt into a channel, by
 * fixed words or a terminal's name, and a channel into the start message.
 */
#include "aktualizator/terminal_settings.h"

#include "aktualizator/tool.h"
#include "common/text/codec.h"
#include "common/text/numbers.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace aktualizator {

QString computer_name()
{
    return QSysInfo::machineHostName().left(255);
}

QString user_name()
{
#ifdef Q_OS_UNIX
    // Takes the effective user's name; without an entry for it, the environment variable below is
    // used.
    if (const passwd* p = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(p->pw_name).left(256);
#endif
    return qEnvironmentVariable("USERNAME").left(256);
}

Identity this_terminal(const QString& folder, const QString& program)
{
    return {computer_name(), user_name(), folder, program};
}

QString key_file_text(int channel, const Identity& id)
{
    const QString end = QString::fromLatin1(text::crlf);
    // The reader finds the fields by position: the channel on the first line, then the four in the
    // order of its expected array.
    return QString::number(channel) + end + id.computer + end + id.user + end + id.folder + end + id.program + end;
}

int channel_from_key_file(const QString& text, const Identity& id)
{
    const QStringList lines = text.split(QString::fromLatin1(text::crlf));
    const QString expected[] = {id.computer, id.user, id.folder, id.program};
    for (int k = 0; k < 4; ++k) {
        // The size is tested before the line is read, so a short text gives 0. Passing all four
        // rounds also proves that lines[0] exists.
        if (lines.size() <= k + 1 || lines[k + 1] != expected[k])
            return 0;
    }
    const double value = text::leading_number(lines[0]);
    // A number out of range gives the same 0 as a foreign terminal, so the caller cannot tell
    // these from a stored 0.
    if (value < 0 || value > channel::last_slot)
        return 0;
    return text::whole_int(value);
}

int terminal_slot(const QString& name, const QStringList& terminal_names)
{
    for (int n = channel::first_slot; n <= channel::last_slot && n < terminal_names.size(); ++n) {
        // The first empty name ends the search, so slots have to be filled without gaps. Of two
        // equal names the lower slot is found.
        if (terminal_names[n].isEmpty())
            break;
        if (terminal_names[n] == name)
            return n;
    }
    return 0;
}

PromptCommand prompt_command(const QString& typed, const QStringList& terminal_names)
{
    // The fixed words are compared before the names, so a terminal bearing one of them cannot be
    // chosen by typing it.
    if (typed == QLatin1String("instal"))
        return {channel::instal, false};
    if (typed == QLatin1String("serwer"))
        return {channel::serwer, false};
    if (typed == QLatin1String("9053"))
        return {channel::test, true};
    if (typed == QLatin1String("7942"))
        return {channel::beta, true};
    // An empty text, an unknown one and a terminal name all are stored.
    return {typed.isEmpty() ? channel::all : terminal_slot(typed, terminal_names), true};
}

QString start_message(int channel, const QStringList& terminal_names, const QString& otherwise)
{
    if (channel == channel::test)
        return QStringLiteral("Tryb test");
    if (channel == channel::beta)
        return QStringLiteral("Tryb beta");
    // The bound on the list's size keeps a slot without a name entry from being indexed; it gets
    // the caller's text instead.
    if (channel >= channel::first_slot && channel < terminal_names.size())
        return QStringLiteral("Terminal ") + terminal_names[channel];
    return otherwise;
}

}  // namespace aktualizator
