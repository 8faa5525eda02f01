#include "slow_disk.h"

#include <time.h>

#include <cstdint>

namespace hm::runtime::testing {
namespace {

bool on = false;
int maxWait = 0;
std::atomic<int>* slot = nullptr;
std::uint64_t seedBits = 0;
std::atomic<std::uint64_t> calls{0};  // the writer thread and the frame loop both call in

// splitmix64: a fresh random number per call without a generator shared between threads.
std::uint64_t Mixed(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Waits before the call, as strace's delay_enter does, and records which call is pending.
struct Step {
    explicit Step(DiskStep s) {
        if (!on) return;
        if (slot) slot->store(static_cast<int>(s));
        const long micros = static_cast<long>(Mixed(seedBits + calls.fetch_add(1)) % (maxWait + 1u));
        timespec wait{micros / 1000000, (micros % 1000000) * 1000};
        while (::nanosleep(&wait, &wait) != 0) {
        }
    }
    ~Step() {
        if (on && slot) slot->store(static_cast<int>(DiskStep::kNone));
    }
};

}  // namespace

void SlowDiskOn(int maxMicros, std::atomic<int>* stepSlot, unsigned seed) {
    maxWait = maxMicros;
    seedBits = seed;
    slot = stepSlot;
    on = true;
}

}  // namespace hm::runtime::testing

using hm::runtime::testing::DiskStep;

extern "C" {
int __real_rename(const char* from, const char* to);
int __real_link(const char* from, const char* to);
int __real_unlink(const char* file);
int __real_fsync(int fd);

int __wrap_rename(const char* from, const char* to) {
    hm::runtime::testing::Step step(DiskStep::kRename);
    return __real_rename(from, to);
}
int __wrap_link(const char* from, const char* to) {
    hm::runtime::testing::Step step(DiskStep::kLink);
    return __real_link(from, to);
}
int __wrap_unlink(const char* file) {
    hm::runtime::testing::Step step(DiskStep::kUnlink);
    return __real_unlink(file);
}
int __wrap_fsync(int fd) {
    hm::runtime::testing::Step step(DiskStep::kFsync);
    return __real_fsync(fd);
}
}
