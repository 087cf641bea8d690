/*
 * Loads the firm and till names and the settings block from disk into the till's state, and packs
 * that state back into the block for saving. One visitor, each_setting, fixes the order of the
 * settings; packing, unpacking and the layout check walk it, so they agree on every position.
 * Loading takes the names first, then the data paths, then the block, which is unscrambled and
 * checked before anything is unpacked. A block that fails is replaced by defaults, saved at once.
 * Saving lays random filler, packs over it, takes the check byte and only then scrambles.
 */
#include "kasa/startup/settings.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/io/notices.h"
#include "kasa/startup/data_paths.h"
#include "kasa/till.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <optional>

using kasa::ReportRecipient;
using kasa::ServerSettings;
using kasa::SmtpSettings;
using kasa::StartupState;
using kasa::till;
using kasa::Till;

namespace startup {

namespace {

// Installation data: the server account and the firm's addresses that a fresh
// till starts with.
const char* const default_ftp_host = "ftp.restauracja.example";
const char* const default_ftp_user = "kasa@restauracja.example";
const char* const default_ftp_password = "Rk4Vn8Hs2M";
const char* const default_mail_addresses[3] = {"biuro@restauracja.example", "zamowienia@restauracja.example",
                                               "kuchnia@restauracja.example"};

// Key and start value of the scrambling.
const quint8 scramble_key[16] = {0x5A, 0xC3, 0x17, 0x8E, 0x2B, 0xF4, 0x61, 0x9D,
                                 0x36, 0xA8, 0x0F, 0xD2, 0x74, 0x4B, 0xE9, 0x13};
const quint8 scramble_base = 0xA7;

// Packing strips this character from each text, so the first one met while reading ends the text.
const int text_end = 126;  // "~"

// Holds a generator only after a non-zero seed; while it is empty the filler comes from Qt's
// global one.
std::optional<QRandomGenerator> g_filler;

quint8 filler_byte()
{
    if (g_filler)
        return quint8(g_filler->bounded(256));
    return quint8(QRandomGenerator::global()->bounded(256));
}

// The settings in the order of the block: a visitor gets each text and each flag.
template <typename Text, typename Flag>
void each_setting(Till& t, Text text, Flag flag)
{
    // The order of the visits is the file format: moving, adding or dropping one shifts every
    // later setting of the files already saved.
    StartupState& s = t.startup;
    for (ReportRecipient& r : s.report_recipients)
        text(r.address);
    for (ReportRecipient& r : s.report_recipients)
        text(r.advert);
    // Addresses and adverts form two separate runs, but the four flags are stored recipient by
    // recipient.
    for (ReportRecipient& r : s.report_recipients) {
        flag(r.reports);
        flag(r.statistics);
        flag(r.sales);
        flag(r.monthly);
    }
    flag(t.reports.internet_enabled);
    flag(s.kitchen_system);
    flag(s.scale_mode);
    flag(s.mini_printer);
    flag(s.advances_promotions);
    flag(s.unshown_option);
    // server_settings_last is an index, not a count, and decides how many rows the block holds. It
    // must be the same when a file is written and when it is read, or everything after these rows
    // shifts.
    for (int r = 0; r <= s.server_settings_last && r < ServerSettings::row_count; ++r)
        text(s.server_settings.row(r));
    for (QString& address : s.mail_address)
        text(address);
    flag(s.system_monitor_flag);
}

const char* const smtp_mark = "SMTP";

// Packs the settings from element 6; false when a text is too long or the whole
// does not fit below the scramble flag.
bool pack(Till& t, SettingsBlock& block)
{
    int pos = settings_body_first;
    bool fits = true;
    // Past the end nothing is written, so elements 4999 and 5000 stay untouched; the caller drops
    // the block when fits is false.
    auto put = [&](int value) {
        if (pos > settings_body_last)
            fits = false;
        else
            block[pos] = quint8(value & 0xFF);
        ++pos;
    };
    // The limit is tested after "~" is removed, so 200 characters and one "~" still fit.
    auto put_text = [&](const QString& s) {
        QString stored = s;
        stored.remove(QLatin1Char('~'));
        if (stored.size() > settings_text_limit)
            fits = false;
        for (char c : text::to_cp1250(stored))
            put(quint8(c));
        put(text_end);
    };
    // The scale flag is recognised by its address, so each_setting must hand out references to the
    // state itself, not copies.
    each_setting(
        t, [&](QString& s) { put_text(s); },
        [&](qint32& v) {
            // The scale simulated without a printer (2) is a runtime state: stored
            // as the scale switched on, so that a later start opens the scale.
            put(&v == &t.startup.scale_mode && v == 2 ? 1 : v);
        });
    // The mail rows are written outside each_setting, so layout_fits asks nothing of them and a
    // block without the mark still passes.
    put_text(QLatin1String(smtp_mark));
    for (int r = 0; r < SmtpSettings::row_count; ++r)
        put_text(t.startup.smtp_settings.row(r));
    return fits;
}

// Whether every text of the layout ends within the body. A block read with the
// wrong scrambling holds no such layout; the check byte alone cannot tell, since
// the scrambling leaves the XOR of the body unchanged.
bool layout_fits(const SettingsBlock& block)
{
    int pos = settings_body_first;
    bool fits = true;
    // Only the order of the settings is used; nothing is changed.
    each_setting(
        till(),
        [&](QString&) {
            // A text of three characters starting at 6 ends with the mark in 9, and the next
            // setting starts at 10. With no mark left, pos runs to 4999 and the layout fails.
            while (pos <= settings_body_last && block[pos] != text_end)
                ++pos;
            fits = fits && pos <= settings_body_last;
            ++pos;
        },
        [&](qint32&) {
            fits = fits && pos <= settings_body_last;
            ++pos;
        });
    return fits;
}

}  // namespace

// Expects an unscrambled block. Reading beyond the body gives empty texts and zero flags, so the
// scramble flag and the check byte are not taken for settings.
void unpack_settings(const SettingsBlock& block)
{
    Till& t = till();
    int pos = settings_body_first;
    auto take_text = [&](QString& s) {
        QByteArray bytes;
        while (pos <= settings_body_last && block[pos] != text_end)
            bytes.append(char(block[pos++]));
        ++pos;
        s = text::from_cp1250(bytes);
    };
    each_setting(
        t, take_text, [&](qint32& v) { v = pos <= settings_body_last ? block[pos] : 0; ++pos; });
    StartupState& s = t.startup;
    // The mail server's rows follow their mark; an older block has filler there.
    s.smtp_settings = {};
    // The text up to the next 126 must be exactly the mark; anything else is filler, and the mail
    // rows stay empty.
    QString mark;
    take_text(mark);
    if (mark == QLatin1String(smtp_mark))
        for (int r = 0; r < SmtpSettings::row_count; ++r)
            take_text(s.smtp_settings.row(r));
    if (s.scale_mode == 2)
        s.scale_mode = 1;
    // The block is plain by now, but element 4999 still tells how it was stored, so the next save
    // scrambles it again if it was scrambled before.
    s.settings_scramble_flag = block[4999];
    s.ftp_host = s.server_settings.host;
    s.ftp_user = s.server_settings.login;
    s.ftp_password = s.server_settings.password;
}

SettingsRead read_settings_bytes(const QByteArray& bytes)
{
    SettingsRead r;
    // Every element up to the check byte must be there.
    if (bytes.size() < settings_file_size)
        return r;
    // Bytes after the first 5001 are ignored.
    for (int i = 0; i < settings_file_size; ++i)
        r.block[i] = quint8(bytes[i]);
    if (r.block[0] != 83 || r.block[1] != 83 || r.block[2] != 68)
        return r;
    // Element 4999 lies outside the scrambled range, so it can be read before it is known whether
    // to unscramble.
    const int flag = r.block[4999];
    if (flag != 0 && flag != 1)
        return r;
    r.shaped = true;
    r.scrambled = flag == 1;
    if (r.scrambled)
        scramble_block(r.block);
    // The check byte covers the plain body, so this test has to follow the unscrambling.
    r.usable = settings_check_byte(r.block) == r.block[5000] && layout_fits(r.block);
    return r;
}

namespace {

bool is_folder(const QString& path)
{
    return QFileInfo(io::resolve_path(path)).isDir();
}

// Step 1 of loading: the firm and the till from init.inf. Returns whether the file
// exists.
bool read_init_file(StartupState& s)
{
    text::FieldChannel ch;
    if (!QFileInfo(io::resolve_path(QStringLiteral("init.inf"))).isFile()
        || !ch.open(io::resolve_path(QStringLiteral("init.inf"))))
        return false;
    // An empty file still counts as found and leaves both names as they were; load_settings then
    // judges the names.
    if (!ch.at_end()) {
        ch.field_reader(QStringLiteral("~"), init_name_limit, QStringLiteral("="));
        s.company_name = ch.field_text;
    }
    if (!ch.at_end()) {
        ch.field_reader(QStringLiteral("="), init_name_limit, QStringLiteral("#"));
        s.till_name = ch.field_text;
    }
    return true;
}

// Steps 3 and 4: the saved block, when it is usable.
bool read_settings_file(StartupState& s, SettingsBlock& block)
{
    bool ok = false;
    const QByteArray bytes = io::read_file(io::resolve_path(s.settings_file_path), &ok);
    if (!ok)
        return false;
    const SettingsRead r = read_settings_bytes(bytes);
    if (!r.shaped)
        return false;
    block = r.block;
    if (r.scrambled) {
        // Provisional: unpack_settings takes the flag from the block again, and default_settings
        // puts it back to 0 when the block is not usable.
        s.settings_scramble_flag = 1;
        io::notices().message(QStringLiteral("Szyfrowanie danych"));
    }
    return r.usable;
}

// Leaves the names and paths alone, so load_settings must have set them before the save at the
// end. It also asks for the default account, which load_settings fills in afterwards and saves a
// second time.
void default_settings(Till& t)
{
    StartupState& s = t.startup;
    s.install_default_account = true;
    io::notices().message(QString::fromUtf8("Zapis ustawień początkowych"));
    for (ReportRecipient& r : s.report_recipients)
        r = ReportRecipient{};
    t.reports.internet_enabled = 0;
    s.settings_scramble_flag = 0;
    s.kitchen_system = 0;
    s.scale_mode = 0;
    s.mini_printer = 0;
    s.advances_promotions = 0;
    s.unshown_option = 0;
    for (int r = 0; r <= s.server_settings_last && r < ServerSettings::row_count; ++r)
        s.server_settings.row(r).clear();
    for (QString& address : s.mail_address)
        address.clear();
    s.system_monitor_flag = 0;
    s.smtp_settings = {};
    save_settings();
}

}  // namespace

QString clean_setting_text(const QString& s)
{
    // Removing comes before cutting: 203 characters with three "~" among them keep all 200 others.
    QString c = s;
    c.remove(QLatin1Char('~'));
    return c.left(settings_text_limit);
}

// Each element is XORed with a value that depends only on its position, so a second run restores
// the block.
void scramble_block(SettingsBlock& block)
{
    int counter = 0;
    int base = scramble_base;
    // The last start is 4982, so the 312 rounds of 16 end at 4997 and element 4998 stays plain.
    // The number of rounds is even, so each key byte cancels out in the XOR of the whole body.
    for (int start = settings_body_first; start + 15 < settings_body_last; start += 16) {
        for (int k = 0; k < 16; ++k) {
            block[start + k] = (block[start + k] ^ counter ^ base ^ scramble_key[k]) & 0xFF;
            // The counter wraps after 256 elements: element 262 is the first to use counter 0
            // again, with a base one lower.
            if (++counter == 256) {
                counter = 0;
                base = (base - 1) & 0xFF;
            }
        }
    }
}

// The filler counts too, so a single changed byte anywhere in the body shows. The order does not
// count: two swapped bytes give the same result.
int settings_check_byte(const SettingsBlock& block)
{
    int check = 255;
    for (int i = settings_body_first; i <= settings_body_last; ++i)
        check ^= block[i];
    return check & 0xFF;
}

QByteArray settings_block_bytes(const SettingsBlock& block)
{
    QByteArray bytes(settings_file_size, '\0');
    for (int i = 0; i < settings_file_size; ++i)
        bytes[i] = char(block[i]);
    return bytes;
}

void seed_settings_filler(quint32 seed)
{
    if (seed == 0)
        g_filler.reset();
    else
        g_filler.emplace(seed);
}

void scramble_settings(SettingsBlock& block)
{
    io::notices().message(QStringLiteral("Szyfrowanie danych"));
    scramble_block(block);
}

bool save_settings()
{
    Till& t = till();
    StartupState& s = t.startup;
    SettingsBlock block{};
    // Filler goes in first, so that whatever the settings do not cover stays random after packing.
    for (int i = settings_body_first; i <= settings_body_last; ++i)
        block[i] = filler_byte();
    if (!pack(t, block)) {
        io::notices().message(QString::fromUtf8("Za długie teksty w ustawieniach, nie zapisano."));
        return false;
    }
    // Taken while the body is still plain, because read_settings_bytes compares it after
    // unscrambling.
    block[5000] = quint8(settings_check_byte(block));
    block[4999] = quint8(s.settings_scramble_flag & 0xFF);
    if (s.settings_scramble_flag == 1)
        scramble_settings(block);
    const quint8 head[6] = {83, 83, 68, 65, 0, 0};
    for (int i = 0; i < 6; ++i)
        block[i] = head[i];

    set_data_paths();

    const QString path = io::resolve_path(s.settings_file_path);
    if (!io::write_file(path, settings_block_bytes(block))) {
        io::debug_log_error(QStringLiteral("open"), QStringLiteral("save_settings"), __LINE__, {path});
        // "Zapisz" has its word either way: a save that did not happen says so.
        io::notices().message(QStringLiteral("error write w save_settings"));
        return false;
    }
    // The content is already on disk here, so a failure to set the time stamps does not change the
    // result.
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        const QDateTime moment = io::now();
        f.setFileTime(moment, QFileDevice::FileModificationTime);
        f.setFileTime(moment, QFileDevice::FileAccessTime);
        f.setFileTime(moment, QFileDevice::FileBirthTime);
    }
    return true;
}

void load_settings()
{
    Till& t = till();
    StartupState& s = t.startup;

    const bool init_found = read_init_file(s);
    // 1 stands for an empty name or "Firma", 2 for another name; a first start sets 0 below.
    s.company_folder_state =
        s.company_name.isEmpty() || s.company_name == QLatin1String("Firma") ? 1 : 2;

    bool valid = false;
    SettingsBlock block{};
    // A name that leads out of the program folder ("..", "../x", "C:x") would put
    // the whole till elsewhere: it is a first start too.
    if (!init_found || !io::plain_file_name(s.company_name.trimmed()) || !io::plain_file_name(s.till_name.trimmed())
        || !is_folder(s.company_name)) {
        io::notices().message(QStringLiteral("Pierwsze uruchomienie"));
        s.company_name = QStringLiteral("Firma");
        s.till_name = QStringLiteral("Kasa");
        s.company_folder_state = 0;
        s.install_default_account = true;
        set_data_paths();
    } else {
        set_data_paths();
        valid = read_settings_file(s, block);
    }

    if (valid)
        unpack_settings(block);
    else
        default_settings(t);

    // A recipient named in the reports state replaces the address from the block, and an empty one
    // leaves it. This comes before the account is saved, so that save includes the replaced
    // addresses.
    const QString recipients[3] = {t.reports.report_recipient_1, t.reports.report_recipient_2,
                                   t.reports.report_recipient_3};
    for (int r = 0; r < 3; ++r) {
        if (!recipients[r].isEmpty())
            s.report_recipients[size_t(r)].address = recipients[r];
    }
    // Set by a first start and by default_settings, whose own save still had empty server rows;
    // hence the second save.
    if (s.install_default_account) {
        s.ftp_host = QString::fromLatin1(default_ftp_host);
        s.ftp_user = QString::fromLatin1(default_ftp_user);
        s.ftp_password = QString::fromLatin1(default_ftp_password);
        s.server_settings.host = s.ftp_host;
        s.server_settings.login = s.ftp_user;
        s.server_settings.password = s.ftp_password;
        save_settings();
    }
    // These two rows follow the names in use, whatever the block held.
    s.server_settings.firm = s.company_name;
    s.server_settings.till = s.till_name;
    s.till_name_copy = s.till_name;
    s.company_name_copy = s.company_name;
    // Filled in after the save above, so these addresses reach the file only with a later save.
    for (int r = 0; r < 3; ++r) {
        if (s.mail_address[size_t(r)].isEmpty())
            s.mail_address[size_t(r)] = QString::fromLatin1(default_mail_addresses[r]);
    }
    s.install_default_account = false;
}

}  // namespace startup
