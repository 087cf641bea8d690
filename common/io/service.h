// One service that a part of a program offers the others: an interface, and an
// explicit null object that stands in until the program is wired with the real
// implementation (tests give their own, or keep the null one).
#pragma once

namespace io {

template <typename Interface, typename Null>
class ServiceSlot {
public:
    Interface& get() { return current_ ? *current_ : null_; }
    // The implementation must outlive its use; nullptr goes back to the null object.
    void set(Interface* implementation) { current_ = implementation; }
    // Whether a real implementation was given.
    bool provided() const { return current_ != nullptr; }

private:
    Null null_{};
    Interface* current_ = nullptr;
};

}  // namespace io
