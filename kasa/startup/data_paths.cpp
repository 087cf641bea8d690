#include "kasa/startup/data_paths.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/io/files.h"
#include "common/io/folders.h"
#include "common/text/codec.h"
#include "common/io/notices.h"
#include "kasa/startup/settings.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using kasa::StartupState;
using kasa::till;

namespace startup {

namespace {

const QString bs = QStringLiteral("\\");

// A name as init.inf keeps it and the next start reads it back: trimmed, in the
// file's code page, at most init_name_limit characters, and without the mark that
// ends it there (end_mark: "=" after the firm, "#" after the till; "Bar=Grill"
// would come back as the firm "Bar"). Other marks read back as they are.
QString stored_name(const QString& name, QChar end_mark)
{
    QString n = name;
    n.remove(end_mark);
    return text::from_cp1250(text::to_cp1250(n.trimmed()).left(init_name_limit)).trimmed();
}

// Step 1 of every call: a till always has a firm and a till folder. The names are
// taken as init.inf keeps them, so that the folders made now are the folders the
// next start looks for.
void default_names(StartupState& s)
{
    s.company_name = stored_name(s.company_name, QLatin1Char('='));
    s.till_name = stored_name(s.till_name, QLatin1Char('#'));
    if (!io::plain_file_name(s.company_name) || !io::plain_file_name(s.till_name)) {
        s.company_name = QStringLiteral("Firma");
        s.till_name = QStringLiteral("Kasa");
    }
}

QString till_folder(const StartupState& s)
{
    return s.company_name + bs + s.till_name;
}

void compute_paths(StartupState& s)
{
    const QString p = till_folder(s);
    const QString day = io::today().toString(QStringLiteral("dd.MM.yyyy"));
    s.settings_file_path = s.company_name + QLatin1Char('/') + s.till_name + QStringLiteral("/ustawienia.dat");
    s.order_par_path = p + QStringLiteral("\\Zamowienia\\") + day + QStringLiteral(".par");
    s.order_fis_path = p + QStringLiteral("\\Zamowienia\\") + day + QStringLiteral(".fis");
    s.orders_folder_path = p + QStringLiteral("\\Zamowienia\\");
    s.news_file_path = p + QStringLiteral("\\Nowosci.txt");
    s.pkp_file_path = p + QStringLiteral("\\kasa.pkp");
    s.settlements_folder_path = p + QStringLiteral("\\Rozliczenia\\");
    s.expenses_file_path = p + QStringLiteral("\\wydatki.roz");
    s.pkp_picture_path = p + QStringLiteral("\\PKP.jpg");
    s.development_picture_path = p + QStringLiteral("\\Rozwoj.bmp");
    s.employees_file_path = p + QStringLiteral("\\pracownicy.baz");
    s.products_file_path = p + QStringLiteral("\\produkty.baz");
    s.menu_file_path = p + QStringLiteral("\\menu.baz");
    s.customers_file_path = p + QStringLiteral("\\baza.dat");
    s.orders_archive_path = p + QStringLiteral("\\zamowienia.szb");
    s.settling_cashier_path = p + QStringLiteral("\\rozliczajacy.roz");
    const QString desktop = io::desktop_folder();
    s.kitchen_orders_path = desktop + QStringLiteral("\\Kuchnia.zam");
    s.kitchen_served_path = desktop + QStringLiteral("\\Kuchnia.odb");
}

bool is_folder(const QString& path)
{
    return QFileInfo(io::resolve_path(path)).isDir();
}

// Creates one missing folder level; a failure is logged and the till goes on.
void make_folder(const QString& path)
{
    const QString resolved = io::resolve_path(path);
    if (QFileInfo(resolved).isDir())
        return;
    if (!QDir().mkdir(resolved))
        io::debug_log_error(QStringLiteral("mkdir"), QStringLiteral("set_data_paths"), __LINE__, {resolved});
}

void write_init_file(const StartupState& s)
{
    const QString path = io::resolve_path(QStringLiteral("init.inf"));
    const QByteArray bytes = text::to_cp1250(init_file_line(s.company_name, s.till_name)) + text::crlf;
    if (QFileInfo(path).isFile() && io::read_file(path) == bytes)
        return;
    if (!io::write_file(path, bytes))
        io::debug_log_error(QStringLiteral("open"), QStringLiteral("set_data_paths"), __LINE__, {path});
}

struct BaseFile {
    QString StartupState::*path;
    const char* name;
    const char* missing;  // first message, nullptr: say nothing
    bool sale_impossible;
};

// Copies the seed copy of a missing base file, or reports it missing. Returns
// false when neither the file nor its seed copy exists.
bool seed_base_file(const QString& path, const QString& name)
{
    const QString target = io::resolve_path(path);
    if (QFileInfo::exists(target))
        return true;
    const QString seed = io::resolve_path(name);
    if (!QFileInfo(seed).isFile())
        return false;
    if (!QFile::copy(seed, target))
        io::debug_log_error(QStringLiteral("copy"), QStringLiteral("set_data_paths"), __LINE__, {seed, target});
    return true;
}

}  // namespace

QString init_file_line(const QString& company, const QString& till)
{
    return QLatin1Char('~') + company.trimmed() + QLatin1Char('=') + till.trimmed() + QLatin1Char('#');
}

QString default_staff_record()
{
    return QStringLiteral("~Welkor=7942#3+2901736458120#");
}

void refresh_data_paths()
{
    StartupState& s = till().startup;
    default_names(s);
    compute_paths(s);
}

void set_data_paths(bool start_up_call)
{
    StartupState& s = till().startup;
    default_names(s);
    write_init_file(s);

    const QString firm = s.company_name;
    const QString till_dir = s.company_name + QLatin1Char('/') + s.till_name;
    for (const QString& folder : {firm, till_dir, firm + QStringLiteral("/Nowe"), till_dir + QStringLiteral("/Raporty"),
                                  till_dir + QStringLiteral("/Rozliczenia"), till_dir + QStringLiteral("/Kuchnia"),
                                  till_dir + QStringLiteral("/Zamowienia")})
        make_folder(folder);

    compute_paths(s);

    // A new till folder gets the program folder's dish photos.
    const QString photos = till_folder(s) + QStringLiteral("\\Potrawy");
    if (!is_folder(photos)) {
        FolderCopy& copy = kasa::services().folder_copy.get();
        copy.copy(QStringLiteral("Potrawy"), transfer::CopyMode::disk_copy);
        copy.copy(photos, transfer::CopyMode::disk_paste);
    }

    static const BaseFile base_files[] = {
        {&StartupState::employees_file_path, "pracownicy.baz", "Brak bazy pracowników", false},
        {&StartupState::products_file_path, "produkty.baz", "Brak bazy produktów", true},
        {&StartupState::menu_file_path, "menu.baz", "Brak menu", true},
        {&StartupState::customers_file_path, "baza.dat", "Brak bazy klientów", true},
        {&StartupState::orders_archive_path, "zamowienia.szb", nullptr, false},
        {&StartupState::settling_cashier_path, "rozliczajacy.roz", nullptr, false},
    };
    for (const BaseFile& b : base_files) {
        const QString path = s.*(b.path);
        if (seed_base_file(path, QString::fromLatin1(b.name)) || !b.missing)
            continue;
        io::notices().message(QString::fromUtf8(b.missing));
        if (b.sale_impossible)
            io::notices().message(QString::fromUtf8("Sprzedaż nie możliwa"));
        if (b.path == &StartupState::employees_file_path) {
            const QString target = io::resolve_path(path);
            if (!io::write_file(target, text::to_cp1250(default_staff_record()) + text::crlf))
                io::debug_log_error(QStringLiteral("open"), QStringLiteral("set_data_paths"), __LINE__, {target});
        }
    }

    // The firm's customer accounts and invoices.
    make_folder(firm + QStringLiteral("/konta"));
    make_folder(firm + QStringLiteral("/faktury"));

    if (start_up_call) {
        const QString kitchen = io::resolve_path(s.kitchen_orders_path);
        if (QFileInfo::exists(kitchen))
            QFile::remove(kitchen);
    }
}

}  // namespace startup
