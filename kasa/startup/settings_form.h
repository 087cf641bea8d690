// The settings window frm17: six tabs over the report recipients, the address
// book, the options and the server account, the system tab; "Zapisz" saves. Built
// once at start-up, hidden; the till window's key "nowy" opens it. The window also
// installs the application-wide key preview.
#pragma once
#include "common/ui/kit.h"
#include "kasa/startup/server_link.h"

#include <QList>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace startup {

struct SettingsWindow {
    QWidget* form = nullptr;
    QLineEdit* upusty = nullptr;
    ui::ClickLabel* utlo = nullptr;
    ui::ClickLabel* utloa = nullptr;
    QList<ui::ClickLabel*> ust;       // tabs 0..5
    ui::ClickLabel* uzamknij = nullptr;
    QList<ui::ClickLabel*> infomail;  // header of the Raporty tab 0..6
    // Recipient rows, by row 0..7.
    QList<ui::ClickLabel*> adrestlo;
    QList<QLineEdit*> adresbox;
    QList<QCheckBox*> uboxa, uboxb, uboxc, uboxd;
    QList<QPlainTextEdit*> reklambox;
    QList<ui::ClickLabel*> podgladbox;
    // Option rows 0..5 and server rows 0..6 of the Sieć tab.
    QList<ui::ClickLabel*> internettlo, internetbox;
    QList<QCheckBox*> iboxa;
    QList<ui::ClickLabel*> ftptlo;
    QList<QLineEdit*> ftpbox;
    QList<ui::ClickLabel*> ftpmask;   // over ftpbox 2, 3, 4 and 6
    // Address book 0..30 (30 is never shown).
    QList<QLineEdit*> adresml;
    QList<ui::ClickLabel*> mailnr;
    // System tab.
    ui::ClickLabel* logwer = nullptr;
    ui::ClickLabel *xpceny = nullptr, *ipceny = nullptr, *xpmceny = nullptr, *ipmceny = nullptr,
                   *edceny = nullptr, *edxceny = nullptr;
    QList<ui::ClickLabel*> monittlo, monitorbox;
    QList<QCheckBox*> mboxa;
    // Sprzęt tab: the mail server's rows 0..4 (host, port, login, password, sender).
    QList<ui::ClickLabel*> smtptlo;
    QList<QLineEdit*> smtpbox;
    ui::ClickLabel* ustzapisz = nullptr;

    // Makes frm17 with its controls into this window, hidden, and connects them.
    void build();

    // The window shown on its last tab (the till window's key "nowy").
    void open();
    // Handlers.
    void ust_Click(int tab);
    void ftpmask_MouseDown(int index, int button, int shift, int x, int y);
    void ustzapisz_Click(int index = -1);
    void uzamknij_Click(int index = -1);
    void utlo_MouseDown(int index, int button, int shift, int x, int y);
    void adrestlo_MouseDown(int index, int button, int shift, int x, int y);
    void podgladbox_Click(int row);
    // Gives the focus to the empty box under the background, away from the fields.
    void focus_away();

private:
    // The tab's controls shown, every other tab's hidden, all filled from the state.
    void hide_tabs();
    void fill_from_state();
    void show_tab(int tab);
};

// The settings window as the till's service: it holds the window.
class TillSettingsForm final : public SettingsForm {
public:
    ~TillSettingsForm() override;
    // Installs the key preview and builds frm17 once the login form is on screen.
    void build() override;
    // The window's "nowy": the window shown on its last tab.
    void open() override;
    void hide() override;
    // Builds frm17 with its controls now, hidden, connects them and the till
    // window's key "nowy", and installs the key preview (once).
    const SettingsWindow& build_now();
    // The window as last built; a build still waiting (built_later.h) is done first.
    SettingsWindow& window();

private:
    SettingsWindow window_;
};

}  // namespace startup
