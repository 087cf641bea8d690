// The price-list program's main window efrm1 as far as the till choice, the date
// of new prices, the server menu and the transfer status need it; the server
// panel efrm4; the note label; and the start-up question.
#pragma once
#include "common/io/service.h"
#include "common/ui/kit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QList>

namespace ceny {

struct MainWindow {
    QWidget* efrm1 = nullptr;
    ui::ClickLabel* ey = nullptr;
    QList<ui::ClickLabel*> edata;    // elements 1..8 at indices 0..7
    QList<ui::ClickLabel*> estatus;  // 0..3
    QCalendarWidget* eczas = nullptr;
    ui::ClickLabel* kom = nullptr;   // the note label, made at the first note

    ui::ClickLabel* data(int index) const { return edata.value(index - 1); }
};

struct ServerPanel {
    QWidget* efrm4 = nullptr;
    QList<ui::ClickLabel*> eserwertekstA;
    QList<QLineEdit*> eserwertekstB;  // 0 firm, 1 till
    ui::ClickLabel* eserwer_ok = nullptr;
    QList<ui::ClickLabel*> eserwerkey;  // 0 "+ Dodaj", 1 "ANULUJ", 2..5 the marks
};

// What the main window's buttons open over it: the price tags' print and the
// promotion window. Nothing until the wiring gives them.
class MainWindowCommands {
public:
    virtual ~MainWindowCommands() = default;
    virtual void print_price_tags() = 0;
    virtual void open_promotion() = 0;
};
class NullMainWindowCommands final : public MainWindowCommands {
public:
    void print_price_tags() override {}
    void open_promotion() override {}
};

struct CommandResult;

// The main window with its server panel and note label; it owns their controls
// (the two structs it is).
class MainWindowView : public MainWindow, public ServerPanel {
public:
    MainWindowView() = default;
    MainWindowView(const MainWindowView&) = delete;
    MainWindowView& operator=(const MainWindowView&) = delete;

    // Builds efrm1 anew (hidden) without the price table and returns its controls.
    const MainWindow& build();
    const MainWindow& controls() const { return *this; }
    const ServerPanel& panel() const { return *this; }
    io::ServiceSlot<MainWindowCommands, NullMainWindowCommands>& commands() { return commands_; }

    // Handlers.
    void edata_Click(int index, int button = 1);
    // A press on an element of edata: its click with the mouse button.
    void edata_Click(int index, int button, int shift, int x, int y);
    void estatus_Click(int index);
    void eczas_DateClick(const QDate& date);
    void eserwerkey_Click(int index);
    void eserwertekstB_Enter(int index);
    void efrm1_Close();
    void efrm1_Deactivate();

    // The server panel: made (hidden), hidden, or shown red (no server) or green
    // (online) with the marks of a level 0-3 (-1 no marks).
    enum class PanelMode { set_up, hidden, offline, online };
    void server_panel(PanelMode mode, int level);
    // The note label: the text at that place.
    void show_note(const QString& text, int x = 300, int y = 70, int width = 400, int height = 40);
    void hide_note();
    // The till button's colours: 1 the files were read, 0 not.
    void show_till_state(int state);
    // Shows the transfer status panel (Status operacji).
    void show_transfer_status_panel();

private:
    void note_then_end(const CommandResult& r);
    void run_server_entry(int entry);

    io::ServiceSlot<MainWindowCommands, NullMainWindowCommands> commands_;
};

// The start-up question of a second copy; true when "TAK" was chosen.
bool ask_second_copy();

}  // namespace ceny
