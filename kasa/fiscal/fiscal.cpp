// The entry points through which the till drives the fiscal printer: an
// operation becomes request frames, a receipt's steps frames built from the
// receipt as issued; reading operations take the reply into the printer's records.
#include "kasa/fiscal/fiscal.h"

#include "common/io/clock.h"
#include "common/io/debug_log.h"
#include "common/text/numbers.h"
#include "common/io/notices.h"
#include "kasa/fiscal/nonfiscal_copy.h"
#include "kasa/fiscal/printer_link.h"
#include "kasa/fiscal/printer_reads.h"
#include "kasa/fiscal/reply_decoders.h"
#include "kasa/till.h"

#include <cmath>

using kasa::FiscalState;
using kasa::till;

namespace fiscal {

namespace {

// Date and time pieces sent with "raport", "setczas" and "datarekord".
struct DatePieces {
    QString yy, month, day, hour, minute;
};

// Gives the date set for the next command if there is one, else the clock's. Clearing
// command_date_given makes a given date serve one operation only; the one after it goes back to
// the clock.
DatePieces take_date_pieces(FiscalState& f)
{
    DatePieces d;
    int y, mo, da, h, mi;
    if (!f.command_date_given) {
        // Read once, so that date and time belong to the same moment even around midnight.
        const QDateTime now = io::now();
        y = now.date().year();
        mo = now.date().month();
        da = now.date().day();
        h = now.time().hour();
        mi = now.time().minute();
    } else {
        y = f.command_date_year;
        mo = f.command_date_month;
        da = f.command_date_day;
        h = f.command_date_hour;
        mi = f.command_date_minute;
    }
    f.command_date_given = false;
    // Only the year is padded: 7 March 2005, 9:05 gives "05", "3", "7", "9" and "5".
    d.yy = QString::number(y % 100).rightJustified(2, QLatin1Char('0'));
    d.month = QString::number(mo);
    d.day = QString::number(da);
    d.hour = QString::number(h);
    d.minute = QString::number(mi);
    return d;
}

// Numbers in frames carry no blanks: "12.5", "3", "0.5".
QString num(double v)
{
    return text::number_text(v).trimmed();
}

qint64 to_grosze(double zloty)
{
    // Rounds instead of cutting off: 19.99 * 100 comes out just below 1999 in a double, and a
    // plain cast would lose a grosz.
    return std::llround(zloty * 100);
}

bool valid_vat_letter(const QString& letter)
{
    // Exactly one capital letter passes; an empty text, "a" or "AB" does not. The line frames rely
    // on this when they read letter[0] and count it from 'A'.
    return letter.size() == 1 && letter[0] >= QLatin1Char('A') && letter[0] <= QLatin1Char('G');
}

// Whether every position of the receipt has a VAT letter A..G.
bool receipt_vat_letters_valid(const order::IssuedReceipt& receipt)
{
    for (const order::StoredOrder& o : receipt.orders)
        for (const order::ReceiptPosition& p : o.positions)
            if (!valid_vat_letter(p.vat))
                return false;
    return true;
}

// True means refused, with the cashier told and the refusal logged. The callers ask before they
// send anything, so a bad letter stops the whole step and not just its own line.
bool refuse_invalid_vat(const order::IssuedReceipt& receipt)
{
    if (receipt_vat_letters_valid(receipt))
        return false;
    io::notices().message(QStringLiteral("nieprawidłowy vat..."));
    monitor_log(QStringLiteral("nieprawidłowy vat"));
    return true;
}

// ok_after_retry is kept apart from ok so that closing the receipt can ask the cashier to check
// the printout.
enum class Sent { ok, ok_after_retry, failed };

// A receipt frame, checked with the printer when error reporting is on: a
// refused frame is sent again, five times at most.
Sent send_receipt_frame(const FrameBody& body)
{
    const FiscalState& f = till().fiscal;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // A frame that cannot be sent ends the attempts at once; only a frame the printer refused
        // is repeated. With error reporting off, a sent frame counts as accepted without a status
        // check.
        if (!send_frame(body))
            return Sent::failed;
        if (!f.printer_error_reporting)
            return Sent::ok;
        qint32 status = 0;
        receipt_status_check(status);
        if (status == 0)
            return attempt == 1 ? Sent::ok : Sent::ok_after_retry;
    }
    // Reached after five refusals: the cashier is told to ring the receipt up again, and the step
    // fails.
    io::notices().message(QStringLiteral("ponownie nabij paragon"));
    return Sent::failed;
}

bool stx_reply_is_error()
{
    const PrinterReply& r = till().fiscal.printer_reply;
    // An error shows as a tab followed by '?'. The pair is read at k and k + 1, so the last one
    // looked at ends at index count, and a reply with a count below 3 is never an error.
    for (int k = 2; k < r.count; ++k)
        if (r.at(k) == '\t' && r.at(k + 1) == '?')
            return true;
    return false;
}

// One STX request and its reply, parsed for `name`; false without a reply or
// on an error reply.
bool stx_exchange(const FrameBody& body, const QString& name, const QString& no_reply_message = {})
{
    if (!send_frame(body))
        return false;
    receive_stx_reply();
    QString result;
    parse_stx_reply(result, name);
    // Must come before the error test: an empty reply holds no error mark and would otherwise pass
    // as success. The message is given only for a missing reply, not for a failed send or an error
    // reply.
    if (!till().fiscal.printer_reply.arrived()) {
        if (!no_reply_message.isEmpty())
            io::notices().message(no_reply_message);
        return false;
    }
    return !stx_reply_is_error();
}

FramePiece tab()
{
    return Separator::tab;
}

bool op_paragon(FiscalState& f, const order::IssuedReceipt& receipt)
{
    if (refuse_invalid_vat(receipt))
        return false;
    if (no_fiscal_device(f.printer_mode)) {
        // op_liniarabat adds to these totals line by line, so they are emptied when a new copy
        // begins.
        f.vat_letter_total.clear();
        nonfiscal_copy_head();
        show_nonfiscal_copy();
        return true;
    }
    if (f.printer_protocol == PrinterProtocol::escp)
        return send_receipt_frame({QStringLiteral("0$h")}) != Sent::failed;
    if (f.printer_protocol == PrinterProtocol::stx) {
        io::debug_log(QStringLiteral("    "));
        io::debug_log(QStringLiteral("**************** Transakcja ****************"));
        return stx_exchange({QStringLiteral("trinit"), tab(), QStringLiteral("bm0"), tab()}, QStringLiteral("trinit"));
    }
    // With any other protocol there is nothing to send, and the step counts as done.
    return true;
}

// Sends one frame for each position and adds its value to receipt_print_total, which op_sumowanie
// prints for ESC-P. The total is added to and not reset here, so it has to stand at zero when a
// receipt's lines begin.
bool op_liniarabat(FiscalState& f, const order::IssuedReceipt& receipt)
{
    if (refuse_invalid_vat(receipt))
        return false;
    const bool no_device = no_fiscal_device(f.printer_mode);
    // Runs on through all orders of the receipt, so line numbers do not start again with the next
    // order.
    int n = 1;
    for (const order::StoredOrder& o : receipt.orders) {
        for (const order::ReceiptPosition& p : o.positions) {
            const QString& name = p.name;
            const double quantity = p.quantity;
            const double price = p.price;
            const double discount = p.discount;
            const QString& letter = p.vat;
            const bool discounted = discount != 0;
            // The whole line is rounded once, not the unit price. The discount is per unit too:
            // price 10, discount 1 and quantity 2 give a value of 2000, a discount value of 200
            // and 1800 more in the total.
            const qint64 value = to_grosze(price * quantity);
            const qint64 discount_value = discounted ? to_grosze(discount * quantity) : 0;

            if (f.printer_protocol == PrinterProtocol::escp && !no_device) {
                QString qty = num(quantity);
                // A whole quantity gets a closing point: 2 is sent as "2. szt", while 0.5 goes out
                // as "0.5 szt".
                if (quantity == std::floor(quantity))
                    qty += QLatin1Char('.');
                // ESC-P amounts are in zloty, each ended by a slash. The line above with letter A
                // becomes "A/10/20/", and its discount adds "2/".
                QString amounts = letter + QLatin1Char('/') + num(price) + QLatin1Char('/') + num(value / 100.0)
                    + QLatin1Char('/');
                if (discounted)
                    amounts += num(discount_value / 100.0) + QLatin1Char('/');
                const FrameBody body{num(n) + (discounted ? QStringLiteral(";1;9") : QString()) + QStringLiteral("$l"),
                                       name,
                                       Separator::carriage_return,
                                       qty + QStringLiteral(" szt"),
                                       Separator::carriage_return,
                                       amounts};
                if (send_receipt_frame(body) == Sent::failed)
                    return false;
            } else if (f.printer_protocol == PrinterProtocol::stx && !no_device) {
                FrameBody body{QStringLiteral("trline"), tab()};
                if (discounted)
                    body << QStringLiteral("rn na zestaw") << tab();
                // STX counts VAT letters from 0 (A is vt0, G is vt6) and takes amounts in grosze:
                // the same line sends pr1000, wa2000 and rw200.
                body << QStringLiteral("na") + name << tab() << QStringLiteral("il") + num(quantity) << tab()
                     << QStringLiteral("jm") << QStringLiteral("szt") << tab()
                     << QStringLiteral("vt") + QString::number(letter[0].unicode() - 'A') << tab()
                     << QStringLiteral("pr") + num(double(to_grosze(price))) << tab()
                     << QStringLiteral("wa") + num(double(value)) << tab();
                if (discounted)
                    body << QStringLiteral("rw") + num(double(discount_value)) << tab();
                // A failed line ends the step at once. The lines before it have already been sent
                // and counted in receipt_print_total.
                if (!stx_exchange(body, QStringLiteral("trinit")))
                    return false;
            }
            // The total follows the lines as they were sent.
            f.receipt_print_total += value - discount_value;
            if (no_device) {
                nonfiscal_copy_position(name, quantity, price, discount, letter);
                // Kept in zloty, after the discount and unrounded, under the letter's number from
                // 0 for A.
                f.vat_letter_total[letter[0].unicode() - 'A'] += (price - discount) * quantity;
            }
            ++n;
        }
    }
    if (no_device)
        show_nonfiscal_copy();
    return true;
}

bool op_sumowanie(FiscalState& f, const order::IssuedReceipt& receipt)
{
    // A copy, because cashier_initials overwrites the text it is given and the receipt must keep
    // the full name.
    QString initials = receipt.cashier;
    cashier_initials(initials);
    const order::Payment& pay = receipt.payment;
    // The fiscal discount is what the customer was charged: none when the
    // customer collects points ("+").
    const bool discounted = !receipt.customer_name.isEmpty() && receipt.customer_points > 0
        && receipt.loyalty_mode != QLatin1String("+");
    const bool no_device = no_fiscal_device(f.printer_mode);
    if (no_device) {
        nonfiscal_copy_tail(discounted, receipt.customer_points, initials, pay.paid, pay.change);
        show_nonfiscal_copy();
        return true;
    }
    if (f.printer_protocol == PrinterProtocol::escp) {
        // Amount paid, then the total gathered by op_liniarabat, both turned from grosze into
        // zloty: 2000 and 1800 give "20/18/".
        QString amounts =
            num(pay.paid / 100.0) + QLatin1Char('/') + num(f.receipt_print_total / 100.0) + QLatin1Char('/');
        if (discounted)
            amounts += num(receipt.customer_points) + QLatin1Char('/');
        const FrameBody body{discounted ? QStringLiteral("1;0;0;0;1;1$e") : QStringLiteral("1;0$e"),
                               QStringLiteral("1"), initials, Separator::carriage_return, amounts};
        const Sent sent = send_receipt_frame(body);
        // The closing frame went through only after a refusal, so the cashier is asked to look at
        // the receipt; the step still counts as done.
        if (sent == Sent::ok_after_retry)
            io::notices().message(QStringLiteral("sprawdź paragon !!!"));
        return sent != Sent::failed;
    }
    if (f.printer_protocol == PrinterProtocol::stx) {
        const QString paid = QString::number(pay.paid);
        const QString change = QString::number(pay.change);
        // Payment, change and closing are separate exchanges, and the first failure stops the
        // rest. For 1800 due and 2000 paid they carry wa2000 with re0, wa200 with re1, then
        // to1800, re200 and fp2000.
        if (!stx_exchange({QStringLiteral("trpayment"), tab(), QStringLiteral("ty0"), tab(), QStringLiteral("wa") + paid,
                           tab(), QStringLiteral("re0"), tab()},
                          QStringLiteral("trinit")))
            return false;
        // Without change this frame is left out, though the closing frame still states re0.
        if (pay.change != 0
            && !stx_exchange({QStringLiteral("trpayment"), tab(), QStringLiteral("ty0"), tab(),
                              QStringLiteral("wa") + change, tab(), QStringLiteral("re1"), tab()},
                             QStringLiteral("trinit")))
            return false;
        return stx_exchange({QStringLiteral("trend"), tab(), QStringLiteral("to") + QString::number(pay.due), tab(),
                             QStringLiteral("re") + change, tab(), QStringLiteral("fp") + paid, tab()},
                            QStringLiteral("trinit"));
    }
    return true;
}

// A request whose reply fills a record table.
bool reading_operation(const FrameBody& body, bool (*decode)())
{
    FiscalState& f = till().fiscal;
    if (!send_frame(body))
        return false;
    receive_escp_reply();
    // Stays false when no reply arrives, so the decoder is not run on nothing. Without a fiscal
    // device the operation succeeds all the same.
    bool fresh = false;
    if (f.printer_reply.arrived())
        fresh = decode();
    return fresh || no_fiscal_device(f.printer_mode);
}

}  // namespace

void cashier_initials(QString& name)
{
    // Takes the first letter and the one after the first blank: "Ab Cd Ef" becomes "AC", a single
    // word gives one letter and an empty name stays empty. Trimming keeps a leading blank from
    // being taken as the first letter.
    const QString n = name.trimmed();
    QString out = n.left(1);
    const int blank = int(n.indexOf(QLatin1Char(' ')));
    if (blank >= 0 && blank + 1 < n.size())
        out += n.at(blank + 1);
    name = out;
}

// The steps belong in the order open, lines, close: opening starts the receipt or its copy, the
// lines build the totals, and closing states them with the payment.
bool fiscal_receipt_operation(ReceiptStep step, const order::IssuedReceipt& receipt)
{
    FiscalState& f = till().fiscal;
    // Like every operation, a step uses up a command date given for it.
    take_date_pieces(f);
    switch (step) {
    case ReceiptStep::open:
        return op_paragon(f, receipt);
    case ReceiptStep::lines:
        return op_liniarabat(f, receipt);
    case ReceiptStep::close:
        return op_sumowanie(f, receipt);
    }
    return false;
}

bool fiscal_operation(PrinterOperation op)
{
    FiscalState& f = till().fiscal;
    // Taken before the switch, so an operation that sends no date also uses up a given one.
    const DatePieces d = take_date_pieces(f);
    const bool escp = f.printer_protocol == PrinterProtocol::escp;
    const bool stx = f.printer_protocol == PrinterProtocol::stx;
    const FramePiece CR = Separator::carriage_return;

    switch (op) {
    case PrinterOperation::sumowanierabat:
        return send_frame({QStringLiteral("1;0;0;0;"), QStringLiteral("1"), QStringLiteral(";1$e"), QStringLiteral("3y9"),
                           CR, QStringLiteral("3.79"), QStringLiteral("/"), QStringLiteral("3.79"), QStringLiteral("/"),
                           QStringLiteral("23"), QStringLiteral("/")});
    case PrinterOperation::naglowek:
        return send_frame({QStringLiteral("0$f"), QStringLiteral("wirmola"), QString(QChar(0x02D9))});  // byte 255
    case PrinterOperation::szuflada:
        if (escp)
            return send_frame({QStringLiteral("1$dppp"), CR});
        if (stx)
            return stx_exchange({QStringLiteral("opendrwr"), tab()}, QStringLiteral("opendrwr"),
                                QStringLiteral("Błąd interfejsu.3"));
        // With neither protocol there is no drawer command to send, and the call reports success.
        return true;
    case PrinterOperation::wyplata:
        return send_frame({QStringLiteral("0#d") + f.cash_out_amount_text + QLatin1Char('/')});
    case PrinterOperation::wplata:
        return send_frame({QStringLiteral("0#i") + f.cash_in_amount_text + QLatin1Char('/')});
    // Under STX both send the same request and differ only in the message for a missing reply.
    // Under ESC-P they part: the first only sends its frame, the second also reads the reply into
    // the cash records.
    case PrinterOperation::kasa:
    case PrinterOperation::stankasy2:
        if (stx)
            return stx_exchange({QStringLiteral("shiftrep"), tab(), QStringLiteral("sh1"), tab()},
                                QStringLiteral("shiftrep"),
                                op == PrinterOperation::kasa ? QStringLiteral("Błąd interfejsu.13")
                                                             : QStringLiteral("Błąd interfejsu.15"));
        if (!escp)
            return true;
        if (op == PrinterOperation::kasa)
            return send_frame({QStringLiteral("23#k"), QStringLiteral("wirmola"), CR, QStringLiteral("zorv")});
        return reading_operation({QStringLiteral("28#s")}, decode_cash_state_reply);
    case PrinterOperation::raport:
        // For 7 March 2005 the frame reads "1;05;3;7#r".
        return send_frame({QStringLiteral("1;") + d.yy + QLatin1Char(';') + d.month + QLatin1Char(';') + d.day
                           + QStringLiteral("#r")});
    case PrinterOperation::stankasy:
        // A request of the ESC-P framing only: the dry run logs nothing for it
        // and gets no reply (a till without a fiscal device fakes one).
        if (f.printer_protocol == PrinterProtocol::dry_run)
            return no_fiscal_device(f.printer_mode);
        return reading_operation({QStringLiteral("28#s")}, decode_cash_state_reply);
    case PrinterOperation::setczas:
        return send_frame({d.yy + QLatin1Char(';') + d.month + QLatin1Char(';') + d.day + QLatin1Char(';') + d.hour
                           + QLatin1Char(';') + d.minute + QStringLiteral(";0$c")});
    case PrinterOperation::readrekord:
        return reading_operation({QStringLiteral("27#s")}, decode_record_reply);
    case PrinterOperation::datarekord:
        return send_frame({QStringLiteral("25;") + d.yy + QLatin1Char(';') + d.month + QLatin1Char(';') + d.day
                           + QLatin1Char(';') + d.hour + QLatin1Char(';') + d.minute + QStringLiteral(";0#s")});
    case PrinterOperation::wkasie: {
        const bool ok = reading_operation({QStringLiteral("23#s")}, decode_wkasie_reply);
        // In these two modes the decoder runs whether or not a reply came. Its result is dropped:
        // the operation still returns what the reading above gave.
        if (f.printer_mode == PrinterMode::price_editor || f.printer_mode == PrinterMode::no_printer_found)
            decode_wkasie_reply();
        return ok;
    }
    case PrinterOperation::erroron:
        return send_frame({QStringLiteral("0#e")});
    case PrinterOperation::erroroff:
        return send_frame({QStringLiteral("1#e")});
    }
    return true;
}

}  // namespace fiscal
