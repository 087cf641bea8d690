#include "tools/demo_settings/demo_settings.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/field_reader.h"
#include "common/transfer/envelope.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"

namespace demo {

namespace {

// The settings file of the firm and till that init.inf names ("~" firm "=" till
// "#"), or nothing when it names none.
QString settings_file(const QString& folder)
{
    text::FieldChannel init;
    if (!init.open(folder + QStringLiteral("/init.inf")))
        return {};
    init.field_reader(QStringLiteral("~"), startup::init_name_limit, QStringLiteral("="));
    const QString firm = init.field_text.trimmed();
    init.field_reader(QStringLiteral("="), startup::init_name_limit, QStringLiteral("#"));
    const QString till = init.field_text.trimmed();
    if (!io::plain_file_name(firm) || !io::plain_file_name(till))
        return {};
    return firm + QLatin1Char('/') + till + QStringLiteral("/ustawienia.dat");
}

}  // namespace

QString write_demo_settings(const QString& folder, SettingsStep step)
{
    io::set_program_folder(folder);
    // The till's load writes its first-start settings where it finds none: only
    // settings that are there and readable are changed.
    const QString file = settings_file(folder);
    bool read = false;
    const QByteArray bytes = file.isEmpty() ? QByteArray() : io::read_file(io::resolve_path(file), &read);
    if (!read || !startup::read_settings_bytes(bytes).usable)
        return QStringLiteral("no settings of a till to change in ") + folder;

    kasa::Till& t = kasa::reset_till();
    startup::load_settings();
    kasa::StartupState& s = t.startup;
    QString host, user, password;
    transfer::load_server_settings(host, user, password);
    if (!host.isEmpty()) {
        s.server_settings.host = host;
        s.server_settings.login = user;
        s.server_settings.password = password;
    }
    if (step == SettingsStep::lay_out) {
        kasa::ReportRecipient& first = s.report_recipients[0];
        first.address = s.mail_address[0];
        first.reports = 1;
        first.statistics = 1;
    }
    if (!startup::save_settings())
        return QStringLiteral("cannot write ") + file;
    return {};
}

}  // namespace demo
