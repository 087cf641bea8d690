/*
 * Runs the settings window: builds it hidden, fills its controls from the till's state, shows one
 * tab at a time and collects the controls again for saving. TillSettingsForm puts the building off
 * and forces it when the window is opened early; SettingsWindow owns the behaviour of the
 * controls. Choosing a tab hides the groups, refills them from the state and shows the chosen
 * ones, so unsaved typing in the refilled fields is dropped. Saving goes from the controls through
 * SettingsFields into the state, then to the file, and ends by showing the same tab afresh.
 */
#include "kasa/startup/settings_form.h"

#include "common/ui/built_later.h"
#include "common/ui/messages.h"
#include "common/ui/window_tables.h"
#include "kasa/screen/main_window.h"
#include "kasa/screen/overlays.h"
#include "kasa/services.h"
#include "kasa/startup/server_folders.h"
#include "kasa/startup/settings_form_table.h"
#include "kasa/startup/settings_key_preview.h"
#include "kasa/startup/settings_locks.h"
#include "kasa/till.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

namespace startup {

namespace {

using W = SettingsWindow;

// Control arrays by their index.
template <typename T>
void by_index(QList<T*>& controls)
{
    // at() takes the position in a list for the control's index, which holds only once the list is
    // sorted.
    std::sort(controls.begin(), controls.end(),
              [](const T* a, const T* b) { return ui::index_of(a) < ui::index_of(b); });
}

kasa::StartupState& state()
{
    return kasa::till().startup;
}

void set_check(QCheckBox* box, qint32 value)
{
    // The third state is offered only while the value is 2, so clicking a box that shows 0 or 1
    // cannot produce a 2.
    if (!box)
        return;
    // 2 is the scale simulated without a printer: shown as the third state.
    box->setTristate(value == 2);
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked);
}

// The reverse of set_check, except that a non-zero value other than 2 comes back as 1. A missing
// box reads as 0.
qint32 check_value(const QCheckBox* box)
{
    if (!box)
        return 0;
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

// Gives null for an index without a control, so a form that lacks some boxes can still be filled
// and read.
template <typename T>
T* at(const QList<T*>& controls, int i)
{
    return i >= 0 && i < controls.size() ? controls[i] : nullptr;
}

void show_each(std::initializer_list<QWidget*> controls, bool shown)
{
    for (QWidget* c : controls) {
        if (c)
            c->setVisible(shown);
    }
}

// last is an index and is included: 29 shows up to thirty controls.
template <typename T>
void show_all(const QList<T*>& controls, bool shown, int last = 1000)
{
    for (int i = 0; i < controls.size() && i <= last; ++i)
        controls[i]->setVisible(shown);
}

}  // namespace

// Moving the focus to the covered field makes the edited one lose it, which is also what shrinks
// an advert box again.
void SettingsWindow::focus_away()
{
    if (upusty)
        upusty->setFocus();
}

namespace {

// The advert boxes grow while they are edited.
class AdvertBoxWatch : public QObject {
public:
    // The box is the parent, so the watch goes when the box goes; the window is held by reference
    // and must outlive both.
    AdvertBoxWatch(QPlainTextEdit* box, SettingsWindow& window)
        : QObject(box), box_(box), viewport_(box->viewport()), window_(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The viewport is kept from the start: while the box is being destroyed
        // its events still come, and it is no longer a scroll area to ask.
        if (watched == viewport_ && e->type() == QEvent::MouseButtonPress) {
            // Raised as well, since the taller box reaches over what lies below it.
            box_->resize(box_->width(), 80);
            box_->raise();
        } else if (watched == box_ && e->type() == QEvent::FocusOut) {
            box_->resize(box_->width(), 46);
            window_.focus_away();
        }
        // The event goes on to the box, so a press still places the cursor.
        return false;
    }

private:
    QPlainTextEdit* box_;
    QWidget* viewport_;
    SettingsWindow& window_;
};

}  // namespace

void SettingsWindow::build()
{
    // Resetting the object first drops the control pointers and lists of an earlier build, so the
    // new controls are not added to old ones.
    const kasa::StartupState& s = state();
    *this = SettingsWindow{};
    // The whole till screen: a smaller window leaves a strip of the till at its
    // edges, the keys there cut in two ("KASA").
    form = ui::make_form(QStringLiteral("frm17"), QString(), QRect(0, 0, 1024, 768));
    form->setWindowFlag(Qt::FramelessWindowHint);
    // Holds the focus taken from the fields; it lies under the background, since a
    // hidden box cannot hold the focus.
    upusty = ui::make_control<QLineEdit>(form, QStringLiteral("upusty"), -1, QRect(820, 10, 50, 50));
    ui::make_controls(form, settings_label_table(s), *this);
    make_settings_entries(form, s, *this);
    if (QLineEdit* password = at(smtpbox, 3))
        password->setEchoMode(QLineEdit::Password);
    // The masks must lie above the server fields they cover, or those fields could be clicked
    // directly.
    for (ui::ClickLabel* mask : ftpmask)
        mask->raise();
    // Each lower() puts a control at the very bottom, so the order counts: the row backgrounds go
    // down first, utlo then goes under them, and upusty ends below everything.
    for (ui::ClickLabel* l : adrestlo)
        l->lower();
    utlo->lower();
    upusty->lower();
    // Lists that are not sorted here but are read by position, such as smtpbox, iboxa and ftpbox,
    // have to be created in index order.
    by_index(adrestlo);
    by_index(podgladbox);
    by_index(adresbox);
    by_index(uboxa);
    by_index(uboxb);
    by_index(uboxc);
    by_index(uboxd);
    by_index(reklambox);
    for (ui::ClickLabel* b : {xpceny, ipceny, xpmceny, ipmceny, edceny, edxceny})
        b->setWordWrap(true);
    logwer->setText(QStringLiteral("System DORVA NET ver.") + s.version_string);
    // The address book is filled only here. fill_from_state leaves it alone, so addresses typed
    // there survive a change of tab. The form must hold address_book_size boxes, as they are
    // reached without at().
    for (int k = 0; k < kasa::address_book_size; ++k)
        ui::set_field_text(adresml[k], s.mail_address[size_t(k)]);
    for (int r = 0; r < kasa::report_recipient_count; ++r)
        ui::set_field_text(adresbox[r], s.report_recipients[size_t(r)].address);
    for (QPlainTextEdit* box : reklambox) {
        // One watch serves both objects: the mouse press arrives at the viewport, the loss of
        // focus at the box.
        auto* watch = new AdvertBoxWatch(box, *this);
        box->installEventFilter(watch);
        box->viewport()->installEventFilter(watch);
    }
    ui::forget_with_form(*this);
}

TillSettingsForm::~TillSettingsForm()
{
    ui::destroy_held_form(window_);
}

void TillSettingsForm::build()
{
    // Hidden until it is opened: built once the login form is on screen. Its keys
    // are watched from now on, as they were when the window was built here.
    install_key_preview();
    // The waiting step keeps a pointer to this object, which must therefore still exist when the
    // step runs.
    ui::build_later(QStringLiteral("frm17"), [this] { build_now(); });
}

const SettingsWindow& TillSettingsForm::build_now()
{
    window_.build();
    // The till window's key that opens this window, for as long as the window is there.
    if (ui::ClickLabel* key = screen::till_window().nowy)
        QObject::connect(key, &ui::ClickLabel::clicked, window_.form, [this] { window_.open(); });
    install_key_preview();
    return window_;
}

// Runs the builds still waiting, so an early caller also finds the form in place.
SettingsWindow& TillSettingsForm::window()
{
    ui::build_waiting();
    return window_;
}

void TillSettingsForm::open()
{
    window().open();
}

void TillSettingsForm::hide()
{
    // Goes to window_ directly, because window() would build the form just to hide it.
    if (window_.form)
        window_.form->hide();
}

void SettingsWindow::ust_Click(int tab)
{
    if (!form)
        return;
    kasa::Till& t = kasa::till();
    // Remembered so that open() and a save come back to the same tab.
    t.startup.settings_tab_state = tab;
    focus_away();

    for (ui::ClickLabel* l : ust)
        ui::set_colours(l, settings_tab_back, Qt::black);
    // An index without a tab label leaves every label in the plain colours.
    if (ui::ClickLabel* chosen = at(ust, tab))
        ui::set_colours(chosen, settings_chosen_tab_back, Qt::white);

    // Filling must come before showing: show_tab chooses the row colours from the address texts
    // that were just filled in.
    hide_tabs();
    fill_from_state();
    show_tab(tab);

    if (tab == 0 && t.reports.internet_enabled == 0)
        ui::show_message(QStringLiteral("Internet zablokowany"));
}

// A group that show_tab shows must be listed here or hidden in fill_from_state, or it stays on
// screen over the next tab.
void SettingsWindow::hide_tabs()
{
    show_all(infomail, false);
    for (auto* list : {&adrestlo, &podgladbox})
        show_all(*list, false);
    show_all(adresbox, false);
    for (auto* list : {&uboxa, &uboxb, &uboxc, &uboxd})
        show_all(*list, false);
    show_all(reklambox, false);
    show_all(adresml, false);
    show_all(mailnr, false);
    show_all(internettlo, false);
    show_all(internetbox, false);
    show_all(iboxa, false);
    show_all(ftpbox, false);
    show_all(ftptlo, false);
    show_all(ftpmask, false);
    show_all(monittlo, false);
    show_all(monitorbox, false);
    show_all(mboxa, false);
    show_all(smtptlo, false);
    show_all(smtpbox, false);
}

void SettingsWindow::fill_from_state()
{
    kasa::Till& t = kasa::till();
    const kasa::StartupState& s = t.startup;
    for (int m = 0; m <= 4; ++m)
        ui::set_field_text(at(smtpbox, m), s.smtp_settings.row(m));
    // These labels belong to tab 5 and are hidden here rather than in hide_tabs; show_tab brings
    // them back.
    show_each({logwer, xpceny, ipceny, xpmceny, ipmceny, edceny, edxceny}, false);

    for (int r = kasa::report_recipient_count - 1; r >= 0; --r) {
        const kasa::ReportRecipient& recipient = s.report_recipients[size_t(r)];
        set_check(at(uboxa, r), recipient.reports);
        set_check(at(uboxb, r), recipient.statistics);
        set_check(at(uboxc, r), recipient.sales);
        set_check(at(uboxd, r), recipient.monthly);
        ui::set_field_text(at(adresbox, r), recipient.address);
        if (QPlainTextEdit* box = at(reklambox, r))
            box->setPlainText(recipient.advert);
    }
    set_check(at(mboxa, 0), s.system_monitor_flag);
    // The position in this list is the index of the box in iboxa, and ustzapisz_Click collects the
    // options in the same order. A change here must be made where they are taken back too.
    const qint32 options[6] = {t.reports.internet_enabled, s.settings_scramble_flag, s.kitchen_system,
                               s.scale_mode,                s.mini_printer,          s.advances_promotions};
    for (int o = 0; o <= 5; ++o)
        set_check(at(iboxa, o), options[o]);
    for (int r = 0; r < kasa::ServerSettings::row_count; ++r)
        ui::set_field_text(at(ftpbox, r), s.server_settings.row(r));
}

void SettingsWindow::show_tab(int tab)
{
    const kasa::StartupState& s = state();
    switch (tab) {
    case 0:
        show_all(infomail, true);
        for (int r = 7; r >= 0; --r) {
            QLineEdit* address = at(adresbox, r);
            ui::ClickLabel* preview = at(podgladbox, r);
            QPlainTextEdit* advert = at(reklambox, r);
            show_each({at(adrestlo, r), address, at(uboxa, r), at(uboxb, r), at(uboxc, r), at(uboxd, r), advert,
                       preview},
                      true);
            // A row without an address gets a white preview with white text, so its caption
            // disappears. A missing box does not count as blank.
            const bool blank = address && address->text().isEmpty();
            if (address)
                ui::set_colours(address, blank ? QColor(Qt::white) : settings_address_back, Qt::black);
            if (preview)
                ui::set_colours(preview, blank ? QColor(Qt::white) : settings_preview_back, Qt::white);
            // Clears only the box; the advert in the state is not touched here.
            if (blank && advert)
                advert->clear();
        }
        break;
    case 1:
        show_all(adresml, true, 29);
        show_all(mailnr, true, 29);
        break;
    case 2:
        show_all(internettlo, true);
        show_all(internetbox, true);
        show_all(iboxa, true);
        show_all(ftpbox, true);
        show_all(ftptlo, true);
        // Also brings back masks that were hidden by a press, so a lifted mask lasts only until
        // the tab is shown again.
        show_all(ftpmask, true);
        if (ftpmask.size() == 4) {
            ftpmask[0]->setText(QStringLiteral("***********"));
            ftpmask[1]->setText(s.server_settings.firm);
            ftpmask[2]->setText(s.server_settings.till);
            ftpmask[3]->setText(QStringLiteral("***********"));
        }
        break;
    case 4:
        show_all(smtptlo, true);
        show_all(smtpbox, true);
        break;
    case 5:
        show_each({logwer, xpceny, ipceny, xpmceny, ipmceny, edceny, edxceny}, true);
        show_all(monittlo, true);
        show_all(monitorbox, true);
        show_all(mboxa, true);
        break;
    // Other numbers, 3 among them, show an empty page.
    default:
        break;
    }
}

void SettingsWindow::open()
{
    screen::reset_screen();
    if (!form)
        return;
    form->show();
    form->raise();
    // Refills the fields from the state, so typing left over from a closing without saving is
    // gone, except in the address book.
    ust_Click(state().settings_tab_state);
}

// Closes without saving; the state stays as it was.
void SettingsWindow::uzamknij_Click(int)
{
    screen::reset_screen();
    if (form)
        form->hide();
}

void SettingsWindow::utlo_MouseDown(int, int, int, int, int)
{
    focus_away();
}

void SettingsWindow::ftpmask_MouseDown(int index, int, int shift, int x, int)
{
    ui::ClickLabel* mask = at(ftpmask, index);
    if (!mask)
        return;
    if (index == 0) {
        // Asked before the message appears; the message comes whether or not the mask is lifted.
        const bool lifted = password_mask_press(x, shift);
        ui::show_message(QString::fromUtf8("Nie można zmienić hasła"));
        if (lifted)
            mask->hide();
        return;
    }
    ui::show_message(QString::fromUtf8("Nie można zmienić tej pozycji"));
    if (shift > 0)
        mask->hide();
}

void SettingsWindow::ustzapisz_Click(int)
{
    // Collects all tabs, not just the visible one; the hidden controls still hold the values last
    // filled in or typed. A missing control gives an empty text or 0.
    const W& w = *this;
    if (!w.form)
        return;
    SettingsFields f;
    for (int r = 0; r < kasa::report_recipient_count; ++r) {
        kasa::ReportRecipient& recipient = f.report_recipients[size_t(r)];
        recipient.address = at(w.adresbox, r) ? w.adresbox[r]->text() : QString();
        recipient.advert = at(w.reklambox, r) ? w.reklambox[r]->toPlainText() : QString();
        recipient.reports = check_value(at(w.uboxa, r));
        recipient.statistics = check_value(at(w.uboxb, r));
        recipient.sales = check_value(at(w.uboxc, r));
        recipient.monthly = check_value(at(w.uboxd, r));
    }
    for (int o = 0; o <= 5; ++o)
        f.options[size_t(o)] = check_value(at(w.iboxa, o));
    for (int r = 0; r < kasa::ServerSettings::row_count; ++r)
        f.server.row(r) = at(w.ftpbox, r) ? w.ftpbox[r]->text() : QString();
    for (int k = 0; k < kasa::address_book_size; ++k)
        f.mail_address[size_t(k)] = at(w.adresml, k) ? w.adresml[k]->text() : QString();
    f.system_monitor = check_value(at(w.mboxa, 0));
    take_settings_fields(f);
    // The mail rows bypass SettingsFields and go straight into the state, so this must precede
    // save_settings_form. "~" is dropped because it ends a text in the block.
    for (int m = 0; m <= 4; ++m)
        if (QLineEdit* box = at(w.smtpbox, m))
            state().smtp_settings.row(m) = box->text().remove(QLatin1Char('~'));

    // Must be read before ust_Click, which shows the masks again. hide_tabs hides them on the
    // other tabs too, so a hidden mask means a lifted one only while tab 2 is chosen.
    bool lifted = false;
    for (ui::ClickLabel* mask : w.ftpmask)
        lifted = lifted || mask->isHidden();
    const SaveOutcome out = save_settings_form(lifted && state().settings_tab_state == 2);
    // Shows what the state holds after the save, which may differ from what was typed.
    ust_Click(state().settings_tab_state);
    if (out.renamed)
        ask_restart_after_rename();
}

void SettingsWindow::adrestlo_MouseDown(int, int, int, int, int)
{
    focus_away();
}

void SettingsWindow::podgladbox_Click(int row)
{
    kasa::services().report_preview.get().show(row);
}

}  // namespace startup
