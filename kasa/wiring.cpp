#include "kasa/wiring.h"

#include "common/transfer/kopiowanie.h"
#include "kasa/handlers.h"
#include "kasa/screen/screen_seams.h"
#include "kasa/startup/data_paths.h"
#include "kasa/startup/startup_hooks.h"
#include "kasa/till.h"

void wire_till_parts()
{
    // A new till folder gets the program folder's dish photos through the folder copy.
    set_folder_copy([](const QString& folder, const QString& mode) {
        QString name = folder;
        transfer::kopiowanie(mode, name);
    });
}
