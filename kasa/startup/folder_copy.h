// The till's folder copy, which the program wires as the folder copy service.
#pragma once
#include "kasa/startup/program_services.h"

namespace startup {

// The transfer layer's folder copy of local folders, on the till's copy lists.
class TransferFolderCopy final : public FolderCopy {
public:
    void copy(const QString& folder, transfer::CopyMode mode) override;
};

}  // namespace startup
