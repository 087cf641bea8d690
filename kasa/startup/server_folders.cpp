/*
 * Takes the settings window's fields into the till's state and, when asked, checks or makes the
 * matching firm and till folders on the FTP server before the settings are saved.
 * take_settings_fields has to run first, because save_settings_form reads the names and the key
 * from that shared state. One session passes through the folder functions, and each relies on its
 * current folder: login folder, then firm, then till. Failures are read from the session's error
 * count, which decides whether the next step runs and whether new names take effect. A separate
 * account test uses a session of its own.
 */
#include "kasa/startup/server_folders.h"

#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/field_reader.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/markers.h"
#include "kasa/services.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/settings.h"
#include "kasa/till.h"

#include <QFile>
#include <QFileInfo>

namespace startup {

namespace {

// What field_text holds before a marker is read: no key equals it.
const char* const no_key_read = "qwerty;asdfgh;zxcvbn";

const char* const restart_question =
    "Przy zmianie nazwy firmy lub kasy wymagane jest zamkniecie programu i ponowne zalogowanie.";

// Text literals take this overload, which decodes them as UTF-8 so that the Polish letters
// survive; texts already joined as QString take the other.
void message(const char* utf8)
{
    io::notices().message(QString::fromUtf8(utf8));
}

void message(const QString& text)
{
    io::notices().message(text);
}

// Transfers name this file as plain cs.x, so the session's local folder has to be the program
// folder for both to mean the same file.
QString working_file()
{
    return io::resolve_path(io::program_folder() + QStringLiteral("/cs.x"));
}

void delete_working_file()
{
    if (QFileInfo::exists(working_file()))
        QFile::remove(working_file());
}

// Downloads the firm marker of the current server folder into cs.x and compares
// its first field with the key (blanks around both removed). cs.x is deleted after
// the read.
bool firm_marker_holds(transfer::FtpSession& ftp, const QString& key)
{
    // A cs.x left by an earlier step must not stand in for the marker, since its presence below
    // counts as a sign that the download arrived.
    delete_working_file();
    if (ftp.error_count() == 0)
        ftp.download(QStringLiteral("cs.s"), QStringLiteral("cs.x"));
    if (!QFileInfo::exists(working_file()) || ftp.error_count() != 0)
        return false;
    text::FieldChannel ch;
    // Set beforehand so that a marker that cannot be opened compares as a wrong key.
    ch.field_text = QString::fromLatin1(no_key_read);
    if (ch.open(working_file()))
        ch.field_reader(QStringLiteral("~"), 200, QStringLiteral("#"));
    delete_working_file();
    return key.trimmed() == ch.field_text.trimmed();
}

// Whether the name is a folder of the current server folder (asked only while
// every step so far went through).
bool folder_exists(transfer::FtpSession& ftp, const QString& name)
{
    // False can mean a missing folder or a failed step, including a failure of the find itself; a
    // caller that must tell them apart looks at the error count.
    if (ftp.error_count() != 0)
        return false;
    const bool found = ftp.find(name, transfer::EntryKind::folder).is_folder();
    return ftp.error_count() == 0 && found;
}

}  // namespace

void take_settings_fields(const SettingsFields& f)
{
    kasa::Till& t = kasa::till();
    kasa::StartupState& s = t.startup;
    for (size_t r = 0; r < s.report_recipients.size(); ++r) {
        s.report_recipients[r] = f.report_recipients[r];
        s.report_recipients[r].address = clean_setting_text(f.report_recipients[r].address);
        s.report_recipients[r].advert = clean_setting_text(f.report_recipients[r].advert);
    }
    t.reports.internet_enabled = f.options[0];
    s.settings_scramble_flag = f.options[1];
    // options[2] to options[5] go to these four in order, so options[3] sets scale_mode. Rows
    // beyond option_rows_last keep their former value.
    qint32* const further[] = {&s.kitchen_system, &s.scale_mode, &s.mini_printer, &s.advances_promotions};
    for (int o = 2; o <= 5 && o <= s.option_rows_last; ++o)
        *further[o - 2] = f.options[size_t(o)];
    // row_count is an exclusive limit, server_settings_last an inclusive one; rows past either are
    // left as they were.
    for (int r = 0; r < kasa::ServerSettings::row_count && r <= s.server_settings_last; ++r)
        s.server_settings.row(r) = clean_setting_text(f.server.row(r));
    for (size_t k = 0; k < s.mail_address.size(); ++k)
        s.mail_address[k] = clean_setting_text(f.mail_address[k]);
    s.system_monitor_flag = f.system_monitor;
}

// For example "ab,, cd ,e" gives "ab", ", cd" and "e": the second comma finds nothing collected,
// so it is kept and starts the next entry.
QStringList authorisation_entries(const QString& authorisation)
{
    QStringList entries;
    QString collected;
    for (const QChar c : authorisation) {
        if (c == QLatin1Char(',') && !collected.trimmed().isEmpty()) {
            entries << collected.trimmed();
            collected.clear();
        } else {
            collected += c;
        }
    }
    if (!collected.trimmed().isEmpty())
        entries << collected.trimmed();
    return entries;
}

// Starts in the login folder. With results 1 and 2 it has entered the firm folder, where kasa_test
// then has to run.
int firma_test(transfer::FtpSession& ftp, const QString& firm, const QString& key)
{
    if (!folder_exists(ftp, firm))
        return 0;
    ftp.enter(firm);
    if (!firm_marker_holds(ftp, key))
        return 1;
    message(QString::fromUtf8("Połączono z firmą ") + firm);
    return 2;
}

// Does not enter the till folder, so the session stays in the firm folder and create_till_folder
// can still reach the till by its name.
int kasa_test(transfer::FtpSession& ftp, const QString& till, const QString& key)
{
    if (!folder_exists(ftp, till))
        return 0;
    // The firm marker of the current (firm) folder: the till marker is not read.
    return firm_marker_holds(ftp, key) ? 2 : 1;
}

bool create_firm_folder(transfer::FtpSession& ftp, const QString& firm, const QString& key)
{
    message("nowa firma");
    // firma_test also gives 0 after a failed search, so the error count keeps a folder from being
    // made on a failing session.
    if (ftp.error_count() != 0 || firm.isEmpty())
        return false;
    ftp.make_folder(firm);
    // Noted before the marker steps, whose own errors would otherwise hide that the folder was
    // made.
    const bool made = ftp.error_count() == 0;
    // A marker that cannot be saved is not sent.
    if (!io::write_file(working_file(), transfer::firm_marker_text(key)) || ftp.error_count() != 0)
        return made;
    ftp.enter(firm);
    ftp.upload(QStringLiteral("cs.x"), QStringLiteral("cs.s"));
    delete_working_file();
    if (ftp.error_count() == 0)
        ftp.make_folder(QStringLiteral("Nowe"));
    return made;
}

bool create_till_folder(transfer::FtpSession& ftp, const QString& till, const QString& authorisation)
{
    if (till.trimmed().isEmpty())
        return false;
    ftp.make_folder(till);
    const bool made = ftp.error_count() == 0;
    if (io::write_file(working_file(), transfer::till_marker_text(authorisation_entries(authorisation)))) {
        ftp.enter(till);
        // If entering failed, the session is still in the folder above, and ds.x must not land
        // there.
        if (ftp.error_count() == 0)
            ftp.upload(QStringLiteral("cs.x"), QStringLiteral("ds.x"));
    }
    return made;
}

SaveOutcome save_settings_form(bool exchange)
{
    kasa::Till& t = kasa::till();
    kasa::StartupState& s = t.startup;
    transfer::FtpSession ftp(s.transfer);
    SaveOutcome out;
    const QString firm = s.server_settings.firm;
    const QString till = s.server_settings.till;
    const QString authorisation = s.server_settings.authorisation;
    const QString key = s.server_settings.key;

    if (exchange && (firm.trimmed().isEmpty() || till.trimmed().isEmpty())) {
        // A blank name would make the folders in the account's login folder.
        message("Nazwa firmy i nazwa kasy nie mogą być puste.");
        // Only the server part is dropped; the settings are still saved below, with the names in
        // use unchanged.
        exchange = false;
    }

    bool connected = false;
    if (exchange) {
        out.exchanged = true;
        message("Łączenie z serwerem..");
        ftp.open();
        ftp.clear_errors();
        // Result 1, a firm folder whose marker does not hold the key, matches neither branch, so
        // connected stays false.
        const int firm_found = firma_test(ftp, firm, key);
        if (firm_found == 0) {
            if (create_firm_folder(ftp, firm, key) && ftp.error_count() == 0) {
                message("nowa kasa");
                create_till_folder(ftp, till, authorisation);
                // Names are relative to the current folder: these two belong inside the till
                // folder that create_till_folder enters to send the marker.
                ftp.make_folder(QStringLiteral("Raporty"));
                ftp.make_folder(QStringLiteral("Zamowienia"));
                connected = true;
            }
        } else if (firm_found == 2) {
            const int till_found = kasa_test(ftp, till, key);
            if (till_found == 0) {
                message("nowa kasa");
                create_till_folder(ftp, till, authorisation);
                ftp.make_folder(QStringLiteral("Raporty"));
                ftp.make_folder(QStringLiteral("Zamowienia"));
                connected = true;
            } else if (till_found == 1) {
                message("Odmowa dostępu.");
            } else {
                message(QString::fromUtf8("Połączono z kasą ") + till);
                // Run for an existing till as well, so that ds.x is sent again with the
                // authorisation entries now set.
                create_till_folder(ftp, till, authorisation);
                connected = true;
            }
        }
        ftp.close();
        s.ftp_error_count = ftp.error_count();
        // One counted error anywhere in the exchange is enough to keep the old names, even if the
        // folders were already made.
        if (ftp.error_count() > 0) {
            message("Brak dostępu do serwera");
            connected = false;
        }
    }

    // The names in use change only with a whole exchange; the settings block then
    // goes into the new till folder with everything else.
    if (connected) {
        s.company_name = firm;
        s.till_name = till;
        set_data_paths();
        // Set after each successful exchange, even when both names equal the ones already in use.
        out.renamed = true;
    }
    // Has to follow set_data_paths, so that the settings are written to the folder of the names
    // just taken.
    out.saved = save_settings();
    if (out.saved)
        message("Zapisywanie ustawień");
    return out;
}

void ask_restart_after_rename()
{
    kasa::services().confirmation.get().ask(QString::fromUtf8(restart_question), reports::action::shut_down);
}

// Each folder is looked for inside the one entered before it. A folder that is merely absent gives
// the account message, while a counted FTP error gives the server message at the end.
void server_access_test(const QString& typed)
{
    kasa::StartupState& s = kasa::till().startup;
    transfer::FtpSession ftp(s.transfer);
    Q_UNUSED(typed);
    message("Łączenie z serwerem..");
    ftp.open();
    ftp.clear_errors();
    bool reached = false;
    if (folder_exists(ftp, QStringLiteral("Wirmola"))) {
        ftp.enter(QStringLiteral("Wirmola"));
        if (ftp.error_count() == 0) {
            if (folder_exists(ftp, QStringLiteral("Ulotki"))) {
                ftp.enter(QStringLiteral("Ulotki"));
                reached = true;
            } else if (ftp.error_count() == 0) {
                message("Brak dostępu do konta");
            }
        }
    } else if (ftp.error_count() == 0) {
        message("Brak dostępu do konta");
    }
    if (reached && ftp.error_count() == 0) {
        const QString test_file = io::resolve_path(io::program_folder() + QStringLiteral("/aaa.txt"));
        // A missing local file is reported here because it never reaches the session and so adds
        // nothing to the error count.
        if (QFileInfo(test_file).isFile())
            ftp.upload(QStringLiteral("aaa.txt"), QStringLiteral("xxx"));
        else
            message("Brak pliku aaa.txt");
    }
    ftp.close();
    s.ftp_error_count = ftp.error_count();
    if (ftp.error_count() > 0)
        message("Brak dostępu do serwera");
}

}  // namespace startup
