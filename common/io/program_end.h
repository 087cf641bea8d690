// The end of a program as a service: what a program's logic calls to end it at
// once, with the null object tests keep and the real end the program wires.
#pragma once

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

// The process exits.
class ExitProgram final : public ProgramEnd {
public:
    void end() override;
};

}  // namespace io
