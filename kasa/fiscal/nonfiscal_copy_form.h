// The non-fiscal receipt copy shown in the till's text window 1.
#pragma once
#include "kasa/fiscal/copy_view.h"

namespace fiscal {

class CopyWindow final : public CopyView {
public:
    void show(const QStringList& lines) override;
};

}  // namespace fiscal
