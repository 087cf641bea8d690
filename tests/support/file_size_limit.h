// Files of this process may grow to a set size only, as on a full disk: a write
// past it fails (EFBIG, with SIGXFSZ ignored). The limit and the signal's handler
// are restored when the limit goes, since the tests of one program share the
// process; keep it around the save under test only.
#pragma once
#include <csignal>
#include <sys/resource.h>

namespace probe {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        held_ = getrlimit(RLIMIT_FSIZE, &saved_) == 0;
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        held_ = held_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Whether the limit holds.
    bool held() const { return held_; }

private:
    rlimit saved_{};
    void (*old_handler_)(int) = SIG_DFL;
    bool held_ = false;
};

// Saves of a size against a limit: below the write buffer (16 kB) the last bytes
// go out only when the save is put in place, above it while it is written. A
// limit below the size cuts the save; one that just holds it lets it pass.
struct CutSave {
    int size;
    rlim_t limit;
    bool saved;
};
inline constexpr CutSave cut_saves[] = {
    {2 * 1024, 1024, false},
    {6 * 1024, 4096, false},
    {10 * 1024, 4096, false},
    {15 * 1024, 15 * 1024 - 1, false},
    {20 * 1024, 16 * 1024, false},
    {100 * 1024, 64 * 1024, false},
    {6 * 1024, 6 * 1024, true},
    {100 * 1024, 100 * 1024, true},
};

}  // namespace probe
