// The sale being printed, kept in the till's folder until its records are in the
// day files. A receipt's records go into three files (the sales day file, the
// order journal and the fiscal journal) one append after another, after the
// printer has closed the receipt; a till stopped between the close and the last
// append would leave a printed sale missing from its journals. So the records
// are written first, whole, as one pending record (sprzedaz.tmp, through a
// temporary file and a rename), the journals are appended from it, and it is
// removed. The next start completes the journals from a record left behind when
// the printer's receipt count shows that the receipt was printed, and drops it
// otherwise.
#pragma once
#include "kasa/fiscal/printer.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <optional>

namespace order {

// One journal's part of a sale: the file (a path of this machine), its size
// before the sale's record, and the record's bytes.
struct PendingRecord {
    QString path;
    qint64 size_before = 0;
    QByteArray bytes;
};

struct PendingSale {
    // The printer's receipt count read just before the receipt was printed;
    // not_by_printer when no fiscal printer decides whether the sale happened (an
    // invoice, or a till without a fiscal device), unknown_count when the
    // printer did not answer the read.
    static constexpr qint64 not_by_printer = -1;
    static constexpr qint64 unknown_count = -2;
    qint64 printer_count = not_by_printer;
    QVector<PendingRecord> records;
};

// The record as the file holds it, and read back; nullopt for bytes that are
// not one whole record.
QByteArray pending_sale_bytes(const PendingSale& sale);
std::optional<PendingSale> read_pending_sale(const QByteArray& bytes);

// sprzedaz.tmp in the till's folder, as a path of this machine.
QString pending_sale_file();
// Writes the record whole (the old one or the new one, never half); false, logged
// in debug.txt, when it cannot be written.
bool save_pending_sale(const PendingSale& sale);
void remove_pending_sale();

// Appends to each journal what it does not hold of its record yet: a journal
// that grew by the whole record since is left alone, one that holds a first
// part of it gets the rest. Sets wrote when anything was appended; false when a
// journal could not be written (reported like the sale's own appends).
bool complete_journals(const PendingSale& sale, bool& wrote);

// The printer's count of receipts since its last daily report, read now
// ("stankasy"); the till's cash state stays as it was. nullopt without an answer
// or without a fiscal device.
std::optional<qint64> read_receipt_count(fiscal::Printer& printer);

// The step of the start-up sequence after the data folders are known and the
// printer is open: a pending record left by a sale that was not finished is
// completed into the journals when its receipt was printed ("Uzupełniono zapis
// ostatniej sprzedaży" when anything was written) and dropped when it was not
// ("Ostatnia sprzedaż nie została wydrukowana"). The printer's count read now
// tells: it has grown since the record was made when the receipt was printed.
// A record this start cannot decide (no fiscal device now, no answer, a journal
// that cannot be written) is kept under a name of its own (sprzedaz-N.tmp),
// so that the next sale's record does not take its place, and is decided at
// the next reading of the count: a later start, or the next sale's reading
// before its receipt, when no other receipt can have been printed since.
void complete_pending_sale(fiscal::Printer& printer);
// Decides the kept records by the printer's count just read (print_receipt
// calls it before the receipt it reads the count for).
void decide_kept_sales(qint64 printer_count);

inline constexpr const char* sale_completed_text = "Uzupełniono zapis ostatniej sprzedaży";
inline constexpr const char* sale_not_printed_text = "Ostatnia sprzedaż nie została wydrukowana";

}  // namespace order
