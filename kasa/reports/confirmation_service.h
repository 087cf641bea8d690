// A question answered TAK or NIE, with the action code its answer runs.
#pragma once
#include <QString>

namespace reports {

class Confirmation {
public:
    virtual ~Confirmation() = default;
    virtual void ask(const QString& question, int action) = 0;
};

// Asks nothing: the question is dropped, and no action runs.
class NoConfirmation final : public Confirmation {
public:
    void ask(const QString&, int) override {}
};

}  // namespace reports
