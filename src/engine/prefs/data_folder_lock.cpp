#include "engine/prefs/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <utility>

namespace hm::engine {
namespace {

// The locks this process holds, by the lock file's identity: a second open of the same file in
// this process would be refused by the process's own lock.
struct LockTable {
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, std::weak_ptr<const DataFolderLock>> byFile;
};
LockTable& HeldLocks() {
    static LockTable held;
    return held;
}

int OpenLockFile(const std::filesystem::path& file) {
    const int flags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | flags, 0644);
    // A lock file left in a folder that has since become read-only still locks.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | flags);
    return fd;
}

}  // namespace

std::shared_ptr<const DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const int fd = OpenLockFile(folder / kFileName);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        return std::shared_ptr<const DataFolderLock>(new DataFolderLock(-1));
    }

    LockTable& held = HeldLocks();
    std::lock_guard guard(held.mutex);
    auto& slot = held.byFile[{st.st_dev, st.st_ino}];
    if (auto shared = slot.lock()) {
        ::close(fd);
        return shared;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) return std::shared_ptr<const DataFolderLock>(new DataFolderLock(-1));
        throw DataFolderInUse("the data folder " + folder.string() +
                              " is in use by another running game; close that one first");
    }
    std::shared_ptr<const DataFolderLock> lock(new DataFolderLock(fd));
    slot = lock;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
}

}  // namespace hm::engine
