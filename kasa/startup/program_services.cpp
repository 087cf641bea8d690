#include "kasa/startup/program_services.h"

#include "common/transfer/kopiowanie.h"

#include <cstdlib>

namespace startup {

void TransferFolderCopy::copy(const QString& folder, const QString& mode)
{
    QString name = folder;
    transfer::kopiowanie(mode, name);
}

void ExitProgram::end()
{
    std::exit(0);
}

}  // namespace startup
