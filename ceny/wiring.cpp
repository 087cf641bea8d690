#include "ceny/wiring.h"

#include "ceny/link_window.h"
#include "ceny/price_files.h"
#include "ceny/price_list.h"
#include "ceny/price_services.h"
#include "ceny/price_state.h"
#include "ceny/price_tag_view.h"
#include "ceny/price_window.h"
#include "ceny/promotion_window.h"
#include "ceny/row_editor.h"
#include "ceny/startup.h"
#include "ceny/till_list.h"
#include "common/io/debug_log.h"
#include "common/io/notices.h"
#include "common/transfer/ftp_session.h"
#include "common/ui/messages.h"

#include <QApplication>
#include <QEventLoop>

namespace ceny {

namespace {

// The price table as the windows over it see it.
class WiredPriceList final : public PriceList {
public:
    WiredPriceList(const MainWindowView& main, PriceView& price) : main_(main), price_(price) {}

    QWidget* main_form() const override { return main_.controls().efrm1; }
    ui::ClickLabel* promotion_button() const override { return main_.controls().data(8); }
    const PriceWindow& controls() const override { return price_.controls(); }
    PriceTable& table() override { return price_.table(); }
    ListState& list() override { return price_.list(); }
    void rebuild() override { price_.build_price_table(); }
    void render_row(int row) override { price_.render_row(row); }
    void close_row_editor() override { price_.close_row_editor(); }
    void show_page(int page) override { price_.emeni_Click(page); }
    void press_row(int control, int button, int shift, int x, int y) override
    {
        price_.enazwa_MouseDown(control, button, shift, x, y);
    }
    void commit_row_editor(int item) override { price_.commit_row_editor(item); }
    void show_menu_filter(int state) override { price_.filtr4_disp(state); }

private:
    const MainWindowView& main_;
    PriceView& price_;
};

// The main window's buttons that open the windows over it.
class WiredCommands final : public MainWindowCommands {
public:
    void print_price_tags() override { price_tag_command({QStringLiteral("wydruk"), {}, {}}); }
    void open_promotion() override { open_promotion_window(); }
};

// The windows' connections, made once for the program.
class Wiring {
public:
    Wiring()
    {
        PriceWindowServices& s = price_.services();
        s.price_tags.set(&tags_);
        s.linked_prices.set(&links_);
        s.composition.set(&editor_);
        s.typed_value.set(&editor_);
        s.editor_fields.set(&editor_);
        main_.commands().set(&commands_);
    }

    PriceTagView& tags() { return tags_; }
    LinkPricesWindow& links() { return links_; }
    RowEditor& editor() { return editor_; }
    PromotionView& promotion() { return promotion_; }
    MainWindowView& main() { return main_; }
    PriceView& price() { return price_; }

private:
    MainWindowView main_;
    PriceView price_{main_.controls()};
    WiredPriceList list_{main_, price_};
    WiredCommands commands_;
    PriceTagView tags_{list_};
    LinkPricesWindow links_{list_};
    RowEditor editor_{list_};
    PromotionView promotion_{list_};
};

Wiring& wiring()
{
    static Wiring w;
    return w;
}

bool any_window_open()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

}  // namespace

void price_tag_command(const TagCommand& command)
{
    wiring().tags().command(command);
}

void build_price_tag(int row)
{
    wiring().tags().build(row);
}

void print_price_tag()
{
    wiring().tags().print();
}

const TagDocument& price_tag_document()
{
    return wiring().tags().document();
}

QTextDocument* price_tag_page()
{
    return wiring().tags().page();
}

QTextEdit* price_tag_preview()
{
    return wiring().tags().preview();
}

void open_link_window()
{
    wiring().links().open();
}

const LinkWindow& link_window()
{
    return wiring().links().controls();
}

int link_window_set()
{
    return wiring().links().set();
}

void powiazanie_Click(int index)
{
    wiring().links().powiazanie_Click(index);
}

void powiazanie_disp()
{
    wiring().links().powiazanie_disp();
}

EditorState& editor_state()
{
    return wiring().editor().state();
}

void eedit_MouseDown(int index, int button, int shift)
{
    wiring().editor().eedit_MouseDown(index, button, shift);
}

void etb_MouseDown(int button, int shift)
{
    wiring().editor().etb_MouseDown(button, shift);
}

void store_typed_value()
{
    wiring().editor().store_typed_value();
}

void eta_LostFocus()
{
    wiring().editor().eta_LostFocus();
}

void component_command(int mode, int argument)
{
    wiring().editor().component_command(mode, argument);
}

void open_promotion_window()
{
    wiring().promotion().open();
}

const PromotionWindow& promotion_window()
{
    return wiring().promotion().controls();
}

void promx_MouseDown(int index, int button)
{
    wiring().promotion().promx_MouseDown(index, button);
}

void promL_Click(int row)
{
    wiring().promotion().promL_Click(row);
}

void save_promotion()
{
    wiring().promotion().save_promotion();
}

void show_price_reduction()
{
    wiring().promotion().show_price_reduction();
}

void show_promotion_button()
{
    wiring().promotion().show_promotion_button();
}

const MainWindow& main_window()
{
    return wiring().main().controls();
}

const ServerPanel& server_panel_window()
{
    return wiring().main().panel();
}

void edata_Click(int index, int button)
{
    wiring().main().edata_Click(index, button);
}

void estatus_Click(int index)
{
    wiring().main().estatus_Click(index);
}

void eczas_DateClick(const QDate& date)
{
    wiring().main().eczas_DateClick(date);
}

void eserwerkey_Click(int index)
{
    wiring().main().eserwerkey_Click(index);
}

void eserwertekstB_Enter(int index)
{
    wiring().main().eserwertekstB_Enter(index);
}

void server_panel(const QString& command, int level)
{
    wiring().main().server_panel(command, level);
}

void show_note(const QString& text, int x, int y, int width, int height)
{
    wiring().main().show_note(text, x, y, width, height);
}

void show_till_state(int state)
{
    wiring().main().show_till_state(state);
}

const PriceWindow& price_window()
{
    return wiring().price().controls();
}

PriceTable& price_table()
{
    return wiring().price().table();
}

ListState& list_state()
{
    return wiring().price().list();
}

void build_price_table()
{
    wiring().price().build_price_table();
}

void render_row(int row)
{
    wiring().price().render_row(row);
}

void set_view_mode(int mode)
{
    wiring().price().set_view_mode(mode);
}

void emeni_Click(int index)
{
    wiring().price().emeni_Click(index);
}

void ww_KeyPress(int key)
{
    wiring().price().ww_KeyPress(key);
}

void upa_UpClick()
{
    wiring().price().upa_UpClick(1);
}

void commit_row_editor(int k)
{
    wiring().price().commit_row_editor(k);
}

const MainWindow& build_main_window()
{
    const MainWindow& w = wiring().main().build();
    wiring().price().build(w.efrm1);
    server_panel(QStringLiteral("set"), 0);
    return w;
}

void open_till()
{
    Ceny& c = ceny();
    build_main_window();
    read_till_list(c);
    c.selected_till = c.till_to_open;
    c.till_to_open = 0;
    c.till_marker_ok = 0;
    select_till(c, c.selected_till);
    finish_interrupted_pairs(c);
    if (c.program_mode == mode::printing)
        restore_printing_copies(c);
    if (const std::optional<bool> read = load_selected_till(c)) {
        show_till_state(*read ? 1 : 0);
        ui::set_caption(main_window().data(3), c.firm_list[c.selected_till] + QLatin1Char(' ') + c.till_list[c.selected_till]);
    }
    ui::set_caption(main_window().data(2), c.list_date.isValid() ? header_date_text(c.list_date) : QStringLiteral(" - - -"));
    ui::set_caption(main_window().data(5),
                    c.new_prices_date.isValid() ? header_date_text(c.new_prices_date) : QStringLiteral(" - - - "));
    if (c.selected_till == 0) {
        // The server is reachable when a connection opens.
        transfer::FtpSession ftp;
        ftp.clear_errors();
        ftp.open();
        const bool reached = ftp.error_count() == 0;
        ftp.close();
        if (!reached)
            io::notices().message(QStringLiteral("Serwer niedostępny"));
    }
    show_note(QStringLiteral("end"));
    c.list_view_mode = 0;
    c.group_link_on = c.view_mode == 1 ? 0 : 1;
    wiring().price().show_price_list();
    main_window().efrm1->show();
}

int main_program(const QString& program_file, const QString& argument)
{
    Ceny& c = reset_ceny();
    io::set_notices(&ui::window_notices());
    ui::set_status_style(ui::StatusStyle::price_list());
    std::unique_ptr<QLockFile> lock = take_instance_lock();
    if (!lock) {
        c.already_running = 1;
        if (!ask_second_copy())
            return 0;
    }
    if (!write_program_path(program_file))
        io::debug_log(QStringLiteral("Błąd -> zapis pliku einit.e"));
    read_command_line(c, argument);
    init_price_settings(c);
    // The unattended confirmation ends with a status other than 0 when it wrote nothing.
    if (c.program_mode == mode::confirm)
        return confirm_unattended(c) ? 0 : 1;
    const int listed = read_till_list(c);
    if (listed > 0) {
        c.till_to_open = listed;
        c.view_mode = 1;
    }
    open_till();
    while (any_window_open()) {
        if (c.till_to_open > 0)
            open_till();
        else
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return 0;
}

}  // namespace ceny
