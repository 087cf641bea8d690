/*
 * Gives the settings rows access by number, through tables of pointers to members, and sets the
 * defaults that need the program folder.
 */
#include "kasa/startup/startup_state.h"

#include "common/io/folders.h"
#include "common/io/notices.h"

namespace kasa {

void StartupState::apply_defaults()
{
    listing_file_path = io::program_folder() + QStringLiteral("\\FTPLOG.LOG");
    // The status and copy-progress windows speak until the start-up import silences them.
    io::quiet_mode() = 0;
}

namespace {
// The position is the row number, so row(3) is the firm. Reordering would make the tab and the
// saved block use other fields.
constexpr QString ServerSettings::* server_rows[ServerSettings::row_count] = {
    &ServerSettings::host, &ServerSettings::login,         &ServerSettings::password, &ServerSettings::firm,
    &ServerSettings::till, &ServerSettings::authorisation, &ServerSettings::key};
constexpr QString SmtpSettings::* smtp_rows[SmtpSettings::row_count] = {
    &SmtpSettings::host, &SmtpSettings::port, &SmtpSettings::login, &SmtpSettings::password, &SmtpSettings::sender};
}  // namespace

QString& ServerSettings::row(int r)
{
    // r is not checked: it has to lie in 0 to row_count - 1.
    return this->*server_rows[r];
}

const QString& ServerSettings::row(int r) const
{
    return this->*server_rows[r];
}

QString& SmtpSettings::row(int r)
{
    return this->*smtp_rows[r];
}

const QString& SmtpSettings::row(int r) const
{
    return this->*smtp_rows[r];
}

}  // namespace kasa
