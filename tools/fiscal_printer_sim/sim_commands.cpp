// What the simulated printer does with a request's body: the ESC-P commands and
// the STX requests, the receipt they build and close, and the records they read.
#include "tools/fiscal_printer_sim/printer_sim.h"

#include "common/text/codec.h"

#include <cctype>
#include <cmath>

namespace sim {

namespace {

// Reads złoty text into grosze, with unreadable or empty text giving 0. Rounding matters: "0.29"
// times 100 comes out just under 29 as a double, and a plain cast would make it 28.
qint64 grosze_of(const QByteArray& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::llround(v * 100) : 0;
}

// Gives 0..6 for "A".."G" and -1 for anything else. close_receipt uses the result as an array
// index without a check, so a line must pass this range before it is stored.
int vat_index(const QString& letter)
{
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('G'))
        return -1;
    return letter[0].unicode() - 'A';
}

// The body of a request: its parameters before the command, the two-character
// command ("$l", "#s" ...) and the data after it.
struct Command {
    QList<QByteArray> params;
    QByteArray name;
    QByteArray data;
};

// Cuts the body at the first "$" or "#" followed by a letter: "23#s" gives params {"23"}, name
// "#s" and empty data. Later "$" or "#" characters stay in the data. Without a command the name
// stays empty, which run_escp_command refuses.
Command split_command(const QByteArray& body)
{
    Command c;
    for (int i = 0; i + 1 < body.size(); ++i) {
        // The cast is needed because isalpha is undefined for negative values, and cp1250 letters
        // lie above 127.
        if ((body[i] == '$' || body[i] == '#') && std::isalpha(static_cast<unsigned char>(body[i + 1]))) {
            const QByteArray head = body.left(i);
            // Splitting an empty head would yield one empty parameter, while the callers tell
            // discounted requests by the number of parameters.
            if (!head.isEmpty())
                c.params = head.split(';');
            c.name = body.mid(i, 2);
            c.data = body.mid(i + 2);
            return c;
        }
    }
    return c;
}

QByteArray two(int v)
{
    return QByteArray::number(v).rightJustified(2, '0');
}

// A parameter of a request as a number (0 when it is missing).
int number_at(const QList<QByteArray>& params, int i)
{
    return i < params.size() ? params[i].trimmed().toInt() : 0;
}

}  // namespace

// Closes the open receipt for both "$e" and "trend". The declared total must equal the lines after
// their own discounts but before the receipt's percent. A refusal books nothing and leaves the
// receipt open with its lines.
void FiscalPrinterSim::close_receipt(qint64 declared_total, qint64 paid, int percent, const QString& initials)
{
    Receipt& r = state_.open_receipt;
    qint64 sum = 0;
    for (const ReceiptLine& l : r.lines)
        sum += l.value - l.discount;
    if (!state_.receipt_open || sum != declared_total || percent < 0 || percent > 100) {
        ++state_.refused;
        state_.last_accepted = false;
        return;
    }
    qint64 booked = 0;
    for (const ReceiptLine& l : r.lines) {
        // The percent is taken off and rounded line by line, and the booked total is the sum of
        // those parts, so the VAT letters and the cash agree to the grosz. Two lines of 105 at 10%
        // give 95 + 95 = 190, not the 189 that rounding the sum would give.
        const qint64 part = std::llround(double(l.value - l.discount) * (100 - percent) / 100.0);
        state_.letter_totals[size_t(vat_index(l.vat))] += part;
        booked += part;
    }
    r.declared_total = declared_total;
    r.total = booked;
    r.paid = paid;
    r.discount_percent = percent;
    r.initials = initials;
    // The cash grows by the booked total, not by the amount paid, since the difference goes back
    // as change.
    state_.cash += booked;
    ++state_.receipt_count;
    // r refers to the open receipt itself, so it has to be stored and printed before the reset
    // below. The printed number is the position in receipts, which the daily report does not
    // restart.
    state_.receipts.append(r);
    print(paper_receipt(r, int(state_.receipts.size()), now_locked()));
    state_.receipt_open = false;
    state_.open_receipt = Receipt();
}

QByteArray FiscalPrinterSim::record_reply(const QByteArray& kind, const QDateTime& when,
                                          const std::array<qint64, 7>& letters, int count) const
{
    qint64 sum = 0;
    for (qint64 v : letters)
        sum += v;
    // Month, day, hour and minute go unpadded, and the sum of the letters comes before the seven
    // letters. Kind "10" on 2024-03-05 14:07 with 3 receipts, A 1240 and B 500 starts
    // "10#X24;3;5;14;7;0;3;0;0;17.40/12.40/5.00/".
    QByteArray r = kind + "#X" + two(when.date().year() % 100) + ';' + QByteArray::number(when.date().month()) + ';'
        + QByteArray::number(when.date().day()) + ';' + QByteArray::number(when.time().hour()) + ';'
        + QByteArray::number(when.time().minute()) + ";0;" + QByteArray::number(count) + ";0;0;" + amount_text(sum)
        + '/';
    for (qint64 v : letters)
        r += amount_text(v) + '/';
    return r;
}

QByteArray FiscalPrinterSim::run_escp_command(const QByteArray& body)
{
    const Command c = split_command(body);
    auto param = [&](int i) { return number_at(c.params, i); };
    // A command counts as accepted until a branch below says otherwise, so ENQ reports on the
    // latest command alone.
    state_.last_accepted = true;
    // The ordered refusal comes before the command acts, so a refused "$h" leaves an earlier open
    // receipt as it was. Other commands do not use up the count.
    if (refuse_next_ > 0 && (c.name == "$h" || c.name == "$l" || c.name == "$e")) {
        --refuse_next_;
        ++state_.refused;
        state_.last_accepted = false;
        return {};
    }
    if (c.name == "$h") {
        state_.receipt_open = true;
        state_.open_receipt = Receipt();
    } else if (c.name == "$l") {
        add_receipt_line(c.data, c.params.size() >= 3);
    } else if (c.name == "$e") {
        // "1" initials CR paid "/" total "/" [percent "/"]
        const int cr = int(c.data.indexOf('\r'));
        // The character before the initials is skipped: "1AB" CR has cr = 3 and gives "AB". With
        // no CR, cr is -1, the initials stay empty and the split below takes the data from its
        // start.
        const QString initials = cr > 0 ? text::from_cp1250(c.data.mid(1, cr - 1)) : QString();
        const QList<QByteArray> f = c.data.mid(cr + 1).split('/');
        const bool discounted = c.params.size() >= 6;
        const int percent = discounted && f.size() >= 3 ? f[2].trimmed().toInt() : 0;
        // A missing total is passed as -1, so that it is not mistaken for a declared total of
        // zero.
        close_receipt(f.size() >= 2 ? grosze_of(f[1]) : -1, grosze_of(f.value(0)), percent, initials);
    } else if (c.name == "$d") {
        ++state_.drawer_openings;
        print(paper_drawer(now_locked()));
    } else if (c.name == "#d" || c.name == "#i") {
        const qint64 amount = grosze_of(c.data.split('/').value(0));
        const qint64 signed_amount = c.name == "#d" ? -amount : amount;
        state_.cash += signed_amount;
        state_.cash_movements.append(signed_amount);
    } else if (c.name == "#k") {
        ++state_.shift_reports;
        print(paper_shift_report(state_.cash, now_locked()));
    } else if (c.name == "#r") {
        // The record takes its copy of the day before the totals and the count are cleared. The
        // cash and the closed receipts carry over; the shift report above clears nothing at all.
        DayRecord r;
        r.kind = 10;
        r.when = now_locked();
        r.letters = state_.letter_totals;
        r.count = state_.receipt_count;
        state_.records.append(r);
        state_.letter_totals = {};
        state_.receipt_count = 0;
        ++state_.daily_reports;
        print(paper_daily_report(r));
    } else if (c.name == "$c") {
        const QDateTime set(QDate(2000 + param(0), param(1), param(2)), QTime(param(3), param(4)));
        if (set.isValid()) {
            // Kept as an offset from the computer's clock, so the time runs on after being set:
            // one hour ahead is stored as 3600000.
            clock_offset_ms_ = QDateTime::currentDateTime().msecsTo(set);
            ++state_.clock_settings;
        } else {
            ++state_.refused;
            state_.last_accepted = false;
        }
    } else if (c.name == "#e") {
        state_.error_mode = param(0);
    } else if (c.name == "$f") {
        // New receipt header: nothing to keep.
    } else if (c.name == "#s") {
        return status_reply(c.params);
    } else {
        ++state_.refused;
        state_.last_accepted = false;
    }
    return {};
}

// Takes a tab-separated body, the name first and then fields that start with their key, and
// answers with the name and a tab. escp_reply is set just for an ESC-P body, telling the caller
// which framing the answer needs; an empty result there means no answer.
QByteArray FiscalPrinterSim::run_stx_command(const QByteArray& body, bool& escp_reply)
{
    const QList<QByteArray> fields = body.split('\t');
    const QByteArray name = fields.value(0);
    // Returns what follows the key in the first matching field: "to1240" gives "1240" for "to". A
    // missing field gives empty text, which the number conversions read as 0.
    auto field = [&](const char* key) {
        for (int i = 1; i < fields.size(); ++i)
            if (fields[i].startsWith(key))
                return fields[i].mid(int(qstrlen(key)));
        return QByteArray();
    };
    // The ordered error is used up by one request, which is answered without being carried out.
    // Code 5 on "trend" gives "trend", tab, "?5", tab.
    if (stx_error_ != 0) {
        const QByteArray reply = name + "\t?" + QByteArray::number(stx_error_) + '\t';
        stx_error_ = 0;
        ++state_.refused;
        state_.last_accepted = false;
        return reply;
    }
    state_.last_accepted = true;
    if (name == "!sdev") {
        const QByteArray ds = device_states_.isEmpty() ? QByteArray(ready_ ? "0" : "4") : device_states_.takeFirst();
        return name + "\tds" + ds + '\t';
    }
    if (name == "trinit") {
        state_.receipt_open = true;
        state_.open_receipt = Receipt();
    } else if (name == "trline") {
        ReceiptLine l;
        l.name = text::from_cp1250(field("na"));
        l.quantity = field("il").toDouble();
        const int vt = field("vt").toInt();
        l.vat = QString(QChar('A' + vt));
        l.price = field("pr").toLongLong();
        l.value = field("wa").toLongLong();
        l.discount = field("rw").toLongLong();
        // The range check keeps out letters beyond G, which close_receipt could not index.
        if (state_.receipt_open && vt >= 0 && vt <= 6)
            state_.open_receipt.lines.append(l);
        else
            ++state_.refused;
    } else if (name == "trpayment") {
        if (field("re") == "0")
            state_.open_receipt.paid = field("wa").toLongLong();
    } else if (name == "trend") {
        // Amounts in this framing are whole grosze already, so they skip grosze_of. The "fp"
        // amount is what the closed receipt keeps as paid.
        close_receipt(field("to").toLongLong(), field("fp").toLongLong(), 0, QString());
    } else if (name == "opendrwr") {
        ++state_.drawer_openings;
        print(paper_drawer(now_locked()));
    } else if (name == "shiftrep") {
        ++state_.shift_reports;
        print(paper_shift_report(state_.cash, now_locked()));
    } else if (name == "prncancel") {
        // Nothing needs undoing, as totals and cash are booked at closing. The leftover lines go
        // when the next receipt opens.
        state_.receipt_open = false;
    } else {
        // An ESC-P body sent in the STX framing.
        QByteArray inner = body;
        // Trailing tabs belong to the STX field syntax and would otherwise end up in the ESC-P
        // data.
        while (inner.endsWith('\t'))
            inner.chop(1);
        // It is answered as in the ESC-P framing: only a request for data gets
        // a reply, so no late answer can be taken for that of a later request.
        const QByteArray reply = run_escp_command(inner);
        escp_reply = !reply.isEmpty();
        return reply;
    }
    return name + '\t';
}

// "$l": name CR quantity " szt" CR letter "/" price "/" value "/" [discount "/"];
// a discounted line has a third parameter.
void FiscalPrinterSim::add_receipt_line(const QByteArray& data, bool discounted)
{
    // name CR quantity " szt" CR letter "/" price "/" value "/" [discount "/"]
    const QList<QByteArray> parts = data.split('\r');
    // Filled in aside and appended after all checks, so a refused line leaves the receipt
    // untouched.
    ReceiptLine l;
    bool ok = state_.receipt_open && parts.size() == 3;
    if (ok) {
        l.name = text::from_cp1250(parts[0]);
        QByteArray q = parts[1];
        q.replace(" szt", "");
        // "2 szt." becomes "2." once the unit is removed, so the dot is dropped too.
        if (q.endsWith('.'))
            q.chop(1);
        l.quantity = q.trimmed().toDouble();
        const QList<QByteArray> f = parts[2].split('/');
        // The closing "/" yields an empty last part: "A/6.20/12.40/" splits into four, and a
        // discount makes it five.
        ok = f.size() >= 4;
        if (ok) {
            l.vat = QString::fromLatin1(f[0]);
            l.price = grosze_of(f[1]);
            l.value = grosze_of(f[2]);
            l.discount = discounted && f.size() >= 5 ? grosze_of(f[3]) : 0;
            // The value must be price times quantity before the discount, rounded to the grosz:
            // 199 times 2.5 is 497.5, so 498 is expected.
            ok = vat_index(l.vat) >= 0 && l.value == std::llround(double(l.price) * l.quantity)
                && (!discounted || f.size() >= 5);
        }
    }
    if (ok) {
        state_.open_receipt.lines.append(l);
    } else {
        ++state_.refused;
        state_.last_accepted = false;
    }
}

// "#s": the printer's readings (23 the totals and cash, 25 the records from a
// moment, 27 the next record, 28 today's figures).
QByteArray FiscalPrinterSim::status_reply(const QList<QByteArray>& params)
{
    auto param = [&](int i) { return number_at(params, i); };
    const int what = param(0);
    const QDateTime now = now_locked();
    if (what == 23) {
        QByteArray r = "2#X0;0;0;0;0;0;" + two(now.date().day()) + ';' + two(now.date().month()) + ';'
            + two(now.date().year() % 100) + '/';
        // Rates are hundredths of a percent, so the amount format fits them: 2300 reads "23.00".
        for (qint32 rate : state_.rates)
            r += amount_text(rate) + '/';
        r += "0/";
        for (qint64 v : state_.letter_totals)
            r += amount_text(v) + '/';
        r += amount_text(state_.cash) + "/POSNET SYMULATOR";
        return r;
    }
    if (what == 25) {
        // Puts the cursor on the first record not earlier than the given moment, relying on the
        // records' time order. Nothing is sent back; the records are fetched by "27" requests.
        const QDateTime from(QDate(2000 + param(1), param(2), param(3)), QTime(param(4), param(5)));
        int i = 0;
        while (i < state_.records.size() && state_.records[i].when < from)
            ++i;
        state_.cursor = i;
        return {};
    }
    if (what == 27) {
        // Past the last record the answer has kind "25" and zero totals. The cursor stays put, so
        // asking again gives the same end mark.
        if (state_.cursor >= state_.records.size())
            return record_reply("25", now, {}, 0);
        const DayRecord& d = state_.records[state_.cursor++];
        return record_reply(two(d.kind), d.when, d.letters, d.count);
    }
    // Today's figures in the layout of a day record, without closing the day.
    if (what == 28)
        return record_reply("10", now, state_.letter_totals, state_.receipt_count);
    return {};
}

}  // namespace sim
