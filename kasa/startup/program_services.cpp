/*
 * Hands a folder copy to the transfer layer's kopiowanie, using a local copy of the name.
 */
#include "kasa/startup/program_services.h"

#include "common/transfer/kopiowanie.h"

namespace startup {

void TransferFolderCopy::copy(const QString& folder, transfer::CopyMode mode)
{
    QString name = folder;
    transfer::kopiowanie(mode, name);
}

}  // namespace startup
