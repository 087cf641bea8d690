// Polish names and letter folding shared by reports and mail.
#pragma once
#include <QString>

namespace text {

// 1 = Sunday ... 7 = Saturday; any other number leaves *name unchanged.
void weekday_name(int day, QString& name);
// 1 = January ... 12 = December, in the genitive; other numbers leave *name unchanged.
void month_name_genitive(int month, QString& name);

// Polish letters folded to plain ASCII ("Łódź" -> "Lodz").
QString folded_polish_letters(const QString& s);

}  // namespace text
