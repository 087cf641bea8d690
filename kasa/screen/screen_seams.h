// A value the till screen's builder reads that the login side keeps: the logged-in
// cashier's name. Until the login side sets it, the builder reads an empty name.
#pragma once
#include <QString>
#include <functional>

struct ScreenSeams {
    std::function<QString()> current_employee_name;
};
ScreenSeams& screen_seams();
