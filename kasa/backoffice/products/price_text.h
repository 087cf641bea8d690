// The price list as a text file on the desktop: every product's receipt name and
// price, one line each ("~1-Schabowy=24.00"), edited with any text editor and
// read back into the product tables and produkty.baz.
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace kasa {
struct Till;
}
namespace order {
class Catalogue;
}

namespace backoffice {

// The numbers the import cannot derive, typed by the owner.
class PriceQuestions {
public:
    virtual ~PriceQuestions() = default;
    // The answer typed to a question; "" when none.
    virtual QString ask_number(const QString& question) = 0;
};

// The settings window's keys: the question, answered TAK by actions 8 and 9.
void xpceny_Click(int index);
void ipceny_Click(int index);

// The desktop's produkty.txt (found in any letter case) and kontrol.txt.
QString price_list_path(const kasa::Till& t);
QString control_record_path();

// The question window's actions whose TAK runs the export and the import.
namespace price_question {
inline constexpr int export_prices = 8;
inline constexpr int import_prices = 9;
}  // namespace price_question

void export_prices_text(kasa::Till& t);
// Two passes over the file: single products, then sets (price-list value = price
// - 4.40); the trace goes to the output lines. Saves the changed records into
// produkty.baz (also when the file is missing, nothing then changes). True when
// the file was read.
bool import_prices_text(kasa::Till& t, PriceQuestions& questions);

// The two passes over the file's bytes on the catalogue: the products changed with
// their changed fields (product_editing's field bits), and the set priced last,
// whose record kontrol.txt gets (-1: none).
struct PriceImport {
    QMap<int, unsigned> changed;
    int control_record = -1;
};
PriceImport import_price_bytes(order::Catalogue& c, const QByteArray& bytes, PriceQuestions& questions);

// One line of the file: the product number, the name, the value ("," read as ".").
struct PriceLine {
    QString code_text;
    int code = -1;        // -1: no whole number
    QString name;
    QString value_text;
    std::optional<qint64> value;  // grosze; none when the value is no number or beyond 2 to the 53rd grosze
};
std::optional<PriceLine> read_price_line(const QString& line);
// The line of product k as the export writes it (without its line end).
QString price_line(int k, const QString& receipt_name, const QString& price);

// kontrol.txt made anew with product k's record; one that cannot be written is
// said ("Nie można zapisać pliku kontrol.txt") and the one before it stays.
void write_control_record(const kasa::Till& t, int k);

}  // namespace backoffice
