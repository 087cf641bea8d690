// Collects the texts of the message window during a test.
#pragma once
#include "common/ui/messages.h"

#include <QStringList>

class MessageLog {
public:
    MessageLog()
    {
        ui::set_message_recorder([this](const QString& window, const QString& text) {
            if (window == QLatin1String("frm13"))
                texts << text;
        });
    }
    ~MessageLog() { ui::set_message_recorder({}); }
    QStringList take()
    {
        QStringList t = texts;
        texts.clear();
        return t;
    }
    QStringList texts;
};
