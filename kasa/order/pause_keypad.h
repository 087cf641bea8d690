// The pause keypad frm8: nine stacked copies of its twelve keys. Built once at
// start-up, hidden; nothing opens it yet and its keys have no procedure.
#pragma once
#include "common/ui/kit.h"

#include <QList>

namespace order {

// The controls of frm8; akeylog holds the keys copy by copy (0..11, 100..111 up to
// 800..811).
struct PauseKeypad {
    QWidget* form = nullptr;
    QList<ui::ClickLabel*> akeylog;

    // Makes frm8 over its owner, hidden.
    void build(QWidget* owner);
};

// Builds frm8 (owned by owner, the till's background form), hidden.
const PauseKeypad& build_pause_keypad(QWidget* owner);
// The keypad built last (all null while there is none, or while its build still
// waits: built_later.h).
const PauseKeypad& built_pause_keypad();

}  // namespace order
