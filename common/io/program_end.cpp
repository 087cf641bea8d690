/*
 * Keeps a program-wide list of finishing steps and runs it backwards at the end. The list and the
 * flag are function-local statics, made at first use.
 */
#include "common/io/program_end.h"

#include <QCoreApplication>

#include <cstdlib>
#include <vector>

namespace io {

namespace {

std::vector<std::function<void()>>& steps()
{
    static std::vector<std::function<void()>> registered;
    return registered;
}

bool& ending()
{
    static bool begun = false;
    return begun;
}

}  // namespace

void finish_before_end(std::function<void()> step)
{
    // A program that returns from main finishes when its application object goes.
    if (steps().empty())
        qAddPostRoutine(finish_program);
    steps().push_back(std::move(step));
}

void finish_program()
{
    // Set before the steps run, so a step that asks program_ending() already gets true.
    ending() = true;
    for (auto it = steps().rbegin(); it != steps().rend(); ++it)
        (*it)();
}

bool program_ending()
{
    return ending();
}

void ExitProgram::end()
{
    finish_program();
    std::exit(0);
}

}  // namespace io
