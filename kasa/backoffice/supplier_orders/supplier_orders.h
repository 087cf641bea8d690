// The supplier orders without windows: the firm templates ("SzablonN.txt"), the
// position file zamowienia.szb, the list editor's arithmetic, the numbering of the
// order text, and the send (mail.txt, the desktop copy, the upload of the work
// file and the mail, with an outbox for mail that could not go).
#pragma once
#include "kasa/backoffice/supplier_orders/supplier_order_state.h"
#include "kasa/startup/startup_state.h"

#include <QByteArray>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace backoffice {

// ---- templates ----
QString supplier_folder();
QString template_path(int slot);
// The template file's bytes from the state (the layout the reader takes back).
QByteArray template_bytes(const SupplierOrderState& s);
// Takes a template's bytes into the state; today false empties the order text.
void parse_template(const QByteArray& bytes, bool today, SupplierOrderState& s);
// Loads template slot (seeding a missing one from the program folder, else
// writing it empty).
void read_order_template(SupplierOrderState& s, int slot);
// Rewrites template slot from the state; a file that cannot be written keeps
// what it held and is said ("Nie można zapisać pliku Szablon<n>.txt"; false).
bool save_order_template(const SupplierOrderState& s, int slot);
// The recipients up to the first empty one, joined by ",".
QString recipients_text(const SupplierOrderState& s);
void clear_recipients(SupplierOrderState& s);
// Adds an address in the first empty recipient; false when all 31 are taken, or
// when it is no mail address ("Nieprawidłowy adres email" shown).
bool add_recipient(SupplierOrderState& s, const QString& address);

// ---- the window's scale ----
// The scale of the order window's letters (and of its notice's place) on a
// screen: its sizes are given for a screen of 1920 x 1200, and the window is laid
// out in pixels of the till's design screen, so a larger screen draws its letters
// no larger than the design screen does (they would not fit their keys).
QSizeF order_window_scale(QSize screen, QSize design_screen);

// ---- mail addresses ----
// An address that can go into a mail's envelope and headers and into the order's
// files: local@domain with one "@", nothing blank, no control character and none
// of < > ( ) [ ] , ; : " \ ~ #.
bool mail_address_valid(const QString& address);
// The valid addresses of a list; each one left out is written to debug.txt with
// the procedure that left it out.
QStringList valid_mail_addresses(const QStringList& addresses, const QString& procedure);

// ---- typed texts ----
// Template texts lose "~" and "#"; position names and units lose "~ * = ? #".
QString clean_template_text(const QString& typed);
QString clean_position_text(const QString& typed);
// A subject as a file name: path separators and control characters become "_";
// an empty subject is "zamowienie".
QString order_file_name(const QString& subject);

// ---- positions ----
QString positions_path();
QByteArray positions_bytes(const SupplierOrderState& s);
// Takes the position file's bytes; today false loads every quantity as 0. Lines
// of a firm beyond 20 or beyond 99 positions are skipped.
void parse_positions(const QByteArray& bytes, bool today, SupplierOrderState& s);
// Reads zamowienia.szb (making it empty when missing; a failure is said), then
// saves it again.
void load_supplier_positions(SupplierOrderState& s);
// Rewrites zamowienia.szb; false without the file, or
// when it cannot be written, which is said ("Nie można zapisać pliku
// zamowienia.szb") and leaves the file as it was.
bool save_supplier_positions(SupplierOrderState& s);
// The order lines of the current firm's positions with a quantity.
QString order_list_text(const SupplierOrderState& s);

// ---- the list editor ----
// Plus and minus of position p of the current firm (first quantity, fixed or graded step).
void position_plus(SupplierOrderState& s, int p);
void position_minus(SupplierOrderState& s, int p);
// Stores a new position; false ("Brak miejsca" shown) when the firm has 99.
bool add_position(SupplierOrderState& s, const QString& name, double quantity, const QString& unit);
// Swaps position c with c + d; the new place, or c when there is none.
int move_position(SupplierOrderState& s, int c, int d);
// Opens the page of position p.
void show_page_of(SupplierOrderState& s, int p);
// The typed quantity; 0 for 0 or a text that is not a number.
double typed_quantity(const QString& typed);
// Numbers the non-blank lines of a text, or removes the numbers when it is numbered.
QString number_order_text(const QString& text, qint32& numbered);
// The check icon: the position lines go before the order text, the quantities
// become first quantities and are zeroed. When the template or the position
// file cannot take it, the order text and the quantities stay as stored.
void transfer_list_to_text(SupplierOrderState& s);

// ---- sending ----
struct MailMessage {
    QStringList to;
    QString subject;
    QString body;
};
// mail.txt: "~recipient#" lines closed by "~#", "~subject#", "~text#". The
// reader keeps only valid recipients.
QByteArray mail_file_bytes(const MailMessage& m);
MailMessage parse_mail_file(const QByteArray& bytes);

// The mail road; the real one speaks SMTP.
class MailSender {
public:
    virtual ~MailSender() = default;
    virtual bool send(const MailMessage& m) = 0;
};
// SMTP with libcurl from the settings (host, port, login, password, sender). The
// envelope and the headers take only valid addresses: a mail without one, or with
// a sender that is not one, does not go.
class SmtpSender final : public MailSender {
public:
    explicit SmtpSender(kasa::SmtpSettings settings) : settings_(std::move(settings)) {}
    bool send(const MailMessage& m) override;
    // The message as it goes on the wire (headers, empty line, CR LF text); the
    // subject's line breaks and control characters become blanks.
    QByteArray message_bytes(const MailMessage& m) const;

private:
    kasa::SmtpSettings settings_;
};

QString outbox_path();
// Files waiting in the outbox.
QStringList waiting_mail();
// "Wyślij": writes the files, uploads the work file and sends the mail to the
// valid recipients; without one no mail goes and the order is not called sent.
// A file that cannot be written is said; without the work file nothing is
// uploaded and the server is not said to have the order, and a mail that neither
// goes nor can wait in the outbox is "Zamówienie nie zostało wysłane".
void send_supplier_order(SupplierOrderState& s, MailSender& mail);
// What one run over the outbox did with its mail.
struct OutboxRun {
    int sent = 0;
    int left = 0;       // still waiting: the server did not take them
    int set_aside = 0;  // without a valid recipient
    bool nothing_left() const { return left == 0; }
};
// Sends what waits in the outbox, saying nothing. A waiting mail without a valid
// recipient can never go: it is set aside in the outbox as "<name>.zly", kept,
// and no longer tried.
OutboxRun send_waiting_mail(SupplierOrderState& s, MailSender& mail);
// What a run that left nothing waiting says: "Zamówienie zostało wysłane" for the
// mail that went, "Brak adresata. Zamówienie nie zostało wysłane" for mail set aside.
void say_outbox_emptied(const OutboxRun& run);
// A touch on the mail icon: "Wysyłanie.....", then what waits is sent; true when
// nothing is left (said as above), else "Brak dostępu do serwera poczty".
bool mail_flush_start(SupplierOrderState& s, MailSender& mail);

// The mail watch, at a tick with its count of ticks so far: the picture of the
// icon's four-frame animation ("Ikonki\polaczenia1.jpg" .. 4) and the seconds
// left to the next try ("60sek." .. "0sek.").
constexpr int mail_watch_interval_ms = 250;
constexpr int mail_watch_ticks = 240;
QString mail_watch_picture(qint32 tries);
QString mail_watch_countdown(qint32 tries);

}  // namespace backoffice
