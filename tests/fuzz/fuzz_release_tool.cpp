// The release tool's readers of outside text: its server profiles file
// serwer.log (read, written again from what was read and read back the same),
// the terminal's key file, the date-time texts of its markers, a marker fetched
// from the server (.akt, .bkt, .ckt ...) and the terminal's record <name>.akt
// (written again from what was read and read back the same), and the lines of a
// source file it instruments.
#include "aktualizator/instrumentation.h"
#include "aktualizator/packages.h"
#include "aktualizator/server_profiles.h"
#include "aktualizator/terminal_settings.h"
#include "aktualizator/tool.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "tests/fuzz/fuzz_support.h"

#include <QDir>

namespace {

// A name that io::plain_file_name lets through stays in the folder it is given for.
bool stays_inside(const QString& name)
{
    const QString folder = QStringLiteral("/kasa");
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    return path.startsWith(folder + QLatin1Char('/')) && !path.mid(folder.size() + 1).contains(QLatin1Char('/'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString text = text::from_cp1250(in);

    aktualizator::Tool& t = aktualizator::reset_tool();
    t.program_folder = fuzz::program_folder();
    aktualizator::read_server_text(t, text);
    const auto servers = t.profile_servers, logins = t.profile_logins, passwords = t.profile_passwords;
    aktualizator::read_server_text(t, aktualizator::server_file_text(t));
    // A value that holds a line end or a field mark does not survive the file.
    bool plain = true;
    for (const auto* values : {&servers, &logins, &passwords})
        for (const QString& v : *values)
            plain = plain && !v.contains(QLatin1Char('\n'));
    if (plain)
        fuzz::check(t.profile_servers == servers && t.profile_logins == logins && t.profile_passwords == passwords);

    const aktualizator::Identity id{QStringLiteral("KOMPUTER"), QStringLiteral("Jan"), QStringLiteral("C:\\Kasa"),
                                    QStringLiteral("kasa")};
    const int channel = aktualizator::channel_from_key_file(text, id);
    fuzz::check(channel >= 0 && channel <= 99);
    fuzz::check(aktualizator::channel_from_key_file(aktualizator::key_file_text(channel, id), id) == channel);

    const QDateTime moment = aktualizator::date_time_value(text.left(40));
    if (moment.isValid())
        fuzz::check(aktualizator::date_time_value(aktualizator::date_time_text(moment)) == moment);

    QStringList lines;
    const aktualizator::MarkerRead marker = aktualizator::read_marker(in, lines);
    fuzz::check(lines.size() == aktualizator::last_package_entry + 1);
    fuzz::check(marker.found == 1 && marker.program_file == lines[2] && marker.date == aktualizator::date_time_value(lines[0]));
    // What a marker line would delete, fetch or start stays in the terminal's folder.
    for (const QString& line : std::as_const(lines)) {
        const QString name = line.startsWith(QLatin1Char('-')) || line.startsWith(QLatin1Char('>')) ? line.mid(1) : line;
        if (io::plain_file_name(name))
            fuzz::check(stays_inside(name));
    }

    QString date_line;
    const aktualizator::MarkerRead record = aktualizator::read_record(in, date_line);
    fuzz::check(record.found == 1 && record.date == aktualizator::date_time_value(date_line));
    QString date_line_back;
    const aktualizator::MarkerRead back =
        aktualizator::read_record(aktualizator::record_bytes(record.date, record.program_file), date_line_back);
    fuzz::check(back.date == record.date && back.program_file == record.program_file);

    aktualizator::source_lines(in);
    return 0;
}
