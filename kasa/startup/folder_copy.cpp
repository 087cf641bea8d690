#include "kasa/startup/folder_copy.h"

#include "common/transfer/kopiowanie.h"
#include "kasa/till.h"

namespace startup {

void TransferFolderCopy::copy(const QString& folder, transfer::CopyMode mode)
{
    QString name = folder;
    // Local folders only: there is no connection to copy over.
    transfer::kopiowanie(mode, name, kasa::till().startup.transfer);
}

}  // namespace startup
