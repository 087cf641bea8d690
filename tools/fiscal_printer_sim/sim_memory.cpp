// The printer's memory in a file: the fiscal day (totals per VAT letter, the
// receipts and their count, the cash), the stored day records, the VAT rates,
// the reports made and the clock as the till set it, kept across restarts of the
// simulator as a real printer keeps them when it is switched off.
#include "tools/fiscal_printer_sim/printer_sim.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace sim {

namespace {

// The file's own mark: a file without it holds no memory of this printer.
const QLatin1String memory_mark("fiscal printer simulator memory 1");

// Every value becomes a double on its way into JSON, so whole numbers come back exact up to 2^53
// in magnitude.
template <typename T, std::size_t N>
QJsonArray numbers(const std::array<T, N>& values)
{
    QJsonArray a;
    for (const T v : values)
        a.append(double(v));
    return a;
}

// The reverse of numbers. The result starts as zeroes and at most N elements are copied: a missing
// key or a value that is no array gives all zeroes, a short array leaves the tail zero, and
// elements past N are ignored.
template <typename T, std::size_t N>
std::array<T, N> numbers_of(const QJsonValue& v)
{
    std::array<T, N> out{};
    const QJsonArray a = v.toArray();
    for (std::size_t i = 0; i < N && i < std::size_t(a.size()); ++i)
        out[i] = T(a[qsizetype(i)].toDouble());
    return out;
}

// The keys written here must stay the same as those receipt_of reads: a key changed on one side
// only would read back as zero or empty text, with no error.
QJsonObject receipt_json(const Receipt& r)
{
    QJsonArray lines;
    for (const ReceiptLine& l : r.lines)
        lines.append(QJsonObject{{"name", l.name},
                                 {"quantity", l.quantity},
                                 {"vat", l.vat},
                                 {"price", double(l.price)},
                                 {"value", double(l.value)},
                                 {"discount", double(l.discount)}});
    return {{"lines", lines},
            {"initials", r.initials},
            {"paid", double(r.paid)},
            {"declared_total", double(r.declared_total)},
            {"total", double(r.total)},
            {"discount_percent", r.discount_percent}};
}

// Nothing is checked: an absent key or one of the wrong type turns into 0 or empty text, so a
// receipt is returned for whatever object is given.
Receipt receipt_of(const QJsonObject& o)
{
    Receipt r;
    for (const QJsonValue& v : o.value("lines").toArray()) {
        const QJsonObject l = v.toObject();
        // The six values are placed by position, so their order here has to follow that of
        // ReceiptLine.
        r.lines.append({l.value("name").toString(), l.value("quantity").toDouble(), l.value("vat").toString(),
                        qint64(l.value("price").toDouble()), qint64(l.value("value").toDouble()),
                        qint64(l.value("discount").toDouble())});
    }
    r.initials = o.value("initials").toString();
    r.paid = qint64(o.value("paid").toDouble());
    r.declared_total = qint64(o.value("declared_total").toDouble());
    r.total = qint64(o.value("total").toDouble());
    r.discount_percent = o.value("discount_percent").toInt();
    return r;
}

}  // namespace

// Takes no lock although it reads state_ and clock_offset_ms_, so the caller has to hold mutex_.
// Locking it here would deadlock keep_memory_in, which calls this with the mutex held. QJsonObject
// keeps its keys sorted, so an unchanged state gives the same bytes each time, and memory_to_save
// relies on that to tell whether anything changed.
QByteArray FiscalPrinterSim::memory_bytes() const
{
    const PrinterState& s = state_;
    QJsonArray receipts;
    for (const Receipt& r : s.receipts)
        receipts.append(receipt_json(r));
    QJsonArray records;
    // Qt::ISODate leaves out milliseconds, so a record's time comes back cut to the whole second.
    for (const DayRecord& d : s.records)
        records.append(QJsonObject{{"kind", d.kind},
                                   {"when", d.when.toString(Qt::ISODate)},
                                   {"letters", numbers(d.letters)},
                                   {"count", d.count}});
    const QJsonObject memory{{"mark", memory_mark},
                             {"letter_totals", numbers(s.letter_totals)},
                             {"rates", numbers(s.rates)},
                             {"cash", double(s.cash)},
                             {"receipt_count", s.receipt_count},
                             {"receipts", receipts},
                             {"records", records},
                             {"drawer_openings", s.drawer_openings},
                             {"daily_reports", s.daily_reports},
                             {"shift_reports", s.shift_reports},
                             {"clock_offset_ms", double(clock_offset_ms_)}};
    return QJsonDocument(memory).toJson();
}

// Loads the memory from path if the file exists, and then takes path as the place to save to. A
// file that cannot be opened or lacks the mark gives false, with the state and the earlier path
// left as they were. A file that does not exist is accepted, and the present state stays.
bool FiscalPrinterSim::keep_memory_in(const QString& path)
{
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // Text that is no valid JSON yields an empty object, so it is refused by the mark check
        // below like any foreign file.
        const QJsonObject m = QJsonDocument::fromJson(file.readAll()).object();
        if (m.value("mark").toString() != memory_mark)
            return false;
        // Locked only once the file has been read and accepted, so disk access holds up no other
        // thread. The lock ends with this block, which it must, because the same mutex is locked
        // again below and a std::mutex cannot be taken twice by one thread.
        std::lock_guard<std::mutex> lock(mutex_);
        PrinterState& s = state_;
        s.letter_totals = numbers_of<qint64, 7>(m.value("letter_totals"));
        s.rates = numbers_of<qint32, 7>(m.value("rates"));
        s.cash = qint64(m.value("cash").toDouble());
        s.receipt_count = m.value("receipt_count").toInt();
        // Emptied first, since the loop appends and would otherwise add to the receipts already
        // held.
        s.receipts.clear();
        for (const QJsonValue& v : m.value("receipts").toArray())
            s.receipts.append(receipt_of(v.toObject()));
        s.records.clear();
        for (const QJsonValue& v : m.value("records").toArray()) {
            const QJsonObject d = v.toObject();
            s.records.append({d.value("kind").toInt(), QDateTime::fromString(d.value("when").toString(), Qt::ISODate),
                              numbers_of<qint64, 7>(d.value("letters")), d.value("count").toInt()});
        }
        s.drawer_openings = m.value("drawer_openings").toInt();
        s.daily_reports = m.value("daily_reports").toInt();
        s.shift_reports = m.value("shift_reports").toInt();
        clock_offset_ms_ = qint64(m.value("clock_offset_ms").toDouble());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    memory_path_ = path;
    // The loaded state is written out anew for the comparison, rather than keeping the file's own
    // bytes. Without a file the bytes stay empty, which no real memory equals, so the next
    // memory_to_save returns the whole memory and the file gets made.
    saved_memory_ = file.exists() ? memory_bytes() : QByteArray();
    return true;
}

// The first half of a save, to be called with mutex_ held. Empty bytes mean there is nothing to
// write, either because no file was chosen or because the memory equals what was last handed out.
QByteArray FiscalPrinterSim::memory_to_save()
{
    if (memory_path_.isEmpty())
        return {};
    QByteArray bytes = memory_bytes();
    if (bytes == saved_memory_)
        return {};
    saved_memory_ = bytes;
    return bytes;
}

// The second half of a save. It locks mutex_ itself to copy the path, so the caller must have
// released it by now; the slow file work then runs without the lock.
void FiscalPrinterSim::save_memory(const QByteArray& bytes) const
{
    if (bytes.isEmpty())
        return;
    QString path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        path = memory_path_;
    }
    // Whole or not at all: a printer stopped amid the write keeps the day before.
    QSaveFile file(path);
    // QSaveFile writes to a temporary file, and commit puts it in place of the old one. A failed
    // open, a short write or a failed flush drops the temporary file instead.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush())
        file.commit();
    else
        file.cancelWriting();
}

}  // namespace sim
