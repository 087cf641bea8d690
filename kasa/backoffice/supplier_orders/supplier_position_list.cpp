#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/io/clock.h"
#include "common/io/notices.h"
#include "common/text/numbers.h"
#include "common/ui/look.h"
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <algorithm>

namespace backoffice {

using namespace supplier_window;

namespace {

const ui::Look notice{.font = "arial", .size = 70, .bold = true, .back = QColor(152, 233, 235),
                      .fore = QColor(150, 0, 200), .align = Qt::AlignLeft, .multi_line = true};

void open_entry(int p)
{
    st().entry_position_number = p;
}

// What the window's controls do beyond clicks and Enter: Shift+Up and Shift+Down
// in the name box move the position; the name and unit boxes select their whole
// text as they take the focus (after the touch that gave it, which would place
// the caret); a touch on the list's background is frm24_Click; a touch in the
// order text closes the address list and, once lifted, brings up the text's
// letter keys, which a touch elsewhere on the window and the text box's hiding
// take down; the letter keys follow the boxes typed into as they open, move and
// close.
class OrderWindowEvents final : public QObject {
public:
    OrderWindowEvents(OrderWindow& window, QObject* parent) : QObject(parent), window_(window) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        OrderWindow& w = window_;
        switch (e->type()) {
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            return watched == w.pozycjatl && w.name_key(k->key(), k->modifiers());
        }
        case QEvent::FocusIn:
            if (watched == w.pozycjatl || watched == w.pozycjato) {
                auto* box = static_cast<QLineEdit*>(watched);
                box->selectAll();
                touched_ = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason ? box : nullptr;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (touched_ && watched == touched_.data()) {
                touched_->selectAll();
                touched_ = nullptr;
            }
            if (on_order_text(watched))
                w.show_order_text_keys(true);
            return false;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
            if (watched == w.tlotekst && e->type() == QEvent::Hide)
                w.show_order_text_keys(false);
            else if (keys_follow(watched))
                w.place_letter_keys();
            return false;
        case QEvent::MouseButtonPress:
            if (on_order_text(watched)) {
                w.close_address_list();
                return false;
            }
            w.show_order_text_keys(false);
            // A touch that a row's label passed on is the label's, not the background's.
            if (watched == w.frm24.data()
                && !w.frm24->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()))
                w.frm24_Click();
            return false;
        default:
            return false;
        }
    }

private:
    // The boxes typed into, the view they lie on and the order text: the keys
    // follow them as they open, move and close.
    bool keys_follow(const QObject* watched) const
    {
        const OrderWindow& w = window_;
        const QObject* followed[] = {w.frm26.data(), w.temattext, w.nazwaszablonu, w.frm24.data(), w.tlotekst.data()};
        const auto is_watched = [watched](const QObject* box) { return box && box == watched; };
        return std::any_of(std::begin(followed), std::end(followed), is_watched)
               || std::any_of(w.listmulti.cbegin(), w.listmulti.cend(), is_watched);
    }
    bool on_order_text(const QObject* watched) const
    {
        const QPlainTextEdit* text = window_.tlotekst;
        return text && (watched == text || watched == text->viewport());
    }

    OrderWindow& window_;
    QPointer<QLineEdit> touched_;
};

}  // namespace

void OrderWindow::prepare_new_position_entry()
{
    SupplierOrderState& s = st();
    s.entry_position_number = count() + 1;
    if (count() + 1 == page() * 10 + 1)
        s.supplier_list_page[size_t(firm())] += 1;
    pozycjatm->setText(QStringLiteral("100"));
    pozycjato->setText(QStringLiteral("szt."));
    pozycjatl->clear();
    pozycjatl->setFocus();
    // A new name begins in capitals.
    letter_keys.reset();
}

int OrderWindow::entry_number() const
{
    return ui::caption(pozycjatlo.value(1)).remove(QLatin1Char('.')).toInt();
}

bool OrderWindow::name_key(int qt_key, Qt::KeyboardModifiers modifiers)
{
    if ((qt_key != Qt::Key_Up && qt_key != Qt::Key_Down) || modifiers == Qt::NoModifier)
        return false;
    if (frm26 && frm26->isVisible()) {
        const int t = move_position(st(), entry_number(), qt_key == Qt::Key_Up ? -1 : +1);
        st().entry_position_number = t;
        reload();
        pozycjatl->setText(position(t).name);
    }
    return true;
}

// Enter in the unit box: a new position is stored and the next offered; an
// existing one takes its unit and the entry closes.
void OrderWindow::commit_entry()
{
    SupplierOrderState& s = st();
    const int n = entry_number();
    const QString name = clean_position_text(pozycjatl->text());
    const double quantity = typed_quantity(pozycjatm->text());
    const QString unit = clean_position_text(pozycjato->text());
    if (n > count()) {
        if (name.isEmpty() || !add_position(s, name, quantity, unit))
            return;
        save_supplier_positions(s);
        prepare_new_position_entry();
        load_supplier_positions(s);
        draw_position_list();
    } else {
        SupplierPosition& p = position(n);
        if (!name.isEmpty())
            p.name = name;
        p.quantity = quantity;
        p.unit = unit;
        frm26->hide();
        reload();
    }
}

void OrderWindow::pozycjatp_Click(int)
{
    commit_entry();
}

void OrderWindow::quantity_entered()
{
    if (typed_quantity(pozycjatm->text()) == 0) {
        io::notices().message(QStringLiteral("Podaj prawidłową liczbę"));
        return;
    }
    pozycjatm->setText(text::number_text(typed_quantity(pozycjatm->text())).trimmed());
    pozycjato->setFocus();
    pozycjato->setSelection(0, 20);
}

QObject* supplier_window::make_order_window_events(OrderWindow& window, QObject* parent)
{
    return new OrderWindowEvents(window, parent);
}

void OrderWindow::listdodaj_Click(int)
{
    OrderWindow& w = *this;
    if (st().order_template_number == 0) {
        // A notice on the window for a moment.
        const double x = st().order_screen_scale_x, y = st().order_screen_scale_y;
        if (!w.infododaj)
            w.infododaj = ui::make_label(w.frm23, QStringLiteral("infododaj"), -1, QRect());
        ui::apply_look(w.infododaj, notice);
        ui::set_font(w.infododaj, QStringLiteral("arial"), scaled(notice.size), true);
        w.infododaj->setGeometry(qRound(300 * x), qRound(700 * y), qRound(750 * x), qRound(120 * y));
        ui::set_caption(w.infododaj, QStringLiteral(" Wybierz firmę !!!"));
        w.infododaj->raise();
        io::wait_ms(549);
        w.infododaj->hide();
        return;
    }
    prepare_new_position_entry();
    load_supplier_positions(st());
    draw_position_list();
    pozycjatl->setFocus();
}

void OrderWindow::listplus_Click(int index, int shift)
{
    const int row = index > 10 ? index - 10 : index;
    const int p = row + (page() - 1) * 10;
    if (modifier(shift)) {
        QLineEdit* m = listmulti[row - 1];
        m->setText(text::number_text(position(p).step).trimmed());
        m->show();
        m->setFocus();
        m->setSelection(0, 10);
        return;
    }
    position_plus(st(), p);
    reload();
}

void OrderWindow::listminus_Click(int index, int shift)
{
    const int p = index + (page() - 1) * 10;
    if (modifier(shift)) {
        listplus_Click(index, shift);
        return;
    }
    position_minus(st(), p);
    reload();
}

void OrderWindow::listkas_Click(int index, int shift)
{
    const int p = index + (page() - 1) * 10;
    position(p).quantity = 0;
    if (modifier(shift)) {
        position(p).name.clear();
        io::notices().message(QStringLiteral("kasowanie") + text::number_text(index));
    }
    reload();
}

void OrderWindow::lista_Click(int index, int shift)
{
    if (modifier(shift)) {
        const int p = index + (ui::caption(listnrstrony).toInt() - 1) * 10;
        open_entry(p);
        pozycjatl->setText(position(p).name);
        pozycjatm->setText(text::number_text(position(p).quantity).trimmed());
        pozycjato->setText(position(p).unit);
    }
    load_supplier_positions(st());
    draw_position_list();
    if (modifier(shift)) {
        pozycjatl->setFocus();
        pozycjatl->end(false);
    }
}

void OrderWindow::listwstecz_Click(int)
{
    qint32& g = st().supplier_list_page[size_t(firm())];
    g = qMax(1, g - 1);
    draw_position_list();
}

void OrderWindow::listnastepna_Click(int)
{
    qint32& g = st().supplier_list_page[size_t(firm())];
    if (g * 10 < count())
        g += 1;
    draw_position_list();
}

void OrderWindow::frm24_Click()
{
    OrderWindow& w = *this;
    if (!w.frm26)
        return;
    w.frm26->hide();
    // A typed name stays in its box, stored nowhere; without one the list comes back.
    if (w.pozycjatl->text().isEmpty()) {
        load_supplier_positions(st());
        draw_position_list();
    }
}

}  // namespace backoffice
