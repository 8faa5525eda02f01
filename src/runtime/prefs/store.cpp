/*
 * Keeps preferences in memory and writes them behind the game's back to a store file. Setters
 * change the map, keep a running count of its serialized size and mark it dirty; Tick or
 * SaveInBackground hands a serialized copy to the writer, while Flush waits for the writer and
 * saves at once. Failures of background writes come back as outcomes, which are collected before
 * dirty_ is consulted so that a failed save is tried again. Load picks between the committed file,
 * its backup and an unfinished save.
 */
#include "runtime/prefs/store.h"

#include <cstdio>
#include <type_traits>
#include <utility>
#include "platform/bit_cast.h"

#include "runtime/prefs/store_files.h"
#include "runtime/prefs/store_format.h"
#include "runtime/prefs/store_writer.h"

namespace hm::runtime {
namespace {

// Not owned: whoever installs a store keeps it alive, and its destructor takes it out of here.
PrefStore* installedStore = nullptr;

// Floats by bit pattern: 0.0 == -0.0 as numbers, but a changed sign is a change worth saving.
template <typename T, typename Arg>
bool SameValue(const T& held, const Arg& value) {
    if constexpr (std::is_same_v<T, float>) {
        return BitCast<std::uint32_t>(held) == BitCast<std::uint32_t>(value);
    } else {
        return held == value;
    }
}

void WriteToStderr(std::string_view line) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

// Without a writer_ the store is memory only: Load and the background save do nothing, and Flush
// reports success.
PrefStore::PrefStore() : onError(WriteToStderr) {}

PrefStore::PrefStore(std::filesystem::path folder, PrefErrorSink sink)
    : onError(sink ? std::move(sink) : PrefErrorSink(WriteToStderr)),
      writer_(std::make_unique<StoreWriter>(StorePaths::In(folder))) {}

PrefStore::~PrefStore() {
    // Uninstalled before the flush, so an error sink that looks up the current store does not get
    // one that is being destroyed.
    if (installedStore == this) installedStore = nullptr;
    if (writer_) Flush();
}

template <typename T>
const T* PrefStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    // Null both for a missing key and for a value of another type, so GetInt on a stored string
    // returns the absent value although HasKey is true.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int PrefStore::GetInt(std::string_view key, int absent) const {
    const int* value = Find<int>(key);
    return value ? *value : absent;
}

float PrefStore::GetFloat(std::string_view key, float absent) const {
    const float* value = Find<float>(key);
    return value ? *value : absent;
}

std::string PrefStore::GetString(std::string_view key, std::string_view absent) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(absent);
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

template <typename T, typename Arg>
void PrefStore::Set(std::string_view key, const Arg& value) {
    auto it = values_.find(key);
    // Setting the same value again ends here, leaving the store clean and causing no write.
    if (it != values_.end())
        if (const T* held = std::get_if<T>(&it->second); held && SameValue(*held, value)) return;
    const PrefValue next(std::in_place_type<T>, value);
    const std::size_t heldBytes = it == values_.end() ? 0 : RecordBytes(key, it->second);
    // The size is tracked by difference, without serializing the map: a body of 500 bytes whose
    // 20-byte record becomes 35 bytes counts 515. It must be worked out before the old value is
    // overwritten.
    const std::size_t bytes = bodyBytes_ - heldBytes + RecordBytes(key, next);
    if (StoreFileBytes(bytes) > kMaxStoreFileBytes) {
        const std::string line = "preference store: \"" + std::string(key) +
                                 "\" not stored: it would make the store larger than " +
                                 std::to_string(kMaxStoreFileBytes) + " bytes";
        // A caller that retries the same refused key over and over gets one report, not one per
        // call; the old value, if any, stays in place.
        if (line != lastRefusal_) Report(line);
        lastRefusal_ = line;
        return;
    }
    bodyBytes_ = bytes;
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(next));
    } else if (T* held = std::get_if<T>(&it->second)) {
        *held = value;  // a string keeps its buffer
    } else {
        it->second = std::move(next);
    }
    dirty_ = true;
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set<int>(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Set<float>(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set<std::string>(key, value);
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    // The record is measured while it still exists; after the erase the iterator is invalid.
    bodyBytes_ -= RecordBytes(key, it->second);
    values_.erase(it);
    dirty_ = true;
}

void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    bodyBytes_ = 0;
    dirty_ = true;
}

std::filesystem::path PrefStore::StoreFile() const {
    return writer_ ? writer_->Paths().store : std::filesystem::path();
}

void PrefStore::Report(std::string_view line) const {
    if (onError) {
        onError(line);
    } else {
        WriteToStderr(line);
    }
}

void PrefStore::ReportWriteFailure(const std::string& error) {
    dirty_ = true;  // try again at the next chance
    // The same failure in a row is reported once; a successful write clears the memory of it, so a
    // later recurrence is reported again.
    if (error == lastWriteFailure_) return;
    lastWriteFailure_ = error;
    Report("preference store not saved: " + error);
}

void PrefStore::ReportNotice(const std::string& notice) {
    if (notice.empty() || notice == lastNotice_) return;
    lastNotice_ = notice;
    Report("preference store: " + notice);
}

// False with an empty problem means there was no file. Anything present but unreadable is moved
// aside, so that the next save does not overwrite it, and problem says where it went or why it
// could not be moved.
bool PrefStore::LoadFile(const std::filesystem::path& file, PrefValues& out, std::timespec& modified,
                         std::string& problem) {
    FileRead read = ReadStoreFile(file);
    std::string error = std::move(read.error);
    switch (read.result) {
        case ReadResult::kMissing:
            return false;
        case ReadResult::kRead:
            modified = read.modified;
            if (ParseStore(read.bytes, out, error)) return true;
            break;
        case ReadResult::kFailed:
            break;
    }
    std::filesystem::path movedTo;
    std::string moveError;
    if (SetAsideCorrupt(file, movedTo, moveError)) {
        problem = "preference store " + file.string() + " is unreadable (" + error + "); kept as " +
                  movedTo.string();
    } else {
        problem = "preference store " + file.string() + " is unreadable (" + error +
                  ") and could not be kept aside (" + moveError + ")";
    }
    return false;
}

namespace {

// Nanoseconds decide only within the same second: 5 s 900 ns is older than 6 s 100 ns.
bool Newer(const std::timespec& a, const std::timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The temp file of a save killed after it was whole and flushed but before the rename that commits
// it. A torn one is what any killed save leaves, so it is neither reported nor set aside.
bool LoadUnfinishedSave(const std::filesystem::path& temp, PrefValues& out, std::timespec& modified) {
    FileRead read = ReadStoreFile(temp);
    std::string error;
    if (read.result != ReadResult::kRead || !ParseStore(read.bytes, out, error)) return false;
    modified = read.modified;
    return true;
}

}  // namespace

void PrefStore::Load() {
    if (!writer_) return;
    LoadFiles();
    // The files may have replaced the whole map, so the count that Set and DeleteKey adjust is
    // built afresh.
    bodyBytes_ = 0;
    for (const auto& [key, value] : values_) bodyBytes_ += RecordBytes(key, value);
}

void PrefStore::LoadFiles() {
    // The writer must be idle before its files are read, and its outcomes are taken before dirty_
    // is cleared, because a reported failure sets dirty_ again.
    writer_->WaitIdle();
    TakeWriterFailures();
    values_.clear();
    dirty_ = false;

    const StorePaths& paths = writer_->Paths();
    PrefValues unfinished;
    std::timespec unfinishedAt{};
    const bool haveUnfinished = LoadUnfinishedSave(paths.temp, unfinished, unfinishedAt);
    // Equal times keep the committed file: the unfinished save is only taken when plainly newer.
    auto takeUnfinished = [&] {
        values_ = std::move(unfinished);
        dirty_ = true;  // the next save commits it
    };

    std::string storeProblem;
    std::timespec storeAt{};
    if (LoadFile(paths.store, values_, storeAt, storeProblem)) {
        if (haveUnfinished && Newer(unfinishedAt, storeAt)) takeUnfinished();
        return;
    }

    // The live file is missing or unreadable: the copy it replaced is the last committed state.
    std::string backupProblem;
    std::timespec backupAt{};
    const bool fromBackup = LoadFile(paths.backup, values_, backupAt, backupProblem);
    // The unfinished save wins when there is no readable backup or when it is newer than the
    // backup; equal times keep the backup.
    const bool fromUnfinished = haveUnfinished && (!fromBackup || Newer(unfinishedAt, backupAt));
    if (fromUnfinished) takeUnfinished();
    if (!storeProblem.empty()) {
        Report(storeProblem + (fromUnfinished ? "; using the unfinished save " + paths.temp.string()
                               : fromBackup   ? "; using the previous copy " + paths.backup.string()
                                              : std::string("; starting empty")));
    }
    if (!backupProblem.empty()) Report(backupProblem);
}

void PrefStore::TakeWriterFailures() {
    for (StoreWriter::Outcome& outcome : writer_->TakeOutcomes()) {
        if (outcome.ok) {
            lastWriteFailure_.clear();
        } else {
            ReportWriteFailure(outcome.error);
        }
        ReportNotice(outcome.notice);
    }
}

std::string PrefStore::StartSave() {
    // The time is noted when a save starts, not when it succeeds, so Tick waits a full interval
    // before retrying a failed one.
    lastWriteAt_ = lastNow_;
    // Cleared before the write: a change made while the writer is busy marks the store dirty again
    // and is not lost. The writer gets serialized bytes and never touches values_.
    dirty_ = false;
    ++sequence_;
    return SerializeStore(values_);
}

void PrefStore::Tick(double nowSeconds) {
    // A clock that starts over (a new run of the runtime's timer) must not hold writes back until
    // it has caught up with the old one.
    if (nowSeconds < lastWriteAt_) lastWriteAt_ = -std::numeric_limits<double>::infinity();
    lastNow_ = nowSeconds;
    if (!writer_) return;
    TakeWriterFailures();
    // After a clock reset the last write lies at minus infinity, so the difference is infinite and
    // a save is due at once.
    if (nowSeconds - lastWriteAt_ >= kWriteBehindSeconds) SaveInBackground();
}

void PrefStore::SaveInBackground() {
    if (!writer_) return;
    // A background write that failed sets dirty_ here, in time for the test below to start another
    // save.
    TakeWriterFailures();
    if (!dirty_) return;
    std::string bytes = StartSave();
    writer_->WriteLater(sequence_, std::move(bytes));
}

bool PrefStore::Flush() {
    if (!writer_) return true;
    // An older background write must finish first, so that it does not run alongside this one and
    // its failure is known before dirty_ is tested.
    writer_->WaitIdle();
    TakeWriterFailures();
    if (!dirty_) return true;
    std::string error, notice;
    const std::string bytes = StartSave();
    const bool written = writer_->WriteNow(sequence_, bytes, error, notice);
    ReportNotice(notice);
    if (written) {
        lastWriteFailure_.clear();
        return true;
    }
    ReportWriteFailure(error);
    return false;
}

void SetCurrentPrefStore(PrefStore* store) {
    installedStore = store;
}

PrefStore* CurrentPrefStore() {
    if (installedStore) return installedStore;
    // Made on first use and shared by all calls without an installed store. Its values are not
    // carried over to a store installed later.
    static PrefStore memoryOnly;
    return &memoryOnly;
}

}  // namespace hm::runtime
