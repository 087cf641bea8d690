// The send log: numbered window 5 ("win_5") with the list listx filling it. While
// it is open the main window takes no input; closing it gives the input back.
#pragma once
#include "aktualizator/tool_services.h"
#include "common/ui/kit.h"

#include <QListWidget>

namespace aktualizator {

struct SendWindow {
    QWidget* form = nullptr;
    QListWidget* listx = nullptr;
};

void Win_5_Close();

// The send log shown in window 5, which it holds.
class WindowSendLog final : public SendLog {
public:
    void open() override;
    void add(const QString& line) override;
    void print(const QString& text) override;
    const SendWindow& window() const { return window_; }

private:
    SendWindow window_;
};

}  // namespace aktualizator
