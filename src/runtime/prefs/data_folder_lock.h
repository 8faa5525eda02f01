#pragma once
// One game per data folder. Two games on one folder would each save their own copy of the progress
// over the other's, so a game holds an flock on "haulmark.lock" in its folder while it runs; a
// second one is refused before it reads or writes anything there. Whatever else stands at the lock's
// name is set aside and a fresh file locked, and the game also claims the folder's path, so that a
// second game is refused even when the folder was deleted and made again under the first.
//
// The lock belongs to the process: every runtime of one process on one folder shares it (a relaunch
// inside the process, a test's second game), and it goes when the last of them does.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace hm::runtime {

struct DataFolderInUse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
  public:
    // Makes the folder when it is missing. Throws DataFolderInUse when another process holds it. A
    // folder that cannot be made or written to gives a holder without a lock: nothing can be saved
    // there, so nothing can be lost, and the game runs on as on any unwritable folder.
    static std::shared_ptr<const DataFolderLock> Acquire(const std::filesystem::path& folder);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // One line when something other than a lock file stood at its name and was moved aside.
    const std::string& setAside() const { return setAside_; }

    static constexpr const char* kFileName = "haulmark.lock";

  private:
    DataFolderLock(int fd, int claim, std::string setAside)
        : fd_(fd), claim_(claim), setAside_(std::move(setAside)) {}
    int fd_;
    int claim_;  // the path's claim, or -1 where the system has none
    std::string setAside_;
};

}  // namespace hm::runtime
