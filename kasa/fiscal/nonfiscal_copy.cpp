/*
 * Builds the on-screen receipt copy as lines of text in the till's state and hands them to the
 * copy view. The head must come first, as it clears the lines; the positions and the tail then
 * append, and showing comes last. The tail reads receipt_print_total and vat_letter_total as they
 * stand, so both must hold the receipt's sums before it runs.
 */
#include "kasa/fiscal/nonfiscal_copy.h"

#include "common/io/clock.h"
#include "common/text/numbers.h"
#include "kasa/services.h"
#include "kasa/till.h"

using kasa::FiscalState;
using kasa::till;

namespace fiscal {

namespace {

const QString rule = QStringLiteral("- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -");

// Moves the line on to print position `column` (1 = the first character).
QString at(QString line, int column)
{
    // A text that already reaches the column gets one blank instead, so the next part starts
    // further right but does not run into it.
    if (line.size() >= column - 1)
        return line + QLatin1Char(' ');
    return line.leftJustified(column - 1, QLatin1Char(' '));
}

QString money(double zloty)
{
    return text::picture(zloty, QStringLiteral("0.00"));
}

void add(const QString& line)
{
    till().fiscal.nonfiscal_copy_lines << line;
}

}  // namespace

void nonfiscal_copy_head()
{
    FiscalState& f = till().fiscal;
    f.nonfiscal_copy_lines.clear();
    add(QStringLiteral("Wirmola"));
    add(QString());
    add(at(io::today().toString(QStringLiteral("dd.MM.yyyy")), 32) + text::number_text(till().order.receipt_line_number));
    add(QStringLiteral("                   N I E F I S K A L N Y"));
}

void nonfiscal_copy_position(const QString& name, double quantity, double price, double discount, const QString& letter)
{
    add(at(name, 25) + text::number_text(quantity) + QStringLiteral("szt x") + money(price) + QStringLiteral("  ")
        + money(price * quantity) + letter);
    // The discount is per unit: 2 at 10.00 with 1.50 off give 20.00 above, then 3.00 and 17.00
    // here.
    if (discount != 0) {
        add(at(QStringLiteral(" Rabat promocja"), 35) + money(discount * quantity));
        add(at(QString(), 35) + money((price - discount) * quantity) + letter);
    }
}

void nonfiscal_copy_tail(bool discounted, qint32 points, const QString& initials, qint64 paid_grosze,
                         qint64 change_grosze)
{
    const FiscalState& f = till().fiscal;
    // A 10 percent discount gives 0.9; without one the points are ignored.
    const double factor = discounted ? (100 - points) * 0.01 : 1.0;
    if (discounted) {
        add(rule);
        add(at(QStringLiteral("Podsuma:"), 35) + money(f.receipt_print_total / 100.0));
        add(QStringLiteral("Rabat ") + money(points) + QStringLiteral(" %"));
    }
    add(rule);
    // Gross amounts divided by these give the net: 123.00 under A is 100.00 net and 23.00 tax. D
    // to G divide by 1 and so show no tax.
    const double divisors[7] = {1.23, 1.08, 1.05, 1, 1, 1, 1};
    double tax_sum = 0;
    for (int i = 0; i < 7; ++i) {
        double total = f.vat_letter_total(i);
        if (total <= 0)
            continue;
        // The discount comes off before the tax is worked out, so the tax shrinks with it.
        total *= factor;
        const QString letter(QChar('A' + i));
        add(at(QStringLiteral("PRZEDAŻ OPODATKOWANA  ") + letter + QLatin1Char(' '), 35) + money(total));
        const double tax = total - total / divisors[i];
        tax_sum += tax;
        // The rate is kept in hundredths of a percent: 2300 prints as 23.
        const double rate = double(f.vat_totals.rates[size_t(i)]) / 100;
        add(at(QStringLiteral("PTU ") + letter + QLatin1Char(' ') + text::number_text(rate) + QLatin1Char('%'), 35)
            + money(tax));
    }
    add(at(QStringLiteral("SUMA PTU"), 35) + money(tax_sum));
    add(QString());
    add(at(QStringLiteral("SUMA PLN"), 35) + money(f.receipt_print_total / 100.0 * factor));
    add(QStringLiteral("                           N I E F I S K A L N Y"));
    add(at(text::picture(till().order.receipt_line_number, QStringLiteral("00000")) + QStringLiteral("  #kasa: 1  Kasjer: ")
               + initials,
           32)
        + io::time_now().toString(QStringLiteral("hh:mm")));
    add(QStringLiteral("29061483751027ab3c5914e287dbfea193842h5"));
    add(QString());
    // The amount and its currency stand at column 32, after the caption.
    add(at(QStringLiteral("Gotówka "), 32) + money(paid_grosze / 100.0) + QStringLiteral(" PLN"));
    // Also on a discounted copy the change line shows the change given.
    add(at(QStringLiteral("Reszta "), 32) + money(change_grosze / 100.0) + QStringLiteral(" PLN"));
}

void show_nonfiscal_copy()
{
    // The lines stay in the state until the next head clears them.
    kasa::services().receipt_copy.get().show(till().fiscal.nonfiscal_copy_lines);
}

}  // namespace fiscal
