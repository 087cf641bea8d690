// The weighing window frm27: the gross mass, the net mass, the tare and the
// price over a keypad of nine stacked copies of fourteen keys; its procedures,
// the polling tick of the till window's wagatimer, and the scale as the service
// the other parts call.
#pragma once
#include "common/ui/kit.h"
#include "kasa/fiscal/scale.h"

#include <QList>

namespace fiscal {

struct ScaleKeyEffects;

// The controls of frm27; ekeylog holds the keys key by key, each key's nine
// copies one after another (0, 100 .. 800, then 1, 101 .. 801 and so on to 813).
struct ScaleWindow {
    QWidget* form = nullptr;
    ui::ClickLabel* wagatlo = nullptr;
    ui::ClickLabel* wagatotal = nullptr;   // the gross mass
    ui::ClickLabel* ekeydisp = nullptr;
    ui::ClickLabel* ewtkeydisp = nullptr;
    ui::ClickLabel* wagamasa = nullptr;    // the net mass
    ui::ClickLabel* eetkeydisp = nullptr;
    ui::ClickLabel* wagatalerz = nullptr;  // the tare
    ui::ClickLabel* ektkeydisp = nullptr;
    ui::ClickLabel* wagacena = nullptr;    // the price
    ui::ClickLabel* zamknijwage = nullptr;
    QList<ui::ClickLabel*> ekeylog;

    // Makes frm27 over its owner into this window, hidden, its keys connected to
    // their procedures; connects the till window's wagatimer, wagaczer and
    // waganormal, which must exist already.
    void build(QWidget* owner);
    // The keypad: a key of frm27, or its close key, which clears the mass as C
    // does and hides it.
    void ekeylog_Click(int index);
    void zamknijwage_Click(int index = -1);
    // What the key C runs: the mass is cleared, and the window closes when it was
    // 0 already.
    void clear_mass();
    // The polling tick: reads the scale and refreshes frm27; a failure is only counted.
    void wagatimer_Timer();
    // The figures of the last reading; the price per kilogram is that of product 999.
    void update_display() const;
    void show() const;
    void hide() const;

private:
    // What a key did beyond the mass: the copy touched goes (touched: its
    // index), the window closes, the mass is added, the payment starts, a message
    // or the tare's question; then the figures.
    void show_key_effects(const ScaleKeyEffects& e, int touched);
};

// frm27 losing the focus stops the polling.
void frm27_LostFocus();
// The scale indicators of the till window: wagaczer hides itself, waganormal does nothing.
void wagaczer_MouseDown(int index, int button, int shift, int x, int y);
void waganormal_MouseDown(int index, int button, int shift, int x, int y);

// The action code of the question "   Czy wykonać tarowanie?".
inline constexpr int tare_question = 6;

// The scale on "com2" and frm27, as the start-up, the order screen and the cash-up use it.
class SerialScale final : public Scale {
public:
    ~SerialScale() override;
    void open_port() override;
    void read(qint32 channel) override;
    void close_port() override;
    void build_window(QWidget* owner) override;
    ScaleFields start_weighing() override;
    ScaleFields fields() override;
    void open_window(const ScaleFields& fields) override;
    bool read_and_poll() override;
    void set_polling(bool on) override;
    void set_fields(const ScaleFields& fields) override;

    // The answers to "   Czy wykonać tarowanie?" (tare_question): TAK makes the
    // mass shown the tare; both show frm27 again, refreshed.
    void tare_yes();
    void tare_no();
    // frm27 as last built; a build still waiting (built_later.h) is done first.
    ScaleWindow& window();

private:
    ScaleWindow window_;
};

}  // namespace fiscal
