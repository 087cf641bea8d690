// Values the till screen's builders read that other parts of the till keep (the
// kitchen-system setting, the logged-in cashier's name). Until those parts set
// them, the builders read 0 and an empty name.
#pragma once
#include <QString>
#include <functional>

struct ScreenSeams {
    std::function<qint32()> kitchen_system;
    std::function<QString()> current_employee_name;
};
ScreenSeams& screen_seams();
