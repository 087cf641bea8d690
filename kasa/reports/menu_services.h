// Services the function menu and the question window's actions call on parts
// that are built on their own: the supplier orders and the cashier's takings
// report. Each has a null object that notes in debug.txt that
// the part is not there.
#pragma once
#include "common/io/debug_log.h"

class QWidget;

namespace reports {

// The supplier-order windows frm23, frm24 and frm26 and the order text box.
class SupplierOrders {
public:
    virtual ~SupplierOrders() = default;
    // Builds and shows the supplier-order windows.
    virtual void build_forms() = 0;
    // frm23, frm24, frm26 and tlotekst; null while they are not built.
    virtual QWidget* order_window() = 0;
    virtual QWidget* address_window() = 0;
    virtual QWidget* position_window() = 0;
    virtual QWidget* order_text_box() = 0;
    // Connects the main screen's mail icon, which sends the orders' waiting mail.
    virtual void connect_mail_icon() = 0;
};

class NoSupplierOrders final : public SupplierOrders {
public:
    void build_forms() override { io::debug_log(QStringLiteral("brak modułu zamówień: Wysyłanie zamówień")); }
    QWidget* order_window() override { return nullptr; }
    QWidget* address_window() override { return nullptr; }
    QWidget* position_window() override { return nullptr; }
    QWidget* order_text_box() override { return nullptr; }
    void connect_mail_icon() override {}
};

// The cashier's takings report as a page document.
class TakingsReport {
public:
    virtual ~TakingsReport() = default;
    // Prints it on the page printer (print_page_document with page_print_flag 0).
    virtual void print() = 0;
    // Shows it in the page preview (print_page_document with page_print_flag 1).
    virtual void preview() = 0;
};

class NoTakingsReport final : public TakingsReport {
public:
    void print() override { io::debug_log(QStringLiteral("brak raportu kasjera: drukowanie")); }
    void preview() override { io::debug_log(QStringLiteral("brak raportu kasjera: podgląd")); }
};

// The preview of the daily report of one recipient row of the settings ("@").
class ReportPreview {
public:
    virtual ~ReportPreview() = default;
    virtual void show(int row) = 0;
};

class NoReportPreview final : public ReportPreview {
public:
    void show(int) override { io::debug_log(QStringLiteral("brak podglądu raportu")); }
};

}  // namespace reports
