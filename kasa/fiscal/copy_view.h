// Where the receipt copy is shown when the till has no fiscal printer
// (nonfiscal_copy.h builds its lines; the program wires the window).
#pragma once
#include <QStringList>

namespace fiscal {

// The till's text window (Win_1 at 220, 50, 250 x 400).
class CopyView {
public:
    virtual ~CopyView() = default;
    virtual void show(const QStringList& lines) = 0;
};
class NoCopyView final : public CopyView {
public:
    void show(const QStringList&) override {}
};

}  // namespace fiscal
