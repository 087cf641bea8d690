#include "kasa/startup/price_import.h"

#include "common/catalog/announcement.h"
#include "common/catalog/catalog_format.h"
#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/text/codec.h"
#include "common/text/field_reader.h"
#include "common/text/numbers.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/transfer_state.h"
#include "kasa/till.h"

#include <QFile>
#include <QFileInfo>

using catalog::Announcement;
namespace status = catalog::announcement_status;

namespace startup {

namespace {

QString local(const QString& relative)
{
    return io::resolve_path(io::program_folder() + QLatin1Char('/') + relative);
}

bool has_content(const QString& relative)
{
    const QFileInfo f(local(relative));
    return f.isFile() && f.size() > 0;
}

void remove_if_there(const QString& relative)
{
    const QString path = local(relative);
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

// cp.x as the announcement list reads it: unreadable after any failed FTP step.
Announcement read_working_copy(const transfer::FtpSession& ftp)
{
    if (ftp.error_count() != 0 || !QFileInfo::exists(local(QStringLiteral("cp.x"))))
        return {};
    return catalog::read_announcement(io::read_file(local(QStringLiteral("cp.x"))));
}

// The notice for the cashier; one that cannot be written is said and named in
// debug.txt, and there is nothing to show (false).
bool write_news(const char* notice)
{
    const QString path = io::resolve_path(kasa::till().startup.news_file_path);
    if (io::write_file(path, text::to_cp1250(QString::fromUtf8(notice) + QStringLiteral("\r\n"))))
        return true;
    io::debug_log_error(QStringLiteral("write"), QStringLiteral("import_server_data"), __LINE__, {path});
    io::say_not_saved(path);
    return false;
}

// The till's step goes back to the server; an announcement that cannot be saved
// is not sent (the file there would be an older one).
void send_announcement(const Announcement& step, const QString& prefix, transfer::FtpSession& ftp)
{
    if (!io::write_file(local(QStringLiteral("cp.x")), catalog::write_announcement(step))) {
        io::debug_log_error(QStringLiteral("write"), QStringLiteral("import_server_data"), __LINE__,
                            {local(QStringLiteral("cp.x"))});
        return;
    }
    ftp.upload(QStringLiteral("cp.x"), prefix + QStringLiteral("aktualizacja.baz"));
}

// Status 0: every announced file into the till folder and a second copy with "a"
// appended in the program folder; the fetched status goes back to the server only
// when every file arrived with content.
void fetch(const Announcement& sent, const QString& prefix, transfer::FtpSession& ftp)
{
    const QStringList names = sent.files;
    bool usable = names.size() >= 2;
    for (const QString& n : names)
        usable = usable && io::plain_file_name(n);
    if (!usable) {
        io::debug_log(QStringLiteral("aktualizacja.baz: ") + names.join(QLatin1Char(',')));
        return;
    }
    for (const QString& n : names)
        remove_if_there(prefix + n);
    for (const QString& n : names)
        ftp.download(prefix + n, prefix + n);
    for (const QString& n : names)
        ftp.download(prefix + n, n + QLatin1Char('a'));
    bool arrived = ftp.error_count() == 0;
    for (const QString& n : names)
        arrived = arrived && has_content(prefix + n);
    if (!arrived)
        return;
    const Announcement fetched = catalog::till_step(status::fetched, io::now(), prefix + names[0], prefix + names[1]);
    send_announcement(fetched, prefix, ftp);
}

// The working file takes the change file's content; the working file before it
// becomes the backup. A working file that already holds the change (an earlier
// activation whose upload failed) keeps the backup as it is.
bool put_in_place(const QString& work, const QString& backup, const QByteArray& change)
{
    bool ok = false;
    const QByteArray current = io::read_file(local(work), &ok);
    if (ok && current == change)
        return true;
    remove_if_there(backup);
    if (QFileInfo::exists(local(work)) && !QFile::rename(local(work), local(backup)))
        return false;
    return io::write_file(local(work), change);
}

// The day has come: the product and menu files of the till are replaced.
void activate(const Announcement& fetched, const QString& prefix, ImportScreen& screen, transfer::FtpSession& ftp)
{
    const QString products_change = fetched.files.value(0);
    const QString menu_change = fetched.files.value(1);
    bool products_read = false;
    bool menu_read = false;
    const QByteArray products = io::read_file(local(products_change), &products_read);
    const QByteArray menu = io::read_file(local(menu_change), &menu_read);
    if (!products_read || products.isEmpty() || !menu_read || menu.isEmpty()) {
        io::debug_log(QStringLiteral(" nie istnieje plik ") + (products_read ? menu_change : products_change));
        return;
    }
    if (!put_in_place(prefix + QStringLiteral("produkty.baz"), prefix + QStringLiteral("produkty.back"), products)
        || !put_in_place(prefix + QStringLiteral("menu.baz"), prefix + QStringLiteral("menu.back"), menu)) {
        io::debug_log_error(QStringLiteral("rename"), QStringLiteral("import_server_data"), __LINE__,
                            {prefix + QStringLiteral("produkty.baz"), prefix + QStringLiteral("menu.baz")});
        return;
    }
    if (write_news(today_notice))
        screen.show_news();
    const Announcement activated = catalog::till_step(status::activated, io::now(), products_change, menu_change);
    send_announcement(activated, prefix, ftp);
    screen.reload_prices();
}

// Status 1: the products change file tells the activation date.
void check_date(const Announcement& fetched, const QString& prefix, ImportScreen& screen, transfer::FtpSession& ftp)
{
    const QString products_change = fetched.files.value(0);
    // The till wrote these names itself, into its own folder.
    if (fetched.files.size() < 2 || !products_change.startsWith(prefix) || !fetched.files[1].startsWith(prefix)
        || products_change.contains(QLatin1String("..")) || fetched.files[1].contains(QLatin1String("..")))
        return;
    if (!QFileInfo::exists(local(products_change)))
        return;
    const QDate due = activation_date(local(products_change));
    if (!due.isValid())
        return;
    const qint64 days = io::today().daysTo(due);
    if (days == 1) {
        if (write_news(tomorrow_notice))
            screen.show_news();
    } else if (days < 1) {
        activate(fetched, prefix, screen, ftp);
    }
}

}  // namespace

QDate activation_date(const QString& path)
{
    text::FieldChannel ch;
    if (!ch.open(path))
        return {};
    ch.field_reader(QStringLiteral("|"), 20, QStringLiteral("|"));
    ch.field_reader(QStringLiteral("|"), 20, QStringLiteral("|"));
    return catalog::date_of_text(ch.field_text);
}

void import_server_data(ImportScreen& screen)
{
    kasa::StartupState& s = kasa::till().startup;
    const QString prefix = s.company_name + QLatin1Char('/') + s.till_name + QLatin1Char('/');

    io::notices().status(QStringLiteral("import danych"));
    transfer::FtpSession ftp(s.transfer);
    ftp.open();
    io::notices().close_status();
    // A failed open is not carried over: the download fails on its own.
    ftp.clear_errors();

    remove_if_there(QStringLiteral("cp.x"));
    ftp.download(prefix + QStringLiteral("aktualizacja.baz"), QStringLiteral("cp.x"));
    if (QFileInfo::exists(local(QStringLiteral("cp.x")))) {
        if (QFileInfo(local(QStringLiteral("cp.x"))).size() == 0)
            remove_if_there(QStringLiteral("cp.x"));
        const Announcement first = read_working_copy(ftp);
        if (first.status == status::sent)
            fetch(first, prefix, ftp);
        const Announcement now = read_working_copy(ftp);
        if (now.status == status::fetched)
            check_date(now, prefix, screen, ftp);
    }

    ftp.close();
    s.ftp_error_count = ftp.error_count();
    if (ftp.error_count() != 0)
        io::notices().message(QString::fromUtf8("Brak połączenia...."));
    io::wait_ms(549);
}

void check_server_import()
{
    kasa::Till& t = kasa::till();
    kasa::StartupState& s = t.startup;
    if (s.company_folder_state != 2 || s.server_tills_checked)
        return;
    s.server_tills_checked = true;

    io::notices().message(QStringLiteral("import danych"));
    transfer::FtpSession ftp(s.transfer);
    ftp.open();
    transfer::FoundEntry firm;
    if (ftp.error_count() == 0)
        firm = ftp.find(s.company_name, transfer::EntryKind::folder);
    if (!firm.is_folder()) {
        io::notices().message(QString::fromUtf8("Brak połączenia.."));
        ftp.close();
        s.ftp_error_count = ftp.error_count();
        return;
    }

    // The folders of the listing, taken before the tests list other folders.
    QStringList folders;
    for (const transfer::ListingEntry& e : ftp.enter(s.company_name)) {
        if (e.kind == transfer::EntryKind::folder)
            folders << e.name;
    }
    io::Table<QString>& tills = t.backoffice.firm_till_names;
    tills.clear();
    int i = 0;
    for (const QString& name : folders) {
        // The last element stays the empty end of the list.
        if (i >= tills.bound())
            break;
        if (ftp.error_count() != 0)
            continue;
        if (ftp.find(name + QStringLiteral("/ds.x"), transfer::EntryKind::file).is_file()) {
            tills[i] = name;
            ++i;
            tills[i] = QString();
        }
    }
    ftp.close();
    s.ftp_error_count = ftp.error_count();
    if (ftp.error_count() != 0)
        io::notices().message(QString::fromUtf8("Brak połączenia..."));
}

}  // namespace startup
