/*
 * Prepares a run before its windows appear: takes the instance lock, writes the path file, turns
 * the argument into firm, till and mode, and sets the start values. The unattended confirmation
 * then reads a till's pair and writes its fix form without a window. The remaining functions mend
 * and load the files of the selected till, so that till has to be selected first, and the mending
 * has to come before the loading.
 */
#include "ceny/startup.h"

#include "ceny/price_files.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/text/command_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ceny {

std::unique_ptr<QLockFile> take_instance_lock()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    QDir().mkpath(folder);
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/ceny"));
    // Only a dead holder makes the lock stale, never its age.
    lock->setStaleLockTime(0);
    // Tries once without waiting. Every failure to take the lock gives null, also a lock file that
    // cannot be created.
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

QByteArray program_path_text(const QString& program_file)
{
    return text::to_cp1250(QLatin1Char('@') + program_file + QStringLiteral("@@@@@\r\n"));
}

bool write_program_path(const QString& program_file)
{
    return io::write_file(io::resolve_path(QStringLiteral("einit.e")), program_path_text(program_file));
}

void read_command_line(Ceny& c, const QString& argument)
{
    if (argument.size() <= 3)
        return;
    // The parts start from the values already held, so one that the split leaves alone keeps its
    // value.
    text::CommandLine parts{c.command_firm, c.command_till, c.program_mode, {}};
    text::split_command_line(argument, parts);
    c.command_firm = parts.firm;
    c.command_till = parts.till;
    c.program_mode = parts.mode;
}

void init_price_settings(Ceny& c)
{
    c.view_mode = 0;
    c.list_view_mode = 0;
    c.group_link_on = 0;
    c.price_step = 100;
    c.promotion_text.clear();
    c.firm_list.fill(QString());
    c.till_list.fill(QString());
    c.selected_till = 0;
    c.transfer.update_file_name = QStringLiteral("update.inf");
    c.menu_name = default_menu_names();
}

bool confirm_unattended(Ceny& c)
{
    const QString folder = c.command_firm + QLatin1Char('/') + c.command_till + QLatin1Char('/');
    c.products_file = folder + QStringLiteral("produkty.baz");
    c.menu_file = folder + QStringLiteral("menu.baz");
    const PriceFilePair confirmed = price_file_pair(c, PriceForm::fixex);
    // Settles an earlier, cut-off replacement of the confirmed pair before this run writes the
    // same pair.
    finish_pair_replacement(resolved(confirmed));
    // The till's pair is read whole before anything is written: a file that is
    // not there, cannot be read or holds no record would write an empty list
    // over the confirmed one.
    QByteArray bytes[2];
    const QString names[2] = {c.products_file, c.menu_file};
    bool readable = true;
    // Goes on to the menu file even when the product file failed, so that the log names each file
    // that is missing or unreadable.
    for (int i = 0; i < 2; ++i) {
        const QString path = io::resolve_path(names[i]);
        bool opened = false;
        bytes[i] = io::read_file(path, &opened);
        if (!QFileInfo::exists(path))
            io::debug_log(QStringLiteral("Błąd -> brak pliku ") + names[i]);
        else if (!opened)
            io::debug_log(QStringLiteral("Błąd -> odczyt pliku ") + names[i]);
        readable = readable && opened;
    }
    if (!readable)
        return false;
    load_price_bytes(c, bytes[0], bytes[1]);
    // Both lists need at least one record. When both are empty the log names the product file
    // alone.
    if (c.item_count == 0 || c.menu_slots.isEmpty()) {
        io::debug_log(QStringLiteral("Błąd -> pusty plik ") + names[c.item_count == 0 ? 0 : 1]);
        return false;
    }
    if (write_price_files(c, PriceForm::fixex))
        return true;
    io::debug_log(QStringLiteral("Błąd -> zapis pliku ") + confirmed.products);
    return false;
}

void finish_interrupted_pairs(const Ceny& c)
{
    for (const PriceForm form : {PriceForm::edit, PriceForm::fix})
        finish_pair_replacement(resolved(price_file_pair(c, form)));
}

void restore_printing_copies(const Ceny& c)
{
    // Keeps an unreadable or absent copy (no value) apart from an empty one (a value without
    // bytes).
    auto copy = [](const QString& path) -> std::optional<QByteArray> {
        bool read = false;
        const QByteArray bytes = io::read_file(path, &read);
        return read ? std::optional<QByteArray>(bytes) : std::nullopt;
    };
    for (const PriceForm form : {PriceForm::edit, PriceForm::fix}) {
        const PriceFilePair pair = price_file_pair(c, form);
        // The letter follows the extension: the copy of a file ending in .baz ends in .baza.
        const PriceFilePair copies = resolved({pair.products + QLatin1Char('a'), pair.menu + QLatin1Char('a')});
        // One copy is enough to go on; the file without a copy is passed to save_price_pair as no
        // value.
        const std::optional<QByteArray> products = copy(copies.products), menu = copy(copies.menu);
        if (!products && !menu)
            continue;
        // The pair is replaced by renames, never left without a file; the copies
        // go only once it is in place, so that a start after a kill takes them again.
        if (save_price_pair(resolved(pair), products, menu, "restore_printing_copies")) {
            QFile::remove(copies.products);
            QFile::remove(copies.menu);
        }
    }
}

std::optional<bool> load_selected_till(Ceny& c)
{
    // Index 0 stands for no till chosen and yields no value, which callers can tell from false, a
    // till whose files did not both open.
    const int n = c.selected_till;
    if (n < 1 || n >= till_places || c.firm_list[n].isEmpty() || c.till_list[n].isEmpty())
        return std::nullopt;
    io::debug_log(QStringLiteral("======== ") + c.firm_list[n] + QLatin1Char(' ') + c.till_list[n]
                  + QStringLiteral(" ========"));
    return read_price_files(c);
}

}  // namespace ceny
