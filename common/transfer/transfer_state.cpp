/*
 * Builds the preset policies by value, and lends a scope guard that switches one flag inside the
 * caller's own state and puts it back.
 */
#include "common/transfer/transfer_state.h"

namespace transfer {

TransferPolicy TransferPolicy::till()
{
    // Filled by position in the header's field order: two texts swapped would still compile.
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

TracesInDebugLog::TracesInDebugLog(TransferState& s) : state_(s), kept_(s.policy.traces_on_window)
{
    state_.policy.traces_on_window = false;
}

TracesInDebugLog::~TracesInDebugLog()
{
    // Nested guards must end in reverse order: with true at the start, the outer keeps true and
    // the inner false.
    state_.policy.traces_on_window = kept_;
}

}  // namespace transfer
