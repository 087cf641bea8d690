// Records the texts of the message window as it is shown, in order.
#pragma once
#include <QApplication>
#include <QLabel>
#include <QStringList>

class MessageRecorder : public QObject {
public:
    MessageRecorder() { qApp->installEventFilter(this); }
    ~MessageRecorder() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && watched->objectName() == QLatin1String("frm13")) {
            if (auto* l = watched->findChild<QLabel*>(QStringLiteral("komunikatb")))
                texts << l->text();
        }
        return false;
    }
};
