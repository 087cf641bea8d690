// The release tool's readers of outside text: its server profiles file
// serwer.log (read, written again from what was read and read back the same),
// the terminal's key file, the date-time texts of its markers and the lines of
// a source file it instruments.
#include "aktualizator/instrumentation.h"
#include "aktualizator/server_profiles.h"
#include "aktualizator/terminal_settings.h"
#include "aktualizator/tool.h"
#include "common/text/codec.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray in = fuzz::bytes(data, size);
    const QString text = text::from_cp1250(in);

    aktualizator::Tool& t = aktualizator::reset_tool();
    t.program_folder = fuzz::program_folder();
    io::write_file(t.program_folder + QStringLiteral("/serwer.log"), in);
    aktualizator::server_settings_file(t, QStringLiteral("rd"));
    const auto servers = t.profile_servers, logins = t.profile_logins, passwords = t.profile_passwords;
    aktualizator::server_settings_file(t, QStringLiteral("init"));
    aktualizator::server_settings_file(t, QStringLiteral("rd"));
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

    aktualizator::source_lines(in);
    return 0;
}
