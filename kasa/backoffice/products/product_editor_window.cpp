/*
 * Shows one product's fields as lines of a list and lets the user change them in place. A click on
 * a line of the editor list yields the two-digit code at its end; the code picks the box or list
 * laid over the editor list, and Enter or a click there hands the text to the edit functions of
 * product_editing.h, which save it. The product number and the line code live in the till's
 * backoffice state (edited_product, edit_line), not in the window. An accepted field edit ends in
 * redraw(), which closes the boxes and fills lists, details and menu buttons again. build() has to
 * run first, since the other methods work on the widgets it makes.
 */
#include "kasa/backoffice/products/product_editor_window.h"

#include "common/io/notices.h"
#include "common/ui/control_table.h"
#include "common/ui/prompt.h"
#include "kasa/backoffice/products/price_text.h"
#include "kasa/backoffice/products/product_editing.h"
#include "kasa/backoffice/products/table_picker.h"
#include "kasa/order/order_model.h"
#include "common/text/numbers.h"
#include "kasa/screen/menu_pages.h"
#include "kasa/services.h"
#include "kasa/till.h"

#include <QDesktopServices>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace backoffice {

using W = ProductEditorWindow;

namespace {

const ui::Look heading{.size = 8, .align = Qt::AlignLeft};
const ui::Look command{.size = 16, .placement = ui::placement::centre};

// The index of each ceksport key is the command number that ceksport_Click passes on to
// product_file_command, so the entries must keep the numbering of file_command: 0 add, 1 import, 2
// export.
const ui::Control<W> labels[] = {
    {.name = "clisttext", .index = 0, .rect = {0, 0, 195, 16}, .caption = "Produkty:", .look = heading, .many = &W::clisttext},
    {.name = "clisttext", .index = 1, .rect = {200, 0, 300, 16}, .caption = "Edytor:", .look = heading, .many = &W::clisttext},
    {.name = "clisttext", .index = 2, .rect = {200, 288, 300, 16}, .caption = "Informacje:", .look = heading,
     .many = &W::clisttext},
    {.name = "clisttext", .index = 3, .rect = {0, 372, 195, 16}, .caption = "Zestawy:", .look = heading, .many = &W::clisttext},
    {.name = "ceksport", .index = 0, .rect = {210, 490, 80, 60}, .caption = "Dodaj",
     .look = {.size = 16, .back = QColor(180, 255, 180), .placement = ui::placement::centre}, .many = &W::ceksport, .click = &W::ceksport_Click},
    {.name = "ceksport", .index = 1, .rect = {310, 490, 80, 60}, .caption = "Import",
     .look = {.size = 16, .back = QColor(180, 180, 255), .placement = ui::placement::centre}, .many = &W::ceksport, .click = &W::ceksport_Click},
    {.name = "ceksport", .index = 2, .rect = {410, 490, 80, 60}, .caption = "Export",
     .look = {.size = 16, .back = QColor(255, 180, 180), .placement = ui::placement::centre}, .many = &W::ceksport, .click = &W::ceksport_Click},
    {.name = "cobrazek", .rect = {200, 440, 100, 45}, .look = {.stretch = true}, .one = &W::cobrazek,
     .press = &W::cobrazek_MouseDown},
    {.name = "cobrazektekst", .rect = {305, 440, 195, 45}, .look = {.size = 8, .align = Qt::AlignLeft},
     .one = &W::cobrazektekst},
};

// One list of the window; index is its place in clist and the number clist_Click receives, so the
// rows of the table may stand in any order.
struct ListRow {
    int index;
    QRect rect;
    QColor back, fore;
    double size;
};
const ListRow lists[] = {
    {1, {1, 20, 195, 345}, QColor(100, 100, 100), Qt::white, 8},
    {4, {1, 391, 195, 172}, QColor(100, 100, 100), Qt::white, 8},
    {2, {200, 20, 300, 260}, QColor(100, 100, 150), Qt::white, 10},
    {3, {200, 308, 300, 130}, QColor(230, 235, 255), Qt::black, 8},
};

// The field editors lie over the editor list's lower part.
struct EditRow {
    // Holds the field as a pointer to member, so build() can make a box from the table and store
    // it in the right field of the window. The boxes share the line at y 250; the name and the
    // price box stand side by side there, the others replace one another.
    const char* name;
    QRect rect;
    QLineEdit* W::*field;
};
const EditRow edits[] = {
    {"clisttab", {200, 250, 200, 26}, &W::clisttab}, {"clisttac", {402, 250, 96, 26}, &W::clisttac},
    {"cenaextra", {200, 250, 120, 26}, &W::cenaextra}, {"cenamini", {200, 250, 120, 26}, &W::cenamini},
    {"crabat", {200, 250, 120, 26}, &W::crabat},       {"clink", {200, 250, 298, 26}, &W::clink},
};

QListWidget* make_list(QWidget* form, const QString& name, int index, const QRect& rect)
{
    return ui::make_control<QListWidget>(form, name, index, rect);
}

// Takes the files of a drop on the window.
class DropWatch final : public QObject {
public:
    DropWatch(ProductEditorWindow& window, QObject* parent) : QObject(parent), window_(window) {}
    // Takes drags and drops for the whole form. The casts hold because Qt derives the drag enter
    // and drag move events from QDropEvent. A drag has to be accepted while it enters and moves,
    // or Qt delivers no drop.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto* d = static_cast<QDropEvent*>(e);
            if (d->mimeData()->hasUrls())
                d->acceptProposedAction();
            return true;
        }
        if (e->type() == QEvent::Drop) {
            auto* d = static_cast<QDropEvent*>(e);
            QStringList files;
            // A URL that is no local file gives an empty string here, so the list keeps one entry
            // per dropped URL.
            for (const QUrl& u : d->mimeData()->urls())
                files << u.toLocalFile();
            d->acceptProposedAction();
            window_.frm36_drop(files);
            return true;
        }
        return false;
    }

private:
    // Refers to the window structure, not to its form. build() assigns a new value into the same
    // structure, so this reference stays valid when the form is made anew.
    ProductEditorWindow& window_;
};

kasa::Till& till() { return kasa::till(); }
// Read from the till at each use, so a handler acts on the product that is edited at that moment.
int edited() { return kasa::till().backoffice.edited_product; }

// Opens a field editor above the lists. The box shown last holds the focus, so with two boxes the
// order of the calls decides where typing begins.
void show_box(QLineEdit* box, const QString& value)
{
    box->setText(value);
    box->show();
    box->raise();
    box->setFocus();
}

// Puts the questions of the price import to the user through the prompt; a prompt that returns no
// value counts as an empty answer.
class TypedAnswers final : public PriceQuestions {
public:
    QString ask_number(const QString& question) override
    {
        return ui::prompt().read_line(ui::LineRequest{.form = QStringLiteral("ceny_import"),
                                                      .geometry = QRect(100, 100, 600, 120),
                                                      .back = QColor(230, 235, 255),
                                                      .lines = {question}})
            .value_or(QString());
    }
};

}  // namespace

// Closes whatever field editor is open. The null check lets it run before the boxes exist.
void ProductEditorWindow::hide_edit_controls()
{
    const W& w = *this;
    for (QWidget* c : std::initializer_list<QWidget*>{w.clisttab, w.clisttac, w.cenaextra, w.cenamini, w.crabat, w.clink,
                                                      w.typceny, w.cvat}) {
        if (c)
            c->hide();
    }
    // Showing the receipt name locks the price box; without this the box would still refuse typing
    // when the price is edited next.
    if (w.clisttac)
        w.clisttac->setReadOnly(false);
}

// Lists, detail and menu buttons after an edit.
void ProductEditorWindow::redraw()
{
    // Closing the editors first also ends the choice lists. Marking the row again in the product
    // list raises no itemClicked, so the edited product stays the same, and the information list
    // keeps its help text.
    hide_edit_controls();
    fill_product_lists(edited());
    show_product_detail(edited());
    refresh_menu_buttons();
}

void ProductEditorWindow::build(int product)
{
    kasa::Till& t = till();
    W& w = *this;
    // Clears the pointers to an earlier form's widgets, those of the table picker included, before
    // new ones are filled in.
    w = W{};
    w.form = ui::make_form(QStringLiteral("frm36"), t.startup.company_name + QStringLiteral("  ") + t.startup.till_name,
                           QRect(1, 1, 512, 600));
    ui::make_controls(w.form, labels, w);
    // The slots must exist before the loop, which writes to them by index and not in ascending
    // order.
    w.clist = QList<QListWidget*>(5, nullptr);
    for (const ListRow& l : lists) {
        QListWidget* list = make_list(w.form, QStringLiteral("clist"), l.index, l.rect);
        ui::set_colours(list, l.back, l.fore);
        ui::set_font(list, QString(), l.size);
        w.clist[l.index] = list;
        // The index is copied into the handler. The list itself is the context object, so the
        // connection ends together with the list.
        QObject::connect(list, &QListWidget::itemClicked, list, [this, i = l.index] { clist_Click(i); });
    }
    for (const EditRow& e : edits) {
        QLineEdit* box = ui::make_control<QLineEdit>(w.form, QString::fromLatin1(e.name), -1, e.rect);
        box->hide();
        w.*e.field = box;
    }
    w.typceny = make_list(w.form, QStringLiteral("typceny"), -1, QRect(300, 20, 120, 110));
    w.typceny->setWindowTitle(QStringLiteral("Porcja"));
    // The rows must follow the order of PriceKind, because typceny_Click turns the row number
    // straight into the kind: row 3, "Waga", becomes PriceKind::weight.
    w.typceny->addItems(price_kinds);
    w.cvat = make_list(w.form, QStringLiteral("cvat"), -1, QRect(300, 20, 60, 150));
    w.cvat->addItems(vat_letters);
    w.typceny->hide();
    w.cvat->hide();
    QObject::connect(w.typceny, &QListWidget::itemClicked, w.typceny, [this] { typceny_Click(); });
    QObject::connect(w.cvat, &QListWidget::itemClicked, w.cvat, [this] { cvat_Click(); });
    for (QLineEdit* box : {w.cenaextra, w.cenamini, w.crabat})
        QObject::connect(box, &QLineEdit::returnPressed, box, [this, box] { number_field_KeyPress(box); });
    QObject::connect(w.clink, &QLineEdit::returnPressed, w.clink, [this] { clink_KeyPress(); });
    // Enter in either of the two boxes stores both texts, so name and price travel together.
    QObject::connect(w.clisttab, &QLineEdit::returnPressed, w.clisttab, [this] { clisttab_KeyPress(); });
    QObject::connect(w.clisttac, &QLineEdit::returnPressed, w.clisttac, [this] { clisttab_KeyPress(); });
    w.form->setAcceptDrops(true);
    // The filter is a child of the form and goes when the form goes.
    w.form->installEventFilter(new DropWatch(w, w.form));

    // The argument only decides which row is marked. edit_marked_product then reads the number
    // back from the marked line, so the lists must be filled first; with an empty product list
    // nothing is marked and edited_product keeps its former value.
    fill_product_lists(product);
    edit_marked_product();
    w.form->show();
    w.form->raise();
}

void ProductEditorWindow::fill_product_lists(int product)
{
    const W& w = *this;
    if (!w.form)
        return;
    // The namespace is needed: inside the class the plain name finds this method, which takes one
    // argument, and not the free function that computes the lists.
    const ProductLists l = backoffice::fill_product_lists(till().catalogue, product);
    w.clist[1]->clear();
    w.clist[4]->clear();
    w.clist[1]->addItems(l.products);
    w.clist[4]->addItems(l.sets);
    // With no products there is no row to mark or scroll to. The mark is set in list 1 alone; list
    // 4 has no current line after a refill.
    if (!l.products.isEmpty()) {
        w.clist[1]->setCurrentRow(l.marked_row);
        w.clist[1]->scrollToItem(w.clist[1]->item(l.top_row), QAbstractItemView::PositionAtTop);
    }
}

void ProductEditorWindow::show_product_detail(int product)
{
    const W& w = *this;
    if (!w.form)
        return;
    w.clist[2]->clear();
    w.clist[2]->addItems(product_detail_lines(till().catalogue, product));
    const QString link = till().catalogue.product(product).link;
    // Cleared before the link is tested, so a product without a photo does not keep showing the
    // picture of the one before.
    w.cobrazek->clear();
    if (!link.isEmpty())
        ui::load_picture(w.cobrazek, link);
    w.cobrazektekst->setText(catalog::link_file_name(link));
}

void ProductEditorWindow::edit_marked_product()
{
    if (form)
        edit_product_marked_in(clist[1]);
}

// Makes the product of the list's current line the edited one. A line without a product number
// empties the information list and changes nothing else.
void ProductEditorWindow::edit_product_marked_in(const QListWidget* list)
{
    clist[3]->clear();
    const QListWidgetItem* item = list->currentItem();
    if (!item)
        return;
    const int k = product_of_list_line(item->text());
    if (k < 0)
        return;
    // An open box still holds a value of the former product. Its Enter handler saves to whichever
    // product is edited by then, so the box must close when the product changes.
    hide_edit_controls();
    kasa::till().backoffice.edited_product = k;
    show_product_detail(k);
}

// Sends a click on by list number: 1 and 4 choose a product, 2 opens the editor of the clicked
// field, and 3 merely empties the information list.
void ProductEditorWindow::clist_Click(int index)
{
    const W& w = *this;
    if (!w.form || index < 1 || index > 4)
        return;
    if (index == 1 || index == 4) {
        edit_product_marked_in(w.clist[index]);
        return;
    }
    w.clist[3]->clear();
    const QListWidgetItem* item = w.clist[index]->currentItem();
    if (!item)
        return;
    if (index != 2)
        return;
    const int code = line_code(item->text());
    // Kept for clisttab_KeyPress: the same two boxes serve the name line and the receipt name
    // line, and this code tells them apart on Enter.
    kasa::till().backoffice.edit_line = code;
    // Must come before the switch, as it clears the shared place and unlocks the price box that
    // the receipt name case may lock again.
    hide_edit_controls();
    const order::Product& p = till().catalogue.product(edited());
    switch (code) {
    case detail_line::name_and_price:
        // The price box is shown first so that the focus ends in the name box.
        show_box(w.clisttac, p.price);
        show_box(w.clisttab, p.name);
        break;
    case detail_line::receipt_name:
        show_box(w.clisttac, text::grosze_text(p.prices).trimmed());
        // The prices appear beside the receipt name for reading only; Enter still passes this text
        // on together with code 3.
        w.clisttac->setReadOnly(true);
        show_box(w.clisttab, p.receipt_name);
        break;
    case detail_line::price_kind:
        w.typceny->show();
        w.typceny->raise();
        break;
    case detail_line::photo_link:
        show_box(w.clink, catalog::link_file_name(p.link));
        break;
    case detail_line::discount:
        show_box(w.crabat, text::grosze_text(p.discount).trimmed());
        break;
    case detail_line::extra_price:
        show_box(w.cenaextra, text::picture(p.extra_price, QStringLiteral("0.00")));
        break;
    case detail_line::mini_price:
        show_box(w.cenamini, text::grosze_text(p.mini_price).trimmed());
        break;
    case detail_line::vat:
        w.cvat->show();
        w.cvat->raise();
        break;
    case detail_line::tables:
        tables.build(QString());
        break;
    // Headings and lines without a code open nothing and leave the information list empty.
    default:
        return;
    }
    w.clist[3]->addItems(help_lines(code));
}

void ProductEditorWindow::typceny_Click()
{
    const W& w = *this;
    if (!w.form || !w.typceny->currentItem())
        return;
    // The row number is the price kind, so this relies on the order in which build() filled the
    // list.
    const QString shown = choose_price_kind(till(), edited(), PriceKind(w.typceny->currentRow()));
    if (!shown.isEmpty())
        io::notices().message(shown);
    redraw();
}

void ProductEditorWindow::cvat_Click()
{
    const W& w = *this;
    if (!w.form || !w.cvat->currentItem())
        return;
    choose_vat(till(), edited(), w.cvat->currentItem()->text());
    redraw();
}

void ProductEditorWindow::number_field_KeyPress(QLineEdit* box)
{
    const W& w = *this;
    if (!w.form || !box)
        return;
    // The box that raised Enter tells which number is meant; a box that is neither the extra nor
    // the mini price counts as the discount.
    const NumberField f = box == w.cenaextra ? NumberField::extra
        : box == w.cenamini                  ? NumberField::mini
                                             : NumberField::discount;
    // A refused number skips redraw(), so the box stays open with the typed text and can be
    // corrected.
    if (edit_number(till(), edited(), f, box->text()))
        redraw();
}

void ProductEditorWindow::clink_KeyPress()
{
    const W& w = *this;
    if (!w.form)
        return;
    edit_link(till(), edited(), w.clink->text());
    redraw();
}

void ProductEditorWindow::clisttab_KeyPress()
{
    const W& w = *this;
    if (!w.form)
        return;
    // The stored line code decides whether the pair is the name and price (2) or the receipt name
    // (3). On refusal both boxes stay open.
    if (edit_name_and_price(till(), edited(), kasa::till().backoffice.edit_line, w.clisttab->text(), w.clisttac->text()))
        redraw();
}

void ProductEditorWindow::ceksport_Click(int index)
{
    kasa::Till& t = till();
    product_file_command(t, index);
    // An import can replace the products shown, so the window is drawn again; the command itself
    // runs even when no form exists.
    if (index == 1 && form)
        redraw();
}

void ProductEditorWindow::cobrazek_MouseDown(int, int, int, int, int)
{
    // Opens the photo folder in the system's file manager.
    QDesktopServices::openUrl(QUrl::fromLocalFile(order::photo_folder(till())));
}

void ProductEditorWindow::frm36_drop(const QStringList& files)
{
    // The photo goes to the product edited at the time of the drop. The text is shown for refusals
    // as well; the display is renewed only when the product changed, and an open field editor is
    // left open, unlike after redraw().
    const DropResult r = drop_photo(till(), edited(), files);
    if (!r.text.isEmpty())
        io::notices().message(r.text);
    if (r.changed) {
        show_product_detail(edited());
        refresh_menu_buttons();
    }
}

void refresh_menu_buttons()
{
    const order::Catalogue& c = till().catalogue;
    for (int page = 0; page <= 3; ++page) {
        const screen::GridCells& cells = screen::menu_page(page).cells;
        for (int r = 0; r <= 3; ++r) {
            for (int col = 0; col <= 4; ++col) {
                // Numbers the menu entries as page, row and column digits: page 2, row 3, column 4
                // is entry 234. Places without a label are skipped, and a button shows the first
                // product of its entry.
                const int i = page * 100 + r * 10 + col;
                const screen::GridCell cell = screen::cell_of(cells, i);
                if (!cell.mtxt)
                    continue;
                const order::Product& p = c.product(c.entry(i).product(0));
                cell.mtxt->setText(p.name.left(15) + QLatin1Char(' ') + p.price);
            }
        }
    }
}

void TillProductEditor::open(int product) { window_.build(product); }

void export_prices_text() { backoffice::export_prices_text(till()); }

// Runs the import with typed answers, then builds all four menu pages anew, because their buttons
// carry names and prices that the import may have changed.
void import_prices_text()
{
    TypedAnswers answers;
    backoffice::import_prices_text(till(), answers);
    screen::build_menu_page_a(ui::main_form());
    screen::build_menu_page_b(ui::main_form());
    screen::build_menu_page_c(ui::main_form());
    screen::build_menu_page_d(ui::main_form());
}

}  // namespace backoffice
