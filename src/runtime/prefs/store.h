#pragma once
// The runtime's preference store: typed values by key, kept in memory and written behind to one
// file in the app's data folder. hm::PreferenceStore forwards to the installed instance.
//
//   PrefStore store(dataFolder);  // touches no file yet
//   store.Load();                 // reads prefs.store (or its backup); problems go to onError
//   SetCurrentPrefStore(&store);
//   every frame:       store.Tick(realSeconds);   // writes at most once a second, off the frame loop
//   on scene load:     store.SaveInBackground();  // writes now, off the frame loop
//   on pause, focus loss and quit: store.Flush();
//
// All calls come from the frame loop. The folder is created on the first write if it is missing.
// One store at a time per folder: two would overwrite each other's writes.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/prefs/pref_values.h"
#include "runtime/prefs/store_files.h"
#include "runtime/prefs/store_format.h"

namespace hm::runtime {

class StoreWriter;

using PrefErrorSink = std::function<void(std::string_view line)>;

class PrefStore {
  public:
    // Kept only in memory: Load, Tick and Flush do nothing.
    PrefStore();
    // Backed by "prefs.store" in `folder`; an empty onError writes to stderr.
    explicit PrefStore(std::filesystem::path folder, PrefErrorSink onError = {});
    ~PrefStore();  // flushes what is unwritten and leaves the current-store slot if it held this one
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // One line per problem: an unreadable file (naming it, what was wrong and where it was moved),
    // or a failed write (said once until a write succeeds again).
    PrefErrorSink onError;

    // A key has one type at a time; reading an absent key, or a key holding another type, gives
    // `absent`. The game's own reads go through hm::PreferenceStore and always use the defaults.
    int GetInt(std::string_view key, int absent = 0) const;
    float GetFloat(std::string_view key, float absent = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view absent = {}) const;
    bool HasKey(std::string_view key) const;
    // Setting a key with another type replaces the old value. Writing the value a key already
    // holds changes nothing, so the settings the game rewrites every frame cause no disk writes.
    // A value that would make the store's file larger than its loader reads (kMaxStoreFileBytes)
    // is refused with one line to onError, and the key keeps what it held: what is saved can
    // always be loaded again.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    // For tools and scripted tests (the game itself never deletes a key).
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Replaces the values in memory with the store file's. An unreadable file (damaged, too large,
    // or a link, pipe, device or folder in its place) is moved aside as "prefs.store.corrupt-<time>"
    // with one line to onError, and the backup of the previous write ("prefs.store.bak") is used
    // instead, else the store starts empty. A whole save that was killed before its last rename
    // ("prefs.store.tmp", newer than what it would have replaced) is taken over. Never throws.
    void Load();

    // Starts a background write when something changed and kWriteBehindSeconds have passed since
    // the last write. `nowSeconds` is any steadily increasing clock (not scaled game time).
    void Tick(double nowSeconds);

    // Hands unwritten changes to the background writer at once, whatever the write-behind's pace,
    // and returns without waiting: a scene load saves this way, so its frame never waits on the
    // disk. A failure is reported, and the changes written again, at a later Tick or Flush.
    void SaveInBackground();

    // Writes unwritten changes now and waits for them (and any background write) to reach the disk.
    // Returns false when the write failed (reported to onError; the changes stay pending).
    bool Flush();

    bool IsDirty() const { return dirty_; }
    bool IsPersistent() const { return writer_ != nullptr; }
    const PrefValues& Values() const { return values_; }
    // Empty for a memory-only store.
    std::filesystem::path StoreFile() const;

    static constexpr double kWriteBehindSeconds = 1.0;

  private:
    template <typename T, typename Arg>
    void Set(std::string_view key, const Arg& value);
    template <typename T>
    const T* Find(std::string_view key) const;
    void Report(std::string_view line) const;
    void ReportWriteFailure(const std::string& error);
    void ReportNotice(const std::string& notice);
    void TakeWriterFailures();
    void LoadFiles();  // Load's choice of file
    // The bytes of the next generation, which counts as written from here on.
    std::string StartSave();
    bool LoadFile(const std::filesystem::path& file, PrefValues& out, std::timespec& modified,
                  std::string& problem);

    PrefValues values_;
    std::size_t bodyBytes_ = 0;  // what values_ takes in the file, without its header
    std::string lastRefusal_;
    std::unique_ptr<StoreWriter> writer_;
    bool dirty_ = false;
    std::uint64_t sequence_ = 0;
    // A disk that stays full would otherwise give the same line every second.
    std::string lastWriteFailure_;
    std::string lastNotice_;
    double lastNow_ = -std::numeric_limits<double>::infinity();
    double lastWriteAt_ = -std::numeric_limits<double>::infinity();
};

// The store hm::PreferenceStore uses. Passing nullptr goes back to a memory-only store.
void SetCurrentPrefStore(PrefStore* store);
// The installed store, or the memory-only one when none is installed; never null.
PrefStore* CurrentPrefStore();

}  // namespace hm::runtime
