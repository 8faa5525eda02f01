#include "runtime/prefs/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/socket.h>
#include <sys/un.h>
#endif

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "runtime/prefs/data_files.h"

namespace hm::runtime {
namespace {

// The locks this process holds, by the lock file's identity and by the folder's path: a second open
// of the same file in this process would be refused by the process's own lock.
struct LockTable {
    std::mutex mutex;
    std::map<std::pair<dev_t, ino_t>, std::weak_ptr<const DataFolderLock>> byFile;
    std::map<std::string, std::weak_ptr<const DataFolderLock>> byPath;
};
LockTable& HeldLocks() {
    static LockTable held;
    return held;
}

DataFolderInUse InUse(const std::filesystem::path& folder) {
    return DataFolderInUse("the data folder " + folder.string() +
                           " is in use by another running game; close that one first");
}

// The folder's path as every game started on it spells it.
std::string ClaimedPath(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec) absolute = folder;
    std::string path = absolute.lexically_normal().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// A claim on the folder's path that outlives the folder: a socket name in the abstract namespace,
// which belongs to no folder and goes with the process however it ends. A game whose folder is
// deleted under it keeps it, so a second game on the recreated folder is refused.
int ClaimPath(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: the name must fit the address
    for (unsigned char c : path) hash = (hash ^ c) * 1099511628211ull;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int length = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1,
                                     "haulmark-data-folder-%016llx", static_cast<unsigned long long>(hash));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;  // no sockets: the flock alone guards the folder
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) return fd;
    const int err = errno;
    ::close(fd);
    return err == EADDRINUSE ? -2 : -1;
}
#else
int ClaimPath(const std::string&) {
    return -1;
}
#endif

}  // namespace

std::shared_ptr<const DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string path = ClaimedPath(folder);

    LockTable& held = HeldLocks();
    std::lock_guard guard(held.mutex);
    auto& byPath = held.byPath[path];
    if (auto shared = byPath.lock()) return shared;

    const int claim = ClaimPath(path);
    if (claim == -2) throw InUse(folder);
    std::string setAside;
    auto make = [&](int fd) {
        std::shared_ptr<const DataFolderLock> lock(new DataFolderLock(fd, claim, setAside));
        byPath = lock;
        return lock;
    };
    auto refuse = [&](DataFolderInUse why) {
        if (claim >= 0) ::close(claim);
        return why;
    };

    // The lock file, the store's way: whatever else stands at its name (a link, a pipe, a device,
    // a folder) is set aside and a regular file of the game's own locked instead.
    DataFile file = DataFile::Open(folder / kFileName, Opening::kAppend);
    setAside = file.setAside();
    int fd = file.Release();
    if (file.blocked())  // something at the name that could not be moved aside: no guard
        throw refuse(
            DataFolderInUse("the data folder " + folder.string() + " cannot be locked: " + file.error()));
    // A lock file left in a folder that has since become read-only still locks; a folder that cannot
    // be written at all gets no lock, since nothing can be saved there either.
    if (fd < 0 && (file.openErrno() == EACCES || file.openErrno() == EROFS))
        fd = ::open((folder / kFileName).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        return make(-1);
    }
    auto& byFile = held.byFile[{st.st_dev, st.st_ino}];
    if (auto shared = byFile.lock()) {  // the same folder by another path, in this process
        ::close(fd);
        if (claim >= 0) ::close(claim);
        byPath = shared;
        return shared;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) return make(-1);
        throw refuse(InUse(folder));
    }
    auto lock = make(fd);
    byFile = lock;
    return lock;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the flock
    if (claim_ >= 0) ::close(claim_);
}

}  // namespace hm::runtime
