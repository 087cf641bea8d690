// The start-up import of what the price program announced in the till's server
// folder (aktualizacja.baz): the announced files are downloaded and the
// announcement marked fetched (1); from the day before the activation date the
// cashier is told; on that date or later the product and menu files are backed up
// (.back) and replaced, reloaded, and the announcement marked activated (2). The
// till's copy of the announcement is cp.x in the program folder.
#pragma once
#include <QDate>
#include <QString>

namespace startup {

// What the import asks of the till's screen.
class ImportScreen {
public:
    virtual ~ImportScreen() = default;
    // The news file was written: the cashier information window shows it.
    virtual void show_news() = 0;
    // produkty.baz and menu.baz were replaced: reload them and rebuild the menu pages.
    virtual void reload_prices() = 0;
};

class NoImportScreen final : public ImportScreen {
public:
    void show_news() override {}
    void reload_prices() override {}
};

inline constexpr const char* tomorrow_notice =
    "  Jutro będzie zmiana cen. Już dzisiaj można wydrukować nowe ceny. ";
inline constexpr const char* today_notice = "  Dzisiaj jest zmiana cen. Wydrukuj nowe cenówki. ";

// One import, with the connection opened and closed around it. Ends with "Brak
// połączenia...." when any FTP step failed, and the final pause.
void import_server_data(ImportScreen& screen);

// The activation date of a products change file (the second "|" field of its first
// line); invalid when the file or the date cannot be read.
QDate activation_date(const QString& path);

// Office mode: the names of the firm's till folders (those holding ds.x) into
// firm_till_names, ended by an empty text; once per run and only for a real firm.
void check_server_import();

}  // namespace startup
