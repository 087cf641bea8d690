// The supplier-order window offscreen: a firm chosen, a position entered with the
// keyboard and raised by plus, the header's Ctrl gate, the text saved on every key,
// the check icon and action 5.
#include "kasa/backoffice/supplier_order_window.h"
#include "kasa/backoffice/supplier_orders.h"
#include "tests/kasa/backoffice/backoffice_fixture.h"
#include "tests/support/ui_probe.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using namespace backoffice;

namespace {

class SupplierWindow : public AccountsTill {
protected:
    void SetUp() override
    {
        AccountsTill::SetUp();
        build_supplier_order_forms();
    }
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("frm23"));
        AccountsTill::TearDown();
    }
    OrderWindow& w() { return order_window(); }
    SupplierOrderState& s() { return office().supplier; }
    static void touch(QWidget* c, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(c, Qt::LeftButton, mods, QPoint(2, 2));
        QTest::mouseRelease(c, Qt::LeftButton, mods, QPoint(2, 2));
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QString local(const QString& name) const { return program(QStringLiteral("Firma/Kasa1/") + name); }
};

}  // namespace

TEST_F(SupplierWindow, ChooseAFirmEnterAPositionAndSendItToTheText)
{
    EXPECT_TRUE(probe::visible(QStringLiteral("tlozamowb")));
    EXPECT_EQ(ui::caption(w().firma[3]), QStringLiteral("Szablon 1"));
    touch(w().firma[1]);
    EXPECT_EQ(s().order_template_number, 1);
    EXPECT_FALSE(probe::visible(QStringLiteral("tlozamowb")));
    EXPECT_TRUE(w().tlotekst->isVisible());

    // Typing saves the template on every key.
    QTest::keyClicks(w().tlotekst, QStringLiteral("Dzi~ekuje"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon1.txt"))).contains("~Dziekuje#"));

    // The pencil: the list view; " + " opens the entry line.
    touch(w().trybtxt[5]);
    EXPECT_TRUE(w().frm24->isVisible());
    probe::click(QStringLiteral("listdodaj"));
    EXPECT_TRUE(w().frm26->isVisible());
    type(w().pozycjatl, QStringLiteral("Schabowy"));
    type(w().pozycjatm, QStringLiteral("0"));
    EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Podaj prawidłową liczbę")});
    type(w().pozycjatm, QStringLiteral("2"));
    type(w().pozycjato, QStringLiteral("kg"));
    ASSERT_EQ(s().supplier_position_count[1], 1);
    EXPECT_EQ(s().positions[1][1].name, QStringLiteral("Schabowy"));
    EXPECT_EQ(ui::caption(w().lista[0]), QStringLiteral("1. Schabowy"));
    EXPECT_EQ(ui::caption(w().listile[0]), QStringLiteral("2 kg"));
    touch(w().listplus[0]);
    EXPECT_EQ(s().positions[1][1].quantity, 3);
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("zamowienia.szb"))).contains("~1*=Schabowy*+3*+0*!kg=?0#"));

    // The check icon: the lines before the text, quantities kept as first ones.
    touch(w().trybtxt[3]);
    EXPECT_TRUE(s().order_text.startsWith(QStringLiteral("Schabowy  3  kg")));
    EXPECT_TRUE(s().order_text.endsWith(QStringLiteral("Dziekuje")));
    EXPECT_EQ(s().positions[1][1].first, 3);
    EXPECT_EQ(s().positions[1][1].quantity, 0);
    EXPECT_TRUE(w().tlotekst->isVisible());

    // Action 5 empties the text and the template's copy of it.
    empty_order_text();
    EXPECT_TRUE(w().tlotekst->toPlainText().isEmpty());
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon1.txt"))).contains("~#\r\n~0#"));
}

TEST_F(SupplierWindow, HeaderNeedsCtrl)
{
    till().startup.mail_address[0] = QString();
    till().startup.mail_address[1] = QStringLiteral("a@x.pl");
    till().startup.mail_address[3] = QStringLiteral("b@x.pl");
    touch(w().firma[2]);
    notices.take();
    for (QWidget* c : {static_cast<QWidget*>(w().tloadres), static_cast<QWidget*>(w().tlotemat),
                       static_cast<QWidget*>(w().mailclr)}) {
        touch(c);
        EXPECT_EQ(notices.take(), QStringList{QString::fromUtf8("Naciśnij klawisz CTRL")});
    }
    touch(w().tloadres, Qt::ControlModifier);
    ASSERT_NE(w().listaadr, nullptr);
    ASSERT_EQ(w().listaadr->count(), 2);
    EXPECT_EQ(w().listaadr->item(0)->text(), QStringLiteral("a@x.pl"));
    emit w().listaadr->itemClicked(w().listaadr->item(1));
    EXPECT_EQ(ui::caption(w().tloadres), QStringLiteral("b@x.pl"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon2.txt"))).contains("~b@x.pl#\r\n~#"));
    touch(w().mailclr, Qt::ControlModifier);
    EXPECT_TRUE(ui::caption(w().tloadres).isEmpty());

    // A held modifier on a firm opens its name box; another firm waits meanwhile.
    touch(w().firma[3], Qt::ShiftModifier);
    ASSERT_NE(w().nazwaszablonu, nullptr);
    touch(w().firma[4]);
    EXPECT_EQ(s().order_template_number, 3);
    w().nazwaszablonu->setText(QStringLiteral("Piekarnia#"));
    emit w().nazwaszablonu->editingFinished();
    EXPECT_EQ(ui::caption(w().firma[3]), QStringLiteral("Piekarnia"));
    EXPECT_TRUE(probe::read_bytes(local(QStringLiteral("Szablon3.txt"))).startsWith("~Piekarnia#"));
}
