/*
 * Creates the program's windows, connects them and runs the program from start to exit. The start
 * either ends with the unattended confirmation, before a window is built, or opens a till and
 * enters the event loop. The index till_to_open joins the loop to the windows: a value above zero
 * makes the next pass rebuild the main window around that till, and open_till clears it.
 */
#include "ceny/wiring.h"

#include "ceny/link_window.h"
#include "ceny/price_files.h"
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

// The main window's buttons that open the windows over it.
class WiredCommands final : public MainWindowCommands {
public:
    WiredCommands(PriceTagView& tags, PromotionView& promotion) : tags_(tags), promotion_(promotion) {}

    void print_price_tags() override { tags_.command({TagVerb::wydruk, {}, {}}); }
    void open_promotion() override { promotion_.open(); }

private:
    PriceTagView& tags_;
    PromotionView& promotion_;
};

// Hidden windows do not count, so the main loop ends once no top-level window is visible.
bool any_window_open()
{
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            return true;
    return false;
}

}  // namespace

// The order of the members matters: they are constructed from top to bottom, and the later ones
// take references to the earlier ones. Destruction runs in reverse, so those references hold until
// their users are gone.
struct Wiring::Parts {
    MainWindowView main;
    PriceView price{main.controls()};
    PriceTagView tags{price};
    LinkPricesWindow links{price};
    RowEditor editor{price};
    PromotionView promotion{price};
    WiredCommands commands{tags, promotion};
};

// The price view is built before the windows that serve it, so it receives them here, once they
// exist. The row editor fills three of the services.
Wiring::Wiring() : parts_(std::make_unique<Parts>())
{
    PriceWindowServices& s = parts_->price.services();
    s.price_tags.set(&parts_->tags);
    s.linked_prices.set(&parts_->links);
    s.composition.set(&parts_->editor);
    s.typed_value.set(&parts_->editor);
    s.editor_fields.set(&parts_->editor);
    parts_->main.commands().set(&parts_->commands);
}

// Defined here, where Parts is a complete type, as the unique_ptr needs to delete it.
Wiring::~Wiring() = default;

MainWindowView& Wiring::main() { return parts_->main; }
PriceView& Wiring::price() { return parts_->price; }
PriceTagView& Wiring::tags() { return parts_->tags; }
LinkPricesWindow& Wiring::links() { return parts_->links; }
RowEditor& Wiring::editor() { return parts_->editor; }
PromotionView& Wiring::promotion() { return parts_->promotion; }

Wiring& wiring()
{
    static Wiring w;
    return w;
}

const MainWindow& build_main_window()
{
    MainWindowView& main = wiring().main();
    const MainWindow& w = main.build();
    // The price view is built into efrm1, so the main window has to come first.
    wiring().price().build(w.efrm1);
    main.server_panel(MainWindowView::PanelMode::set_up, 0);
    return w;
}

void open_till()
{
    Ceny& c = ceny();
    MainWindowView& main = wiring().main();
    build_main_window();
    read_till_list(c);
    // Takes the request and clears it, or the main loop would open the same till again on each
    // pass.
    c.selected_till = c.till_to_open;
    c.till_to_open = 0;
    c.till_marker_ok = 0;
    // Needs the list just read, since the file names are made from its entries.
    select_till(c, c.selected_till);
    finish_interrupted_pairs(c);
    // Comes after the cut-off replacements are finished and before the load, so that the restored
    // copies are what gets loaded.
    if (c.program_mode == mode::printing)
        restore_printing_copies(c);
    // Without a chosen till both the state and the caption are left alone; a till whose files did
    // not open still gets its caption, with state 0.
    if (const std::optional<bool> read = load_selected_till(c)) {
        main.show_till_state(*read ? 1 : 0);
        ui::set_caption(main.data(3), c.firm_list[c.selected_till] + QLatin1Char(' ') + c.till_list[c.selected_till]);
    }
    ui::set_caption(main.data(2), c.list_date.isValid() ? header_date_text(c.list_date) : QStringLiteral(" - - -"));
    ui::set_caption(main.data(5),
                    c.new_prices_date.isValid() ? header_date_text(c.new_prices_date) : QStringLiteral(" - - - "));
    if (c.selected_till == 0) {
        // The server is reachable when a connection opens.
        transfer::FtpSession ftp(c.transfer);
        ftp.open();
        const bool reached = ftp.error_count() == 0;
        ftp.close();
        if (!reached)
            io::notices().message(QStringLiteral("Serwer niedostępny"));
    }
    main.hide_note();
    c.list_view_mode = 0;
    // View mode 1 turns the group link off, any other mode turns it on.
    c.group_link_on = c.view_mode == 1 ? 0 : 1;
    wiring().price().show_price_list();
    main.efrm1->show();
}

int main_program(const QString& program_file, const QString& argument)
{
    Ceny& c = reset_ceny();
    io::set_notices(&ui::window_notices());
    ui::set_status_style(ui::StatusStyle::price_list());
    std::unique_ptr<QLockFile> lock = take_instance_lock();
    if (!lock) {
        // When the user agrees to another copy, the program runs on without holding the lock.
        if (!ask_second_copy())
            return 0;
    }
    if (!write_program_path(program_file))
        io::debug_log(QStringLiteral("Błąd -> zapis pliku einit.e"));
    read_command_line(c, argument);
    // Leaves the firm, till and mode just read untouched, but empties the till list, so the list
    // is read afterwards.
    init_price_settings(c);
    // The unattended confirmation ends with a status other than 0 when it wrote nothing.
    if (c.program_mode == mode::confirm)
        return confirm_unattended(c) ? 0 : 1;
    // Looks up the command line's till. If it is entry 3, till_to_open becomes 3 and open_till
    // selects it in view mode 1; if it is not listed, open_till starts with no till and tries the
    // server.
    const int listed = read_till_list(c);
    if (listed > 0) {
        c.till_to_open = listed;
        c.view_mode = 1;
    }
    open_till();
    while (any_window_open()) {
        // A till requested while events were handled is opened on the next pass, outside the
        // handler that asked for it. Otherwise the loop sleeps until an event arrives.
        if (c.till_to_open > 0)
            open_till();
        else
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return 0;
}

}  // namespace ceny
