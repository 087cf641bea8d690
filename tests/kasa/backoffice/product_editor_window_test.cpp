// The product editor frm36 and the table picker offscreen, on the catalogue
// fixture's till: their controls as tables, a click through the lists, a chosen kind, a
// typed price, a photo dropped on the window.
#include "kasa/backoffice/products/product_editing.h"
#include "kasa/backoffice/products/product_editor_window.h"
#include "kasa/backoffice/products/table_picker.h"
#include "tests/kasa/backoffice/editor_fixture.h"
#include "tests/support/ui_probe.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>

using namespace backoffice;

namespace {

class EditorWindow : public EditorTill {
protected:
    // Constructed together with the fixture object, before SetUp runs. The controls are therefore
    // created only when a test calls build_product_editor.
    ProductEditorWindow window;

    // The forms are destroyed by name while the base fixture still stands, and the base is torn
    // down last. The picker's form is covered as well as the editor's.
    void TearDown() override
    {
        ui::destroy_form(QStringLiteral("frmt"));
        ui::destroy_form(QStringLiteral("frm36"));
        EditorTill::TearDown();
    }
    // Hands the window out as const for reading its controls. A test that has to call a changing
    // method, as the table picker test does, goes through the member instead.
    const ProductEditorWindow& build_product_editor(int product)
    {
        window.build(product);
        return window;
    }
    // Clicks the list's row as the owner does.
    static void click_row(QListWidget* list, int row)
    {
        // A fatal assertion leaves only this helper, not the calling test, and it needs a void
        // return type. It also catches the -1 that row_with_code gives for an unknown code, since
        // item(-1) is null.
        ASSERT_NE(list->item(row), nullptr);
        probe::settle();
        // Item views put off their layout, so without this call visualItemRect could return an old
        // or empty rectangle after the list was refilled.
        list->doItemsLayout();
        list->scrollToItem(list->item(row));
        // An item view gets its mouse events through the viewport, and visualItemRect uses
        // viewport coordinates. The row has to be scrolled into view first or its centre would lie
        // outside.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static int row_with_code(QListWidget* list, int code)
    {
        for (int r = 0; r < list->count(); ++r) {
            if (line_code(list->item(r)->text()) == code)
                return r;
        }
        return -1;
    }
    static void drop(QWidget* form, const QStringList& files)
    {
        // Lives on the stack until both events have been handled; the events hold only a pointer
        // to it.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form, &enter);
        QDropEvent event(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(form, &event);
    }
};

}  // namespace

TEST_F(EditorWindow, ControlsStandAsTheirTableSays)
{
    const ProductEditorWindow& w = build_product_editor(1);
    EXPECT_EQ(w.form->windowTitle(), QStringLiteral("Bistro  Kasa1"));
    EXPECT_EQ(w.form->geometry(), QRect(1, 1, 512, 600));
    // An empty caption marks a control whose caption is not checked, which is how the four lists
    // are entered.
    struct Row {
        const char* name;
        int index;
        QRect rect;
        const char* caption;
    };
    // The index does not follow the position on the form: list 4 stands below list 1 in the left
    // column, while lists 2 and 3 share the right one.
    const Row rows[] = {
        {"clisttext", 0, {0, 0, 195, 16}, "Produkty:"},     {"clisttext", 3, {0, 372, 195, 16}, "Zestawy:"},
        {"clisttext", 1, {200, 0, 300, 16}, "Edytor:"},     {"clisttext", 2, {200, 288, 300, 16}, "Informacje:"},
        {"clist", 1, {1, 20, 195, 345}, ""},                {"clist", 4, {1, 391, 195, 172}, ""},
        {"clist", 2, {200, 20, 300, 260}, ""},              {"clist", 3, {200, 308, 300, 130}, ""},
        {"ceksport", 0, {210, 490, 80, 60}, "Dodaj"},       {"ceksport", 1, {310, 490, 80, 60}, "Import"},
        {"ceksport", 2, {410, 490, 80, 60}, "Export"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.index));
        EXPECT_EQ(probe::geometry(QLatin1String(r.name), r.index), r.rect);
        if (*r.caption) {
            EXPECT_EQ(probe::caption(QLatin1String(r.name), r.index), QString::fromUtf8(r.caption));
        }
    }
    // An invalid fore colour, QColor(), leaves the text colour unchecked, as for the three
    // buttons.
    struct Colours {
        QWidget* control;
        QColor back, fore;
        int points;
    };
    const Colours colours[] = {
        {w.clist[1], QColor(100, 100, 100), Qt::white, 8}, {w.clist[4], QColor(100, 100, 100), Qt::white, 8},
        {w.clist[2], QColor(100, 100, 150), Qt::white, 10}, {w.clist[3], QColor(230, 235, 255), Qt::black, 8},
        {w.ceksport[0], QColor(180, 255, 180), QColor(), 16}, {w.ceksport[1], QColor(180, 180, 255), QColor(), 16},
        {w.ceksport[2], QColor(255, 180, 180), QColor(), 16},
    };
    for (const Colours& c : colours) {
        SCOPED_TRACE(c.control->objectName().toStdString() + " " + c.control->property("index").toString().toStdString());
        // The colour is read through the widget's own background role, because lists and buttons
        // need not use the same palette entry.
        EXPECT_EQ(c.control->palette().color(c.control->backgroundRole()), c.back);
        if (c.fore.isValid()) {
            EXPECT_EQ(c.control->palette().color(c.control->foregroundRole()), c.fore);
        }
        EXPECT_EQ(c.control->font().pointSizeF(), c.points);
    }
    EXPECT_EQ(w.clist[1]->item(0)->text(), QStringLiteral(" 1. Kotlet schabowy 24.00 ->1"));
    EXPECT_EQ(w.clist[1]->currentRow(), 0);
    EXPECT_TRUE(w.clist[2]->item(1)->text().startsWith(QStringLiteral("Na monitor = Kotlet schabowy 24.00")));
}

TEST_F(EditorWindow, ClicksEditTheChosenProductAndTheMenuButtonsFollow)
{
    const ProductEditorWindow& w = build_product_editor(6);
    // The chosen product is kept in the till's shared state rather than in the window, and list
    // clicks change it there.
    EXPECT_EQ(kasa::till().backoffice.edited_product, 6);
    // A heading edits nothing.
    click_row(w.clist[2], 0);
    EXPECT_EQ(w.clist[3]->count(), 0);
    EXPECT_TRUE(w.typceny->isHidden());
    // The kind line opens the kind list with its help; "Waga" is saved at once.
    click_row(w.clist[2], row_with_code(w.clist[2], 4));
    EXPECT_TRUE(w.typceny->isVisible());
    EXPECT_EQ(w.clist[3]->item(0)->text(), QStringLiteral("Opcje do wyboru:"));
    click_row(w.typceny, 3);
    EXPECT_TRUE(w.typceny->isHidden());
    // value(0) gives an empty text when nothing was said, so a missing message fails the check
    // instead of crashing the run.
    EXPECT_EQ(said.messages.value(0), QStringLiteral("Waga"));
    EXPECT_TRUE(text_of(probe::read_bytes(till_file(QStringLiteral("produkty.baz")))).contains(QStringLiteral("*tara=1#")));
    // Line 02: name and price typed, Enter.
    click_row(w.clist[2], row_with_code(w.clist[2], 2));
    ASSERT_TRUE(w.clisttab->isVisible());
    w.clisttab->setText(QStringLiteral("Frytki duże"));
    w.clisttac->setText(QStringLiteral("19,5"));
    // Enter in the price field takes both fields: the name typed in the other one is saved by the
    // same key.
    QTest::keyClick(w.clisttac, Qt::Key_Return);
    EXPECT_TRUE(w.clisttab->isHidden());
    EXPECT_EQ(product(6).price, QStringLiteral("19.50"));
    // The detail list has been filled again after the edit, with "19,5" shown as 19.50.
    EXPECT_TRUE(w.clist[2]->item(1)->text().startsWith(QStringLiteral("Na monitor = Frytki duże 19.50")));
    // A set from list 4.
    click_row(w.clist[4], 0);
    // A click in the sets' list changes the edited product too; the expected number is read from
    // the clicked line itself.
    EXPECT_EQ(kasa::till().backoffice.edited_product, product_of_list_line(w.clist[4]->item(0)->text()));
}

TEST_F(EditorWindow, ADroppedPhotoIsTakenOneAtATime)
{
    const ProductEditorWindow& w = build_product_editor(1);
    const QString photo = folders.desktop() + QStringLiteral("/kotlet.jpg");
    // The window shows the photo after the drop, so the file has to hold a picture that can be
    // decoded; arbitrary bytes would give no pixmap.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(photo, "JPG"));
    drop(w.form, {photo, photo});
    // The full list is compared, so the refused pair produces exactly one message and the accepted
    // photo's message must be the second.
    EXPECT_EQ(said.messages, QStringList{QStringLiteral("Tylko pojedynczy plik!")});
    drop(w.form, {photo});
    EXPECT_EQ(said.messages.value(1), QStringLiteral("Zdjęcie zapisane"));
    EXPECT_FALSE(w.cobrazek->pixmap().isNull());
    EXPECT_EQ(w.cobrazektekst->text(), QStringLiteral("kotlet.jpg"));
    EXPECT_TRUE(QFileInfo::exists(till_file(QStringLiteral("potrawy/kotlet.jpg"))));
}

TEST_F(EditorWindow, TablePickerColumnsMoveTogether)
{
    const ProductEditorWindow& w = build_product_editor(1);
    click_row(w.clist[2], row_with_code(w.clist[2], 19));
    // Bound to the member rather than to w, since the picker's mouse handler is called directly
    // further down.
    const TablePicker& p = window.tables;
    ASSERT_NE(p.form, nullptr);
    EXPECT_TRUE(p.form->isVisible());
    ASSERT_EQ(p.listkb.size(), 2);
    EXPECT_EQ(p.listkb[0]->width(), 200);
    EXPECT_EQ(p.listkb[1]->width(), 60);
    EXPECT_EQ(p.listkb[0]->item(0)->text(), QStringLiteral(" 1"));
    EXPECT_EQ(p.listkb[1]->item(9)->text(), QStringLiteral(" 10"));
    EXPECT_EQ(probe::caption(QStringLiteral("zamkt")), QStringLiteral("  X"));
    // A press on row 4 of column 1 selects row 4 in both.
    const QRect row4 = p.listkb[1]->visualItemRect(p.listkb[1]->item(4));
    // One pixel below the row's top edge is still inside the row, whatever the row height. The
    // press goes to the second column, so the first can follow only through the picker.
    QTest::mousePress(p.listkb[1]->viewport(), Qt::LeftButton, {}, QPoint(5, row4.top() + 1));
    EXPECT_EQ(p.listkb[0]->currentRow(), p.listkb[1]->currentRow());
    const int chosen = p.listkb[0]->currentRow();
    // The exact row is left open from 3 upwards; what matters is that both columns agree and that
    // a row well below the top was chosen.
    EXPECT_GE(chosen, 3);
    // A move without the left button changes nothing; with it, both follow.
    window.tables.listkb_MouseMove(0, 0, 0, 0, 8 * 240);
    EXPECT_EQ(p.listkb[0]->currentRow(), chosen);
    window.tables.listkb_MouseMove(0, 1, 0, 0, 8 * 240);
    EXPECT_EQ(p.listkb[0]->currentRow(), 8);
    EXPECT_EQ(p.listkb[1]->currentRow(), 8);
    probe::click(QStringLiteral("zamkt"));
    // Closing only hides the form. The object is still there to be asked.
    EXPECT_FALSE(p.form->isVisible());
}
