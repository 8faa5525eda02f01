#include "runtime/prefs/store_writer.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hm::runtime {
namespace {

// One write at a time in the whole process: two stores of one process on one folder (a test's two
// games) share the temp file's name, and a write must never rename the other's half-written file.
std::mutex& DiskMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

StoreWriter::StoreWriter(StorePaths paths) : paths_(std::move(paths)) {}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void StoreWriter::WriteLater(std::uint64_t sequence, std::string bytes) {
#ifdef HAULMARK_NO_THREADS
    // A build without threads (the browser's) writes at once: the save is as safe, only not
    // off the frame.
    std::string error, notice;
    bool ok = WriteIfNewer(sequence, bytes, error, notice);
    std::lock_guard lock(queueMutex_);
    outcomes_.push_back(Outcome{ok, std::move(error), std::move(notice)});
    return;
#endif
    {
        std::lock_guard lock(queueMutex_);
        queued_ = Job{sequence, std::move(bytes)};
        if (!worker_.joinable()) worker_ = std::thread(&StoreWriter::Run, this);
    }
    wake_.notify_one();
}

bool StoreWriter::WriteNow(std::uint64_t sequence, std::string_view bytes, std::string& error,
                           std::string& notice) {
    return WriteIfNewer(sequence, bytes, error, notice);
}

void StoreWriter::WaitIdle() {
    std::unique_lock lock(queueMutex_);
    idle_.wait(lock, [this] { return !queued_ && !busy_; });
}

std::vector<StoreWriter::Outcome> StoreWriter::TakeOutcomes() {
    std::lock_guard lock(queueMutex_);
    return std::exchange(outcomes_, {});
}

void StoreWriter::Run() {
    std::unique_lock lock(queueMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return queued_ || stopping_; });
        if (!queued_) return;  // stopping with nothing left to write
        Job job = std::move(*queued_);
        queued_.reset();
        busy_ = true;
        lock.unlock();

        std::string error, notice;
        bool ok = WriteIfNewer(job.sequence, job.bytes, error, notice);

        lock.lock();
        busy_ = false;
        outcomes_.push_back(Outcome{ok, std::move(error), std::move(notice)});
        if (!queued_) idle_.notify_all();
    }
}

bool StoreWriter::WriteIfNewer(std::uint64_t sequence, std::string_view bytes, std::string& error,
                               std::string& notice) {
    std::lock_guard lock(DiskMutex());
    if (sequence <= writtenSequence_) return true;
    if (!WriteStoreDurably(paths_, bytes, error, &notice)) return false;
    writtenSequence_ = sequence;
#ifdef __EMSCRIPTEN__
    // The page copies the data folder into the browser's storage after each completed save.
    EM_ASM({
        if (Module.onStoreWritten) Module.onStoreWritten();
    });
#endif
    return true;
}

}  // namespace hm::runtime
