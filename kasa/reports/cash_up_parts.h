// What the cash count's procedures share: the till's cash-up state and count
// table, the message window, and small steps on controls that may be missing.
#pragma once
#include "common/io/folders.h"
#include "common/io/notices.h"
#include "common/ui/kit.h"
#include "kasa/reports/cash_count.h"
#include "kasa/till.h"

#include <QList>
#include <QObject>

namespace cashup::parts {

inline kasa::ReportsState& rs()
{
    return kasa::till().reports;
}

inline CountTable& table()
{
    return kasa::till().reports.cash_count_line;
}

inline void message(const QString& text)
{
    io::notices().message(text);
}

inline void set_text(QWidget* w, const QString& text)
{
    if (w)
        ui::set_caption(w, text);
}

inline void set_shown(QWidget* w, bool shown)
{
    if (w)
        w->setVisible(shown);
}

inline void show_all(const QList<ui::ClickLabel*>& controls, bool shown)
{
    for (ui::ClickLabel* c : controls)
        set_shown(c, shown);
}

inline void hide_form(QWidget* form)
{
    if (form)
        form->hide();
}

inline void show_form(QWidget* form)
{
    if (form) {
        form->show();
        form->raise();
    }
}

inline QString path_of(const QString& windows_path)
{
    return io::resolve_path(windows_path);
}

}  // namespace cashup::parts
