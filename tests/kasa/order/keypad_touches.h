// Touches on the till's stacked keypads (PIN and payment), as a cashier's finger
// finds them: the topmost visible copy of a key.
#pragma once
#include "common/ui/kit.h"
#include "tests/support/ui_probe.h"

#include <QTest>
#include <gtest/gtest.h>

inline void touch_key(const char* name, int key, const char* form)
{
    QWidget* f = ui::find_form(QString::fromLatin1(form));
    for (int copy = 8; copy >= 0; --copy) {
        QWidget* w = ui::find(QString::fromLatin1(name), key + 100 * copy);
        if (w && w->isVisibleTo(f)) {
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            probe::settle();
            return;
        }
    }
    ADD_FAILURE() << name << " " << key << " not found";
}

// Digits, comma, C (9), DODAJ (12) and WPŁATA (13) of a keypad.
inline void type_keys(const char* name, const char* keys, const char* form)
{
    for (const char* c = keys; *c; ++c)
        touch_key(name, *c == '0' ? 10 : *c == ',' ? 11 : *c == 'C' ? 9 : *c == 'D' ? 12 : *c == 'W' ? 13 : *c - '1',
                  form);
}
