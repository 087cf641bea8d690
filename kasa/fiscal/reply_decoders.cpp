#include "kasa/fiscal/reply_decoders.h"

#include "common/text/numbers.h"
#include "kasa/till.h"

#include <cmath>
#include <initializer_list>
#include <vector>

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
    const io::Table<qint32>& r = till().fiscal.printer_reply_bytes;
    std::vector<Field> out;
    int pos = start;
    for (int i = 0; i < terminators.size(); ++i) {
        const int width = i == 0 ? first_width : 10;
        Field f;
        int p = pos;
        for (; p < pos + width; ++p) {
            const int b = r(p);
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
    const io::Table<qint32>& r = till().fiscal.printer_reply_bytes;
    for (const auto& [pos, byte] : expected)
        if (r(pos) != byte)
            return false;
    return true;
}

// The "readrekord" and "stankasy" fields: 9 whole numbers, then the amount and
// the seven amounts per letter.
std::vector<Field> record_fields()
{
    return read_fields(7, 6, QByteArray(";;;;;;;;;////////"), QByteArray("00000000011111111"));
}

// Stores a record layout at its elements: fields 0..5 at 0..5, 6..8 at 7..9,
// 9..16 at 10..17, element 6 the sum of the letters (11..17).
template <typename Store>
void store_record(const std::vector<Field>& f, Store store)
{
    qint64 letters = 0;
    for (int i = 0; i < 17; ++i) {
        const int element = i <= 5 ? i : i + 1;
        store(element, f[size_t(i)].value);
        if (element >= 11)
            letters += f[size_t(i)].value;
    }
    store(6, letters);
}

}  // namespace

bool decode_wkasie_reply()
{
    FiscalState& fs = till().fiscal;
    io::Table<QVariant>& d = till().backoffice.daily_record_value;
    bool matched = header_is({{1, 27}, {2, 'P'}, {3, '2'}, {4, '#'}, {5, 'X'}});
    if (matched) {
        const std::vector<Field> f = read_fields(6, 7, QByteArray(";;;;;;;;/////////////////"),
                                                 QByteArray("0000000001111111011111111"));
        fs.printer_reply_field.clear();
        qint64 letters = 0;
        for (int i = 0; i < 25; ++i) {
            const int element = i <= 5 ? i : i + 1;
            d[element] = QVariant::fromValue<qint64>(f[size_t(i)].value);
            fs.printer_reply_field[element] = qint32(f[size_t(i)].value);
            if (element >= 18 && element <= 24)
                letters += f[size_t(i)].value;
        }
        d[6] = QVariant::fromValue<qint64>(letters);
        fs.printer_reply_field[6] = qint32(letters);
        fs.wkasie_reply_text = f[6].text + QLatin1Char('.') + f[7].text + QLatin1Char('.') + f[8].text;
    }
    if (fs.printer_mode == 1 || fs.printer_mode == 3) {
        const int rates[7] = {2300, 800, 500, 0, 0, 0, 0};
        for (int i = 0; i < 7; ++i)
            d[10 + i] = rates[i];
    }
    return matched;
}

bool decode_record_reply()
{
    FiscalState& fs = till().fiscal;
    const io::Table<qint32>& r = fs.printer_reply_bytes;
    if (!header_is({{1, 27}, {2, 'P'}, {5, '#'}, {6, 'X'}}))
        return false;
    const std::vector<Field> f = record_fields();
    fs.printer_reply_field.clear();
    store_record(f, [&](int element, qint64 v) {
        fs.cash_record_value[element] = QVariant::fromValue<qint64>(v);
        fs.printer_reply_field[element] = qint32(v);
    });
    const QString kind = QString(QChar(ushort(r(3) & 0xFF))) + QChar(ushort(r(4) & 0xFF));
    const double k = std::round(text::leading_number(kind));
    fs.cash_record_value[18] = k;
    fs.printer_reply_field[18] = qint32(k);
    return true;
}

bool decode_cash_state_reply()
{
    FiscalState& fs = till().fiscal;
    if (!header_is({{1, 27}, {2, 'P'}, {3, '1'}, {4, '0'}, {5, '#'}, {6, 'X'}}))
        return false;
    const std::vector<Field> f = record_fields();
    fs.printer_reply_field.clear();
    fs.cash_state_value.clear();
    store_record(f, [&](int element, qint64 v) {
        fs.cash_state_value[element] = qint32(v);
        fs.printer_reply_field[element] = qint32(v);
    });
    return true;
}
