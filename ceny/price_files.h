// The selected till's product and menu files as the price-list program keeps
// them: its tables mapped to the catalog's records and back, the three written
// forms, the reader that checks every record (its faults go to the debug log),
// and the small table operations the editor uses.
#pragma once
#include "ceny/price_state.h"
#include "common/catalog/catalog_format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace ceny {

// "edit": the working pair as edited; "fix": the confirmed pair, each new price
// in place of the current one; "fixex": the fix form written into the till's own
// folder under the command line's firm and till.
enum class PriceForm { edit, fix, fixex };

// The file bytes of the tables in a form.
QByteArray product_file_bytes(const Ceny& c, PriceForm form);
QByteArray menu_file_bytes(const Ceny& c, PriceForm form);

// The two files a form is written to (relative to the program folder).
struct PriceFilePair {
    QString products, menu;
};
PriceFilePair price_file_pair(const Ceny& c, PriceForm form);

// The pair with each name resolved to a path of this machine.
PriceFilePair resolved(const PriceFilePair& pair);

// Whether write_price_files writes the form: not with no till selected (except
// "fixex"), in the printing view, or when the working product file's name is
// shorter than 16 characters.
bool price_files_written(const Ceny& c, PriceForm form);
// Writes both files of the form: each to a temporary name first, then the pair
// put in place with replace_price_files, so that a failure leaves the old pair
// and says "Zapis nieudany". False when nothing is written (price_files_written)
// or the save failed.
bool write_price_files(const Ceny& c, PriceForm form);
// Puts the bytes of a new pair in place of the pair `to` (paths): written beside
// it (".zapis"), then put in place with replace_price_files; a file without bytes
// (nullopt) keeps its own. `procedure` names the steps (procedure + ".written" and
// those of replace_price_files). On a failure "Zapis nieudany" is said, the old
// pair stays and nothing is left beside it; false.
bool save_price_pair(const PriceFilePair& to, const std::optional<QByteArray>& products,
                     const std::optional<QByteArray>& menu, const char* procedure);

// Puts the whole files `from` (paths) in place of the pair `to` (paths) by
// renames over the old files, so that the pair never goes missing: the menu file
// first takes its ready name (to.menu + ".nowy"), then the product file takes its
// own (to.products + ".nowy"); from that step the new pair counts. Then the menu
// file goes over the old one, the product file last. A replacement cut off before
// the product file is ready leaves the old pair, one cut off after it is finished
// by finish_pair_replacement. A file of `from` that is not there leaves its own
// file as it is, the other replacing its file alone. `procedure` names the steps
// for the crash points (procedure + ".menu_ready", ".pair_ready",
// ".menu_in_place") and for the debug log. False when a rename failed.
bool replace_price_files(const PriceFilePair& from, const PriceFilePair& to, const char* procedure);
// Finishes the replacement of the pair `to` (paths) that a kill cut off: with
// the ready product file there the ready files go in place; otherwise a ready
// menu file is dropped and the old pair stays. False when a rename failed.
bool finish_pair_replacement(const PriceFilePair& to);

// Reads the working pair into the tables, logging every faulty record to the
// debug log; true when both files were opened.
bool read_price_files(Ceny& c);
// The tables from the files' bytes (either may be absent: a null array); true
// when both are there. The reader writes nothing: each faulty record gives one
// line for the debug log ("Błąd -> link Zupa"), in the order found, into faults
// when it is given.
bool read_price_bytes(Ceny& c, const QByteArray& products, const QByteArray& menu, QStringList* faults = nullptr);
// read_price_bytes with each fault written to the debug log.
bool load_price_bytes(Ceny& c, const QByteArray& products, const QByteArray& menu);

// The date text of the file header: "dd.mm.yyyy", empty for none.
QString header_date_text(const QDate& date);

// Place code of product p on the menu buttons (see the table in the code).
int product_place(const Ceny& c, int p);

// Takes product p out of every set's list (entries 1 onward).
void remove_from_price_lists(Ceny& c, int p);
// Marks product p removed in entries 0..7 of every slot's product list.
void remove_from_slots(Ceny& c, int p);
// The unit kind code of product i and its inverse.
int unit_kind_code(const Product& p);
void set_unit_kind(Product& p, int code);

}  // namespace ceny
