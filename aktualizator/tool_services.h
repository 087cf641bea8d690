// What the tool's logic needs from outside and a test replaces: the send log
// window, the start of another program, the end of the program. The program
// wires the real ones (wire_tool); until then each slot holds its null object.
#pragma once
#include "common/io/program_end.h"
#include "common/io/service.h"

#include <QString>

namespace aktualizator {

// The send log (window 5 with its list listx).
class SendLog {
public:
    virtual ~SendLog() = default;
    // Opens the window (anew, empty).
    virtual void open() = 0;
    // One line added to the list.
    virtual void add(const QString& line) = 0;
    // A text printed into the window, CR LF between its lines.
    virtual void print(const QString& text) = 0;
};

class NoSendLog final : public SendLog {
public:
    void open() override {}
    void add(const QString&) override {}
    void print(const QString&) override {}
};

// Starts a program file with a command line and does not wait for it.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // True when the program started.
    virtual bool start(const QString& file, const QString& command_line) = 0;
};

class NoStarts final : public ProgramStarter {
public:
    bool start(const QString&, const QString&) override { return false; }
};

// A process of its own in the file's folder; the command line, when there is one,
// is its one argument, passed on unchanged.
class DetachedStarter final : public ProgramStarter {
public:
    bool start(const QString& file, const QString& command_line) override;
};

// Ends the program at once: the programs' shared end
// (common/io/program_end.h).
using io::ProgramEnd;
using io::NoProgramEnd;
using io::ExitProgram;

struct ToolServices {
    io::ServiceSlot<SendLog, NoSendLog> send_log;
    io::ServiceSlot<ProgramStarter, NoStarts> starter;
    io::ServiceSlot<ProgramEnd, NoProgramEnd> program_end;
};

ToolServices& services();
// Every slot back to its null object (tests).
void reset_services();

}  // namespace aktualizator
