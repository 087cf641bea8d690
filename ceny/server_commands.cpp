/*
 * Carries the price files between this machine and the till's folder on the FTP server, and
 * reports how far they got. A command logs in with check_till_login, keeps the session open for
 * its transfers, turns the result into a note and closes the session. The session's error count
 * ties the steps together: once it is above zero later transfers are skipped, and count_error lets
 * a local failure stop them the same way. The selected till in Ceny gives the folder names, so it
 * must be set before a login. exchange_till_files makes its own login for add_till, which goes by
 * till_marker_ok.
 */
#include "ceny/server_commands.h"

#include "ceny/price_files.h"
#include "ceny/price_table.h"
#include "ceny/till_list.h"
#include "common/catalog/announcement.h"
#include "common/io/clock.h"
#include "common/io/crash_point.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/transfer/ftp_session.h"
#include "common/transfer/markers.h"

#include <QFile>

namespace ceny {

namespace {

const QString kAnnouncement = QStringLiteral("aktualizacja.baz");
const QString kStatusHeader = QStringLiteral("      **** Status operacji ****");

QString local(const QString& name)
{
    return io::resolve_path(name);
}

bool local_exists(const QString& name)
{
    return QFile::exists(local(name));
}

void remove_local(const QString& name)
{
    if (local_exists(name))
        QFile::remove(local(name));
}

// The working pair as paths of this machine.
PriceFilePair working_pair(const Ceny& c)
{
    return resolved(price_file_pair(c, PriceForm::edit));
}

bool marker_matches(const QString& name, int value)
{
    return transfer::marker_number(io::read_file(local(name))) == value;
}

QString firm_of(const Ceny& c)
{
    // A selected till out of range gives an empty name, which check_till_login answers without
    // opening a connection.
    return c.selected_till >= 0 && c.selected_till < till_places ? c.firm_list[c.selected_till] : QString();
}

QString till_of(const Ceny& c)
{
    return c.selected_till >= 0 && c.selected_till < till_places ? c.till_list[c.selected_till] : QString();
}

// Into the firm folder and its marker: step 2, and 3 when the marker matches.
void check_firm_folder(Ceny& c, transfer::FtpSession& ftp, int& s)
{
    s = step::firm_folder;
    ftp.enter(firm_of(c));
    transfer::FoundEntry marker;
    if (ftp.error_count() == 0)
        marker = ftp.find(QStringLiteral("cs.s"), transfer::EntryKind::file);
    // The old local copy goes before the download, so a marker left from another firm cannot match
    // when this one is missing.
    remove_local(QStringLiteral("cs.s"));
    if (ftp.error_count() == 0 && marker.is_file())
        ftp.download(QStringLiteral("cs.s"), QStringLiteral("cs.s"));
    if (ftp.error_count() == 0 && local_exists(QStringLiteral("cs.s"))
        && marker_matches(QStringLiteral("cs.s"), transfer::firm_marker_value))
        s = step::firm_marker;
}

// The price files of these forms saved before anything is sent; a failed save
// (which says so) ends the command.
bool saved(const Ceny& c, std::initializer_list<PriceForm> forms)
{
    for (PriceForm form : forms) {
        // A failed write ends the command only for a form that price_files_written reports as
        // written; a failure on another form is passed over.
        if (!write_price_files(c, form) && price_files_written(c, form))
            return false;
    }
    return true;
}

CommandResult not_saved()
{
    return {.note = QStringLiteral("Zapis nieudany")};
}

bool is_folder(transfer::FtpSession& ftp, const QString& name)
{
    return ftp.find(name, transfer::EntryKind::folder).is_folder();
}

// Uploads each file that is there while no step has failed.
void upload(transfer::FtpSession& ftp, const QStringList& names)
{
    for (const QString& name : names)
        if (local_exists(name) && ftp.error_count() == 0)
            ftp.upload(name, name);
}

CommandResult not_logged_in(transfer::FtpSession& ftp)
{
    ftp.close();
    return {.note = QStringLiteral("Nie jesteś zalogowany")};
}

QString refusal(const Ceny& c, bool check_date)
{
    // An invalid set price refuses both sending and confirming; the date is asked for only when
    // sending, where today still passes and yesterday does not.
    if (any_invalid_set(c))
        return QStringLiteral("Błędna cena zestawu.");
    if (check_date && (!c.new_prices_date.isValid() || c.new_prices_date < io::today()))
        return QStringLiteral("Ustaw datę nowych cen");
    return {};
}

}  // namespace

// With an empty firm or till name the answer is step_in itself and nothing is opened. Given
// keep_open, the session stays open whatever the outcome, so the caller must close it, as
// not_logged_in does after a failed login.
int check_till_login(Ceny& c, transfer::FtpSession& ftp, int step_in)
{
    const QString firm = firm_of(c), till = till_of(c);
    if (firm.isEmpty() || till.isEmpty())
        return step_in;
    int s = step::nothing;
    ftp.clear_errors();
    ftp.open();
    if (ftp.error_count() == 0)
        s = step::connected;
    if (ftp.error_count() == 0 && is_folder(ftp, firm))
        check_firm_folder(c, ftp, s);
    if (ftp.error_count() == 0 && is_folder(ftp, till)) {
        s = step::till_folder;
        ftp.enter(till);
        transfer::FoundEntry marker;
        if (ftp.error_count() == 0)
            marker = ftp.find(QStringLiteral("ds.x"), transfer::EntryKind::file);
        remove_local(QStringLiteral("ds.x"));
        if (ftp.error_count() == 0 && marker.is_file())
            ftp.download(QStringLiteral("ds.x"), QStringLiteral("ds.x"), marker.size);
        if (ftp.error_count() == 0 && local_exists(QStringLiteral("ds.x"))
            && marker_matches(QStringLiteral("ds.x"), transfer::till_marker_value)) {
            c.till_marker_ok = 1;
            s = step::logged_in;
        }
    }
    if (step_in != step::keep_open)
        ftp.close();
    return s;
}

// The steps mean something else here than in check_till_login: till_folder says that the marker
// matched, and logged_in that both .new files were uploaded as well.
int exchange_till_files(Ceny& c)
{
    transfer::FtpSession ftp(c.transfer);
    const QString firm = firm_of(c), till = till_of(c);
    int s = step::nothing;
    // Cleared first, because add_till reads it afterwards to learn whether this till's marker
    // matched.
    c.till_marker_ok = 0;
    ftp.open();
    if (ftp.error_count() == 0)
        s = step::connected;
    if (firm.isEmpty() || ftp.error_count() != 0 || !is_folder(ftp, firm)) {
        ftp.close();
        return s;
    }
    check_firm_folder(c, ftp, s);
    if (ftp.error_count() != 0 || !is_folder(ftp, till)) {
        ftp.close();
        return s;
    }
    ftp.enter(till);
    transfer::FoundEntry marker;
    if (ftp.error_count() == 0)
        marker = ftp.find(QStringLiteral("ds.x"), transfer::EntryKind::file);
    const bool marker_there = marker.is_file();
    // Without this, aprodukty.baz and amenu.baz from an earlier till could be read by add_till
    // after a failed download.
    for (const char* name : {"ds.x", "aprodukty.baz", "amenu.baz"})
        remove_local(QString::fromLatin1(name));
    if (ftp.error_count() == 0 && marker_there)
        ftp.download(QStringLiteral("ds.x"), QStringLiteral("ds.x"), marker.size);
    // The marker is judged on its own: a live file missing below does not make
    // the folder a stranger's.
    const bool marker_ok = ftp.error_count() == 0 && local_exists(QStringLiteral("ds.x"))
        && marker_matches(QStringLiteral("ds.x"), transfer::till_marker_value);
    // The live files are stored with an "a" before their names, so produkty.baz and menu.baz on
    // this machine are not overwritten.
    if (ftp.error_count() == 0)
        ftp.download(QStringLiteral("produkty.baz"), QStringLiteral("aprodukty.baz"));
    if (ftp.error_count() == 0)
        ftp.download(QStringLiteral("menu.baz"), QStringLiteral("amenu.baz"));
    if (marker_ok) {
        s = step::till_folder;
        c.till_marker_ok = 1;
        // Both local files must be there, as one alone is not sent. An error in the live downloads
        // also holds the upload back, even though the marker has matched.
        if (ftp.error_count() == 0 && local_exists(QStringLiteral("produkty.new")) && local_exists(QStringLiteral("menu.new"))) {
            ftp.upload(QStringLiteral("produkty.new"), QStringLiteral("produkty.new"));
            if (ftp.error_count() == 0)
                ftp.upload(QStringLiteral("menu.new"), QStringLiteral("menu.new"));
            // Sent only when both went.
            if (ftp.error_count() == 0)
                s = step::logged_in;
        }
    }
    ftp.close();
    return s;
}

CommandResult save_on_server(Ceny& c)
{
    transfer::FtpSession ftp(c.transfer);
    if (!saved(c, {PriceForm::edit}))
        return not_saved();
    if (check_till_login(c, ftp, step::keep_open) != step::logged_in)
        return not_logged_in(ftp);
    upload(ftp, {c.products_file, c.menu_file});
    CommandResult r;
    if (ftp.error_count() > 0)
        r.message = QStringLiteral("Brak pliku");
    r.note = ftp.error_count() == 0 ? QStringLiteral("Dane zostały zapisane") : QStringLiteral("Zapis nieudany");
    ftp.close();
    return r;
}

CommandResult fetch_from_server(Ceny& c)
{
    transfer::FtpSession ftp(c.transfer);
    if (check_till_login(c, ftp, step::keep_open) != step::logged_in) {
        CommandResult r = not_logged_in(ftp);
        r.reopen = true;
        return r;
    }
    // Both files arrive under temporary names and replace the pair only together.
    const QString products_new = c.products_file + QStringLiteral(".pobrany");
    const QString menu_new = c.menu_file + QStringLiteral(".pobrany");
    remove_local(products_new);
    remove_local(menu_new);
    if (ftp.error_count() == 0)
        ftp.download(c.products_file, products_new);
    if (ftp.error_count() == 0)
        ftp.download(c.menu_file, menu_new);
    if (ftp.error_count() == 0 && local_exists(products_new) && local_exists(menu_new)) {
        io::crash_point("fetch_from_server.fetched");
        // A pair that arrived but could not be put in place counts as an error, so the note says
        // that the reading failed.
        if (!replace_price_files({local(products_new), local(menu_new)}, working_pair(c), "fetch_from_server"))
            ftp.count_error();
    }
    remove_local(products_new);
    remove_local(menu_new);
    CommandResult r;
    if (ftp.error_count() > 0)
        r.message = QStringLiteral("Brak pliku");
    r.note = ftp.error_count() == 0 ? QStringLiteral("Odczyt udany") : QStringLiteral("Odczyt nieudany");
    r.reopen = true;
    ftp.close();
    return r;
}

CommandResult export_prices(Ceny& c)
{
    transfer::FtpSession ftp(c.transfer);
    const QString refused = refusal(c, true);
    if (!refused.isEmpty())
        return {.message = refused, .end_note = false};
    if (!saved(c, {PriceForm::edit, PriceForm::fix}))
        return not_saved();
    if (check_till_login(c, ftp, step::keep_open) != step::logged_in)
        return not_logged_in(ftp);
    upload(ftp, {c.products_fix_file, c.menu_fix_file, c.products_file, c.menu_file});
    // An announcement that cannot be saved is not sent: the one there is older.
    if (io::write_file(local(kAnnouncement),
                       catalog::write_announcement(
                           catalog::prices_sent(c.products_fix_file, c.menu_fix_file, c.products_file, c.menu_file))))
        upload(ftp, {kAnnouncement});
    else
        ftp.count_error();
    CommandResult r;
    if (ftp.error_count() > 0)
        r.message = QStringLiteral("Brak pliku");
    r.note = ftp.error_count() == 0 ? QStringLiteral("Ceny zostały wysłane.") : QStringLiteral("Zapis nieudany");
    ftp.close();
    return r;
}

// Works on bytes, so what stands before the mark and after the header line is copied unchanged.
// After the mark, AAA|BBB|rest becomes BBB|BBB|: the second field, cut to 20 bytes, takes both
// places and anything behind it on the line is dropped. With no second field both places are
// empty. Running it again gives the same bytes.
QByteArray confirmed_header(const QByteArray& bytes)
{
    const QByteArray mark("/\xB3/|");
    const qsizetype slash = bytes.indexOf('/');
    // Only a mark whose first slash lies within the first six bytes counts as a header; otherwise
    // the bytes are returned as they came.
    if (slash < 0 || slash >= 6 || bytes.mid(slash, 4) != mark)
        return bytes;
    qsizetype line_end = bytes.indexOf('\n', slash);
    if (line_end < 0)
        line_end = bytes.size();
    QByteArray line = bytes.mid(slash, line_end - slash);
    // The CR is taken off so that it cannot end up inside the second field, and put back to keep
    // the line ending.
    const bool cr = line.endsWith('\r');
    if (cr)
        line.chop(1);
    const QList<QByteArray> fields = line.split('|');
    const QByteArray second = fields.value(2).left(20);
    QByteArray out = bytes.left(slash) + mark + second + '|' + second + '|';
    if (cr)
        out += '\r';
    return out + bytes.mid(line_end);
}

CommandResult confirm_prices(Ceny& c)
{
    transfer::FtpSession ftp(c.transfer);
    const QString refused = refusal(c, false);
    if (!refused.isEmpty())
        return {.message = refused, .end_note = false};
    io::notices().message(QStringLiteral("zatwierdzanie"));
    if (!saved(c, {PriceForm::edit, PriceForm::fix}))
        return not_saved();
    if (check_till_login(c, ftp, step::keep_open) != step::logged_in)
        return not_logged_in(ftp);
    // The product file that becomes the working one (the fix file, when there is
    // one) takes the confirmed header first; then the fix pair goes over the
    // working pair.
    const QString confirmed =
        local(local_exists(c.products_fix_file) ? c.products_fix_file : c.products_file);
    bool replaced = true;
    if (QFile::exists(confirmed)) {
        // read_file reports into replaced, and the && chain then keeps a failed read from being
        // written back as a header, and a failed write from being followed by the replacement of
        // the working pair.
        const QByteArray bytes = io::read_file(confirmed, &replaced);
        replaced = replaced && io::write_file(confirmed, confirmed_header(bytes));
    }
    io::crash_point("confirm_prices.header");
    replaced = replaced
        && replace_price_files({local(c.products_fix_file), local(c.menu_fix_file)}, working_pair(c), "confirm_prices");
    // Counting the local failure makes the upload below send nothing and turns the note into the
    // failed one.
    if (!replaced)
        ftp.count_error();
    upload(ftp, {c.products_file, c.menu_file});
    CommandResult r;
    if (ftp.error_count() > 0)
        r.message = QStringLiteral("Brak pliku");
    r.note = ftp.error_count() == 0 ? QStringLiteral("Ceny zostały zatwierdzone") : QStringLiteral("Zapis nieudany");
    r.end_note = false;
    r.reopen = true;
    ftp.close();
    return r;
}

QString transfer_status_waiting_text()
{
    return kStatusHeader + QStringLiteral("\r\r   Odczyt danych. Proszę czekać ...");
}

TransferStatusView show_transfer_status(Ceny& c)
{
    transfer::FtpSession ftp(c.transfer);
    const int s = check_till_login(c, ftp, step::keep_open);
    const qint32 login_errors = ftp.error_count();
    if (s == step::logged_in && ftp.error_count() == 0) {
        // export_prices writes the same local name, so the copy is removed first; otherwise a
        // failed download could leave the announcement made here to be shown.
        remove_local(kAnnouncement);
        ftp.download(kAnnouncement, kAnnouncement);
    }
    ftp.close();
    TransferStatusView v;
    if (s != step::logged_in) {
        v.text = kStatusHeader + QStringLiteral("\r\r   Brak połączenia z serwerem");
        return v;
    }
    if (ftp.error_count() != 0 || !local_exists(kAnnouncement)) {
        v.text = kStatusHeader + QStringLiteral("\r\r");
        if (ftp.error_count() == 1)
            v.text += login_errors == 0 ? QStringLiteral("   Brak danych do odczytania")
                                        : QStringLiteral("   Brak połączenia z serwerem");
        return v;
    }
    const catalog::Announcement a = catalog::read_announcement(io::read_file(local(kAnnouncement)));
    const QString sent = kStatusHeader + QStringLiteral("\r\n1.  Ceny zostały wysłane na serwer");
    // transfer_status changes only in the three known cases; a failed login, a missing
    // announcement or an unknown status leaves it as it was.
    switch (a.status) {
    case catalog::announcement_status::sent:
        c.transfer_status = 1;
        v.text = sent + QStringLiteral("\r\rKasa pobierze dane podczas logowania kasjera");
        break;
    case catalog::announcement_status::fetched: {
        c.transfer_status = 2;
        v.text = sent + QStringLiteral("\r2.  Kasa pobrała ") + a.date + QStringLiteral("  ") + a.time
            + QStringLiteral("\r\nCeny zostaną aktywowane w dniu \r\n") + header_date_text(c.new_prices_date)
            + QStringLiteral("\r\n");
        if (c.new_prices_date.isValid()) {
            // A date three days ahead adds "(za 3 dni)", tomorrow and today have words of their
            // own, and a date already past adds nothing.
            const qint64 d = io::today().daysTo(c.new_prices_date);
            if (d > 1)
                v.text += QStringLiteral(" (za ") + QString::number(d) + QStringLiteral(" dni)");
            else if (d == 1)
                v.text += QStringLiteral(" (Jutro)");
            else if (d == 0)
                v.text += QStringLiteral(" (Dzisiaj)");
        }
        break;
    }
    case catalog::announcement_status::activated:
        c.transfer_status = 3;
        v.text = sent + QStringLiteral("\r2.  Kasa pobrała ceny\r3.  Ceny aktywowane w dniu:\r    ") + a.date
            + QStringLiteral(" o godz. ") + a.time;
        // The confirm buttons are offered only once the announcement says that the prices are
        // active.
        v.confirm_buttons = true;
        break;
    default:
        v.text = kStatusHeader + QStringLiteral("\r\r   Brak danych do odczytania");
        break;
    }
    return v;
}

bool add_till(Ceny& c, const QString& firm, const QString& till)
{
    // Trimming only tests for an empty name; the names are compared and stored as given, spaces
    // included.
    if (firm.trimmed().isEmpty()) {
        io::notices().message(QStringLiteral("Podaj nazwę firmy"));
        return false;
    }
    if (till.trimmed().isEmpty()) {
        io::notices().message(QStringLiteral("Podaj nazwę kasy"));
        return false;
    }
    read_till_list(c);
    for (int i = 1; i < till_places; ++i) {
        if (c.firm_list[i] == firm && c.till_list[i] == till) {
            io::notices().message(QStringLiteral("Taka kasa juz jest"));
            return false;
        }
    }
    // Place 0 is not given to a till: it is the answer when the list is full.
    const int place = free_till_place(c);
    if (place == 0) {
        io::notices().message(QStringLiteral("Brak miejsca"));
        return false;
    }
    // The till is selected and named before the exchange, since exchange_till_files gets its
    // folder names through selected_till.
    c.selected_till = place;
    c.firm_list[place] = firm;
    c.till_list[place] = till;
    exchange_till_files(c);
    // A till whose marker does not match ends here. One that matches but has no live files goes on
    // and ends at the missing file message below, because the exchange removed the old copies.
    if (c.till_marker_ok != 1) {
        io::notices().message(QStringLiteral("Nieprawidłowe dane"));
        return false;
    }
    c.till_marker_ok = 0;
    bool products_read = false, menu_read = false;
    const QByteArray products = io::read_file(local(QStringLiteral("aprodukty.baz")), &products_read);
    const QByteArray menu = io::read_file(local(QStringLiteral("amenu.baz")), &menu_read);
    if (!products_read || !menu_read) {
        io::notices().message(QStringLiteral("Brak pliku"));
        return false;
    }
    // Selected before working_pair(c) is worked out below, since that takes the pair's names from
    // c.
    select_till(c, place);
    // The live pair becomes the working pair before the till is listed: a pair
    // that cannot be saved leaves the list as it was.
    return save_price_pair(working_pair(c), products, menu, "add_till") && append_till(c);
}

}  // namespace ceny
