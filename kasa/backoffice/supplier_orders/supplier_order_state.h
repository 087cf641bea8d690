// The supplier orders' state: the firm templates (name, recipients, subject, the
// order text of the day, view modes), the position tables all firms share, the
// list editor's own state and the SMTP settings the mail goes out through.
#pragma once
#include <QString>
#include <QtGlobal>
#include <array>

namespace backoffice {

// Firms 0..20 (0 is "no firm"), positions 1..99 of each (0 stays empty).
constexpr int supplier_firm_bound = 20;
constexpr int supplier_position_bound = 99;
// Firms with a button on the window.
constexpr int supplier_firm_slots = 4;

// The template's view fields: the first is the view the firm's order opens in,
// the others are kept as the file has them.
constexpr size_t opening_view = 0;
namespace order_view {
constexpr qint32 text = 0;       // the order text
constexpr qint32 positions = 1;  // the position list
}  // namespace order_view

struct SupplierPosition {
    QString name;
    double quantity = 0;  // ordered today
    double first = 0;     // the quantity the first plus press gives
    double step = 0;      // fixed step of plus and minus; 0 the graded one
    QString unit;
};

struct SupplierOrderState {
    qint32 order_template_number = 0;
    QString order_template_name;
    std::array<QString, 31> order_recipient;
    QString order_mail_subject;
    QString order_text;
    std::array<qint32, 10> order_view_mode{};
    qint32 template_rename_active = 0;
    qint32 template_rename_slot = 0;

    std::array<qint32, supplier_firm_bound + 1> supplier_position_count{};
    std::array<qint32, supplier_firm_bound + 1> supplier_list_page = filled_pages();
    std::array<std::array<SupplierPosition, supplier_position_bound + 1>, supplier_firm_bound + 1> positions;

    // The list editor.
    qint32 entry_position_number = 0;
    qint32 order_font_step = 0;
    qint32 order_text_numbered = 0;
    // The screen against the 1920 x 1200 screen the window's fonts are given for.
    double order_screen_scale_x = 1;
    double order_screen_scale_y = 1;

    // The mail icon of the main screen shows while mail waits in the outbox; the
    // watch counts its ticks (four a second) to the next try.
    bool mail_waiting = false;
    qint32 mail_send_tries = 0;

private:
    static std::array<qint32, supplier_firm_bound + 1> filled_pages()
    {
        std::array<qint32, supplier_firm_bound + 1> p;
        p.fill(1);
        return p;
    }
};

}  // namespace backoffice
