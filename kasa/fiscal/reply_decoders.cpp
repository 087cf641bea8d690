#include "kasa/fiscal/reply_decoders.h"

#include "common/text/numbers.h"
#include "kasa/till.h"

#include <cmath>
#include <initializer_list>
#include <vector>

using kasa::FiscalState;
using kasa::till;

namespace fiscal {

namespace {

struct Field {
    QString text;
    qint64 value = 0;
};

// Reads the fields of a reply: the first one at `start` with at most
// `first_width` characters, every further one right after the place where the
// previous one stopped, with at most 10; terminators[i] ends field i, hundredths[i]
// marks a decimal field stored as 100 times its value.
std::vector<Field> read_fields(int start, int first_width, const QByteArray& terminators, const QByteArray& hundredths)
{
    const PrinterReply& r = till().fiscal.printer_reply;
    std::vector<Field> out;
    int pos = start;
    for (int i = 0; i < terminators.size(); ++i) {
        const int width = i == 0 ? first_width : 10;
        Field f;
        int p = pos;
        for (; p < pos + width; ++p) {
            const int b = r.at(p);
            if (b == terminators[i])
                break;
            f.text += QChar(ushort(b & 0xFF));
        }
        const double v = text::leading_number(f.text) * (hundredths[i] == '1' ? 100.0 : 1.0);
        f.value = std::llround(v);
        out.push_back(f);
        pos = p + 1;
    }
    return out;
}

bool header_is(std::initializer_list<std::pair<int, char>> expected)
{
    const PrinterReply& r = till().fiscal.printer_reply;
    for (const auto& [pos, byte] : expected)
        if (r.at(pos) != byte)
            return false;
    return true;
}

// The "readrekord" and "stankasy" fields: 9 whole numbers, then the amount and
// the seven amounts per letter. Fields 5, 7 and 8 are read past: the till keeps
// none of them.
std::vector<Field> record_fields()
{
    return read_fields(7, 6, QByteArray(";;;;;;;;;////////"), QByteArray("00000000011111111"));
}

void store_record(const std::vector<Field>& f, RecordFigures& r)
{
    r.year = f[0].value;
    r.month = f[1].value;
    r.day = f[2].value;
    r.hour = f[3].value;
    r.minute = f[4].value;
    r.count = f[6].value;
    r.amount = f[9].value;
    r.letters_total = 0;
    for (int i = 0; i < 7; ++i) {
        r.letters[size_t(i)] = f[size_t(10 + i)].value;
        r.letters_total += r.letters[size_t(i)];
    }
}

}  // namespace

bool decode_wkasie_reply()
{
    FiscalState& fs = till().fiscal;
    VatTotals& d = fs.vat_totals;
    bool matched = header_is({{1, 27}, {2, 'P'}, {3, '2'}, {4, '#'}, {5, 'X'}});
    if (matched) {
        // Fields 0 to 8 and 16, whole numbers, are read past: the till keeps none of them.
        const std::vector<Field> f = read_fields(6, 7, QByteArray(";;;;;;;;/////////////////"),
                                                 QByteArray("0000000001111111011111111"));
        d.letters_total = 0;
        for (int i = 0; i < 7; ++i) {
            d.rates[size_t(i)] = f[size_t(9 + i)].value;
            d.totals[size_t(i)] = f[size_t(17 + i)].value;
            d.letters_total += d.totals[size_t(i)];
        }
        d.cash = f[24].value;
    }
    // The price-editor mode and a till without a printer show the usual rates.
    if (fs.printer_mode == PrinterMode::price_editor || fs.printer_mode == PrinterMode::no_printer_found)
        d.rates = {2300, 800, 500, 0, 0, 0, 0};
    return matched;
}

bool decode_record_reply()
{
    FiscalState& fs = till().fiscal;
    const PrinterReply& r = fs.printer_reply;
    if (!header_is({{1, 27}, {2, 'P'}, {5, '#'}, {6, 'X'}}))
        return false;
    store_record(record_fields(), fs.day_record);
    const QString kind = QString(QChar(ushort(r.at(3)))) + QChar(ushort(r.at(4)));
    fs.day_record.kind = std::llround(text::leading_number(kind));
    return true;
}

bool decode_cash_state_reply()
{
    FiscalState& fs = till().fiscal;
    if (!header_is({{1, 27}, {2, 'P'}, {3, '1'}, {4, '0'}, {5, '#'}, {6, 'X'}}))
        return false;
    store_record(record_fields(), fs.cash_state);
    return true;
}

}  // namespace fiscal
