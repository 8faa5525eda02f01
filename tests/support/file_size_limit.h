#pragma once
// A disk that fills up, for the tests of what the game does then: while a FileSizeLimit lives, no
// file of the process may grow past `bytes`, and a write that passes the limit is cut short there,
// as on a disk that fills up in the middle of a line ("File too large").
#include <sys/resource.h>

#include <csignal>

namespace hm::testing {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldSignal_);
    }

  private:
    rlimit saved_{};
    void (*oldSignal_)(int) = nullptr;
};

}  // namespace hm::testing
