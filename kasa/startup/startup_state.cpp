#include "kasa/startup/startup_state.h"

#include "common/io/folders.h"
#include "common/io/notices.h"

namespace kasa {

void StartupState::apply_defaults()
{
    startup_setting[0] = QStringLiteral("0");
    listing_file_path = io::program_folder() + QStringLiteral("\\FTPLOG.LOG");
    transfer::use_state(&transfer);
    // The status and copy-progress windows speak until the start-up import silences them.
    io::quiet_mode() = 0;
}

}  // namespace kasa
