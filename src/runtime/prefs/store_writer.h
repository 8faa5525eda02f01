#pragma once
// Writes snapshots of a store to disk, off the frame loop when asked to.
//
// A write with fsync takes a fraction of a millisecond on a desktop disk and can spike far higher
// on phone flash, so the once-a-second write-behind runs on a worker thread. Snapshots carry a
// sequence number and an older one is never written after a newer one, whichever path wrote first.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/prefs/store_files.h"

namespace hm::runtime {

class StoreWriter {
  public:
    explicit StoreWriter(StorePaths paths);
    ~StoreWriter();  // writes what is still queued, then stops the worker
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Queues a snapshot for the worker; a queued one not yet started is replaced.
    void WriteLater(std::uint64_t sequence, std::string bytes);

    // Writes on the calling thread; a queued older snapshot is then skipped. `notice` says what
    // went wrong beside a save that still happened (the backup not kept).
    bool WriteNow(std::uint64_t sequence, std::string_view bytes, std::string& error, std::string& notice);

    // Blocks until nothing is queued or being written.
    void WaitIdle();

    struct Outcome {
        bool ok;
        std::string error;   // what failed, when not ok
        std::string notice;  // what went wrong beside the save, if anything
    };
    // The results of queued writes since the last call, oldest first.
    std::vector<Outcome> TakeOutcomes();

    const StorePaths& Paths() const { return paths_; }

  private:
    struct Job {
        std::uint64_t sequence;
        std::string bytes;
    };

    void Run();
    bool WriteIfNewer(std::uint64_t sequence, std::string_view bytes, std::string& error,
                      std::string& notice);

    const StorePaths paths_;

    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> queued_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_;
    std::thread worker_;  // started by the first WriteLater

    std::uint64_t writtenSequence_ = 0;  // under the process-wide disk lock
};

}  // namespace hm::runtime
