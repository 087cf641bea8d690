// Services of the program's start that other parts reach: the folder copy that
// seeds a new till folder, and the end of the program.
#pragma once
#include <QString>

namespace startup {

// Copies a folder in one of the transfer layer's modes ("dysk_copy", "dysk_paste").
class FolderCopy {
public:
    virtual ~FolderCopy() = default;
    virtual void copy(const QString& folder, const QString& mode) = 0;
};

// Copies nothing: a new till folder then gets no dish photos.
class NoFolderCopy final : public FolderCopy {
public:
    void copy(const QString&, const QString&) override {}
};

// The transfer layer's folder copy.
class TransferFolderCopy final : public FolderCopy {
public:
    void copy(const QString& folder, const QString& mode) override;
};

// Ends the program at once (the question window's action 19).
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

}  // namespace startup
