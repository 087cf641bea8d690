#include "common/transfer/transfer_state.h"

#include "common/transfer/ftp_client.h"

namespace transfer {

TransferPolicy TransferPolicy::till()
{
    return {QStringLiteral("Brak folderu"), QStringLiteral("Brak folderu"),
            QStringLiteral("error deletefile w doftp  rdx  2609"), true};
}

TransferPolicy TransferPolicy::price_list()
{
    return {QStringLiteral("Brak folderu"), QStringLiteral("Brak folderu"),
            QStringLiteral("error KillFile Yes w doftp  rdx  2609"), false};
}

TransferPolicy TransferPolicy::release_tool()
{
    return {QStringLiteral("Brak folderu 2"), QStringLiteral("Brak folderu 3"),
            QStringLiteral("error killfile w doftp  rdx  2609"), false};
}

namespace {
TransferState* g_current = nullptr;

TransferState& own_state()
{
    static TransferState s;
    return s;
}
}  // namespace

TransferState::TransferState() = default;

TransferState::~TransferState()
{
    if (g_current == this)
        g_current = nullptr;
}

TransferState& state()
{
    return g_current ? *g_current : own_state();
}

void use_state(TransferState* s)
{
    g_current = s;
}

TracesInDebugLog::TracesInDebugLog() : kept_(state().policy.traces_on_window)
{
    state().policy.traces_on_window = false;
}

TracesInDebugLog::~TracesInDebugLog()
{
    state().policy.traces_on_window = kept_;
}

}  // namespace transfer
