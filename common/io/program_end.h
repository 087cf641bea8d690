// The end of a program as a service: what a program's logic calls to end it at
// once, with the null object tests keep and the real end the program wires; and
// what every end waits for: the threads the program started, joined first.
#pragma once
#include <functional>

namespace io {

// Ends the program at once.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void end() = 0;
};

// Nothing ends (tests that do not listen).
class NoProgramEnd final : public ProgramEnd {
public:
    void end() override {}
};

// Every step registered with finish_before_end is run, then the process exits
// with status 0.
class ExitProgram final : public ProgramEnd {
public:
    void end() override;
};

// Registers a step that must run before the process ends, as the join of a
// thread the program started. The steps run, the last registered first, when the
// program ends through ExitProgram and when the application object goes at the
// end of main; a step may run more than once and then has nothing left to do.
void finish_before_end(std::function<void()> step);
// Runs every registered step.
void finish_program();
// Whether the program's end has begun (finish_program ran): what is left goes
// with the process.
bool program_ending();

}  // namespace io
