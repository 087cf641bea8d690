#include "kasa/backoffice/supplier_orders/supplier_order_window.h"

#include "common/io/clock_timer.h"
#include "common/io/notices.h"
#include "common/ui/kit.h"
#include "common/ui/look.h"
#include "kasa/backoffice/supplier_orders/supplier_orders.h"
#include "kasa/backoffice/supplier_orders/supplier_window_parts.h"
#include "kasa/screen/main_window.h"
#include "kasa/till.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPointer>

namespace backoffice {

using namespace supplier_window;

namespace {

constexpr double address_list_points = 22;
// The address list stays left of the window's right edge with its close key.
constexpr int address_list_widest = 540;

// A short touch on a header field: what makes it change the order.
void ask_ctrl()
{
    io::notices().message(QStringLiteral("Naciśnij klawisz CTRL lub przytrzymaj palec ok. 1 s"));
}

}  // namespace

void OrderWindow::subject_done()
{
    if (!temattext || temattext->isHidden())
        return;
    SupplierOrderState& s = st();
    s.order_mail_subject = clean_template_text(temattext->text());
    ui::set_caption(tlotemat, s.order_mail_subject);
    temattext->hide();
    save_order_template(s, s.order_template_number);
}

void OrderWindow::tloadres_Click(int, int shift)
{
    if (!modifier(shift)) {
        ask_ctrl();
        return;
    }
    commit_typing();
    OrderWindow& w = *this;
    // One list with its close key, made at the first opening.
    if (!w.listaadr) {
        w.listaadr = ui::make_control<QListWidget>(w.frm23, QStringLiteral("listaadr"), -1, QRect(280, 132, 250, 500));
        ui::set_font(w.listaadr, QStringLiteral("arial"), scaled(address_list_points));
        QObject::connect(w.listaadr, &QListWidget::itemClicked, w.listaadr, [this](QListWidgetItem* item) {
            SupplierOrderState& s = st();
            add_recipient(s, item->text());
            save_order_template(s, s.order_template_number);
            ui::set_caption(tloadres, recipients_text(s));
        });
        w.listaadrx = ui::make_label(w.frm23, QStringLiteral("listaadrx"), -1, QRect(), QStringLiteral("X"));
        ui::apply_look(w.listaadrx, ui::close_key_look());
        // The list and its key lie over the window on purpose, as pop-ups.
        w.listaadr->setProperty("popup", true);
        w.listaadrx->setProperty("popup", true);
        ui::on_click(w.listaadrx, [this](int) { close_address_list(); });
    }
    w.listaadr->clear();
    // Each address a row a finger's height, 44 pixels.
    constexpr int row_height = 44;
    for (int i = 0; i <= 30; ++i) {
        if (const QString& a = kasa::till().startup.mail_address[size_t(i)]; !a.isEmpty())
            w.listaadr->addItem(a);
    }
    // Its height fitted to the entries, its width to the longest (250 at least),
    // and a key a finger finds at its top right corner.
    const QFontMetrics fm(w.listaadr->font());
    int widest = 0;
    for (int i = 0; i < w.listaadr->count(); ++i)
        widest = qMax(widest, fm.horizontalAdvance(w.listaadr->item(i)->text()));
    const int frame = 2 * w.listaadr->frameWidth() + 12;
    w.listaadr->setFixedSize(qBound(250, widest + frame, address_list_widest), qMin(500, row_height * w.listaadr->count() + 6));
    for (int i = 0; i < w.listaadr->count(); ++i)
        w.listaadr->item(i)->setSizeHint(QSize(w.listaadr->viewport()->width(), row_height));
    w.listaadrx->setGeometry(w.listaadr->geometry().right() + 2, w.listaadr->y(), 60, 60);
    w.listaadr->show();
    w.listaadr->raise();
    w.listaadrx->show();
    w.listaadrx->raise();
}

void OrderWindow::mailclr_Click(int, int shift)
{
    if (!modifier(shift)) {
        ask_ctrl();
        return;
    }
    SupplierOrderState& s = st();
    clear_recipients(s);
    save_order_template(s, s.order_template_number);
    ui::set_caption(tloadres, QString());
}

void OrderWindow::tlotemat_Click(int, int shift)
{
    if (!modifier(shift)) {
        ask_ctrl();
        return;
    }
    OrderWindow& w = *this;
    // One subject box, made at the first edit.
    if (!w.temattext) {
        w.temattext = text_box(w.frm23, "temattext", -1, QRect(), QString());
        QObject::connect(w.temattext, &QLineEdit::editingFinished, w.temattext, [this] { subject_done(); });
        if (w.events)
            w.temattext->installEventFilter(w.events);
    }
    w.temattext->setGeometry(w.tlotemat->geometry());
    w.temattext->setText(st().order_mail_subject);
    w.temattext->show();
    w.temattext->setFocus();
}

void MailIcon::end_mail_watch()
{
    if (testsendi)
        testsendi->stop();
    st().mail_send_tries = 0;
    const screen::TillWindow& main = screen::till_window();
    if (main.loglist) {
        main.loglist->hide();
        ui::load_control_picture(main.loglist, QStringLiteral("Ikonki\\list 1.jpg"));
    }
    if (main.loglistj)
        main.loglistj->hide();
}

// A touch on the icon sends what waits at once. What cannot go yet is watched:
// the icon turns, the seconds to the next try count down, and every 60 seconds
// the mail is tried again, quietly, until it has gone.
void MailIcon::send_outbox()
{
    SupplierOrderState& s = st();
    SmtpSender mail(kasa::till().startup.smtp_settings);
    if (mail_flush_start(s, mail)) {
        end_mail_watch();
        return;
    }
    const screen::TillWindow& main = screen::till_window();
    if (!main.loglist)
        return;
    main.loglist->show();
    s.mail_send_tries = 0;
    if (!testsendi) {
        testsendi = new io::ClockTimer(main.loglist);
        testsendi->setObjectName(QStringLiteral("testsendi"));
        QObject::connect(testsendi, &io::ClockTimer::timeout, main.loglist, [this] { testsendi_Timer(); });
    }
    testsendi->start(mail_watch_interval_ms);
}

void MailIcon::testsendi_Timer()
{
    SupplierOrderState& s = st();
    const screen::TillWindow& main = screen::till_window();
    if (main.loglisti)
        main.loglisti->hide();
    if (main.loglist)
        ui::load_control_picture(main.loglist, mail_watch_picture(s.mail_send_tries));
    if (main.loglistj) {
        ui::set_caption(main.loglistj, mail_watch_countdown(s.mail_send_tries));
        main.loglistj->show();
    }
    s.mail_send_tries += 1;
    if (s.mail_send_tries <= mail_watch_ticks)
        return;
    s.mail_send_tries = 0;
    SmtpSender mail(kasa::till().startup.smtp_settings);
    if (const OutboxRun run = send_waiting_mail(s, mail); run.nothing_left()) {
        end_mail_watch();
        say_outbox_emptied(run);
    }
}

void MailIcon::connect()
{
    const screen::TillWindow& w = screen::till_window();
    if (w.loglist) {
        ui::on_mouse_down(w.loglist, [this](int, int, int, int, int) { send_outbox(); });
        st().mail_waiting = !waiting_mail().isEmpty();
        w.loglist->setVisible(st().mail_waiting);
    }
    if (w.loglisti)
        ui::on_click(w.loglisti, [this](int) { send_outbox(); });
}
}  // namespace backoffice
