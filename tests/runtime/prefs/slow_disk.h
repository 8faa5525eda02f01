#pragma once
// A slow disk for the kill test: the store's renames, links, removals and fsyncs wait a random
// while before they run, as on a busy phone's flash, so that kills land between any two steps of a
// save. The test program is linked with -Wl,--wrap for these calls; the wait is on only in a process
// that asked for it, and the step it is in is kept where the parent can read it after a kill.
#include <atomic>

namespace hm::runtime::testing {

enum class DiskStep : int { kNone, kRename, kLink, kUnlink, kFsync, kCount };

inline const char* DiskStepName(DiskStep s) {
    constexpr const char* kNames[] = {"elsewhere", "rename", "link", "unlink", "fsync"};
    return kNames[static_cast<int>(s)];
}

// Turns the waits on in this process (a forked writer) for up to `maxMicros` a call; `stepSlot`, if
// given, is shared memory the parent reads.
void SlowDiskOn(int maxMicros, std::atomic<int>* stepSlot, unsigned seed);

}  // namespace hm::runtime::testing
