// The program argument "@" + firm + "/" + till + "/" + mode + "@" split into its pieces.
#pragma once
#include <QString>

namespace text {

struct CommandLine {
    QString firm;
    QString till;
    QString mode;
    QString extra;
};

// Writes the pieces the argument holds into parts; a piece it does not hold leaves
// its field unchanged.
void split_command_line(const QString& argument, CommandLine& parts);

}  // namespace text
