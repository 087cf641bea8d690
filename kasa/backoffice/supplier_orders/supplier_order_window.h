// The supplier-order window: frm23 (firms, header, mode icons, order text, send),
// frm24 (the position list, ten rows a page) and frm26 (the position entry line),
// and the main screen's mail icon that sends mail waiting in the outbox.
#pragma once
#include "common/io/clock_timer.h"
#include "common/ui/kit.h"
#include "common/ui/letter_keyboard.h"
#include "kasa/reports/menu_services.h"

#include <QList>
#include <QPlainTextEdit>
#include <QPointer>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace backoffice {

struct OrderWindow {
    // The forms are destroyed with the till's other forms: guarded pointers.
    QPointer<QWidget> frm23;
    QPointer<QWidget> frm24;
    QPointer<QWidget> frm26;
    ui::ClickLabel *tlozamow = nullptr, *tlozamowb = nullptr, *wyslij = nullptr, *zzamknij = nullptr,
                   *tlofirm = nullptr, *tloadresb = nullptr, *tlotemat = nullptr, *tloadresa = nullptr,
                   *tloadres = nullptr, *mailclr = nullptr;
    QList<ui::ClickLabel*> firma;    // 0..4
    QList<ui::ClickLabel*> trybtxt;  // 1..6 at 0..5
    QPointer<QPlainTextEdit> tlotekst;
    // frm24: rows 1..10 at 0..9; listplus has the elements 1..20 at 0..19.
    QList<ui::ClickLabel*> lista, listile, listkas, listminus, listplus;
    QList<QLineEdit*> listmulti;
    ui::ClickLabel *listdodaj = nullptr, *liststrona = nullptr, *listnrstrony = nullptr, *listwstecz = nullptr,
                   *listnastepna = nullptr;
    // frm26
    QList<ui::ClickLabel*> pozycjatlo;  // 0 back plate, 1 the number
    QLineEdit *pozycjatl = nullptr, *pozycjatm = nullptr, *pozycjato = nullptr, *pozycjatr = nullptr;
    ui::ClickLabel* pozycjatp = nullptr;
    // Made while in use.
    QLineEdit* nazwaszablonu = nullptr;
    QLineEdit* temattext = nullptr;
    QListWidget* listaadr = nullptr;
    ui::ClickLabel* listaadrx = nullptr;
    QLineEdit* pustyszablon = nullptr;
    ui::ClickLabel* infododaj = nullptr;
    // The letter keys of every box the window types into (order_key 0..41, and
    // their own close key order_keys_close): a window of their own over frm23,
    // always at the foot of the screen beside the firm keys and the mode icons,
    // which stay in reach. The order text ends above them; the position list
    // shows the rows that fit above them, with the page keys just over the keys
    // (supplier_position_rows.cpp): the rows are scrolled by rows_scroll pixels so
    // that the row typed into is among them, and those that do not fit are hidden
    // (scrolled_off) until the keys go.
    QPointer<QWidget> order_keyboard;
    ui::LetterKeyboard letter_keys;
    ui::ClickLabel* order_keys_close = nullptr;
    int rows_scroll = 0;
    QList<QPointer<QWidget>> scrolled_off;
    bool placing_keys = false;
    // The keys are up for the order text: from a touch on it to a touch elsewhere
    // on the window or the text box's hiding (the view switch, "Anuluj", the basket key).
    bool order_text_keys = false;
    // Watches the window and its boxes (supplier_position_list.cpp).
    QPointer<QObject> events;

    // Builds frm23 with frm24 and frm26 on it, the templates of the firm keys
    // read, and shows it beside the till window.
    void build();

    // Handlers (shift: the modifier keys held, as the touch reports them, and for
    // the guarded touches held_finger when the finger was held: supplier_window_parts.h).
    void firma_MouseDown(int index, int button, int shift, int x, int y);
    // The name box over firm key index: its template gets a new name.
    void rename_firm(int index);
    // A touch on the firms' panel: commit_typing.
    void tlofirm_Click(int);
    void trybtxt_MouseDown(int index, int button, int shift, int x, int y);
    void listdodaj_Click(int);
    void listplus_Click(int index, int shift);
    void listminus_Click(int index, int shift);
    void listkas_Click(int index, int shift);
    void lista_Click(int index, int shift);
    void listwstecz_Click(int);
    void listnastepna_Click(int);
    // A touch on the list's background: the entry line closes.
    void frm24_Click();
    // "Dodaj" on the entry line: as Enter in the unit box.
    void pozycjatp_Click(int);
    void wyslij_Click(int);
    void tloadres_Click(int index, int shift);
    void mailclr_Click(int index, int shift);
    void tlotemat_Click(int index, int shift);
    void tlotekst_KeyUp();
    // The letter keys' close key: the typing ends as a touch beside the box ends it.
    void order_keys_close_Click(int);

    // No firm chosen: the header and both views hidden.
    void show_no_order();
    // The order in a view (order_view::text or order_view::positions), which
    // becomes the template's.
    void switch_order_view(qint32 view);
    void draw_position_list();
    // The question window's action empty_order_question, YES: the order text of
    // the firm is emptied.
    void empty_order_text();

    // The steps the handlers share.
    // The typing ends: the focus leaves the boxes, the name typed into a firm
    // key's name box and the subject typed are kept, and the chosen firm's
    // positions are read and drawn again.
    void commit_typing();
    // The order text replaced without its typing handler running.
    void set_text_quietly(const QString& text);
    void show_order_template(int slot);
    // The positions saved, read back and drawn.
    void reload();
    void close_address_list();
    // The name typed into a firm key's name box is its template's.
    void rename_done();
    // The subject typed into its box is kept.
    void subject_done();
    // The position entry line frm26: Enter in the quantity box and in the unit box.
    void quantity_entered();
    void commit_entry();
    // The entry line made ready for a new position after the last.
    void prepare_new_position_entry();
    // The number of the position on the entry line.
    int entry_number() const;
    // Shift+Up or Shift+Down in the name box: the position moves (true: the key is taken).
    bool name_key(int qt_key, Qt::KeyboardModifiers modifiers);
    // The letter keys: made with the window; shown while a box has them
    // (typing_box), else hidden.
    void build_letter_keys();
    void place_letter_keys();
    // Where the keys lie while they are up (screen pixels).
    QRect keys_place() const;
    // The position list as a whole page again: its rows where the page has them,
    // the page keys at the foot.
    void show_whole_page();
    // The position list above the keys at `keys` (a null place: the whole page):
    // the page keys just over them and the rows that fit above those, a run
    // holding the row typed into.
    void fit_rows_above_keys(const QRect& keys);
    // The order text's keys up (a touch on the text) or down (a touch elsewhere).
    void show_order_text_keys(bool up);
    // The box the letter keys type into: the subject box while it is open, else a
    // firm's name box, else a row's step box, else the entry line's box that has
    // the focus (its name box if none has), else the order text while its keys
    // are up.
    QWidget* typing_box() const;
    QLineEdit* open_step_box() const;
};

// The question window's action empty_order_question: OrderWindow::empty_order_text.
inline constexpr int empty_order_question = 5;

// The mail icon of the main screen (loglist, its caption loglisti and its
// countdown loglistj): a touch sends the mail waiting in the outbox; what cannot
// go is watched by the timer testsendi (every 250 ms, a try every 60 s).
struct MailIcon {
    // The watch; it lives on the main screen's icon.
    QPointer<io::ClockTimer> testsendi;

    // Connects the icon and its caption to send_outbox, and shows the icon
    // while mail waits in the outbox.
    void connect();
    // A touch on the icon or its caption: the mail waiting in the outbox sent, and
    // what cannot go yet watched.
    void send_outbox();
    void testsendi_Timer();
    // The watch has nothing more to wait for: the icon goes, with its countdown.
    void end_mail_watch();
};

// The supplier_orders service: it holds the windows.
class SupplierOrderWindows final : public reports::SupplierOrders {
public:
    void build_forms() override;
    QWidget* order_window() override { return window_.frm23; }
    QWidget* address_window() override { return window_.frm24; }
    QWidget* position_window() override { return window_.frm26; }
    QWidget* order_text_box() override { return window_.tlotekst; }
    void connect_mail_icon() override { mail_icon_.connect(); }
    OrderWindow& window() { return window_; }

private:
    OrderWindow window_;
    MailIcon mail_icon_;
};

}  // namespace backoffice
